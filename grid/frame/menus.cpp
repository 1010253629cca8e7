// The menu bar in two languages and the small menu commands: the two File
// requests, Clean the screen, the circle options, the grid colour, the
// language, and the Information commands.
#include <cerrno>
#include <string>
#include <vector>

#include "common/file_errors.h"
#include "common/captions.h"
#include "common/freeformat.h"
#include "common/settings_file.h"
#include "docs/project_info.h"
#include "grid/frame/menus.h"
#include "grid/frame/attraction.h"
#include "grid/frame/file_dialogs.h"
#include "grid/frame/gera.h"
#include "grid/frame/open_flow.h"
#include "grid/frame/refine_commands.h"
#include "grid/frame/salvar_malha.h"
#include "grid/frame/view_requests.h"
#include "grid/resources/dialogs.h"

namespace tramora {

namespace {

using fmtio::Text;

// A menu item's position, its text in both languages and the command run on the window thread; a
// null command stands for the platform's own help command.
struct Item {
    int position;
    Text text;
    void (*command)(Tramora&);
};

// Each Text holds the Portuguese text first and the English text second.
const Text kFileTitle{"&Arquivo", "&File"};
const Text kActionsTitle{"Açõe&s", "&Actions"};
const Text kPreferencesTitle{"&Preferências", "&Preferences"};
const Text kInformationTitle{"&Informações", "&Information"};

// The last File item says Exit, or Main Menu in norvaneMode (lastFileText).
const Text kExitText{"&Sair", "&Exit"};
const Text kMainMenuText{"&Menu Principal", "&Main Menu"};

const Item kFileItems[] = {
    {kNewItem, {"&Novo", "&New"}, SUBR0},
    {kOpenItem, {"&Abrir", "&Open"}, SUBR1},
};

const Item kActionsItems[] = {
    {kCleanItem, {"&Limpar a tela", "Clean the &screen"}, SUBR2},
    {kAttractItem, {"A&trair linhas", "&Attract lines"}, SUBR3},
    {kRecuperateItem, {"&Restaurar malha", "&Recuperate grid"}, SUBR4},
    {kCoordinatesItem, {"Malha: &Coordenadas", "Tramora: &Coordinates"}, SUBR5},
    {kPrintItem, {"&Imprimir malha", "&Print grid"}, IMPRIMA},
    {kLegendItem, {"L&egenda", "&Legend"}, LEGENDA},
    {kEnhanceItem, {"Realçar interseção de lin&has e nós", "Enhance &intersection of lines and nodes"}, SUBR6},
    {kRefineItem, {"Refinar &malha", "Refine &grid"}, SUBR7},
    {kZoomItem, {"&zoom (+)", "&zoom (+)"}, ZOOM},
};
// The export reads the grid, which belongs to the program thread: the menu
// command hands it over.
void postExport(Tramora& t) {
    // The request's code is kNoRequest, which perform matches to nothing, so after the export the
    // poll goes on without the main-loop head and the menus keep their states.
    t.post(kNoRequest, [](Tramora& t) {
        SALVAR_MALHA(t);
        return kNoRequest;
    });
}
// This item is added only in norvaneMode.
const Item kNorvaneItem_{kNorvaneItem, {"&Salvar malha para \"Norvane\"", "&Save grid to \"Norvane\""}, postExport};

const Item kColorItem_{kColorItem, {"&Cor da malha", "&Color of the grid"}, COR};
// The two language items swap their texts, so in either language one of them reads Idioma and the
// other Language.
const Text kLanguage3{"&Idioma", "&Language"};
const Text kLanguage4{"&Language", "&Idioma"};

// Odd positions, because a separator follows each item.
const Item kInformationItems[] = {
    {1, {"&Ajuda do Software", "Software &Help"}, AJUDA_SOFT},
    {3, {"&Usando a Ajuda", "&Using help"}, nullptr},  // the platform's own command
    {5, {"&Sobre", "&About"}, ABOUT},
    {7, {"&Enviar Email", "&Send email"}, EMAIL},
    {9, {"&Home Page", "Home &Page"}, HOMEPAGE},
};

// The platform's bool argument is ignored; t is captured by reference, so the Tramora must outlive
// the menus.
plat::MenuCallback callbackFor(Tramora& t, void (*command)(Tramora&)) {
    return [&t, command](bool) { command(t); };
}

void appendCommand(Tramora& t, int menu, const char* text, plat::MenuCallback cb) {
    t.p.appendMenuItem(menu, text, std::move(cb));
    t.p.appendSeparator(menu);
}

// Ends quietly, unlike warnAndEnd, which ends in the default mode.
plat::MenuCallback exitCommand(Tramora& t) {
    return [&t](bool) {
        t.p.setExitMode(plat::ExitMode::Quiet);
        t.p.exitProgram(0);
    };
}

const Text& lastFileText(const Tramora& t) { return t.norvaneMode ? kMainMenuText : kExitText; }

// Dialog texts by language.
struct ColorChoice {
    int radio;
    Text name;
    int color;
};
// Each choice pairs a radio button with the palette index it stands for, inside the 0..15 range
// gridColorFromFile accepts.
const ColorChoice kColorChoices[] = {
    {ctl::colors::kBlack, {"Preta", "Black"}, 0},        {ctl::colors::kRed, {"Vermelha", "Red"}, 12},
    {ctl::colors::kMagenta, {"Magenta", "Magenta"}, 13}, {ctl::colors::kGreen, {"Verde", "Green"}, 10},
    {ctl::colors::kBlue, {"Azul", "Blue"}, 9},
};

}  // namespace

// The language is read from the idioma file, not from prefs: 1 gives Portuguese, and any other
// value or a missing file gives 2, so a file holding 3 builds English menus. Each menu's title is
// appended first, at position 0, with no callback. Always returns true.
bool INITIALSETTINGS(Tramora& t) {
    const int lang = fmtio::readSettingInt(t.inProgramDir("idioma")).value_or(2) == 1 ? 1 : 2;
    auto& p = t.p;

    p.appendMenuItem(kFileMenu, kFileTitle.in(lang), nullptr);
    for (const Item& item : kFileItems)
        appendCommand(t, kFileMenu, item.text.in(lang), callbackFor(t, item.command));
    appendCommand(t, kFileMenu, lastFileText(t).in(lang), exitCommand(t));

    p.appendMenuItem(kActionsMenu, kActionsTitle.in(lang), nullptr);
    for (const Item& item : kActionsItems)
        appendCommand(t, kActionsMenu, item.text.in(lang), callbackFor(t, item.command));
    if (t.norvaneMode)
        appendCommand(t, kActionsMenu, kNorvaneItem_.text.in(lang), callbackFor(t, kNorvaneItem_.command));

    p.appendMenuItem(kPreferencesMenu, kPreferencesTitle.in(lang), nullptr);
    appendCommand(t, kPreferencesMenu, kColorItem_.text.in(lang), callbackFor(t, COR));
    // Appended without a separator, so the two language items sit together and one separator
    // follows the pair.
    p.appendMenuItem(kPreferencesMenu, kLanguage3.in(lang), callbackFor(t, IDIOMA));
    appendCommand(t, kPreferencesMenu, kLanguage4.in(lang), callbackFor(t, IDIOMA));

    p.appendMenuItem(kInformationMenu, kInformationTitle.in(lang), nullptr);
    for (const Item& item : kInformationItems) {
        plat::MenuCallback cb = item.command ? callbackFor(t, item.command)
                                             : plat::MenuCallback([&t](bool) { t.p.showUsingHelp(); });
        appendCommand(t, kInformationMenu, item.text.in(lang), std::move(cb));
    }
    return true;
}

// Uses t.language() from prefs, unlike INITIALSETTINGS, and renames by the same positions the
// items were built at.
void renameMenus(Tramora& t) {
    const int lang = t.language();
    auto& p = t.p;
    p.renameMenuItem(kFileMenu, 0, kFileTitle.in(lang));
    for (const Item& item : kFileItems)
        p.renameMenuItem(kFileMenu, item.position, item.text.in(lang));
    p.renameMenuItem(kFileMenu, kExitItem, lastFileText(t).in(lang));

    p.renameMenuItem(kActionsMenu, 0, kActionsTitle.in(lang));
    for (const Item& item : kActionsItems)
        p.renameMenuItem(kActionsMenu, item.position, item.text.in(lang));
    if (t.norvaneMode)
        p.renameMenuItem(kActionsMenu, kNorvaneItem_.position, kNorvaneItem_.text.in(lang));

    p.renameMenuItem(kPreferencesMenu, 0, kPreferencesTitle.in(lang));
    p.renameMenuItem(kPreferencesMenu, kColorItem, kColorItem_.text.in(lang));
    p.renameMenuItem(kPreferencesMenu, kLanguageItem1, kLanguage3.in(lang));
    p.renameMenuItem(kPreferencesMenu, kLanguageItem2, kLanguage4.in(lang));

    p.renameMenuItem(kInformationMenu, 0, kInformationTitle.in(lang));
    for (const Item& item : kInformationItems)
        p.renameMenuItem(kInformationMenu, item.position, item.text.in(lang));
}

bool writeSettingsValue(Tramora& t, const std::string& name, int value) {
    // errno is cleared so that the reason given is that of this write.
    errno = 0;
    if (fmtio::writeSettingLine(t.inProgramDir(name), fmtio::writeFreeInt(value)))
        return true;
    const std::string reason = fmtio::writeFailureReason(errno, t.language());
    t.p.messageBox(notWrittenText(t, name, reason), t.attention(), plat::MsgType::Warning);
    return false;
}

void SUBR0(Tramora& t) {
    // All four menus go grey until the main-loop head re-enables them after the request.
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    t.post(kDigitizeContour);
}

void SUBR1(Tramora& t) {
    // Information stays usable while the open request waits.
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, false);
    t.post(kOpenData);
}

// The grids belong to the program thread, which discards them and draws the
// welcome screen; until then the menus stay grey.
void SUBR2(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, false);
    t.post(kNoRequest, [](Tramora& t) {
        showWelcomeAgain(t);
        setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
        return kNoRequest;
    });
}

// The dialog runs on the window thread. Cancel only re-enables the menus. On OK, the choices are
// copied into the posted command, which sets prefs on the program thread; it returns kRedraw, so
// the redraw sees the new values.
void SUBR6(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    plat::Dialog dlg(dialogTemplate(kDialogCircles));
    dlg.setCaption("Grid");
    dlg.setText(ctl::circles::kGroup, t.text(Msg::CirclesTitle));
    dlg.setText(ctl::circles::kAtIntersections, t.text(Msg::IntersectionCircles));
    dlg.setText(ctl::circles::kAtNodes, t.text(Msg::NodesThroughCircles));
    dlg.setText(ctl::kCancel, t.text(Msg::Cancel));
    dlg.setText(ctl::kOk, t.text(Msg::Ok));
    dlg.setChecked(ctl::circles::kAtIntersections, t.prefs.circlesAtIntersections == 1);
    dlg.setChecked(ctl::circles::kAtNodes, t.prefs.circlesAtNodes == 1);
    if (t.p.runDialog(dlg) != ctl::kOk) {
        setMenusEnabled(t, kFileMenu, kInformationMenu, true);
        return;
    }
    const int atIntersections = dlg.checked(ctl::circles::kAtIntersections) ? 1 : 0;
    const int atNodes = dlg.checked(ctl::circles::kAtNodes) ? 1 : 0;
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
    t.post(kRedraw, [atIntersections, atNodes](Tramora& t) {
        t.prefs.circlesAtIntersections = atIntersections;
        t.prefs.circlesAtNodes = atNodes;
        return kRedraw;
    });
}

// Leaves the menus enabled. The settings file is written here, before the program thread changes
// prefs.
void COR(Tramora& t) {
    plat::Dialog dlg(dialogTemplate(kDialogColors));
    dlg.setCaption("Colors");
    const int lang = t.language();
    dlg.setText(ctl::colors::kGroup, t.text(Msg::ColorTitle));
    for (const ColorChoice& c : kColorChoices) {
        dlg.setText(c.radio, c.name.in(lang));
        dlg.setChecked(c.radio, c.color == t.prefs.gridColor);
    }
    if (t.p.runDialog(dlg) == ctl::kCancel)
        return;
    // The last checked radio wins. If none is checked, for example when the current colour is 7,
    // which is not a choice, the current colour is kept and written.
    int color = t.prefs.gridColor;
    for (const ColorChoice& c : kColorChoices)
        if (dlg.checked(c.radio))
            color = c.color;
    writeSettingsValue(t, "cor", color);
    t.post(kRedraw, [color](Tramora& t) {
        t.prefs.gridColor = color;
        return kRedraw;
    });
}

// The dialog runs here; the new language is taken on the program thread,
// which renames the menus and, with the welcome screen up, draws it again.
// The menus stay grey until it has.
void IDIOMA(Tramora& t) {
    // The dialog's result is not checked: the radio checked on closing decides, and English gives
    // 2, anything else 1.
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    plat::Dialog dlg(dialogTemplate(kDialogLanguage));
    dlg.setText(ctl::language::kGroup, t.text(Msg::LanguageTitle));
    dlg.setChecked(t.portuguese() ? ctl::language::kPortuguese : ctl::language::kEnglish, true);
    t.p.runDialog(dlg);
    const int language = dlg.checked(ctl::language::kEnglish) ? 2 : 1;
    t.post(kNoRequest, [language](Tramora& t) {
        t.prefs.uiLanguage = language;
        // A failed write shows its box but does not stop the menus from being renamed.
        writeSettingsValue(t, "idioma", language);
        renameMenus(t);
        applyLanguage(t);
        // The welcome picture and the title's offset depend on the language, so the screen is
        // drawn again.
        if (t.welcomeShown == 1) {
            showWelcomeAgain(t);
        }
        setMenusEnabled(t, kFileMenu, kInformationMenu, true);
        return kNoRequest;
    });
}

// The document is looked for in the program folder.
void AJUDA_SOFT(Tramora& t) { t.p.openDocument(t.inProgramDir(t.text(Msg::HelpDocument))); }

void ABOUT(Tramora& t) {
    // The About text was set in the current language by applyLanguage.
    t.p.beep(100, 100);
    t.p.showAbout();
}

// A build without a mail address says so instead of opening a mail to
// nobody.
void EMAIL(Tramora& t) {
    // An empty address shows a warning instead of opening a mail.
    if (std::string(kMailAddress).empty()) {
        t.p.messageBox(noMailAddressText(t.portuguese()), t.attention(), plat::MsgType::Warning);
        return;
    }
    t.p.openDocument(std::string("mailto:") + kMailAddress);
}

// The home page ships in the program folder.
void HOMEPAGE(Tramora& t) { t.p.openDocument(t.inProgramDir(kHomePage)); }

}  // namespace tramora
