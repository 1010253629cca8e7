// The menu bar in two languages, the About and All Results commands, and the
// Language command with the relabelling it triggers.
#include <string>
#include <vector>

#include "common/captions.h"
#include "common/freeformat.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/startup.h"
#include "digitizer/frame/help_commands.h"
#include "digitizer/core/texts.h"
#include "digitizer/resources/dialog_texts.h"
#include "digitizer/resources/dialogs.h"

namespace quelvo {

namespace {

using fmtio::Text;

constexpr int kFileMenu = 1;
constexpr int kPreferencesMenu = 2;
constexpr int kHelpMenu = 3;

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

// A menu item's callback: `command` under the error box of runCommand.
plat::MenuCallback item(Quelvo& q, void (*command)(Quelvo&)) {
    return [&q, command](bool) { runCommand(q, [&q, command] { command(q); }); };
}

// A command whose menus the menu bar greys and enables again itself. An
// optional command that is not installed does nothing.
plat::MenuCallback greyedItem(Quelvo& q, MenuCommand kind, std::function<void()> command) {
    const Greying& g = greyingOf(kind);
    return [&q, &g, command = std::move(command)](bool) {
        runCommand(q, [&q, &g, command] {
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

// One row of a menu: an item with its two texts and the maker of its
// callback, or a separator (no texts). An item's position is its row's
// number, counted from 1.
struct MenuRow {
    Text text{nullptr, nullptr};
    plat::MenuCallback (*command)(Quelvo&) = nullptr;
    bool separator() const { return text.pt == nullptr; }
};
struct MenuTable {
    int menu;
    Text title;
    std::vector<MenuRow> rows;
};
constexpr MenuRow kSeparator{};

// The exit is never kept: the frame may close while the start-up runs.
plat::MenuCallback exitCommand(Quelvo& q) {
    return [&q](bool) {
        q.p.setExitMode(plat::ExitMode::Quiet);
        q.p.exitProgram(0);
    };
}

plat::MenuCallback helpCommand(Quelvo& q, StepRoutine PlugIns::Commands::*routine) {
    return greyedItem(q, MenuCommand::HelpPage, plugIn(q.plugins.commands.*routine));
}

// The menu bar of a host mode: what INITIALSETTINGS builds and the language
// change renames.
std::vector<MenuTable> menuBar(HostMode mode) {
    using Commands = PlugIns::Commands;
    MenuTable file{kFileMenu,
                   {"&Arquivo", "&File"},
                   {
                       {{"&1 Carregar Bitmap com o Gráfico", "&1 Load Graphic Bitmap"},
                        [](Quelvo& q) { return item(q, NOVO); }},
                       {{"&2 Informações Sobre os Eixos", "&2 Information About the Axes"},
                        [](Quelvo& q) { return item(q, ABRIR); }},
                       {{"&3 Informações Sobre os Pontos", "&3 Information About the Points"},
                        [](Quelvo& q) { return item(q, EXEC); }},
                       {{"&Desfazer a Última Ação", "&Undo the Last Action"},
                        [](Quelvo& q) { return item(q, RESULTADOS); }},
                       kSeparator,
                       {saveItemText(mode), [](Quelvo& q) { return item(q, PP1); }},
                       kSeparator,
                       {{"&Limpar a Tela", "&Clear the Screen"}, [](Quelvo& q) { return item(q, PP2); }},
                       kSeparator,
                       {{"Ajustamento: &Mover 1 Pixel", "Adjustment: &Move 1 Pixel"},
                        [](Quelvo& q) { return item(q, PP3); }},
                       kSeparator,
                       {{"Salvar &Projeto", "Save &Project"},
                        [](Quelvo& q) {
                            return greyedItem(q, MenuCommand::SaveProject, plugIn(q.plugins.commands.saveProject));
                        }},
                       kSeparator,
                   }};
    if (isHosted(mode)) {
        file.rows.push_back({{"&Menu Principal", "&Main Menu"}, exitCommand});
        file.rows.push_back(kSeparator);
    } else {
        file.rows.push_back({{"&Todos os Resultados", "&All Results"}, [](Quelvo& q) {
                                 return greyedItem(q, MenuCommand::AllResults, [&q] { ALL_RESULTS(q); });
                             }});
        file.rows.push_back(kSeparator);
        file.rows.push_back({{"Sai&r", "&Exit"}, exitCommand});
        file.rows.push_back(kSeparator);
    }

    const MenuTable preferences{
        kPreferencesMenu,
        {"&Preferências", "&Preferences"},
        {
            {{"&Cor dos Pontos", "&Color of the Points"},
             [](Quelvo& q) {
                 return greyedItem(q, MenuCommand::PointColor, plugIn(q.plugins.commands.pointColor));
             }},
            kSeparator,
            {{"&Idioma", "&Idioma"}, [](Quelvo& q) { return item(q, LANGUAGE); }},
            {{"&Language", "&Language"}, [](Quelvo& q) { return item(q, LANGUAGE); }},
            kSeparator,
        }};

    const MenuTable help{
        kHelpMenu,
        {"Aj&uda", "&Help"},
        {
            {{"Ajuda do &Quelvo", "&Quelvo Help"}, [](Quelvo& q) { return helpCommand(q, &Commands::help); }},
            kSeparator,
            {{"P&assos", "S&teps"}, [](Quelvo& q) { return helpCommand(q, &Commands::stepsPage); }},
            kSeparator,
            {{"Ajuda do &Windows", "&Windows Help"}, [](Quelvo& q) { return helpCommand(q, &Commands::usingHelp); }},
            kSeparator,
            {{"&Página na Internet", "&Home Page"}, [](Quelvo& q) { return helpCommand(q, &Commands::homePage); }},
            kSeparator,
            {{"&Enviar Email", "&Send Email"}, [](Quelvo& q) { return helpCommand(q, &Commands::email); }},
            kSeparator,
            {{"&Sobre", "&About"}, [](Quelvo& q) { return item(q, WINABOUT_EXT); }},
            kSeparator,
        }};
    return {file, preferences, help};
}

}  // namespace

std::string aboutText(int language) { return text(Msg::About, language); }

MenuSet menusGreyedBy(MenuCommand command) { return greyingOf(command).greyed; }

bool INITIALSETTINGS(Quelvo& q) {
    installHelpCommands(q);
    settleStartupState(q);
    // Values other than 1 and 2 still get a menu bar (English), so the
    // Language command stays reachable.
    const int lang = q.settings.uiLanguage == 1 ? 1 : 2;
    for (const MenuTable& table : menuBar(q.hostMode)) {
        q.p.appendMenuItem(table.menu, table.title.in(lang), nullptr);
        for (const MenuRow& row : table.rows) {
            if (row.separator())
                q.p.appendSeparator(table.menu);
            else
                q.p.appendMenuItem(table.menu, row.text.in(lang), row.command(q));
        }
    }
    return true;
}

void WINABOUT_EXT(Quelvo& q) {
    SOM(" ");
    q.p.showAbout();
}

// Greyed and enabled again by the menu bar (kGreying).
void ALL_RESULTS(Quelvo& q) {
    q.p.openDocument(q.inProgramDir("Results"));
}

namespace {

// The Language dialog, then action 8 through the dispatcher.
void chooseLanguage(Quelvo& q) {
    q.flags.languageSwitched = false;

    plat::Dialog dlg(dialogTemplate(kDialogLanguage));
    const int current = q.settings.uiLanguage;
    if (current == 1 || current == 2) {
        setFixedTexts(dlg, kDialogLanguage, current);
        dlg.setChecked(current == 1 ? ctl::language::kPortuguese : ctl::language::kEnglish, true);
    }
    if (q.p.runDialog(dlg) == ctl::kOk) {
        for (int language : {1, 2}) {
            if (dlg.checked(language == 1 ? ctl::language::kPortuguese : ctl::language::kEnglish)) {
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
    switch (mode) {
    case HostMode::Zavrex: return text(Msg::SaveToZav, language);
    case HostMode::Tramora: return text(Msg::SaveToTramora, language);
    default: return text(Msg::SaveTxt, language);
    }
}

void LANGUAGE_CHANGE(Quelvo& q) {
    if (!q.flags.languageSwitched)
        return;
    const int lang = q.settings.uiLanguage;
    if (lang != 1 && lang != 2)
        return;
    auto& p = q.p;

    // Every item of the menu bar, at the position its table row gives it.
    for (const MenuTable& table : menuBar(q.hostMode)) {
        p.renameMenuItem(table.menu, 0, table.title.in(lang));
        for (std::size_t i = 0; i < table.rows.size(); ++i)
            if (!table.rows[i].separator())
                p.renameMenuItem(table.menu, static_cast<int>(i) + 1, table.rows[i].text.in(lang));
    }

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
