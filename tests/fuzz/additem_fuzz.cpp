// Fuzz target: the Program Manager commands that the installer builds from
// the destination folder (CreateProgmanItems), sent to the stand-in's Program
// Manager over DDE.
//
// The input is the folder as the user types it in GETPATH (at most 259
// characters). Each input runs on a fresh scratch desktop with Program Manager,
// as the installer's task with its resources and its code and its DDEML
// instance: the folders above the typed one are made, ValidateDestPath judges
// it, and a folder that it accepts gets the saver's TSLY.EXE, as the copy
// would put it there, and the two commands.
//
// Checked beyond "no crash": the group "Tessaly" is made; an AddItem that is
// sent parses back, as Program Manager reads it, to the folder it was built
// from: the group holds the item "Tessaly" whose command line and icon file
// are the folder's TSLY.EXE; and none is sent only for a folder too long for
// the command's 256 bytes (more than 104 characters). A crash or a sanitizer
// report is a fault.
#include "scratch_desktop.h"

#include "setup/install/filelist.h"
#include "setup/install/register.h"
#include "setup/install/validate.h"
#include "setup/shell/shell.h"

#include "standin/program_manager.h"

#include <windows.h>
#include <direct.h>
#include <ddeml.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" const StandInModuleImage standin_module_image;

namespace {

// The longest folder whose AddItem, quoted, fits in the command's 256 bytes.
constexpr size_t longestFolder = 104;

// Makes the folders above a path, one by one, as far as they can be made.
void makeFoldersAbove(standin::Desktop& desktop, const std::string& typed) {
    auto full = desktop.drives().fullPath(typed);
    if (!full)
        return;
    for (size_t at = full->find('\\', 3); at != std::string::npos; at = full->find('\\', at + 1))
        _mkdir(full->substr(0, at).c_str());
}

bool madeSaver(standin::Desktop& desktop, const std::string& folder) {
    auto opened = desktop.files().create(folder + "\\TSLY.EXE");
    if (!opened.handle)
        return false;
    desktop.files().close(opened.handle);
    return true;
}

bool addItemSent(standin::Desktop& desktop) {
    for (const std::string& e : desktop.journal().texts("dde-execute"))
        if (e.find("[AddItem(") != std::string::npos)
            return true;
    return false;
}

void check(standin::Desktop& desktop, bool saverThere) {
    const standin::ProgramManager* progman = desktop.programManager();
    const standin::ProgmanGroup* group = progman ? progman->group("Tessaly") : nullptr;
    if (!group)
        abort();
    std::string folder = szDestDir;
    if (!addItemSent(desktop)) {
        if (folder.size() <= longestFolder)
            abort();
        return;
    }
    if (!saverThere)
        return; // Program Manager refuses an item of no program file
    std::string saver = folder + "\\TSLY.EXE";
    if (group->items.size() != 1 || group->items[0].name != "Tessaly" ||
        group->items[0].commandLine != saver || group->items[0].iconFile != saver)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string typed(input.substr(0, std::min<size_t>(input.find('\0'), 259)));
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    scratch.renew();
    standin::Desktop& desktop = scratch.desktop();
    desktop.startProgramManager(standin::ProgramManagerMode::answers);

    // The installer's task, with its DDEML instance as its window's creation
    // makes it.
    hInst = desktop.adoptCaller("A:\\SETUP.EXE", &standin_module_image).instance;
    idInst = 0;
    if (DdeInitialize(&idInst, DdeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        abort();

    makeFoldersAbove(desktop, typed);
    std::strcpy(szDestDir, typed.c_str());
    if (ValidateDestPath(szDestDir)) {
        bool saverThere = madeSaver(desktop, szDestDir);
        CreateProgmanItems();
        check(desktop, saverThere);
    }
    DdeUninitialize(idInst);
    scratch.reset();
    return 0;
}
