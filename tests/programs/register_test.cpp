// The installer's registration (setup/install/register.h) on both platforms:
// the profile entries, and the group "Tessaly" with its item "Tessaly" made by
// the platform's own Program Manager (under Wine, its Start Menu).
#include "conformance.h"
#include "progman_view.h"

#include <ddeml.h>
#include <direct.h>

#include "setup/install/filelist.h"
#include "setup/install/register.h"
#include "setup/shell/shell.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using conformance::readFile;
using conformance::writeFile;
using progman_view::itemTarget;
using progman_view::samePath;

HDDEDATA CALLBACK callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

std::string windowsDirectory() {
    char folder[260] = "";
    GetWindowsDirectory(folder, sizeof folder);
    return folder;
}

// Makes the folder and those above it.
void makeFolders(const std::string& folder) {
    for (size_t at = 3; at <= folder.size(); ++at)
        if (at == folder.size() || folder[at] == '\\')
            _mkdir(folder.substr(0, at).c_str());
}

// The file list as a complete copy leaves it: the saver, the programs, the
// saver's copy in the Windows directory; the installed TSLY.EXE on the disk.
void fillList(const std::string& destDir, std::vector<std::string> programs) {
    std::strcpy(szDestDir, destDir.c_str());
    std::strcpy(szWinDir, windowsDirectory().c_str());
    std::vector<std::string> dest = {destDir + "\\TSLY.EXE"};
    for (const auto& program : programs)
        dest.push_back(destDir + "\\" + program);
    dest.push_back(std::string(szWinDir) + "\\TSLY.scr");
    nFiles = 0;
    for (auto& path : dest) {
        std::transform(path.begin(), path.end(), path.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; });
        std::strcpy(aszDest[nFiles++], path.c_str());
    }
    makeFolders(destDir);
    writeFile(destDir + "\\TSLY.EXE", "saver");
}

std::string profile(const char* file, const char* section, const char* key) {
    char value[260] = "";
    GetPrivateProfileString(section, key, "(none)", value, sizeof value, file);
    return value;
}

// How many lines of a file begin with the key (letters A to Z in any case).
int linesWithKey(const std::string& file, const std::string& key) {
    std::string text = readFile(file), upperKey = key;
    auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = (char)(c - 'a' + 'A');
        return s;
    };
    text = "\n" + upper(text);
    upperKey = "\n" + upper(key) + "=";
    int count = 0;
    for (size_t at = 0; (at = text.find(upperKey, at)) != std::string::npos; ++at)
        ++count;
    return count;
}

class Registration : public testing::Test {
protected:
    void SetUp() override {
        hInst = GetModuleHandle(nullptr);
        progman_view::ensureRunning();
        ASSERT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&idInst, callback, APPCMD_CLIENTONLY, 0));
    }
    void TearDown() override {
        DdeUninitialize(idInst);
        idInst = 0;
    }
};

TEST_F(Registration, TheExampleInstallReplacesTheEntriesAndMakesTheItem) {
    std::string win = windowsDirectory();
    // Entries as an earlier saver left them, in another letter case.
    ASSERT_TRUE(writeFile(win + "\\SYSTEM.INI",
                          "[boot]\r\nshell=progman.exe\r\nscrnsave.exe=C:\\WINDOWS\\OLD.SCR\r\n"));
    ASSERT_TRUE(writeFile(win + "\\CONTROL.INI", "[screen saver.tessaly]\r\npwprotected=1\r\n"
                                                 "program path=C:\\OLD\\X.EXE\r\n"));
    fillList("c:\\tsly", {"ALPHA.exe", "BETA.exe"});

    WriteIniEntries();
    EXPECT_EQ(aszDest[3], profile("SYSTEM.INI", "boot", "SCRNSAVE.EXE"));
    EXPECT_TRUE(samePath(win + "\\TSLY.SCR", aszDest[3]));
    EXPECT_EQ("progman.exe", profile("SYSTEM.INI", "boot", "shell"));
    EXPECT_EQ("0", profile("CONTROL.INI", "Screen Saver.Tessaly", "PWProtected"));
    EXPECT_EQ("C:\\TSLY\\ALPHA.EXE",
              profile("CONTROL.INI", "Screen Saver.Tessaly", "Program Path"));
    EXPECT_EQ(1, linesWithKey(win + "\\SYSTEM.INI", "SCRNSAVE.EXE"));
    EXPECT_EQ(1, linesWithKey(win + "\\CONTROL.INI", "PWProtected"));
    EXPECT_EQ(1, linesWithKey(win + "\\CONTROL.INI", "Program Path"));

    EXPECT_TRUE(CreateProgmanItems());
    auto target = itemTarget("Tessaly", "Tessaly");
    ASSERT_TRUE(target);
    EXPECT_TRUE(samePath("c:\\tsly\\TSLY.EXE", *target)) << *target;
}

TEST_F(Registration, WithoutProgramsTheSaversCopyIsTheProgram) {
    fillList("c:\\tsly", {});
    WriteIniEntries();
    ASSERT_TRUE(samePath(windowsDirectory() + "\\TSLY.SCR", aszDest[1]));
    EXPECT_EQ(aszDest[1], profile("CONTROL.INI", "Screen Saver.Tessaly", "Program Path"));
}

// A destination folder, whether its item is made, for folders whose names the
// command language reads, for the longest folders that the destination check
// takes, and for one longer still.
struct FolderCase {
    const char* why;
    std::string folder;
    bool made;
};

// The start followed by names of up to eight letters, to a length of exactly n.
std::string folderOfLength(const std::string& start, size_t n) {
    std::string folder = start;
    while (folder.size() < n) {
        size_t left = n - folder.size();
        // A backslash and a name; never a last piece of the backslash alone.
        size_t piece = left == 10 ? 5 : std::min<size_t>(9, left);
        folder += "\\" + std::string(piece - 1, 'd');
    }
    return folder;
}

TEST_F(Registration, FoldersThatTheCommandLanguageReads) {
    const FolderCase cases[] = {
        {"a ')' in a parent", "c:\\a)b\\tsly", true},
        {"a ',' in a parent", "c:\\a,b\\tsly", true},
        {"a '(' in a parent", "c:\\a(b\\tsly", true},
        {"brackets in a parent", "c:\\[a]\\tsly", true},
        {"114 characters, the longest the check takes", folderOfLength("c:", 114), true},
        {"114 characters quoted", folderOfLength("c:\\q)", 114), true},
        {"200 characters: no command", folderOfLength("c:", 200), false},
    };
    std::string before = "c:\\tsly\\TSLY.EXE";
    fillList("c:\\tsly", {});
    ASSERT_TRUE(CreateProgmanItems());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.folder);
        fillList(c.folder, {"ALPHA.exe"});
        EXPECT_EQ(c.made, (bool)CreateProgmanItems());
        auto target = itemTarget("Tessaly", "Tessaly");
        ASSERT_TRUE(target);
        // A command that does not fit is not sent: the item stays as it was.
        std::string expected = c.made ? c.folder + "\\TSLY.EXE" : before;
        EXPECT_TRUE(samePath(expected, *target)) << *target;
        before = expected;
    }
}

} // namespace
