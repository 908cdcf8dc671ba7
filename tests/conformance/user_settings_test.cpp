// The saver's settings per user in the Windows build (win16.h,
// WIN16_USER_SETTINGS), under Wine: CONTROL.INI's entries and SYSTEM.INI's
// active saver are read from the user's registry first, then from the file in
// the Windows directory; they are written to the registry only, the files
// staying byte for byte; naming the active saver turns screen saving on, and
// fails where an administrator's policy decides otherwise. Built for Windows
// only: the stand-in keeps Windows 3.1's files.
#define WIN16_USER_SETTINGS
#include "conformance.h"

#include <win16.h>

#include <gmock/gmock.h>

#include <optional>
#include <string>

namespace {

using conformance::fileExists;
using conformance::readFile;
using conformance::removeFile;
using conformance::writeFile;

const char saverKey[] = "Control Panel\\Screen Saver.Tessaly";
const char desktopKey[] = "Control Panel\\Desktop";
const char policyKey[] = "Software\\Policies\\Microsoft\\Windows\\Control Panel\\Desktop";

// A text value under HKEY_CURRENT_USER, or nothing.
std::optional<std::string> userText(const char* path, const char* name) {
    char data[1024];
    DWORD size = sizeof data, type = 0;
    // RRF_RT_REG_SZ lets text through only, so a REG_DWORD under the name reads as nothing, and so
    // does a text that does not fit in the buffer. RegGetValueA also sees to the terminator that
    // the conversion to a string relies on.
    if (RegGetValueA(HKEY_CURRENT_USER, path, name, RRF_RT_REG_SZ, &type, data, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::string(data);
}

// Creates the key where it is missing, as it is after reset() has deleted the tree. A failed
// ASSERT leaves this helper only; the calling test goes on, with the failure recorded.
void setUserValue(const char* path, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, (const BYTE*)data, size), ERROR_SUCCESS);
    RegCloseKey(key);
}

void setUserText(const char* path, const char* name, const std::string& text) {
    // The size of a REG_SZ counts its terminator: "0" is stored as 2 bytes.
    setUserValue(path, name, REG_SZ, text.c_str(), (DWORD)text.size() + 1);
}

void removeUserValue(const char* path, const char* name) {
    // The result is dropped on purpose: a value that is not there is already the state asked for.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, path, name);
}

// The full path of a file in the Windows directory. The calls under test name the same files
// without a folder, as "control.ini".
std::string windowsFile(const char* name) {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, sizeof folder);
    return std::string(folder) + "\\" + name;
}

// PWProtected is 1 here while the tests pass 5 as the default and write 0 for the user, so the
// number read tells which source answered.
const char controlIni[] = "[Screen Saver.Tessaly]\r\nPWProtected=1\r\nProgram "
                          "Path=C:\\TSLY\\PRISM.EXE\r\n[ScreenSaver]\r\nPassword=SECREQ\r\n";
const char systemIni[] = "[boot]\r\nshell=progman.exe\r\nSCRNSAVE.EXE=C:\\WINDOWS\\TSLY.SCR\r\n";

// Each test starts with the files as the installer left them and none of the
// user's settings or policies.
class UserSettings : public testing::Test {
protected:
    void SetUp() override { reset(); }
    // Apart from SetUp so that tests that loop over cases can call it before each case; otherwise
    // one case's value or policy would decide the next.
    void reset() {
        RegDeleteTreeA(HKEY_CURRENT_USER, saverKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Control Panel\\ScreenSaver");
        RegDeleteTreeA(HKEY_CURRENT_USER, policyKey);
        // The desktop key holds other settings of the user too, so this one value goes and not the
        // whole tree.
        removeUserValue(desktopKey, "SCRNSAVE.EXE");
        // Written anew each time, because a test may have removed the file.
        ASSERT_TRUE(writeFile(controlFile, controlIni));
        ASSERT_TRUE(writeFile(systemFile, systemIni));
    }
    // The files are as the installer wrote them.
    void expectFilesUntouched() {
        EXPECT_EQ(readFile(controlFile), controlIni);
        EXPECT_EQ(readFile(systemFile), systemIni);
    }
    // Set when the fixture is built, before SetUp runs, since reset() already needs both paths.
    const std::string controlFile = windowsFile("CONTROL.INI");
    const std::string systemFile = windowsFile("SYSTEM.INI");
};

TEST_F(UserSettings, AReadTakesTheUsersValueAndElseTheFiles) {
    const DWORD number = 7;
    // How the user's value is stored.
    enum Stored { text, number7, expandable, unterminated };
    const struct {
        const char* what;
        const char* section;
        const char* key;
        std::optional<std::string> user; // the user's value, if any
        Stored stored;
        DWORD size;
        std::string expected;
    } cases[] = {
        {"no value of the user's: the file's",
         "Screen Saver.Tessaly",
         "Program Path",
         {},
         text,
         260,
         "C:\\TSLY\\PRISM.EXE"},
        {"the user's value", "Screen Saver.Tessaly", "Program Path", "C:\\APPS\\TIDES.exe", text,
         260, "C:\\APPS\\TIDES.exe"},
        {"names in any letter case", "screen saver.TESSALY", "PROGRAM PATH", "C:\\APPS\\TIDES.exe",
         text, 260, "C:\\APPS\\TIDES.exe"},
        {"an empty value of the user's", "Screen Saver.Tessaly", "Program Path", "", text, 260, ""},
        {"cut to the buffer", "Screen Saver.Tessaly", "Program Path", "C:\\APPS\\TIDES.exe", text,
         8, "C:\\APPS"},
        {"a value that is not text: the file's", "Screen Saver.Tessaly", "Program Path", "",
         number7, 260, "C:\\TSLY\\PRISM.EXE"},
        {"text to expand, as it stands", "Screen Saver.Tessaly", "Program Path",
         "%SystemRoot%\\TIDES.exe", expandable, 260, "%SystemRoot%\\TIDES.exe"},
        {"text stored without its terminator", "Screen Saver.Tessaly", "Program Path",
         "C:\\APPS\\TIDES.exe", unterminated, 260, "C:\\APPS\\TIDES.exe"},
        {"the shared password", "ScreenSaver", "Password", {}, text, 21, "SECREQ"},
        {"in neither: the default", "Screen Saver.Tessaly", "Missing", {}, text, 260, "none"},
        {"the active saver", "boot", "scrnsave.exe", "C:\\WINDOWS\\OTHER.SCR", text, 260,
         "C:\\WINDOWS\\OTHER.SCR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        std::string path = std::string("Control Panel\\") + c.section;
        const char* file = "control.ini";
        if (std::string(c.section) == "boot") {
            path = desktopKey;
            file = "system.ini";
        }
        if (c.stored == number7)
            setUserValue(path.c_str(), c.key, REG_DWORD, &number, sizeof number);
        else if (c.user)
            setUserValue(path.c_str(), c.key, c.stored == expandable ? REG_EXPAND_SZ : REG_SZ,
                         c.user->c_str(), (DWORD)c.user->size() + (c.stored != unterminated));
        char buffer[300];
        DWORD count = GetPrivateProfileString(c.section, c.key, "none", buffer, c.size, file);
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_EQ(count, c.expected.size());
        expectFilesUntouched();
    }
}

// The user's value is read as a number as Win32 reads the same text in a file.
TEST_F(UserSettings, ANumberIsReadAsTheFileWouldGiveIt) {
    const std::string numbersFile = windowsFile("NUMBERS.INI");
    // No expected numbers are listed. Each text is stored both as the user's value and in a file
    // of its own, and the platform's answer for the file is the expectation, signs, prefixes and
    // trailing letters included.
    for (const char* text :
         {"1", "0", "7", "-1", "+7", "0x10", "0o17", "0b101", "12abc", "abc", ""}) {
        SCOPED_TRACE(text);
        setUserText(saverKey, "PWProtected", text);
        ASSERT_TRUE(writeFile(numbersFile, std::string("[n]\r\nPWProtected=") + text + "\r\n"));
        EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Tessaly", "PWProtected", 5, "control.ini"),
                  GetPrivateProfileIntA("n", "PWProtected", 5, numbersFile.c_str()));
    }
    // reset() does not know this file, so the test removes it itself.
    removeFile(numbersFile);
    removeUserValue(saverKey, "PWProtected");
    // 1 comes from CONTROL.INI; 5 would mean that the default was taken although the file has the
    // entry.
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Tessaly", "PWProtected", 5, "control.ini"), 1u)
        << "without the user's value, the file's";
}

TEST_F(UserSettings, AWriteGoesToTheUsersRegistryAndLeavesTheFiles) {
    EXPECT_TRUE(WritePrivateProfileString("Screen Saver.Tessaly", "Program Path",
                                          "C:\\APPS\\TIDES.exe", "control.ini"));
    EXPECT_TRUE(
        WritePrivateProfileString("Screen Saver.Tessaly", "PWProtected", "0", "control.ini"));
    EXPECT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "OTHER", "control.ini"));
    // Looked up in the registry directly, so that a write and a read that agreed on a wrong place
    // would not pass.
    EXPECT_EQ(userText(saverKey, "Program Path"), "C:\\APPS\\TIDES.exe");
    EXPECT_EQ(userText(saverKey, "PWProtected"), "0");
    EXPECT_EQ(userText("Control Panel\\ScreenSaver", "Password"), "OTHER");
    expectFilesUntouched();

    char buffer[260];
    // Now through the profile calls: the file still says PRISM.EXE, so TIDES.exe can only come
    // from the user's value.
    GetPrivateProfileString("Screen Saver.Tessaly", "Program Path", "", buffer, sizeof buffer,
                            "control.ini");
    EXPECT_STREQ(buffer, "C:\\APPS\\TIDES.exe");
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Tessaly", "PWProtected", 5, "control.ini"), 0u);

    // Where the installer wrote no file, none is made.
    ASSERT_TRUE(removeFile(controlFile));
    EXPECT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "THIRD", "control.ini"));
    EXPECT_FALSE(fileExists(controlFile));
}

TEST_F(UserSettings, TheActiveSaverTurnsScreenSavingOn) {
    // Switched off first, in the session and in the profile, so that finding it on below is the
    // work of the write.
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, NULL, SPIF_UPDATEINIFILE));
    EXPECT_TRUE(
        WritePrivateProfileString("boot", "scrnsave.exe", "C:\\WINDOWS\\tsly.scr", "system.ini"));
    EXPECT_EQ(userText(desktopKey, "SCRNSAVE.EXE"), "C:\\WINDOWS\\tsly.scr");
    EXPECT_EQ(userText(desktopKey, "ScreenSaveActive"), "1") << "in the user's profile";
    BOOL active = FALSE;
    // The session's state is asked for separately: the value in the registry alone does not change
    // a running session.
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
    EXPECT_TRUE(active) << "in the running session";
    expectFilesUntouched();
}

TEST_F(UserSettings, APolicyThatDecidesOtherwiseMakesTheActiveSaverFail) {
    const struct {
        const char* name;
        const char* data;
        // Whether the write goes through. A policy stops it by turning screen saving off or by
        // naming another saver. The same saver in other letter case does not, and neither does an
        // empty name.
        bool written;
    } cases[] = {
        {"ScreenSaveActive", "0", false}, {"SCRNSAVE.EXE", "C:\\WINDOWS\\OTHER.SCR", false},
        {"ScreenSaveActive", "1", true},  {"SCRNSAVE.EXE", "c:\\windows\\TSLY.SCR", true},
        {"SCRNSAVE.EXE", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.data);
        reset();
        // An older saver is put in place so that a refused write can be seen to leave it there.
        setUserText(desktopKey, "SCRNSAVE.EXE", "C:\\WINDOWS\\OLD.SCR");
        setUserText(policyKey, c.name, c.data);
        // Cleared so that the code checked below was set by this call and is not left from an
        // earlier one.
        SetLastError(0);
        BOOL ok = WritePrivateProfileString("boot", "scrnsave.exe", "C:\\WINDOWS\\tsly.scr",
                                            "system.ini");
        if (c.written) {
            EXPECT_TRUE(ok);
            // The text is stored as the caller spelled it, not as the policy does:
            // "C:\\WINDOWS\\tsly.scr" even where the policy says "c:\\windows\\TSLY.SCR".
            EXPECT_EQ(userText(desktopKey, "SCRNSAVE.EXE"), "C:\\WINDOWS\\tsly.scr");
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DISABLED_BY_POLICY);
            EXPECT_EQ(userText(desktopKey, "SCRNSAVE.EXE"), "C:\\WINDOWS\\OLD.SCR");
        }
        expectFilesUntouched();
    }
}

// The saver writes its own settings and deletes none; nothing else is written,
// to a file or to the registry.
TEST_F(UserSettings, AnyOtherWriteIsRefused) {
    // One reason for refusal in each row: a key of SYSTEM.INI other than the saver's, a null key
    // (deletes a section), a null value (deletes an entry), a section whose backslash would reach
    // into a subkey, and a file that is neither of the two.
    const struct {
        const char* section;
        const char* key;
        const char* value;
        const char* file;
    } cases[] = {
        {"boot", "shell", "other.exe", "system.ini"},
        {"Screen Saver.Tessaly", nullptr, nullptr, "control.ini"},
        {"Screen Saver.Tessaly", "Program Path", nullptr, "control.ini"},
        {"Tessaly\\Below", "Program Path", "C:\\X.EXE", "control.ini"},
        {"Screen Saver.Tessaly", "Program Path", "C:\\X.EXE", "OTHER.INI"},
    };
    for (const auto& c : cases) {
        // A null key must not be added to a std::string, so the trace names it "(none)".
        SCOPED_TRACE(std::string(c.section) + " " + (c.key ? c.key : "(none)") + " in " + c.file);
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, c.file));
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_SUPPORTED);
    }
    expectFilesUntouched();
    EXPECT_FALSE(fileExists(windowsFile("OTHER.INI")));
    HKEY key;
    // Writing the section "Tessaly\\Below" would have created this key on the way to its subkey.
    // The open is expected to fail, so there is no handle to close.
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Tessaly", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // SetUp deleted the value, so finding one here would mean that a refused write had stored it.
    EXPECT_FALSE(userText(saverKey, "Program Path"));
}

} // namespace
