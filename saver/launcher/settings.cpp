/* settings.cpp - loading, reading and writing the saver's settings. */
#include <windows.h>
#include <win16.h>

#include "settings.h"
#include "../host/host.h"
#include "../resources/resource.h"

// Keeps the saver's settings in global buffers that the dialogs and the launching code share.
// LoadSettingStrings has to run before the other two functions, because both use ControlIniFile,
// and their callers pass names that it loads. ProgramPath is separate: it is filled from the
// profile, not from the string table.
char ProgramPath[PATH_SIZE];
char PWProtectedKey[22];
char ControlIniFile[13];
char PasswordSection[22];
char PasswordKey[16];
char PasswordMismatchText[255];
char ChangePasswordCaption[30];
char BadOldPasswordText[255];
char NoHelpMemoryText[255];
char HelpFileName[13];
char CantSaveText[255];

const char ProgramPathKey[] = "Program Path";

// Each size passed includes the terminating zero, so LoadString cuts a longer text to fit:
// ControlIniFile holds at most 12 characters.
void LoadSettingStrings(void) {
    LoadString(ModuleInstance, IDS_PWPROTECTED, PWProtectedKey, sizeof PWProtectedKey);
    LoadString(ModuleInstance, IDS_CONTROLINI, ControlIniFile, sizeof ControlIniFile);
    LoadString(ModuleInstance, IDS_PASSWORDSECTION, PasswordSection, sizeof PasswordSection);
    LoadString(ModuleInstance, IDS_PASSWORDKEY, PasswordKey, sizeof PasswordKey);
    LoadString(ModuleInstance, IDS_PASSWORDMISMATCH, PasswordMismatchText,
               sizeof PasswordMismatchText);
    LoadString(ModuleInstance, IDS_CHANGEPASSWORD, ChangePasswordCaption,
               sizeof ChangePasswordCaption);
    LoadString(ModuleInstance, IDS_BADOLDPASSWORD, BadOldPasswordText, sizeof BadOldPasswordText);
    LoadString(ModuleInstance, IDS_HELPFILE, HelpFileName, sizeof HelpFileName);
    LoadString(ModuleInstance, IDS_NOHELPMEMORY, NoHelpMemoryText, sizeof NoHelpMemoryText);
    LoadString(ModuleInstance, IDS_CANTSAVE, CantSaveText, sizeof CantSaveText);
}

// A later read that finds no entry therefore keeps the path already in memory.
int ReadProgramPath(void) {
    /* The default is the buffer's own content: empty on the first read. */
    return (int)GetPrivateProfileString(SaverSection, ProgramPathKey, ProgramPath, ProgramPath,
                                        sizeof ProgramPath, ControlIniFile);
}

BOOL WriteSettingNumber(LPCSTR section, LPCSTR key, WORD value) {
    // Ample room: the largest WORD, 65535, takes 6 bytes with its zero.
    char text[42];

    wsprintf(text, "%u", (UINT)value);
    return WritePrivateProfileString(section, key, text, ControlIniFile);
}
