// Help menu commands and the point-colour preference.
//
// The Help commands ask the desktop to open their target and return at once;
// whether anything opened is not looked at, so a missing document or a
// desktop without a browser or mail program shows nothing of ours. Targets
// are opened as files, folders or addresses, never through a command line.
#include "digitizer/frame/help_commands.h"

#include "common/captions.h"
#include "common/freeformat.h"
#include "digitizer/core/texts.h"
#include "common/settings_file.h"
#include "digitizer/resources/dialog_texts.h"
#include "digitizer/resources/dialogs.h"
#include "docs/project_info.h"
#include "digitizer/frame/startup.h"

namespace quelvo {

namespace {

void openFromProgramDir(Quelvo& q, const std::string& name) {
    (void)q.p.openDocument(q.inProgramDir(name));
}

// A build without a mail address has no one to write to: it says so.
void showNoMailAddress(Quelvo& q) {
    const int language = q.settings.uiLanguage;
    q.p.messageBox(noMailAddressText(language == 1), fmtio::attentionCaption(language), plat::MsgType::Warning);
}

}  // namespace

const char* helpDocumentName(int language) { return text(Msg::HelpDocument, language); }

std::string mailTarget(std::string_view address) {
    return address.empty() ? std::string() : "mailto:" + std::string(address);
}

void AJUDA_SOFT(Quelvo& q) { openFromProgramDir(q, helpDocumentName(q.settings.uiLanguage)); }

void STEPS(Quelvo& q) { openFromProgramDir(q, "Steps.htm"); }

// The platform's own Using Help box, in the platform's language; it is
// posted, so this returns before the box shows.
void AJUDA_WIN(Quelvo& q) { q.p.showUsingHelp(); }

// The home page ships in the program folder.
void HOMEPAGE(Quelvo& q) { openFromProgramDir(q, kHomePage); }

void EMAIL(Quelvo& q) {
    const std::string target = mailTarget(kMailAddress);
    if (target.empty()) {
        showNoMailAddress(q);
        return;
    }
    (void)q.p.openDocument(target);
}

int pointColorChoice(const std::optional<int>& read) { return read.value_or(1); }

int radioOfChoice(int choice) {
    return choice >= 1 && choice <= kColorChoices ? ctl::color::kFirstChoice + choice - 1 : 0;
}

std::string pointColorLine(int choice) { return fmtio::writeFreeText(std::to_string(choice)); }

void LEIAME(Quelvo& q) {
    // A file that cannot be created reads as choice 1; it is reported when a
    // new choice cannot be written, not already here.
    const int current = pointColorChoice(fmtio::readSetting(q.inProgramDir(kPointColorFile)).value);

    plat::Dialog dlg(dialogTemplate(kDialogColor));
    const int language = q.settings.uiLanguage;
    if (language == 1 || language == 2)
        setFixedTexts(dlg, kDialogColor, language);
    // A value outside 1 to 4 leaves every radio clear.
    for (int choice = 1; choice <= kColorChoices; ++choice)
        dlg.setChecked(radioOfChoice(choice), choice == current);

    if (q.p.runDialog(dlg) != 1)
        return;
    for (int choice = 1; choice <= kColorChoices; ++choice) {
        if (!dlg.checked(radioOfChoice(choice)))
            continue;
        // A read-only program folder: the colour holds for this run.
        writeSettingsFile(q, kPointColorFile, pointColorLine(choice));
        q.settings.markColor = markColorForChoice(choice, q.settings.markColor);
    }
    // The dots on the screen take the new colour only when drawn again.
    if (q.flags.bitmapLoaded >= 1 && q.plugins.redrawChart)
        q.plugins.redrawChart();
}

void installHelpCommands(Quelvo& q) {
    auto& c = q.plugins.commands;
    c.pointColor = [&q] { LEIAME(q); };
    c.help = [&q] { AJUDA_SOFT(q); };
    c.stepsPage = [&q] { STEPS(q); };
    c.usingHelp = [&q] { AJUDA_WIN(q); };
    c.homePage = [&q] { HOMEPAGE(q); };
    c.email = [&q] { EMAIL(q); };
}

}  // namespace quelvo
