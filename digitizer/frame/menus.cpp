// The menu bar in two languages, the About and All Results commands, and the
// Language command with the relabelling it triggers.
#include <string>

#include "common/freeformat.h"
#include "platform/runtime.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/startup.h"
#include "digitizer/frame/help_commands.h"
#include "digitizer/digitizing/digitizing.h"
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

// Menus greyed while each command runs. Items are never greyed one by one.
// The dispatcher enables the menus again after an action (Action, and
// Language through action 8); for the other commands the menu bar itself
// does, when the command returns or fails.
struct Greying {
    MenuCommand command;
    MenuSet greyed;
    bool enabledByDispatcher;
};
constexpr Greying kGreying[] = {
    {MenuCommand::Action, {1, 2}, true},  // NOVO ... PP3, File items 1 to 10
    {MenuCommand::SaveProject, {1, 2, 3}, false},
    {MenuCommand::AllResults, {1, 2, 3}, false},
    {MenuCommand::Language, {1, 2, 3}, true},
    {MenuCommand::PointColor, {1, 2, 3}, false},
    {MenuCommand::HelpPage, {3}, false},  // help, steps, using help, home page, e-mail
    {MenuCommand::About, {}, false},
    {MenuCommand::Exit, {}, false},
};

constexpr const Greying& greyingOf(MenuCommand command) {
    for (const auto& g : kGreying)
        if (g.command == command)
            return g;
    return kGreying[0];
}

// A menu item's callback: `command` under the error box of runCommand, kept
// until the start-up has drawn its last.
plat::MenuCallback item(Quelvo& q, void (*command)(Quelvo&)) {
    return [&q, command](bool) { runWhenStarted(q, [&q, command] { command(q); }); };
}

// A command whose menus the menu bar greys and enables again itself. An
// optional command that is not installed does nothing.
plat::MenuCallback greyedItem(Quelvo& q, MenuCommand kind, std::function<void()> command) {
    const Greying& g = greyingOf(kind);
    return [&q, &g, command = std::move(command)](bool) {
        runWhenStarted(q, [&q, &g, command] {
            setMenusEnabled(q, g.greyed, false);
            handingBack(
                [&] {
                    if (command)
                        command();
                },
                [&] { setMenusEnabled(q, g.greyed, true); });
        });
    };
}

// A plug-in command, looked up when the item is chosen.
std::function<void()> plugIn(const StepRoutine& routine) {
    return [&routine] {
        if (routine)
            routine();
    };
}

void writeLanguage(Quelvo& q, int language) {
    // A read-only program folder: the choice holds for this run.
    writeSettingsFile(q, "idioma", fmtio::writeFreeText(std::to_string(language)));
}

}  // namespace

std::string aboutText(int language) { return language == 1 ? kAboutPt : kAboutEn; }

MenuSet menusGreyedBy(MenuCommand command) { return greyingOf(command).greyed; }

bool INITIALSETTINGS(Quelvo& q) {
    installDigitizing(q);
    installHelpCommands(q);
    settleStartupState(q);
    // Values other than 1 and 2 still get a menu bar (English), so the
    // Language command stays reachable.
    const int lang = q.settings.uiLanguage == 1 ? 1 : 2;
    auto& p = q.p;
    auto& commands = q.plugins.commands;

    p.appendMenuItem(kFileMenu, kFileTitle.in(lang), nullptr);
    p.appendMenuItem(kFileMenu, kFileItems[0].text.in(lang), item(q, NOVO));
    p.appendMenuItem(kFileMenu, kFileItems[1].text.in(lang), item(q, ABRIR));
    p.appendMenuItem(kFileMenu, kFileItems[2].text.in(lang), item(q, EXEC));
    p.appendMenuItem(kFileMenu, kFileItems[3].text.in(lang), item(q, RESULTADOS));
    p.appendSeparator(kFileMenu);
    p.appendMenuItem(kFileMenu, saveItemText(q.hostMode).in(lang), item(q, PP1));
    p.appendSeparator(kFileMenu);
    p.appendMenuItem(kFileMenu, kFileItems[4].text.in(lang), item(q, PP2));
    p.appendSeparator(kFileMenu);
    p.appendMenuItem(kFileMenu, kFileItems[5].text.in(lang), item(q, PP3));
    p.appendSeparator(kFileMenu);
    p.appendMenuItem(kFileMenu, kFileItems[6].text.in(lang),
                     greyedItem(q, MenuCommand::SaveProject, plugIn(commands.saveProject)));
    p.appendSeparator(kFileMenu);
    // The exit is never kept: the frame may close while the start-up runs.
    auto exitProgram = [&q](bool) {
        q.p.setExitMode(plat::ExitMode::Quiet);
        q.p.exitProgram(0);
    };
    if (isHosted(q.hostMode)) {
        p.appendMenuItem(kFileMenu, kMainMenu.in(lang), exitProgram);
        p.appendSeparator(kFileMenu);
    } else {
        p.appendMenuItem(kFileMenu, kAllResults.in(lang),
                         greyedItem(q, MenuCommand::AllResults, [&q] { ALL_RESULTS(q); }));
        p.appendSeparator(kFileMenu);
        p.appendMenuItem(kFileMenu, kExit.in(lang), exitProgram);
        p.appendSeparator(kFileMenu);
    }

    p.appendMenuItem(kPreferencesMenu, kPreferencesTitle.in(lang), nullptr);
    p.appendMenuItem(kPreferencesMenu, kPreferencesItems[0].text.in(lang),
                     greyedItem(q, MenuCommand::PointColor, plugIn(commands.pointColor)));
    p.appendSeparator(kPreferencesMenu);
    p.appendMenuItem(kPreferencesMenu, kPreferencesItems[1].text.in(lang), item(q, LANGUAGE));
    p.appendMenuItem(kPreferencesMenu, kPreferencesItems[2].text.in(lang), item(q, LANGUAGE));
    p.appendSeparator(kPreferencesMenu);

    const StepRoutine* helpCommands[] = {&commands.help, &commands.stepsPage, &commands.usingHelp,
                                         &commands.homePage, &commands.email};
    p.appendMenuItem(kHelpMenu, kHelpTitle.in(lang), nullptr);
    for (int i = 0; i < 5; ++i) {
        p.appendMenuItem(kHelpMenu, kHelpItems[i].text.in(lang),
                         greyedItem(q, MenuCommand::HelpPage, plugIn(*helpCommands[i])));
        p.appendSeparator(kHelpMenu);
    }
    p.appendMenuItem(kHelpMenu, kHelpItems[5].text.in(lang), item(q, WINABOUT_EXT));
    p.appendSeparator(kHelpMenu);
    return true;
}

void WINABOUT_EXT(Quelvo& q) {
    SOM(" ");
    q.p.showAbout();
}

// Greyed and enabled again by the menu bar (kGreying).
void ALL_RESULTS(Quelvo& q) {
    plat::setCurrentDir(q.dir());
    q.p.openDocument(q.inProgramDir("Results"));
}

namespace {

// The Language dialog, then action 8 through the dispatcher.
void chooseLanguage(Quelvo& q) {
    q.flags.languageSwitched = false;

    plat::Dialog dlg(dialogTemplate(kDialogLanguage));
    if (q.settings.uiLanguage == 1) {
        dlg.setText(2, "&Cancelar");
        dlg.setText(1007, "Escolha do idioma");
        dlg.setChecked(1003, true);
    } else if (q.settings.uiLanguage == 2) {
        dlg.setText(2, "&Cancel");
        dlg.setText(1007, "Choose of the language");
        dlg.setChecked(1004, true);
    }
    if (q.p.runDialog(dlg) == 1) {
        for (int language : {1, 2}) {
            if (dlg.checked(language == 1 ? 1003 : 1004)) {
                writeLanguage(q, language);
                q.settings.uiLanguage = language;
                q.flags.languageSwitched = true;
            }
        }
    }

    startAction(q, kLanguageChange);
}

}  // namespace

void LANGUAGE(Quelvo& q) {
    const MenuSet greyed = menusGreyedBy(MenuCommand::Language);
    setMenusEnabled(q, greyed, false);
    // DO_WHILE enables the menus after action 8; the hand-back covers a
    // failure before it gets there.
    handingBack([&] { chooseLanguage(q); },
                [&] {
                    setMenusEnabled(q, greyed, true);
                    q.flags.busyFlag = kIdle;
                    q.flags.actionCode = kNoAction;
                });
}

const char* saveDescription(HostMode mode, int language) {
    const bool pt = language == 1;
    switch (mode) {
    case HostMode::Zavrex: return pt ? "Salva para ZAV" : "Saves to ZAV";
    case HostMode::Tramora: return pt ? "Salva para Tramora" : "Saves to Tramora";
    default: return pt ? "    Salva (txt)" : "   Saves (txt)";
    }
}

void LANGUAGE_CHANGE(Quelvo& q) {
    if (!q.flags.languageSwitched)
        return;
    const int lang = q.settings.uiLanguage;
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
    p.setLanguage(lang == 1);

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
