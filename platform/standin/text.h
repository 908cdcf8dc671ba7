// text.h - the stand-in's small text services, in one place: every file of the
// stand-in compares and folds names with these.
//
// Implemented with USER's strings, in platform/user/strings.cpp.
//
// Each kind of name has the platform's rule for comparing it:
//   - DOS file and folder names, module names and the names of profile files'
//     sections and keys fold only the letters a to z (equalFoldingAZ);
//   - window texts, control texts, button captions and class names fold the
//     letters of the Windows ANSI set, as AnsiUpper does (equalFoldingAnsi).
#pragma once

#include <string>
#include <string_view>

namespace standin {

// Without the blanks (spaces and tabs) at both ends, as the platform reads the
// names and values of a profile file; the session and script files read theirs
// the same way.
std::string_view trimBlanks(std::string_view text);
// Without the blanks at its start.
std::string_view trimBlanksLeft(std::string_view text);

// The letters a to z in upper (or lower) case; every other byte as it is.
char upperAZ(char c);
char lowerAZ(char c);
std::string upperAZ(std::string text);
std::string lowerAZ(std::string text);
bool equalFoldingAZ(std::string_view a, std::string_view b);

// The letters of the Windows ANSI set in upper or lower case, as AnsiUpper and
// AnsiLower map them; every other character as it is.
unsigned char upperAnsi(unsigned char c);
unsigned char lowerAnsi(unsigned char c);
std::string upperAnsi(std::string text);
std::string lowerAnsi(std::string text);
bool equalFoldingAnsi(std::string_view a, std::string_view b);

} // namespace standin
