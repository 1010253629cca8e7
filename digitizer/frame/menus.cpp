// The menu bar in two languages, the About and All Results commands, and the
// Language command with the relabelling it triggers.
#include <string>

#include "common/freeformat.h"
#include "common/settings_file.h"
#include "platform/runtime.h"
#include "digitizer/frame/quelvo.h"
#include "digitizer/resources/dialogs.h"

namespace quelvo {

namespace {

struct Text {
    const char* pt;
    const char* en;
    const char* in(int language) const { return language == 1 ? pt : en; }
};

constexpr int kFileMenu = 1;
constexpr int kPreferencesMenu = 2;
constexpr int kHelpMenu = 3;

const Text kFileTitle{"&Arquivo", "&File"};
const Text kPreferencesTitle{"&Preferências", "&Preferences"};
const Text kHelpTitle{"Aj&uda", "&Help"};

// File menu items that are the same in every host mode, by position.
struct PositionedText {
    int position;
    Text text;
};
const PositionedText kFileItems[] = {
    {1, {"&1 Carregar Bitmap com o Gráfico", "&1 Load Graphic Bitmap"}},
    {2, {"&2 Informações Sobre os Eixos", "&2 Information About the Axes"}},
    {3, {"&3 Informações Sobre os Pontos", "&3 Information About the Points"}},
    {4, {"&Desfazer a Última Ação", "&Undo the Last Action"}},
    {8, {"&Limpar a Tela", "&Clear the Screen"}},
    {10, {"Ajustamento: &Mover 1 Pixel", "Adjustment: &Move 1 Pixel"}},
    {12, {"Salvar &Projeto", "Save &Project"}},
};

Text saveItemText(HostMode mode) {
    switch (mode) {
    case HostMode::Zavrex:
        return {"&Salvar Arquivos de Dados para Zavrex", "&Save Data File to Zavrex"};
    case HostMode::Tramora:
        return {"&Salvar Arquivos de Dados para Tramora", "&Save Data File to Tramora"};
    default:
        return {"&Salvar Arquivos de Dados (txt)", "&Save Data File (txt)"};
    }
}
const Text kAllResults{"&Todos os Resultados", "&All Results"};
const Text kMainMenu{"&Menu Principal", "&Main Menu"};
const Text kExit{"Sai&r", "&Exit"};

const PositionedText kPreferencesItems[] = {
    {1, {"&Cor dos Pontos", "&Color of the Points"}},
    {3, {"&Idioma", "&Idioma"}},
    {4, {"&Language", "&Language"}},
};

const PositionedText kHelpItems[] = {
    {1, {"Ajuda do &Quelvo", "&Quelvo Help"}},
    {3, {"P&assos", "S&teps"}},
    {5, {"Ajuda do &Windows", "&Windows Help"}},
    {7, {"&Página na Internet", "&Home Page"}},
    {9, {"&Enviar Email", "&Send Email"}},
    {11, {"&Sobre", "&About"}},
};

const char* const kAboutPt =
    "Quelvo Graph Digitizer\n"
    "Versão 1.0\n\n"
    "Transforma a imagem de um gráfico em números: marque os eixos, clique\n"
    "nos pontos e salve os pares x y.\n\n"
    "Desenvolvido pela equipe do Quelvo e do Tramora.";
const char* const kAboutEn =
    "Quelvo Graph Digitizer\n"
    "Version 1.0\n\n"
    "Turns the picture of a chart into numbers: mark the axes, click the\n"
    "points and save the x y pairs.\n\n"
    "Developed by the Quelvo and Tramora team.";

// Runs an optional command with its menus handled by the command itself.
plat::MenuCallback call(const StepRoutine& routine) {
    return [&routine](bool) {
        if (routine)
            routine();
    };
}

void writeLanguage(Quelvo& q, int language) {
    const std::string path = "idioma";
    if (!fmtio::writeSettingLine(path, fmtio::writeFreeText(std::to_string(language)))) {
        // A read-only program folder: keep the choice for this run.
        q.p.messageBox(language == 1 ? "Não foi possível gravar o arquivo \"idioma\"."
                                     : "The file \"idioma\" could not be written.",
                       language == 1 ? "Atenção" : "Attention", plat::MsgType::Warning);
    }
}

}  // namespace

int readLanguageFile() { return fmtio::readSettingInt("idioma").value_or(2); }

std::string aboutText(int language) { return language == 1 ? kAboutPt : kAboutEn; }

bool INITIALSETTINGS(Quelvo& q) {
    // Values other than 1 and 2 still get a menu bar (English), so the
    // Language command stays reachable.
    const int lang = readLanguageFile() == 1 ? 1 : 2;
    auto& p = q.p;

    p.appendMenuItem(kFileMenu, kFileTitle.in(lang), nullptr);
    p.appendMenuItem(kFileMenu, kFileItems[0].text.in(lang), [&q](bool) { NOVO(q); });
    p.appendMenuItem(kFileMenu, kFileItems[1].text.in(lang), [&q](bool) { ABRIR(q); });
    p.appendMenuItem(kFileMenu, kFileItems[2].text.in(lang), [&q](bool) { EXEC(q); });
    p.appendMenuItem(kFileMenu, kFileItems[3].text.in(lang), [&q](bool) { RESULTADOS(q); });
    p.appendSeparator(kFileMenu);
    p.appendMenuItem(kFileMenu, saveItemText(q.hostMode).in(lang), [&q](bool) { PP1(q); });
    p.appendSeparator(kFileMenu);
    p.appendMenuItem(kFileMenu, kFileItems[4].text.in(lang), [&q](bool) { PP2(q); });
    p.appendSeparator(kFileMenu);
    p.appendMenuItem(kFileMenu, kFileItems[5].text.in(lang), [&q](bool) { PP3(q); });
    p.appendSeparator(kFileMenu);
    p.appendMenuItem(kFileMenu, kFileItems[6].text.in(lang), call(q.commands.saveProject));
    p.appendSeparator(kFileMenu);
    auto exitProgram = [&q](bool) {
        q.p.setExitMode(plat::ExitMode::Quiet);
        q.p.exitProgram(0);
    };
    if (isHosted(q.hostMode)) {
        p.appendMenuItem(kFileMenu, kMainMenu.in(lang), exitProgram);
        p.appendSeparator(kFileMenu);
    } else {
        p.appendMenuItem(kFileMenu, kAllResults.in(lang), [&q](bool) { ALL_RESULTS(q); });
        p.appendSeparator(kFileMenu);
        p.appendMenuItem(kFileMenu, kExit.in(lang), exitProgram);
        p.appendSeparator(kFileMenu);
    }

    p.appendMenuItem(kPreferencesMenu, kPreferencesTitle.in(lang), nullptr);
    p.appendMenuItem(kPreferencesMenu, kPreferencesItems[0].text.in(lang), call(q.commands.pointColor));
    p.appendSeparator(kPreferencesMenu);
    p.appendMenuItem(kPreferencesMenu, kPreferencesItems[1].text.in(lang), [&q](bool) { LANGUAGE(q); });
    p.appendMenuItem(kPreferencesMenu, kPreferencesItems[2].text.in(lang), [&q](bool) { LANGUAGE(q); });
    p.appendSeparator(kPreferencesMenu);

    const StepRoutine* helpCommands[] = {&q.commands.help,     &q.commands.stepsPage,
                                         &q.commands.usingHelp, &q.commands.homePage,
                                         &q.commands.email};
    p.appendMenuItem(kHelpMenu, kHelpTitle.in(lang), nullptr);
    for (int i = 0; i < 5; ++i) {
        p.appendMenuItem(kHelpMenu, kHelpItems[i].text.in(lang), call(*helpCommands[i]));
        p.appendSeparator(kHelpMenu);
    }
    p.appendMenuItem(kHelpMenu, kHelpItems[5].text.in(lang), [&q](bool) { WINABOUT_EXT(q); });
    p.appendSeparator(kHelpMenu);
    return true;
}

void WINABOUT_EXT(Quelvo& q) {
    SOM(" ");
    q.p.showAbout();
}

void ALL_RESULTS(Quelvo& q) {
    setMenusEnabled(q, 3, false);
    plat::setCurrentDir(q.dir());
    q.p.openDocument(q.inProgramDir("Results"));
    setMenusEnabled(q, 3, true);
}

void LANGUAGE(Quelvo& q) {
    setMenusEnabled(q, 3, false);
    q.languageSwitched = false;

    plat::Dialog dlg(dialogTemplate(kDialogLanguage));
    if (q.uiLanguage == 1) {
        dlg.setText(2, "&Cancelar");
        dlg.setText(1007, "Escolha do idioma");
        dlg.setChecked(1003, true);
    } else if (q.uiLanguage == 2) {
        dlg.setText(2, "&Cancel");
        dlg.setText(1007, "Choose of the language");
        dlg.setChecked(1004, true);
    }
    if (q.p.runDialog(dlg) == 1) {
        if (dlg.checked(1003)) {
            writeLanguage(q, 1);
            q.uiLanguage = 1;
            q.languageSwitched = true;
        }
        if (dlg.checked(1004)) {
            writeLanguage(q, 2);
            q.uiLanguage = 2;
            q.languageSwitched = true;
        }
    }

    q.busyFlag = kBusy;
    q.actionCode = kLanguageChange;
    DO_WHILE(q);
}

void LANGUAGE_CHANGE(Quelvo& q) {
    if (!q.languageSwitched)
        return;
    const int lang = q.uiLanguage;
    if (lang != 1 && lang != 2)
        return;
    auto& p = q.p;

    p.renameMenuItem(kFileMenu, 0, kFileTitle.in(lang));
    for (int i = 0; i < 4; ++i)
        p.renameMenuItem(kFileMenu, kFileItems[i].position, kFileItems[i].text.in(lang));
    p.renameMenuItem(kFileMenu, 6, saveItemText(q.hostMode).in(lang));
    for (int i = 4; i < 7; ++i)
        p.renameMenuItem(kFileMenu, kFileItems[i].position, kFileItems[i].text.in(lang));
    if (isHosted(q.hostMode)) {
        p.renameMenuItem(kFileMenu, 14, kMainMenu.in(lang));
    } else {
        p.renameMenuItem(kFileMenu, 14, kAllResults.in(lang));
        p.renameMenuItem(kFileMenu, 16, kExit.in(lang));
    }

    p.renameMenuItem(kPreferencesMenu, 0, kPreferencesTitle.in(lang));
    for (const auto& item : kPreferencesItems)
        p.renameMenuItem(kPreferencesMenu, item.position, item.text.in(lang));

    p.renameMenuItem(kHelpMenu, 0, kHelpTitle.in(lang));
    for (const auto& item : kHelpItems)
        p.renameMenuItem(kHelpMenu, item.position, item.text.in(lang));

    p.setAboutText(aboutText(lang));

    // The relabelled descriptions stand two blanks further left than the
    // start-up ones, except the save button's.
    static const Text kDescriptions[] = {
        {"     Bitmap", "     Bitmap"}, {"      Eixos", "      Axes"},
        {"     Pontos", "     Points"}, {"    Desfaz", "    Undoes"},
        {"", ""},                        {"     Limpa", "     Clears"},
        {"Ajustamento", "Adjustment"},
    };
    for (int k = 1; k <= q.toolbar.buttonCount && k <= kToolbarButtons; ++k) {
        const char* text = k == 5 ? saveDescription(q.hostMode, lang) : kDescriptions[k - 1].in(lang);
        q.toolbar.description[k] = padded(text, kDescriptionLength);
    }
}

}  // namespace quelvo
