/*
 * Holds every Msg text in a table of rows: each row has the id, then the Portuguese words, then
 * the English. text() looks a row up in this table through fmtio::rowText. precisionQuestion and
 * aboutText build their strings in code instead, choosing Portuguese only when language is 1. A
 * new Msg needs its row added to kTexts at the same position as in the enum, or the compile-time
 * check below stops the build.
 */
#include "grid/core/texts.h"

#include "common/captions.h"

namespace tramora {

namespace {

using Row = fmtio::TextRow<Msg>;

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
    {Msg::NotPlainFile, "Isto não é um arquivo comum!", "This is not a plain file!"},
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
    {Msg::EtaLinesRange500, "O número inicial de linhas eta não pode ser menor que 3 ou maior que 500!",
     "The initial number of eta lines cannot be smaller than 3 or greater than 500!"},
    {Msg::QsiLinesRange500, "O número inicial de linhas qsi não pode ser menor que 3 ou maior que 500!",
     "The initial number of qsi lines cannot be smaller than 3 or greater than 500!"},
    {Msg::IncompatibleDataset, "Arquivo de dados incompatível!", "Incompatible dataset!"},
    {Msg::HeaderComment, "  <- número de linhas eta e número de linhas qsi",
     "  <- number of eta lines and number of qsi lines"},
    {Msg::GridRecordComment, "<- x e y para:   qsi = ", "<- x and y for:   qsi = "},
    {Msg::NodeRecordComment, "<- x e y para o nó (", "<- x and y for the node ("},
    {Msg::NotFiniteCoordinates, "a malha tem coordenadas que não são números finitos",
     "the grid has coordinates that are not finite numbers"},
    {Msg::HandOffReadError, "Erro lendo um valor. Por favor reinforme!", "Error reading a value. Please inform again!"},
    {Msg::EtaLinesRange100, "O número inicial de linhas eta não pode ser menor que 3 ou maior que 100!",
     "The initial number of eta lines cannot be smaller than 3 or greater than 100!"},
    {Msg::QsiLinesRange100, "O número inicial de linhas qsi não pode ser menor que 3 ou maior que 100!",
     "The initial number of qsi lines cannot be smaller than 3 or greater than 100!"},
    {Msg::HandOffIncompatible,
     "Os números informados não são compatíveis com o número de dados digitalizados. Por favor "
     "reinforme.",
     "The informed numbers are incompatible with the number of digitized data. Please inform again."},
    {Msg::ConfirmationTitle, "     Confirmação de informações", "    Confirmation of information"},
    {Msg::DigitizeContourConfirm, "Digitalizar contorno de malha com:", "Digitize grid contour with:"},
    {Msg::DigitizeContourAsk, "Digitalizar contorno de malha com...", "Digitize grid contour with..."},
    {Msg::HorizontalLinesLabel, "Número de linhas horizontais eta:", "Number of horizontal lines (eta):"},
    {Msg::VerticalLinesLabel, "Número de linhas verticais qsi:", "Number of vertical lines (qsi):"},
    {Msg::SaveContourOnlyTitle, "Salvar Dados com Contorno Somente", "Save Data with Contour Only"},
    {Msg::ChooseAttraction, "Escolha pelo menos um elemento de atração!", "Choose at least one attraction element!"},
    {Msg::AttractionReadError, "Existe(m) valore(s) informado(s) de maneira equivocada! Por favor, corrija isto.",
     "Error reading value. Please, inform again"},
    {Msg::SmallestCoordinate, "A menor coordenada no plano transformado é 1! Por favor, corrija isto.",
     "The smallest coordinate in the transformed plane is 1! Please, correct this."},
    {Msg::GreatestQsi, "A maior coordenada qsi é ", "The greatest qsi coordinate is "},
    {Msg::GreatestEta, "A maior coordenada eta é ", "The greatest eta coordinate is "},
    {Msg::PleaseCorrect, "! Por favor, corrija isto.", "! Please, correct this."},
    {Msg::CancelAttraction,
     "Se você cancelar, os elementos de atração já informados serão feitos iguais a zero! "
     "Quer mesmo cancelar?",
     "If you cancel, the informed attraction elements will be made the same to zero. Do you "
     "still want to cancel?"},
    {Msg::GeneralSettings, "Estabelecimentos gerais", "General settings"},
    {Msg::VerticalLinesBy, "Atração das linhas verticais para:", "Attraction of the vertical lines by:"},
    {Msg::HorizontalLinesBy, "Atração das linhas horizontais para:", "Attraction of the horizontal lines by:"},
    {Msg::OneQsiLine, "Uma linha qsi", "One line: qsi"},
    {Msg::TwoQsiLines, "Duas linhas qsi", "Two lines: qsi"},
    {Msg::OneEtaLine, "Uma linha eta", "One line: eta"},
    {Msg::TwoEtaLines, "Duas linhas eta", "Two lines: eta"},
    {Msg::OnePoint, "Um ponto", "One point"},
    {Msg::TwoPoints, "Dois pontos", "Two points"},
    {Msg::ThreePoints, "Três pontos", "Three points"},
    {Msg::FourPoints, "Quatro pontos", "Four points"},
    {Msg::ParametersFor, "Parâmetros para a malha com:   ", "Parameters for grid with:   "},
    {Msg::HorizontalLinesAnd, " linhas horizontais eta   e   ", " horizontal lines (eta)   and   "},
    {Msg::VerticalLines, " linhas verticais qsi", " vertical lines (qsi)"},
    {Msg::VerticalByLine,
     "Atração de linhas verticais pela linha...   Obs:  fator de atração = a_qsi * exp(-c_qsi * delta)",
     "Attraction of vertical lines by the line...      Attraction factor = a_qsi * exp(-c_qsi * delta)"},
    {Msg::HorizontalByLine,
     "Atração de linhas horizontais pela linha...   Obs:  fator de atração = a_eta * exp(-c_eta * delta)",
     "Attraction of horizontal lines by the line...      Attraction factor = a_eta * exp(-c_eta * delta)"},
    {Msg::VerticalByPoint,
     "Atração de linhas verticais pelo ponto...   Obs:  fator de atração = b_qsi * exp(-d_qsi * root)",
     "Attraction of vertical lines by the point...      Attraction factor = b_qsi * exp(-d_qsi * root)"},
    {Msg::HorizontalByPoint,
     "Atração de linhas horizontais pelo ponto...   Obs:  fator de atração = b_eta * exp(-d_eta * root)",
     "Attraction of horizontal lines by the point...      Attraction factor = b_eta * exp(-d_eta * root)"},
    {Msg::ParametersBack, "<=  &Voltar", "<=  &Back"},
    // The second line stands 47 (Portuguese) or 49 (English) blanks in.
    {Msg::RestoreQuestion,
     "Ao restaurar a malha original, todos os elementos de atração serão feitos iguais a zero! \n\n"
     "                                               "
     "Você ainda quer restaurar? \n\n",
     "When recuperating the original grid, all the attraction elements will be made the same to zero! \n\n"
     "                                                 "
     "Do you still want to recuperate? \n\n"},
    {Msg::MaximumRefinement, "Refinamento máximo: eta=500  qsi=500", "Maximum refinement: eta=500  qsi=500"},
    {Msg::MaximaReferences, "   Os valores \"máximos\" são referenciais.", "   The values \"maxima\" are just references."},
    {Msg::MaximaSmaller, "Em geral, os máximos são menores que 500.", " Generally, the maxima are smaller than 500."},
    {Msg::RefineHorizontal, "Refinar linhas &horizontais eta", "Refine &horizontal lines (eta)"},
    {Msg::RefineVertical, "Refinar linhas &verticais qsi", "Refine &vertical lines (qsi)"},
    {Msg::ChooseOption, "Escolha uma opção!", "Choose an option!"},
    {Msg::UndefinedValues, "Existem valores indefinidos! A operação será abortada.",
     "There are undefined values! The operation will be aborted."},
    {Msg::ShowCoordinatesOf, "Mostrar coordenadas de...", "Show coordinates of..."},
    {Msg::LinesIntersection, "&Interseção de linhas", "&Intersection of lines"},
    {Msg::Nodes, "Pontos &nodais", "&Nodes"},
    {Msg::ExportSaveTitle, "Salvar Malha para \"Norvane\"", "Save Grid to \"Norvane\""},
};

// The build fails whenever fmtio::rowsInIdOrder(kTexts) is false, so an edit that this check
// rejects is caught at compile time rather than at a lookup. Going by its message, that means a
// missing, extra or reordered row. Without the check, such a row could put each later text under
// the wrong Msg. Keep the enum and this table in step whenever either one changes.
static_assert(fmtio::rowsInIdOrder(kTexts), "one row per text, in the order of Msg");

}  // namespace

// The lookup is all done by fmtio::rowText over kTexts. The id and the language number are passed
// through unchanged, so what an id outside the table or an unexpected language yields depends on
// rowText alone.
const char* text(Msg id, int language) { return fmtio::rowText(kTexts, id, language); }

// The count comes in already formatted, so this function only joins strings and adds no digits or
// separators of its own. For example, count "1500" with language 2 gives "Number of iterations:
// 1500.   Do you want a greater precision?". The three blanks after the full stop are part of both
// language versions.
std::string precisionQuestion(const std::string& count, int language) {
    // Only the value 1 selects Portuguese. Any other value, whether 0, 2 or a negative number,
    // falls through to the English return below.
    if (language == 1)
        return "Número de iterações: " + count + ".   Quer uma precisão maior?";
    return "Number of iterations: " + count + ".   Do you want a greater precision?";
}

// Returns a several-line text whose lines are split by "\n" and whose paragraphs are split by
// "\n\n". The breaks are part of the string, so a caller that shows it in one unwrapped line loses
// that layout.
std::string aboutText(int language) {
    // Same rule as precisionQuestion: language 1 is Portuguese and every other value is English.
    // The neighbouring string literals are joined into one literal at compile time, so no run-time
    // concatenation happens before the std::string is built.
    if (language == 1)
        return "Gera malhas estruturadas bidimensionais ajustadas ao contorno:\n"
               "lê ou digitaliza o contorno, suaviza a malha e grava as coordenadas.\n\n"
               "Tramora - Gerador de Malhas\n"
               "Versão 1.0\n\n"
               "Desenvolvido pela equipe do Quelvo e do Tramora.";
    // The English text, reached for every language value other than 1. Its paragraphs and breaks
    // follow the same order as the Portuguese text above.
    return "Builds two-dimensional boundary-fitted structured grids:\n"
           "reads or digitizes the boundary, smooths the grid and writes the coordinates.\n\n"
           "Tramora - Grid Generator\n"
           "Version 1.0\n\n"
           "Developed by the Quelvo and Tramora team.";
}

}  // namespace tramora
