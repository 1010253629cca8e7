// The export of the simulation program's variant: the current grid saved
// under a chosen name, copied to Malha.txt, its path left in info; then the
// program ends. Runs wholly on the window thread.
#include "grid/frame/salvar_malha.h"

#include "grid/core/norvane_export.h"
#include "grid/frame/file_dialogs.h"

namespace tramora {

void SALVAR_MALHA(Tramora& t) {
    const int language = t.language();
    const std::string& folder = t.folders.programDir;
    std::string fileName(kFileNameLength, ' ');
    for (;;) {
        int status = 0;
        SAVE1(t, fileName, status, exportSaveTitle(language), folder + "/" + kExportFolder);
        if (status == 0)
            return;
        // The three files are written whole, in order; the program ends only
        // once all of them are there.
        const std::optional<ExportWriteError> error = writeExportFiles(trimRight(fileName), folder, t.grid(), language);
        if (!error)
            break;
        t.p.messageBox(notWrittenText(t, error->path, error->reason), t.attention(), plat::MsgType::Warning);
        focusFrame(t);
    }
    t.p.setExitMode(plat::ExitMode::Quiet);
    t.p.exitProgram(0);
}

}  // namespace tramora
