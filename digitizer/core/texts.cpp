/*
 * Holds every fixed user-facing text of the digitizer as one table. Each row pairs a Msg id with a
 * Portuguese and an English text. text looks a message up through fmtio::rowText, and
 * resultsFolderText builds the one message that needs a folder name put into it. A compile-time
 * check ties the table to the order of Msg, so adding a message means adding its row in the same
 * place as its id. Some texts carry their own line breaks and leading blanks, which shape how they
 * stand in their boxes.
 */
#include "digitizer/core/texts.h"

#include "common/captions.h"

namespace quelvo {

namespace {

using Row = fmtio::TextRow<Msg>;

// In the order of Msg.
constexpr Row kTexts[] = {
    {Msg::Cancel, "&Cancelar", "&Cancel"},
    {Msg::Close, "&Fechar", "&Close"},
    {Msg::Save, "&Salvar", "&Save"},
    {Msg::OpenBitmapTitle, "Abrir Bitmap...", "Open Bitmap..."},
    {Msg::NewProject, "Novo Projeto", "New Project"},
    {Msg::ExistingProject, "Projeto existente", "Existing Project"},
    {Msg::XminValueTitle, "Escala: valor de Xmin", "Scale: Xmin value"},
    {Msg::YminValueTitle, "Escala: valor de Ymin", "Scale: Ymin value"},
    {Msg::LimitValuesTitle, "Escala: valores limites", "Scale: limit values"},
    {Msg::CheckLimitsTitle, "Escalas - valores limites: por favor confira!", "Scales - limit values: please check!"},
    {Msg::TabDelimiter, "Mude o delimitador 'Space' para 'Tab'", "Change the delimiter 'Space' for 'Tab'"},
    {Msg::CommaDecimal, "Mude o 'Ponto' flutuante para 'Vírgula'", "Change the floating 'Point' for 'Comma'"},
    {Msg::LogXOnSave, "Ao salvar, substitua X por Log(X)", "When saving, substitute X for Log(X)"},
    {Msg::LogYOnSave, "Ao salvar, substitua Y por Log(Y)", "When saving, substitute Y for Log(Y)"},
    {Msg::LanguageTitle, "Escolha do idioma", "Choose of the language"},
    {Msg::ColorTitle, "Informação", "Information"},
    {Msg::ColorStandard, "Padrão", "Standard"},
    {Msg::ColorBlue, "Azul", "Blue"},
    {Msg::ColorRed, "Vermelho", "Red"},
    {Msg::ColorYellow, "Amarelo", "Yellow"},
    {Msg::SaveToZav, "Salva para ZAV", "Saves to ZAV"},
    {Msg::SaveToTramora, "Salva para Tramora", "Saves to Tramora"},
    {Msg::SaveTxt, "    Salva (txt)", "   Saves (txt)"},
    {Msg::HelpDocument, "Ajuda.pdf", "Help.pdf"},
    {Msg::RiskOfDataLoss, "Atenção: Risco de perda de dados", "Attention: Risk of data loss"},
    {Msg::ClickOk, "Clique OK. Depois...", "Click on OK. After..."},
    {Msg::ClickOkAdjust, "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...",
     "Click on OK. If necessary make the \"Adjustment\" of the marked point. After..."},
    {Msg::PutOnXmin, "Coloque o cursor sobre a marca de Xmin e clique o mouse!",
     "Put the cursor on the mark of Xmin and click the mouse!"},
    {Msg::PutOnXmax, "Coloque o cursor sobre a marca de Xmax e clique o mouse!",
     "Put the cursor on the mark of Xmax and click the mouse!"},
    {Msg::PutOnYmin, "Coloque o cursor sobre a marca de Ymin e clique o mouse!",
     "Put the cursor on the mark of Ymin and click the mouse!"},
    {Msg::PutOnYmax, "Coloque o cursor sobre a marca de Ymax e clique o mouse!",
     "Put the cursor on the mark of Ymax and click the mouse!"},
    {Msg::PutOnPoints, "Coloque o cursor no centro de cada ponto e clique o mouse!",
     "Put the cursor on the center of each point and click the mouse!"},
    {Msg::GoToStep1, "Vá para o \"Passo 1: Bitmap\"!", "Go to the \"Step 1: Bitmap\"!"},
    {Msg::GoToStep2, "Vá para o \"Passo 2: Eixos\"!", "Go to the \"Step 2: Axes\"!"},
    {Msg::GoToStep3, "Vá para o \"Passo 3: Pontos\"!", "Go to the \"Step 3: Points\"!"},
    {Msg::NothingToUndo, "Não há nada a ser desfeito!", "Nothing to be undone!"},
    {Msg::ClearEverything, "Você tem certeza que deseja limpar tudo?", "Are you sure that you want to clear everything?"},
    {Msg::XMarksErased, "Foram apagadas as marcas de Xmin e Xmax. Por favor refaça!",
     "The marks of Xmin and Xmax were erased. Please, redone!"},
    {Msg::YMarksErased, "Foram apagadas as marcas de Ymin e Ymax. Por favor refaça!",
     "The marks of Ymin and Ymax were erased. Please, redone!"},
    {Msg::ClickXminFirst, "Você deve clicar PRIMEIRO sobre a marca de Xmin. Repita por favor!",
     "FIRST you must click on the mark of Xmin. Please repeat!"},
    {Msg::ClickYminFirst, "Você deve clicar PRIMEIRO sobre a marca de Ymin. Repita por favor!",
     "FIRST you must click on the mark of Ymin. Please repeat!"},
    {Msg::OutOfWorkArea, "Fora da região de trabalho!", "Out of the work area!"},
    {Msg::MaximumPoints, "Máximo: 1500 pontos", "Maximum: 1500 points"},
    {Msg::CloseTwoPoints,
     "Foram detectados dois pontos muito próximos (veja o círculo), que \npodem caracterizar uma falha do "
     "mouse. Quer desfazer esta ação?",
     "Very close two points were detected (see the circle), and that it can \ncharacterize a flaw of the "
     "mouse. Do you want undo this action?"},
    {Msg::ClickRemainingPoints, "Clique nos pontos restantes...", "Click on the remaining points"},
    {Msg::ProjectOpeningFailed, "A abertura do projeto falhou! Arquivo corrompido?",
     "The opening of the project failed! Corrupted file?"},
    {Msg::BitmapLoadFailed,
     "  Falha ao carregar o bitmap! Se o bitmap for maior que\n"
     "1170x820 (em pixels), reduza as suas dimensões.",
     "  Failed to load the bitmap! If the bitmap is greater than 1170x820 (in pixels), "
     "reduce its dimensions."},
    {Msg::ImageNameEndsInDat,
     "O nome da imagem não pode terminar em \"dat\": o arquivo de dados do projeto "
     "a substituiria. Escolha outro nome, por favor!",
     "The image name cannot end in \"dat\": the project's data file would replace it. "
     "Please choose another name!"},
    // Indented to stand in the middle of the box.
    {Msg::ProjectExists, "                   O projeto já existe! \n \n Você deseja MANTER o projeto existente?",
     "                  The project already exists! \n \n Do you want to MAINTAIN the existing project?"},
    {Msg::FileExists, "                   O arquivo já existe! \n \n Você deseja MANTER o arquivo existente?",
     "                  The file already exists! \n \n Do you want to MAINTAIN the existent file?"},
    {Msg::ImageNotSaved, "Houve um problema desconhecido: a imagem não foi salva!",
     "There was an unknown problem: the image was not saved"},
    {Msg::NoProgramFolder, "Falha obtendo o diretório!", "Failed to get current directory!"},
    {Msg::WorkAreaEnd, "Fim da região de trabalho!", "End of the work area!"},
    {Msg::XmaxOntoXmin, "A marca de Xmax deve ficar à direita da marca de Xmin!",
     "The mark of Xmax must stay to the right of the mark of Xmin!"},
    {Msg::YmaxOntoYmin, "A marca de Ymax deve ficar acima da marca de Ymin!",
     "The mark of Ymax must stay above the mark of Ymin!"},
    {Msg::AxesWouldBeParallel, "Os eixos X e Y ficariam paralelos ou quase paralelos!",
     "The X and Y axes would be parallel or almost parallel!"},
    {Msg::YAxisWouldTurnClockwise, "O eixo Y deve ficar à esquerda do eixo X (girado no sentido anti-horário)!",
     "The Y axis must lie to the left of the X axis (turned counter-clockwise)!"},
    {Msg::MoveMarkOn, "Mover marca de ", "Move mark on "},
    {Msg::WrongInformation,
     "Houve uma informação errada. Repita por favor!",
     "There was a wrong information. Please repeat!"},
    {Msg::XmaxNotGreater,
     "Xmax tem que ser MAIOR que Xmin. Repita por favor!",
     "Xmax must be GREATER than Xmin. Please repeat!"},
    {Msg::YmaxNotGreater,
     "Ymax tem que ser MAIOR que Ymin. Repita por favor!",
     "Ymax must be GREATER than Ymin. Please repeat!"},
    {Msg::LogIncompatible,
     "Existe valores incompatíveis com a escala logarítmica. Repita por favor!",
     "It exists incompatible values with the logarithmic scale. Please repeat!"},
    {Msg::LogIncompatibleX,
     "Existe valores incompatíveis com a escala logarítmica (X). Repita por favor!",
     "It exists incompatible values with the logarithmic scale (X). Please repeat!"},
    {Msg::LogIncompatibleY,
     "Existe valores incompatíveis com a escala logarítmica (Y). Repita por favor!",
     "It exists incompatible values with the logarithmic scale (Y). Please repeat!"},
    {Msg::AxesParallel,
     "Os eixos X e Y ficaram paralelos ou quase paralelos. Clique de novo sobre a marca de "
     "Ymax por favor!",
     "The X and Y axes are parallel or almost parallel. Please click on the mark of Ymax "
     "again!"},
    {Msg::YAxisClockwise,
     "O eixo Y deve ficar à esquerda do eixo X (girado no sentido anti-horário). Clique de "
     "novo sobre a marca de Ymax por favor!",
     "The Y axis must lie to the left of the X axis (turned counter-clockwise). Please click "
     "on the mark of Ymax again!"},
    {Msg::Infinity, "Infinito", "Infinity"},
    {Msg::About,
     "Quelvo Graph Digitizer\n"
     "Versão 1.0\n\n"
     "Transforma a imagem de um gráfico em números: marque os eixos, clique\n"
     "nos pontos e salve os pares x y.\n\n"
     "Desenvolvido pela equipe do Quelvo e do Tramora.",
     "Quelvo Graph Digitizer\n"
     "Version 1.0\n\n"
     "Turns the picture of a chart into numbers: mark the axes, click the\n"
     "points and save the x y pairs.\n\n"
     "Developed by the Quelvo and Tramora team."},
};

// Compilation stops if a row is missing, duplicated or out of the order of Msg, so the table
// cannot drift from the enum unnoticed.
static_assert(fmtio::rowsInIdOrder(kTexts), "one row per text, in the order of Msg");

}  // namespace

// Returns a pointer into the static table, so the text stays valid for the life of the program and
// need not be copied or freed. Which language value picks which column is left to fmtio::rowText.
const char* text(Msg id, int language) { return fmtio::rowText(kTexts, id, language); }

// Puts the shown folder name between quotes in a sentence that asks the user to click OK to see
// the results.
std::string resultsFolderText(const std::string& shown, int language) {
    // Language 1 gives the Portuguese sentence.
    if (language == 1)
        return "Os resultados serão mostrados no diretório \"" + shown + "\"! Clique \"OK\" para ver.";
    // Any other language value gives the English sentence.
    return "The results will be shown in \"" + shown + "\" directory! Click \"OK\" to see.";
}

}  // namespace quelvo
