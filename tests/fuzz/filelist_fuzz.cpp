// Fuzz target: the installer's file list, built from the names on the
// distribution disk (BuildFileList, with the GETPATH dialog's hidden list box
// as its directory lister).
//
// The input is the destination folder (szDestDir, at most 259 characters);
// after a zero byte, the names of the files made on the disk, a line each;
// after a second zero byte, the distribution folder below A:\ (made, when it
// can be; else A:\ itself). The Windows directory is C:\WINDOWS.
//
// Each input runs on a fresh scratch desktop as the installer's task, with
// its resources and its code. Checked beyond "no crash":
//   - every path of the list is terminated in its slot and one that
//     LZOpenFile can open (at most 127 characters), and the list holds 0 or
//     2 to 12 entries;
//   - the list is the saver (TSLY.EX_ of the distribution folder to TSLY.EXE
//     of the destination), then the programs, the first ten names that the
//     listing gave, each a file that the disk holds whose name ends in .PJ_
//     (to NAME.exe of the destination), then the saver's copy (to TSLY.scr of
//     the Windows directory);
//   - BuildFileList answers 0, with the list empty, exactly when one of those
//     destinations in the destination folder would be longer than 127
//     characters; it answers 1 with the list empty exactly when a source, or
//     the saver's copy in the Windows directory, would be.
// A crash or a sanitizer report is a fault.
#include "input_parts.h"
#include "scratch_desktop.h"

#include "setup/install/filelist.h"
#include "setup/shell/shell.h"

#include <windows.h>
#include <direct.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern "C" const StandInModuleImage standin_module_image;

namespace {

constexpr size_t longest = 127; // what LZOpenFile's file structure holds

INT_PTR CALLBACK HostDlgProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// The distribution folder: A:\ and the folders named below it, made one by
// one; A:\ when one cannot be made.
std::string distributionFolder(std::string_view below) {
    std::string folder = "A:\\";
    for (const std::string& name : fuzz::lines(below, 4)) {
        if (name.empty() || name.find_first_of(std::string_view("\\/:\0", 4)) != std::string::npos)
            return "A:\\";
        std::string next = folder + name;
        if (_mkdir(next.c_str()) != 0 && errno != EACCES)
            return "A:\\";
        folder = next + "\\";
    }
    return folder;
}

void makeFile(standin::Desktop& desktop, const std::string& folder, const std::string& name) {
    if (name.empty() || name.find_first_of(std::string_view("\\/:\0", 4)) != std::string::npos)
        return;
    auto opened = desktop.files().create(folder + name);
    if (opened.handle)
        desktop.files().close(opened.handle);
}

bool fits(const char* slot) {
    return std::memchr(slot, '\0', 260) && std::strlen(slot) <= longest;
}

bool endsInPJ_(const std::string& name) {
    return name.size() > 4 && lstrcmpi(name.substr(name.size() - 4).c_str(), ".PJ_") == 0;
}

bool onTheDisk(standin::Desktop& desktop, const std::string& path) {
    auto opened = desktop.files().openForReading(path);
    if (!opened.handle)
        return false;
    desktop.files().close(opened.handle);
    return true;
}

std::vector<std::string> listed(HWND dialog) {
    std::vector<std::string> names;
    int n = (int)SendDlgItemMessage(dialog, 1002, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[300] = "";
        if (SendDlgItemMessage(dialog, 1002, LB_GETTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof text)
            abort(); // no listed name is that long
        SendDlgItemMessage(dialog, 1002, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        names.push_back(text);
    }
    return names;
}

// A name in a folder: one backslash between them, none added after a folder
// that ends in one (a drive's root, C:\) or after an empty one.
std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '\\')
        return folder + name;
    return folder + "\\" + name;
}

void check(standin::Desktop& desktop, BOOL built, const std::vector<std::string>& names,
           const std::string& setupDir, const std::string& destDir) {
    size_t programs = std::min<size_t>(names.size(), MAX_FILES - 2);
    std::vector<std::pair<std::string, std::string>> expected = {
        {setupDir + "TSLY.EX_", inFolder(destDir, "TSLY.EXE")}};
    for (size_t j = 0; j < programs; ++j)
        expected.push_back({setupDir + names[j],
                            inFolder(destDir, names[j].substr(0, names[j].find('.')) + ".exe")});
    expected.push_back({inFolder(destDir, "TSLY.EXE"), "C:\\WINDOWS\\TSLY.scr"});
    // The paths in the destination folder, and the others: the sources in the
    // distribution folder and the saver's copy in the Windows directory (whose
    // source is the saver of the destination).
    bool destinationsFit = true, othersFit = expected.back().second.size() <= longest;
    for (size_t i = 0; i + 1 < expected.size(); ++i) {
        destinationsFit = destinationsFit && expected[i].second.size() <= longest;
        othersFit = othersFit && expected[i].first.size() <= longest;
    }

    if (built != (destinationsFit ? TRUE : FALSE))
        abort();
    if (!destinationsFit || !othersFit) {
        if (nFiles != 0)
            abort();
        return;
    }
    if (nFiles != (short)expected.size())
        abort();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!fits(aszSource[i]) || !fits(aszDest[i]) || expected[i].first != aszSource[i] ||
            expected[i].second != aszDest[i])
            abort();
        if (i > 0 && i + 1 < expected.size() &&
            (!endsInPJ_(names[i - 1]) || !onTheDisk(desktop, aszSource[i])))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string_view> input =
        fuzz::parts(std::string_view(reinterpret_cast<const char*>(data), size), 3);
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    scratch.renew();
    standin::Desktop& desktop = scratch.desktop();

    // The installer's task, with its state as a fresh run has it.
    hInst = desktop.adoptCaller("A:\\SETUP.EXE", &standin_module_image).instance;
    hwndSetup = nullptr;
    nFiles = 0;
    std::memset(aszSource, 0, sizeof aszSource);
    std::memset(aszDest, 0, sizeof aszDest);

    std::string setupDir = distributionFolder(input[2]);
    for (const std::string& name : fuzz::lines(input[1], 16))
        makeFile(desktop, setupDir, name);
    std::string destDir(input[0].substr(0, 259));
    std::strcpy(szSetupDir, setupDir.c_str());
    std::strcpy(szDestDir, destDir.c_str());
    std::strcpy(szWinDir, "C:\\WINDOWS");

    HWND dialog = CreateDialog(hInst, "GETPATH", nullptr, HostDlgProc);
    if (!dialog)
        abort();
    BOOL built = BuildFileList(dialog);
    check(desktop, built, listed(dialog), setupDir, destDir);
    DestroyWindow(dialog);
    scratch.reset();
    return 0;
}
