#include "grid/core/texts.h"

#include <iterator>

#include "common/file_errors.h"

namespace tramora {

namespace {

struct Row {
    Msg id;
    const char* pt;
    const char* en;
};

// In the order of Msg.
constexpr Row kTexts[] = {
    {Msg::Cancel, "&Cancelar", "&Cancel"},
    {Msg::Activate, "<=  &Ativar", "<=  &Activate"},
    {Msg::Ok, "&OK", "&OK"},
    {Msg::NodesThroughCircles, "Representar pontos &nodais por círculos", "Represent &nodes through circles"},
    {Msg::FileKindTitle, "Arquivo de dados com...", "Dataset with..."},
    {Msg::OnlyContourPoints, "&Somente pontos dos contornos", "O&nly points of the contours"},
    {Msg::AllGridPoints, "&Todos os pontos da malha", "All the points of the &grid"},
    {Msg::IncludeAxes, "&Incluir sistema de eixos cartesianos", "&Include system of cartesian axes"},
    {Msg::IntersectionsThroughCircles, "&Representar interseção de linhas por círculos",
     "&Represent intersection of lines through circles"},
    {Msg::InteriorTitle, "Pontos internos", "Internal points"},
    {Msg::InteriorByLinking, "O&bter pontos internos ligando os externos correspondentes",
     "Ob&tain internal points by linking the external points"},
    {Msg::InteriorAtCentre, "&Fazer os pontos internos coincidentes no centro",
     "&Do the coincident internal points in the center"},
    {Msg::FirstIterationsSlowly, "&Executar as 32 primeiras iterações lentamente",
     "&Execute the first 32 iterations slowly"},
    {Msg::InteriorBack, "<=   &Voltar", "<=   &Back"},
    {Msg::OpenContourOnlyTitle, "Abrir Dados com Contorno Somente", "Open Data with Contour Only"},
    {Msg::OpenAllPointsTitle, "Abrir Dados com Todos os Pontos", "Open Data with All the Points"},
    {Msg::GridOnScreen, "A malha selecionada está desenhada na tela", "The selected grid is drawn on the screen"},
    {Msg::CalculateCoordinates, "Calcular &todas as coordenadas", "C&alculate the coordinates"},
    {Msg::ModifyYScale, "&Modificar a escala Y", "&Modify the Y scale"},
    {Msg::YScaleTitle, "Escala Y", "Y Scale"},
    {Msg::YScaleLabel, "Escala Y =", "Y Scale ="},
    {Msg::YScaleUnit, "x Escala Y0", "x Y0 Scale"},
    {Msg::YScaleRange, "O fator deve estar entre 0.5 e 2.0", "The factor must be among 0.5 and 2.0"},
    {Msg::YScaleOutOfRange, "O fator de escala deve estar entre 0.5 e 2.0. Por favor reescreva!",
     "The scale factor must be among 0.5 and 2.0. Please write it again.!"},
    {Msg::YScaleUnreadable, "Erro lendo um valor. Por favor reescreva!", "Error reading a value. Please inform again!"},
    {Msg::CoordinatesItem, "&Coordenadas", "&Coordinates"},
    {Msg::EnhanceItem, "Interseção de lin&has e nós", "&Intersection of lines and nodes"},
    {Msg::FileDoesNotExist, "O arquivo não existe!", "The file does not exist!"},
    {Msg::KeepExistingFile, "O arquivo já existe. Você deseja manter o arquivo existente?",
     "The file already exists. Do you want to maintain the existent file?"},
    {Msg::FileNotFound, "Arquivo inexistente:", "File not found:"},
    {Msg::FileCannotBeRead, "Arquivo ilegível:", "File cannot be read:"},
    {Msg::Question, "Pergunta", "Question"},
    {Msg::Wait, "ESPERE", " WAIT"},
    {Msg::FirstIterations, "Primeiras 32 iterações", "  First 32 iterations"},
    {Msg::IterationNumber, "Iteração de número", " Number iteration"},
    {Msg::MathError, "Houve um erro matemático. Os cálculos serão abortados!",
     "There was a math error. The calculations will be aborted!"},
    {Msg::LegendTitle, "Legenda para a malha", "Legend for the grid"},
    {Msg::LegendText, "Texto:", "Text:"},
    {Msg::CirclesTitle, "Interseções de linhas e nós", "Intersections of lines and nodes"},
    {Msg::IntersectionCircles, "&Representar interseções de linhas por círculos",
     "&Represent intersections of lines by circles"},
    {Msg::ColorTitle, "Malha: escolha a cor", "Grid: choose the color"},
    {Msg::LanguageTitle, "Escolha do idioma", "Choose of the language"},
    {Msg::HelpDocument, "Malha.pdf", "Grid.pdf"},
    {Msg::WelcomePicture, "Tramora_p.bmp", "Tramora_e.bmp"},
};

constexpr bool inOrder() {
    if (std::size(kTexts) != std::size_t(Msg::Count))
        return false;
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (std::size_t(kTexts[i].id) != i)
            return false;
    return true;
}
static_assert(inOrder(), "one row per text, in the order of Msg");

}  // namespace

const char* text(Msg id, int language) {
    const Row& row = kTexts[std::size_t(id)];
    return language == 1 ? row.pt : row.en;
}

std::string precisionQuestion(const std::string& count, int language) {
    if (language == 1)
        return "Número de iterações: " + count + ".   Quer uma precisão maior?";
    return "Number of iterations: " + count + ".   Do you want a greater precision?";
}

std::string aboutText(int language) {
    if (language == 1)
        return "Gera malhas estruturadas bidimensionais ajustadas ao contorno:\n"
               "lê ou digitaliza o contorno, suaviza a malha e grava as coordenadas.\n\n"
               "Tramora - Gerador de Malhas\n"
               "Versão 1.0\n\n"
               "Desenvolvido pela equipe do Quelvo e do Tramora.";
    return "Builds two-dimensional boundary-fitted structured grids:\n"
           "reads or digitizes the boundary, smooths the grid and writes the coordinates.\n\n"
           "Tramora - Grid Generator\n"
           "Version 1.0\n\n"
           "Developed by the Quelvo and Tramora team.";
}

std::string notCreatedText(const std::string& path, const std::string& reason, int language) {
    if (language == 1)
        return "Não foi possível criar o arquivo \"" + path + "\": " + fmtio::reasonText(reason, 1);
    return "The file \"" + path + "\" cannot be created: " + reason;
}

}  // namespace tramora
