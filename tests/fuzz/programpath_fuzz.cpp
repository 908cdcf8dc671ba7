// Fuzz target: the Program Path that the saver reads from CONTROL.INI, as the
// configuration dialog lists the programs of its folder and takes the
// selection, and as the saver looks for it among the running programs.
//
// The input is CONTROL.INI; after a zero byte, the names of files made in
// C:\APPS, a line each; after a second zero byte, the module files of
// programs that run, a line each; after a third, one byte: the index of the
// list entry selected before OK (without it, the dialog's own selection).
//
// Each input runs on a fresh scratch desktop (C:\WINDOWS, C:\TSLY\TSLY.EXE,
// C:\APPS with the files named) as the saver's task, with its resources and
// its code: the configuration dialog opens (resource 2003,
// SCREENSAVERCONFIGUREDIALOG), the entry is selected and Enter presses OK;
// then the programs start, and two more whose module files are the Program
// Path with its letters A to Z, and with its accented letters, in the other
// case; then FindRunningProgram looks for the Program Path among them.
//
// Checked beyond "no crash":
//   - ProgramPath holds what Program Path reads as in 260 bytes;
//   - the list shows only names that the folder holds: each entry is a file
//     of the folder named up to its first dot, never the saver's own TSLY;
//   - OK ends the dialog with 1 and writes as Program Path the folder of the
//     path read, the selected entry and ".exe", which reads back so, when
//     that fits in 259 characters; else the path read, as it was;
//   - the search finds a program exactly when its module file (as
//     GetModuleFileName gives it in 260 bytes) is the Program Path with the
//     letters A to Z in either case, and then the first such window in the
//     order of EnumWindows.
// What the stand-in refuses loudly (standin::Failure: a module file it cannot
// start a program of) is an answer; a dialog that waits for more than OK, any
// other exception, a crash or a sanitizer report is a fault.
#include "../programs/saver_steps.h"
#include "input_parts.h"
#include "scratch_desktop.h"

#include "saver/host/host.h"
#include "saver/launcher/configure.h"
#include "saver/launcher/launch.h"
#include "saver/launcher/settings.h"
#include "saver/resources/resource.h"

#include "standin/failure.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" const StandInModuleImage standin_module_image;

namespace {

// The input's parts, split at its first three zero bytes.
struct Input {
    std::string_view controlIni;
    std::vector<std::string> files;
    std::vector<std::string> programs;
    std::optional<unsigned char> selection;
};

Input split(std::string_view input) {
    std::vector<std::string_view> p = fuzz::parts(input, 4);
    Input in;
    in.controlIni = p[0];
    in.files = fuzz::lines(p[1], 16);
    in.programs = fuzz::lines(p[2], 4);
    if (!p[3].empty())
        in.selection = (unsigned char)p[3][0];
    return in;
}

// A file of C:\APPS by a name that stays in that folder.
void makeFile(standin::Desktop& desktop, const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("\\/:\0", 4)) != std::string::npos)
        return;
    auto opened = desktop.files().create("C:\\APPS\\" + name);
    if (opened.handle)
        desktop.files().close(opened.handle);
}

// The names of the files of the folder of a path (up to its last backslash),
// each up to its first dot; nothing when the path has no folder that exists.
std::optional<std::vector<std::string>> namesInFolderOf(standin::Desktop& desktop,
                                                        const std::string& path) {
    size_t slash = path.rfind('\\');
    if (slash == std::string::npos)
        return std::nullopt;
    auto full = desktop.drives().fullPath(path.substr(0, slash + 1));
    auto host = full ? desktop.drives().toHost(*full) : std::nullopt;
    std::error_code ec;
    if (!host || !std::filesystem::is_directory(*host, ec))
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(*host, ec)) {
        std::string name = entry.path().filename().string();
        names.push_back(name.substr(0, name.find('.')));
    }
    return names;
}

bool sameFoldingAZ(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? (char)(a[i] + 32) : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? (char)(b[i] + 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// The path with the letters A to Z, or the accented ones, in the other case.
std::string otherCase(std::string path, bool accented) {
    for (char& c : path) {
        auto byte = (unsigned char)c;
        if (accented != (byte >= 0x80))
            continue;
        char upper = (char)(UINT_PTR)AnsiUpper((LPSTR)(UINT_PTR)byte);
        c = upper != c ? upper : (char)(UINT_PTR)AnsiLower((LPSTR)(UINT_PTR)byte);
    }
    return path;
}

std::string programPathRead() {
    char value[260];
    GetPrivateProfileString("Screen Saver.Tessaly", "Program Path", "", value, sizeof value,
                            "control.ini");
    return value;
}

// The value of the last write of Program Path, as the journal gives it.
std::optional<std::string> programPathWritten(standin::Desktop& desktop) {
    const std::string mark = " [Screen Saver.Tessaly] Program Path=";
    std::optional<std::string> value;
    for (const std::string& line : desktop.journal().texts("profile-write"))
        if (size_t at = line.find(mark); at != std::string::npos)
            value = line.substr(at + mark.size());
    return value;
}

// What the dialog showed, and the entry selected when OK was pressed.
struct Shown {
    std::string programPath;
    std::vector<std::string> list;
    std::optional<std::string> selected;
};

Shown look(HWND dialog, std::optional<unsigned char> selection) {
    Shown s;
    s.programPath = ProgramPath;
    int n = (int)SendDlgItemMessage(dialog, IDC_PROGRAMLIST, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[300] = "";
        if (SendDlgItemMessage(dialog, IDC_PROGRAMLIST, LB_GETTEXTLEN, (WPARAM)i, 0) >=
            (LRESULT)sizeof text)
            abort(); // no listed name is that long
        SendDlgItemMessage(dialog, IDC_PROGRAMLIST, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        s.list.push_back(text);
    }
    if (selection)
        SendDlgItemMessage(dialog, IDC_PROGRAMLIST, LB_SETCURSEL, *selection, 0);
    int selected = (int)SendDlgItemMessage(dialog, IDC_PROGRAMLIST, LB_GETCURSEL, 0, 0);
    if (selected >= 0 && selected < n)
        s.selected = s.list[(size_t)selected];
    return s;
}

// The configuration dialog, OK pressed once it shows; its result.
INT_PTR configure(standin::Desktop& desktop, HINSTANCE instance, Shown& shown,
                  std::optional<unsigned char> selection) {
    desktop.user().setCallback(
        steps::play({steps::Look([&](HWND dialog) { shown = look(dialog, selection); }),
                     steps::Do(standin::Key(VK_RETURN))}));
    return DialogBox(instance, MAKEINTRESOURCE(IDD_CONFIGURE), nullptr, SCREENSAVERCONFIGUREDIALOG);
}

void checkList(const Shown& shown, const std::optional<std::vector<std::string>>& folder) {
    for (const std::string& entry : shown.list) {
        bool held = false;
        for (const std::string& name : folder.value_or(std::vector<std::string>{}))
            held = held || name == entry;
        if (!held || sameFoldingAZ(entry, "tsly"))
            abort();
    }
}

void checkProgramPath(standin::Desktop& desktop, const Shown& shown, const std::string& read) {
    std::string expected = read;
    size_t slash = read.rfind('\\');
    if (slash != std::string::npos && shown.selected &&
        slash + 1 + shown.selected->size() + 4 <= 259)
        expected = read.substr(0, slash + 1) + *shown.selected + ".exe";
    if (programPathWritten(desktop) != expected)
        abort();
    if (expected != read) {
        char back[1024];
        GetPrivateProfileString("Screen Saver.Tessaly", "Program Path", "(none)", back, sizeof back,
                                "control.ini");
        if (expected != back)
            abort();
    }
}

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND hwnd, LPARAM all) {
            reinterpret_cast<std::vector<HWND>*>(all)->push_back(hwnd);
            return TRUE;
        },
        (LPARAM)&windows);
    return windows;
}

void checkSearch(standin::Desktop& desktop, const std::vector<std::string>& programs) {
    std::string path = ProgramPath;
    std::vector<std::string> files = programs;
    files.push_back(otherCase(path, false));
    files.push_back(otherCase(path, true));
    for (const std::string& file : files) {
        try {
            desktop.startProgram(file, SW_SHOWNORMAL);
        } catch (const standin::Failure&) {
        }
    }
    HWND expected = nullptr;
    for (HWND hwnd : topLevelWindows()) {
        char moduleFile[260] = "";
        auto instance = (HINSTANCE)GetWindowLongPtr(hwnd, GWLP_HINSTANCE);
        if (GetModuleFileName(instance, moduleFile, sizeof moduleFile) &&
            sameFoldingAZ(moduleFile, path)) {
            expected = hwnd;
            break;
        }
    }
    FindRunningProgram();
    if (ProgramFound != (expected != nullptr) || (expected && ProgramWindow != expected))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in = split(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    scratch.renew();
    standin::Desktop& desktop = scratch.desktop();
    scratch.write("C:\\WINDOWS\\CONTROL.INI", in.controlIni.data(), in.controlIni.size());
    std::filesystem::create_directories(scratch.host("C:\\APPS"));
    for (const std::string& name : in.files)
        makeFile(desktop, name);

    // The saver's task, as a fresh instance starts.
    HINSTANCE instance = desktop.adoptCaller("C:\\TSLY\\TSLY.EXE", &standin_module_image).instance;
    ModuleInstance = instance;
    LoadString(instance, IDS_SAVERSECTION, SaverSection, sizeof SaverSection);
    ProgramPath[0] = '\0';
    ProgramFound = FALSE;
    ProgramWindow = nullptr;

    std::string read = programPathRead();
    auto folder = namesInFolderOf(desktop, read);
    Shown shown;
    try {
        if (configure(desktop, instance, shown, in.selection) != 1)
            abort();
        if (shown.programPath != read)
            abort();
        checkList(shown, folder);
        checkProgramPath(desktop, shown, read);
        checkSearch(desktop, in.programs);
    } catch (const standin::ScriptExhausted&) {
        abort(); // the dialog waited for more than OK
    } catch (const standin::Failure&) {
    }
    scratch.reset();
    return 0;
}
