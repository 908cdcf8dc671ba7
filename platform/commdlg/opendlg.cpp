// COMMDLG: the file-open dialog (GetOpenFileName), answered by the scripted
// user without a window of its own: the call asks the user (a wait of the kind
// OpenFileDialog, named by the dialog's title) and takes "pick <path>" or
// "pick-cancel". A picked path without a drive or a leading backslash is a
// name typed in the dialog's current folder, which starts as the initial
// folder. A pick that names a folder opens it, and the user is asked again.
// With OFN_PATHMUSTEXIST or OFN_FILEMUSTEXIST, a pick whose folder or file
// does not exist is refused, as the platform's dialog refuses it with a
// message, and the user is asked again.
//
// On a pick the file buffer gets the full path, its folders and file spelled
// as on the drive (the names that do not exist as typed), the drive letter in
// upper case; nFileOffset and nFileExtension point at the file name and its
// extension, and the file-title buffer gets the file name. Unless
// OFN_NOCHANGEDIR is set, the file's folder becomes the current drive and
// directory, as the platform's dialog leaves it. A file buffer too small for
// the path makes the call fail with FNERR_BUFFERTOOSMALL and the size needed
// in its first two bytes.
//
// The journal records each answer ("open-file": title, initial folder,
// filter, and what the user did).
#include <windows.h>

#include <commdlg.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/script.h"

#include <cstring>
#include <filesystem>

using standin::Action;
using standin::Desktop;
using standin::DosDrives;

namespace {

namespace fs = std::filesystem;

constexpr char defaultTitle[] = "Open";

// The error of the last call, for CommDlgExtendedError; every call sets it.
DWORD lastError = 0;

std::string filterText(LPCSTR filter) {
    std::string out;
    if (!filter)
        return "(none)";
    while (*filter) {
        std::string description = filter;
        filter += description.size() + 1;
        std::string pattern = filter;
        filter += pattern.size() + 1;
        out += (out.empty() ? "" : " ") + ("\"" + description + "\" \"" + pattern + "\"");
        if (pattern.empty())
            break;
    }
    return out.empty() ? "(none)" : out;
}

// The DOS path with each name that exists spelled as on the drive.
std::string spelledAsOnDrive(DosDrives& drives, const std::string& full) {
    fs::path host = *drives.root(full[0]);
    std::string out = full.substr(0, 3);
    std::string_view rest = std::string_view(full).substr(3);
    bool exists = true;
    while (!rest.empty()) {
        size_t end = rest.find('\\');
        std::string name(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        std::string spelled = name;
        std::error_code ec;
        if (exists && fs::is_directory(host, ec)) {
            exists = false;
            for (const auto& entry : fs::directory_iterator(host, ec)) {
                std::string hostName = entry.path().filename().string();
                if (standin::equalFoldingAZ(hostName, name)) {
                    spelled = hostName;
                    exists = true;
                    break;
                }
            }
        } else {
            exists = false;
        }
        host /= spelled;
        if (out.size() > 3)
            out += '\\';
        out += spelled;
    }
    return out;
}

std::string folderOf(const std::string& full) {
    size_t cut = full.rfind('\\');
    return cut <= 2 ? full.substr(0, 3) : full.substr(0, cut);
}

bool isFolder(DosDrives& drives, const std::string& full) {
    auto host = drives.toHost(full);
    std::error_code ec;
    return host && fs::is_directory(*host, ec);
}

bool isFile(DosDrives& drives, const std::string& full) {
    auto host = drives.toHost(full);
    std::error_code ec;
    return host && fs::is_regular_file(*host, ec);
}

// Fills the caller's structure with a chosen file; false when the file buffer
// is too small.
bool fill(OPENFILENAME& ofn, const std::string& path) {
    if (path.size() + 1 > ofn.nMaxFile) {
        lastError = FNERR_BUFFERTOOSMALL;
        if (ofn.nMaxFile >= 2) {
            WORD needed = (WORD)std::min<size_t>(path.size() + 1, 0xFFFF);
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
        }
        return false;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    size_t name = path.rfind('\\') + 1;
    size_t dot = path.find('.', name);
    size_t lastDot = path.rfind('.');
    ofn.nFileOffset = (WORD)name;
    if (dot == std::string::npos)
        ofn.nFileExtension = (WORD)path.size(); // no extension: the terminating zero
    else if (lastDot + 1 == path.size())
        ofn.nFileExtension = 0; // a name that ends with a dot
    else
        ofn.nFileExtension = (WORD)(lastDot + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        size_t n = std::min<size_t>(path.size() - name, ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, path.c_str() + name, n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    return true;
}

} // namespace

extern "C" {

BOOL WINAPI GetOpenFileName(LPOPENFILENAME ofn) {
    lastError = 0;
    Desktop& desktop = Desktop::current();
    DosDrives& drives = desktop.drives();
    if (!ofn) {
        lastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    if (ofn->lStructSize != sizeof(OPENFILENAME)) {
        lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (ofn->Flags &
        (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE | OFN_ALLOWMULTISELECT))
        standin::notImplemented("GetOpenFileName",
                                "with a hook, a template of its own or multiple selection");
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        lastError = CDERR_INITIALIZATION;
        return FALSE;
    }

    std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : defaultTitle;
    std::optional<std::string> folder;
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir)
        folder = drives.fullPath(ofn->lpstrInitialDir);
    if (!folder || !isFolder(drives, *folder))
        folder = drives.fullPath(".");
    std::string entry = "title \"" + title + "\", folder " + *folder + ", filter " +
                        filterText(ofn->lpstrFilter) + ", ";

    for (;;) {
        standin::Wait wait;
        wait.kind = standin::Wait::Kind::OpenFileDialog;
        wait.task = desktop.currentTask().moduleFile;
        wait.caption = title;
        auto action = desktop.user().next(wait);
        if (!action)
            throw standin::ScriptExhausted(wait.describe() +
                                           ", and the scripted user has no action left");
        if (action->kind == Action::Kind::PickCancel) {
            desktop.journal().record("open-file", entry + "cancelled");
            return FALSE;
        }
        if (action->kind != Action::Kind::Pick)
            standin::fail("the scripted user's action \"" + action->describe() +
                          "\" does not fit: " + wait.describe());

        std::string typed = action->text;
        bool absolute = (typed.size() >= 2 && typed[1] == ':') ||
                        (!typed.empty() && (typed[0] == '\\' || typed[0] == '/'));
        auto full = drives.fullPath(absolute ? typed : *folder + "\\" + typed);
        auto refuse = [&](const std::string& why) {
            desktop.journal().record("open-file", entry + "refused " + typed + ": " + why);
        };
        if (!full || !drives.toHost(*full) || full->size() <= 3) {
            refuse("not a valid file name");
            continue;
        }
        if (isFolder(drives, *full)) {
            folder = full;
            desktop.journal().record("open-file", entry + "opened the folder " + *full);
            continue;
        }
        bool pathExists = isFolder(drives, folderOf(*full));
        if (!pathExists && (ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
            refuse("the path does not exist");
            continue;
        }
        if (!isFile(drives, *full) && (ofn->Flags & OFN_FILEMUSTEXIST)) {
            refuse("the file does not exist");
            continue;
        }

        std::string path = spelledAsOnDrive(drives, *full);
        if (!fill(*ofn, path)) {
            desktop.journal().record("open-file",
                                     entry + "picked " + path + ", too long for the file buffer");
            return FALSE;
        }
        if (!(ofn->Flags & OFN_NOCHANGEDIR) && pathExists) {
            std::string where = folderOf(path);
            drives.setCurrentDrive(where[0] - 'A' + 1);
            drives.setCurrentDirectory(where[0], where.substr(2));
        }
        desktop.journal().record("open-file", entry + "picked " + path);
        return TRUE;
    }
}

DWORD WINAPI CommDlgExtendedError(void) {
    return lastError;
}

} // extern "C"
