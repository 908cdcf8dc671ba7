// conformance.h - for tests written against the Windows API alone, which build
// both natively (on the stand-in) and for Windows (run under Wine). Where the
// two disagree, the stand-in is wrong, except where Windows 3.1, which the
// stand-in follows, and Win32 differ: a test names such a difference in one
// place, with WIN16_OR_WIN32.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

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
// Removes a file; false when there was none or it cannot be removed.
bool removeFile(const std::string& dosPath);

} // namespace conformance
