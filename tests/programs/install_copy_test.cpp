// The installer's file list and copying (setup/install/filelist.h) on the
// stand-in: the list that BuildFileList makes of a distribution folder, the
// copies that CopyFiles makes with the STATUS dialog open, a Cancel while a
// file is copied, and failures - a missing, corrupt or cut compressed file,
// a disk that fills - that leave every file that stood before whole and touch
// nothing outside the list.
#include <windows.h>

#include "session_fixture.h"
#include "standin/files.h"
#include "standin/module_image.h"

#include "setup/install/filelist.h"
#include "setup/resources/resource.h"
#include "setup/shell/shell.h"
#include "lz_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

// The test's resources: the installer's own (setup.rc).
extern "C" const StandInModuleImage standin_module_image;

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace fs = std::filesystem;

const std::string original((const char*)sample, sample_size);
const std::string compressed((const char*)sampleCompressed, sampleCompressed_size);

INT_PTR CALLBACK HostDlgProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// The files that changed or came between two readings of the drives, and
// those that went (marked so).
std::vector<std::string> changedBetween(const std::map<std::string, std::string>& before,
                                        const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, content] : after)
        if (!before.count(name) || before.at(name) != content)
            changed.push_back(name);
    for (const auto& [name, content] : before)
        if (!after.count(name))
            changed.push_back(name + " (gone)");
    return changed;
}

class InstallCopy : public testing::Test {
protected:
    // The distribution disk in A:, with the saver compressed.
    InstallCopy() {
        session_.file("A:\\TSLY.EX_", compressed);
        session_.folder("C:\\WINDOWS");
    }

    // Starts the desktop with the installer's state as a fresh run has it.
    void start(const char* setupDir = "A:\\", const char* destDir = "c:\\tsly") {
        session_.start().adoptCaller("A:\\SETUP.EXE", &standin_module_image);
        hInst = GetModuleHandle(nullptr);
        hwndSetup = nullptr;
        hwndStatus = nullptr;
        idInst = 0;
        fCancel = FALSE;
        nFiles = 0;
        std::memset(aszSource, 0, sizeof aszSource);
        std::memset(aszDest, 0, sizeof aszDest);
        std::strcpy(szSetupDir, setupDir);
        std::strcpy(szDestDir, destDir);
        std::strcpy(szWinDir, "C:\\WINDOWS");
    }

    // BuildFileList with a GETPATH dialog of the installer's resources.
    BOOL build() {
        HWND dialog = CreateDialog(hInst, "GETPATH", nullptr, HostDlgProc);
        EXPECT_NE(dialog, nullptr);
        BOOL result = BuildFileList(dialog);
        DestroyWindow(dialog);
        return result;
    }

    std::vector<std::pair<std::string, std::string>> list() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < nFiles; ++i)
            out.emplace_back(aszSource[i], aszDest[i]);
        return out;
    }

    // Every file of the drives with its content, by its host path below the
    // session's folder in lower case (DOS names are the same in any case).
    std::map<std::string, std::string> everything() const {
        std::map<std::string, std::string> files;
        fs::path root = session_.config.folder;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            std::string name = entry.path().lexically_relative(root).string();
            std::transform(name.begin(), name.end(), name.begin(),
                           [](char c) { return (char)std::tolower((unsigned char)c); });
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            files[name] = content.str();
        }
        return files;
    }

    standin::Desktop& desktop() { return session_.desktop(); }

    // A file of the drives read as DOS finds it, without regard to case.
    std::string read(const std::string& dosPath) {
        auto host = desktop().drives().toHost(dosPath);
        std::ifstream in(host.value_or(fs::path()), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    bool exists(const std::string& dosPath) {
        auto host = desktop().drives().toHost(dosPath);
        return host && fs::exists(*host);
    }

    fixture::Session session_;
};

TEST_F(InstallCopy, ADiskWithoutProgramsListsTheSaverAndItsCopyInWindows) {
    start();
    ASSERT_TRUE(build());
    EXPECT_THAT(list(), ElementsAre(std::pair<std::string, std::string>{"A:\\TSLY.EX_",
                                                                        "c:\\tsly\\TSLY.EXE"},
                                    std::pair<std::string, std::string>{"c:\\tsly\\TSLY.EXE",
                                                                        "C:\\WINDOWS\\TSLY.scr"}));
    session_.folder("C:\\TSLY");
    EXPECT_TRUE(CopyFiles());
    EXPECT_EQ(read("C:\\TSLY\\TSLY.EXE"), original);
    EXPECT_EQ(read("C:\\WINDOWS\\TSLY.SCR"), original);
    EXPECT_EQ(hwndStatus, nullptr);
}

// A drive's root as the destination or as the Windows directory: one
// backslash between the folder and each name, and every file is copied.
TEST_F(InstallCopy, RootsJoinTheirNamesWithOneBackslash) {
    const struct {
        const char* destDir;
        const char* winDir;
        std::vector<std::pair<std::string, std::string>> list;
    } cases[] = {
        {"c:\\",
         "C:\\WINDOWS",
         {{"A:\\TSLY.EX_", "c:\\TSLY.EXE"},
          {"A:\\DEMO.PJ_", "c:\\DEMO.exe"},
          {"c:\\TSLY.EXE", "C:\\WINDOWS\\TSLY.scr"}}},
        {"c:\\tsly",
         "C:\\",
         {{"A:\\TSLY.EX_", "c:\\tsly\\TSLY.EXE"},
          {"A:\\DEMO.PJ_", "c:\\tsly\\DEMO.exe"},
          {"c:\\tsly\\TSLY.EXE", "C:\\TSLY.scr"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.destDir) + " " + c.winDir);
        fixture::Session session;
        session.file("A:\\TSLY.EX_", compressed);
        session.file("A:\\DEMO.PJ_", "demo");
        session.folder("C:\\TSLY");
        session.start().adoptCaller("A:\\SETUP.EXE", &standin_module_image);
        hInst = GetModuleHandle(nullptr);
        fCancel = FALSE;
        std::strcpy(szSetupDir, "A:\\");
        std::strcpy(szDestDir, c.destDir);
        std::strcpy(szWinDir, c.winDir);
        HWND dialog = CreateDialog(hInst, "GETPATH", nullptr, HostDlgProc);
        ASSERT_TRUE(BuildFileList(dialog));
        DestroyWindow(dialog);
        EXPECT_EQ(list(), c.list);
        EXPECT_TRUE(CopyFiles());
        for (const auto& [source, dest] : c.list)
            EXPECT_EQ(session.found(dest),
                      dest.find("DEMO") != std::string::npos ? "demo" : original)
                << dest;
    }
}

TEST_F(InstallCopy, TwelveEntriesTakeTheFirstTenPrograms) {
    for (char c = 'A'; c <= 'K'; ++c)
        session_.file(std::string("A:\\") + c + "PROG.PJ_", std::string(1, c));
    start();
    ASSERT_TRUE(build());
    ASSERT_EQ(nFiles, 12);
    for (int i = 1; i <= 10; ++i) {
        char c = (char)('A' + i - 1);
        EXPECT_EQ(aszSource[i], std::string("A:\\") + c + "PROG.PJ_");
        EXPECT_EQ(aszDest[i], std::string("c:\\tsly\\") + c + "PROG.exe");
    }
    EXPECT_STREQ(aszSource[11], "c:\\tsly\\TSLY.EXE");
    EXPECT_STREQ(aszDest[11], "C:\\WINDOWS\\TSLY.scr");
}

TEST_F(InstallCopy, ACompleteRunCopiesEveryFileWholeAndLeavesTheListUppercase) {
    session_.file("A:\\DEMO.PJ_", original.substr(100, 3000)); // not compressed
    session_.file("A:\\PRISM.PJ_", compressed);
    session_.folder("C:\\TSLY.DIR");
    start("A:\\", "c:\\tsly.dir");
    ASSERT_TRUE(build());
    ASSERT_EQ(nFiles, 4);
    EXPECT_TRUE(CopyFiles());
    EXPECT_EQ(read("C:\\TSLY.DIR\\TSLY.EXE"), original);
    EXPECT_EQ(read("C:\\TSLY.DIR\\DEMO.EXE"), original.substr(100, 3000));
    EXPECT_EQ(read("C:\\TSLY.DIR\\PRISM.EXE"), original);
    EXPECT_EQ(read("C:\\WINDOWS\\TSLY.SCR"), original);
    EXPECT_THAT(
        list(),
        ElementsAre(std::pair<std::string, std::string>{"A:\\TSLY.EX_", "C:\\TSLY.DIR\\TSLY.EXE"},
                    std::pair<std::string, std::string>{"A:\\DEMO.PJ_", "C:\\TSLY.DIR\\DEMO.EXE"},
                    std::pair<std::string, std::string>{"A:\\PRISM.PJ_", "C:\\TSLY.DIR\\PRISM.EXE"},
                    std::pair<std::string, std::string>{"C:\\TSLY.DIR\\TSLY.EXE",
                                                        "C:\\WINDOWS\\TSLY.SCR"}));
    // Nothing but the list's files came: no file of a copy's own is left.
    auto names = fs::path(session_.host("C:\\TSLY.DIR"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(names))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_THAT(left, ElementsAre("DEMO.exe", "PRISM.exe", "TSLY.EXE"));
}

TEST_F(InstallCopy, AnExistingFileIsReplaced) {
    session_.file("C:\\TSLY\\TSLY.EXE", "the old saver, longer than nothing");
    session_.file("C:\\WINDOWS\\TSLY.SCR", "old");
    start();
    ASSERT_TRUE(build());
    EXPECT_TRUE(CopyFiles());
    EXPECT_EQ(read("C:\\TSLY\\TSLY.EXE"), original);
    EXPECT_EQ(read("C:\\WINDOWS\\TSLY.SCR"), original);
}

// A copy that fails: CopyFiles gives 0, the files that stood before are whole,
// the files completed before the failure stay, and nothing else changed.
struct CopyFailure {
    const char* what;
    const char* file;      // the file of the disk that the failure concerns
    std::string content;   // its content on the disk
    size_t completed;      // the entries copied before the failure
    bool diskFillsInThird; // the disk fills while the third file is written
};

class InstallCopyFailure : public InstallCopy, public testing::WithParamInterface<CopyFailure> {};

TEST_P(InstallCopyFailure, LeavesWhatStoodWholeAndTouchesNothingElse) {
    const CopyFailure& f = GetParam();
    session_.file("A:\\DEMO.PJ_", original.substr(0, 2000));
    session_.file("A:\\PRISM.PJ_", compressed);
    if (*f.file)
        session_.file(f.file, f.content);
    else
        fs::remove(session_.host("A:\\TSLY.EX_")); // the missing saver
    session_.file("C:\\TSLY\\DEMO.EXE", "the old demo");
    session_.file("C:\\TSLY\\PRISM.EXE", "the old prism");
    session_.file("C:\\TSLY\\README.TXT", "not of the list");
    session_.file("C:\\WINDOWS\\TSLY.SCR", "the old saver");
    start();
    if (f.diskFillsInThird) // TSLY.EXE and DEMO.EXE fit, PRISM.EXE does not
        desktop().files().addFault({standin::FileFault::Kind::DiskFull, "C:\\",
                                    original.size() + 2000 + original.size() / 2});
    ASSERT_TRUE(build());
    ASSERT_EQ(nFiles, 4);
    auto before = everything();
    EXPECT_FALSE(CopyFiles());
    auto after = everything();

    // What changed: the destinations of the completed entries, nothing else.
    std::vector<std::string> changed = changedBetween(before, after);
    std::vector<std::string> expected;
    const char* completedFiles[] = {"c/tsly/tsly.exe", "c/tsly/demo.exe"};
    for (size_t i = 0; i < f.completed; ++i)
        expected.push_back(completedFiles[i]);
    EXPECT_THAT(changed, testing::UnorderedElementsAreArray(expected)) << f.what;
    if (f.completed >= 1) {
        EXPECT_EQ(read("C:\\TSLY\\TSLY.EXE"), original);
    }
    EXPECT_EQ(read("C:\\TSLY\\PRISM.EXE"), "the old prism");
    EXPECT_EQ(read("C:\\WINDOWS\\TSLY.SCR"), "the old saver");
}

std::string withMethod(char method) {
    std::string c = compressed;
    c[8] = method;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, InstallCopyFailure,
    testing::Values(
        CopyFailure{"a missing TSLY.EX_", "", "", 0, false},
        CopyFailure{"a cut TSLY.EX_", "A:\\TSLY.EX_", compressed.substr(0, 900), 0, false},
        CopyFailure{"a TSLY.EX_ of another method", "A:\\TSLY.EX_", withMethod('Q'), 0, false},
        CopyFailure{"a cut PRISM.PJ_", "A:\\PRISM.PJ_", compressed.substr(0, compressed.size() - 3),
                    2, false},
        CopyFailure{"a disk that fills in the third file", "A:\\PRISM.PJ_", compressed, 2, true}));

// Copying over an earlier installation, beside files of the person's: each
// new file is written under a name that nothing has, and the file that stood
// there is replaced only when it may be; no file that the copy did not make
// is removed or emptied. What changed is exactly what the case names.
struct OverAnInstallation {
    const char* what;
    std::function<void(fixture::Session&)> before; // files and faults, before the start
    BOOL result;
    std::vector<std::string> changed; // files that changed, came or went (lower case)
    const char* sideFile;             // szSideFile afterwards
};

void PrintTo(const OverAnInstallation& c, std::ostream* out) {
    *out << c.what;
}

class InstallCopyOver : public InstallCopy,
                        public testing::WithParamInterface<OverAnInstallation> {};

// A fault set before the desktop starts.
std::function<void(fixture::Session&)> withFault(standin::FileFault::Kind kind, const char* path,
                                                 uint64_t n = 0) {
    return [=](fixture::Session& s) { s.config.faults.push_back({kind, path, n}); };
}

TEST_P(InstallCopyOver, ReplacesWhatMayBeReplacedAndTouchesNothingElse) {
    const OverAnInstallation& c = GetParam();
    session_.file("A:\\DEMO.PJ_", "the new demo");
    session_.file("C:\\TSLY\\TSLY.EXE", "the old saver");
    session_.file("C:\\TSLY\\DEMO.EXE", "the old demo");
    session_.file("C:\\WINDOWS\\TSLY.SCR", "the old saver");
    c.before(session_);
    start();
    ASSERT_TRUE(build());
    ASSERT_EQ(nFiles, 3);
    szSideFile[0] = '\0';
    auto before = everything();
    EXPECT_EQ(CopyFiles(), c.result);
    auto after = everything();
    std::vector<std::string> changed = changedBetween(before, after);
    EXPECT_THAT(changed, testing::UnorderedElementsAreArray(c.changed));
    EXPECT_STREQ(szSideFile, c.sideFile);
    for (const auto& [name, content] : after)
        if (name == "c/tsly/demo.exe" || name == "c/tsly/tsly.exe" ||
            name == "c/windows/tsly.scr") {
            EXPECT_TRUE(content == before[name] || content == original || content == "the new demo")
                << name << " is neither the old file nor the new one";
        }
}

const std::vector<std::string> allNew = {"c/tsly/tsly.exe", "c/tsly/demo.exe",
                                         "c/windows/tsly.scr"};

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallCopyOver,
    testing::Values(
        OverAnInstallation{"NothingInTheWay", [](fixture::Session&) {}, TRUE, allNew, ""},
        OverAnInstallation{"FilesOfThePersonsOfTheSideNames",
                           [](fixture::Session& s) {
                               s.file("C:\\TSLY\\TSLY.EX~", "mine, with a tilde");
                               s.file("C:\\TSLY\\TSLY.EX$", "mine, with a dollar");
                               s.file("C:\\TSLY\\DEMO.EX$", "mine too");
                           },
                           TRUE, allNew, ""},
        // Side files that an earlier run could not remove, read-only: the next
        // run passes them by.
        OverAnInstallation{"ReadOnlySideFilesOfAnEarlierRun",
                           [](fixture::Session& s) {
                               s.file("C:\\TSLY\\TSLY.EX~", "left");
                               s.makeReadOnly("C:\\TSLY\\TSLY.EX~");
                               s.file("C:\\WINDOWS\\TSLY.SC$", "left");
                               s.makeReadOnly("C:\\WINDOWS\\TSLY.SC$");
                           },
                           TRUE, allNew, ""},
        OverAnInstallation{"EveryNameBesideDemoInUse",
                           [](fixture::Session& s) {
                               for (char c : std::string("$~0123456789"))
                                   s.file(std::string("C:\\TSLY\\DEMO.EX") + c, "taken");
                           },
                           FALSE,
                           {"c/tsly/tsly.exe"},
                           ""},
        OverAnInstallation{"AReadOnlyDemo",
                           [](fixture::Session& s) { s.makeReadOnly("C:\\TSLY\\DEMO.EXE"); },
                           FALSE,
                           {"c/tsly/tsly.exe"},
                           ""},
        OverAnInstallation{"ADemoInUse",
                           withFault(standin::FileFault::Kind::InUse, "C:\\TSLY\\DEMO.EXE"),
                           FALSE,
                           {"c/tsly/tsly.exe"},
                           ""},
        OverAnInstallation{"TheSaversCopyInUse",
                           withFault(standin::FileFault::Kind::InUse, "C:\\WINDOWS\\TSLY.SCR"),
                           FALSE,
                           {"c/tsly/tsly.exe", "c/tsly/demo.exe"},
                           ""},
        // A bad floppy: DEMO.PJ_ cannot be read past its fourth byte.
        OverAnInstallation{"ADiskThatCannotBeReadPartWay",
                           withFault(standin::FileFault::Kind::ReadFails, "A:\\DEMO.PJ_", 4),
                           FALSE,
                           {"c/tsly/tsly.exe"},
                           ""},
        // The old DEMO.EXE stepped aside; then neither the new one nor the
        // old one could take the name again: the old one stays beside it,
        // and szSideFile names it.
        OverAnInstallation{"TheOldFileCannotBePutBack",
                           withFault(standin::FileFault::Kind::CannotCreate, "C:\\TSLY\\DEMO.EXE"),
                           FALSE,
                           {"c/tsly/tsly.exe", "c/tsly/demo.exe (gone)", "c/tsly/demo.ex~"},
                           "c:\\tsly\\DEMO.ex~"}),
    [](const auto& info) { return std::string(info.param.what); });

// Cancel while file k is copied, by Esc or by a click on Cancel: the files up
// to k are copied, none after it, and CopyFiles gives 0.
TEST_F(InstallCopy, CancelWhileAFileIsCopiedStopsAfterIt) {
    for (char c = 'A'; c <= 'C'; ++c)
        session_.file(std::string("A:\\") + c + "PROG.PJ_", std::string(1, c));
    start();
    ASSERT_TRUE(build());
    ASSERT_EQ(nFiles, 5);
    struct {
        int k; // 1 for the first file
        standin::Action action;
    } cases[] = {
        {1, standin::Key(VK_ESCAPE)},
        {3, standin::Click("Cancel")},
        {5, standin::Key(VK_ESCAPE)}, // after the last file: still not a complete copy
    };
    for (const auto& c : cases) {
        fs::remove_all(session_.host("C:\\TSLY"));
        fs::remove_all(session_.host("C:\\WINDOWS\\TSLY.SCR"));
        session_.folder("C:\\TSLY");
        fCancel = FALSE;
        desktop().user().push(standin::AtPeek(c.action, c.k));
        EXPECT_FALSE(CopyFiles()) << c.k;
        EXPECT_TRUE(desktop().user().empty()) << c.k;
        for (int i = 0; i < nFiles; ++i)
            EXPECT_EQ(exists(aszDest[i]), i < c.k) << c.k << " " << aszDest[i];
    }
}

TEST_F(InstallCopy, CancelShowsShuttingDownInTheStatusDialog) {
    session_.file("A:\\DEMO.PJ_", "demo");
    session_.folder("C:\\TSLY");
    start();
    ASSERT_TRUE(build());
    int looks = 0;
    std::vector<std::string> seen;
    desktop().user().setCallback([&](const standin::Wait& wait) -> std::optional<standin::Action> {
        if (wait.kind != standin::Wait::Kind::PeekMessage || !hwndStatus)
            return std::nullopt;
        char text[64] = "";
        GetDlgItemText(hwndStatus, IDC_STATUSTEXT, text, sizeof text);
        char source[260] = "";
        GetDlgItemText(hwndStatus, IDC_SOURCEFILE, source, sizeof source);
        seen.push_back(std::string(text) + " | " + source);
        if (++looks == 2)
            return standin::Key(VK_ESCAPE);
        return std::nullopt;
    });
    EXPECT_FALSE(CopyFiles());
    EXPECT_THAT(seen, ElementsAre("Copying Files . . . | A:\\TSLY.EX_",
                                  "Copying Files . . . | A:\\DEMO.PJ_",
                                  "Shutting Down... | A:\\DEMO.PJ_"));
    EXPECT_FALSE(exists("C:\\WINDOWS\\TSLY.SCR"));
}

// A destination folder of a length: "c:\" and As up to it.
std::string folderOf(size_t length) {
    return "c:\\" + std::string(length - 3, 'A');
}

TEST_F(InstallCopy, TheDestinationFolderBoundaries) {
    struct {
        const char* program; // on the disk besides TSLY.EX_
        size_t length;
        BOOL fits;
    } cases[] = {
        // The list's paths must be ones that LZOpenFile opens: 127
        // characters at most, \ABCDEFGH.exe or \TSLY.EXE after the folder.
        {"A:\\ABCDEFGH.PJ_", 114, TRUE},
        {"A:\\ABCDEFGH.PJ_", 115, FALSE},
        {"A:\\DEMO.PJ_", 118, TRUE},
        {"A:\\DEMO.PJ_", 119, FALSE},
    };
    for (const auto& c : cases) {
        fixture::Session session;
        session.file("A:\\TSLY.EX_", compressed);
        session.file(c.program, "program");
        session.start().adoptCaller("A:\\SETUP.EXE", &standin_module_image);
        hInst = GetModuleHandle(nullptr);
        std::strcpy(szSetupDir, "A:\\");
        std::string folder = folderOf(c.length);
        std::strcpy(szDestDir, folder.c_str());
        std::strcpy(szWinDir, "C:\\WINDOWS");
        HWND dialog = CreateDialog(hInst, "GETPATH", nullptr, HostDlgProc);
        EXPECT_EQ(BuildFileList(dialog), c.fits) << c.program << " " << c.length;
        DestroyWindow(dialog);
        if (c.fits) {
            EXPECT_EQ(nFiles, 3);
            for (int i = 0; i < nFiles; ++i)
                EXPECT_LE(std::strlen(aszDest[i]), 127u);
            EXPECT_EQ(std::max(std::strlen(aszDest[0]), std::strlen(aszDest[1])), 127u);
        } else {
            EXPECT_EQ(nFiles, 0);
        }
    }
}

// A folder that ValidateDestPath takes, but in which LZOpenFile could open no
// file (its OFSTRUCT holds paths of 127 characters): the list refuses it, so
// that the person can choose another, and nothing is copied into it.
TEST_F(InstallCopy, ADestinationWhosePathsLzOpenFileCannotOpenIsRefused) {
    std::string folder = "C:\\" + std::string(60, 'A') + "\\" + std::string(59, 'B');
    session_.folder(folder);
    start("A:\\", folder.c_str());
    EXPECT_FALSE(build());
    EXPECT_EQ(nFiles, 0);
    EXPECT_FALSE(CopyFiles());
    EXPECT_TRUE(fs::is_empty(session_.host(folder)));
    EXPECT_TRUE(desktop().journal().lines("file-create").empty());
}

// A distribution folder whose paths LZOpenFile could not open (128
// characters or more) makes a list that copies nothing; one character less,
// and every file is copied.
TEST_F(InstallCopy, ADistributionFolderTooLongForItsPathsCopiesNothing) {
    struct {
        size_t length; // of the folder, its trailing backslash included
        const char* program;
        bool fits;
    } cases[] = {
        {119, nullptr, true},         // A:\...\TSLY.EX_: 127
        {120, nullptr, false},        // 128
        {115, "ABCDEFGH.PJ_", true},  // the program's path: 127
        {116, "ABCDEFGH.PJ_", false}, // TSLY.EX_ fits (124), the program does not (128)
    };
    for (const auto& c : cases) {
        // A:\ and folders of up to 50 As to the length.
        std::string folder = "A:\\";
        while (folder.size() < c.length) {
            size_t n = std::min<size_t>(50, c.length - folder.size() - 1);
            folder += std::string(n, 'A') + "\\";
        }
        ASSERT_EQ(folder.size(), c.length);
        fixture::Session session;
        session.file(folder + "TSLY.EX_", compressed);
        if (c.program)
            session.file(folder + c.program, "program");
        session.folder("C:\\TSLY");
        session.start().adoptCaller("A:\\SETUP.EXE", &standin_module_image);
        hInst = GetModuleHandle(nullptr);
        fCancel = FALSE;
        std::strcpy(szSetupDir, folder.c_str());
        std::strcpy(szDestDir, "c:\\tsly");
        std::strcpy(szWinDir, "C:\\WINDOWS");
        HWND dialog = CreateDialog(hInst, "GETPATH", nullptr, HostDlgProc);
        EXPECT_TRUE(BuildFileList(dialog)) << c.length; // the destination is not at fault
        DestroyWindow(dialog);
        EXPECT_EQ(nFiles, c.fits ? (c.program ? 3 : 2) : 0) << c.length;
        EXPECT_EQ(CopyFiles(), c.fits) << c.length;
        EXPECT_EQ(fs::is_empty(session.host("C:\\TSLY")), !c.fits) << c.length;
        if (!c.fits) {
            EXPECT_TRUE(session.desktop().journal().lines("file-create").empty()) << c.length;
        }
    }
}

} // namespace
