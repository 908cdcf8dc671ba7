// conformance.h - for tests written against the Windows API alone, which build
// both natively (on the stand-in) and for Windows (run under Wine). Where the
// two disagree, the stand-in is wrong, except where Windows 3.1, which the
// stand-in follows, and Win32 differ: a test names such a difference in one
// place, with WIN16_OR_WIN32.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#define WIN16_OR_WIN32(win16, win32) (win32)
#else
#define WIN16_OR_WIN32(win16, win32) (win16)
#endif

namespace conformance {

// A fresh folder for the test's files, as a full DOS path without a trailing
// backslash (natively on drive C of the test's desktop; on Windows under the
// temporary folder).
std::string freshFolder(const char* name);

// Reads a whole file, or "" when it cannot be read.
std::string readFile(const std::string& dosPath);
// Writes a whole file; false when it cannot be written.
bool writeFile(const std::string& dosPath, const std::string& content);
bool fileExists(const std::string& dosPath);
bool folderExists(const std::string& dosPath);

// What a folder holds, for comparing before and after: the names below it,
// relative to it, with the letters A to Z in lower case and a backslash after
// each folder's name, in order; with recursive, the names inside the folders
// too. Empty when there is no such folder (or no such drive).
std::vector<std::string> contentsOf(const std::string& dosFolder, bool recursive);
// Removes a folder and everything in it.
void removeTree(const std::string& dosFolder);
// Removes a file; false when there was none or it cannot be removed.
bool removeFile(const std::string& dosPath);
// Makes a file read-only, or writable again, as the platform's attribute
// does; false when that cannot be done.
bool setReadOnly(const std::string& dosPath, bool readOnly);

#ifdef _WIN32
// A path of the machine that runs Wine (a file of the build) as Wine shows it
// on drive Z:.
inline std::string onZ(const std::string& hostPath) {
    std::string out = "Z:" + hostPath;
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}
#endif

} // namespace conformance
