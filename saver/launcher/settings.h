/* settings.h - the saver's settings: the names of its profile entries and the
 * texts of its dialogs (loaded from the string table into buffers of fixed
 * capacity, each counting its terminating zero), and the path of the program
 * it launches.
 *
 * CONTROL.INI [Screen Saver.Tessaly] PWProtected and Program Path, and
 * [ScreenSaver] Password, are the saver's entries; SYSTEM.INI [boot]
 * scrnsave.exe names the active screen saver.
 */
#ifndef TSLY_SETTINGS_H
#define TSLY_SETTINGS_H

#include <windows.h>

#define PATH_SIZE 260

/* The full path of the program that the saver launches ("Program Path"). */
extern char ProgramPath[PATH_SIZE];

extern char PWProtectedKey[22];
extern char ControlIniFile[13];
extern char PasswordSection[22];
extern char PasswordKey[16];
extern char PasswordMismatchText[255];
extern char ChangePasswordCaption[30];
extern char BadOldPasswordText[255];
extern char NoHelpMemoryText[255];
extern char HelpFileName[13];
/* Shown when a setting could not be written (a full disk, a read-only file). */
extern char CantSaveText[255];

/* The key of the program's path: a constant of the module. */
extern const char ProgramPathKey[];

/* Loads the names and texts above from the string table. */
void LoadSettingStrings(void);

/* Reads Program Path into ProgramPath (at most 259 characters), with its
 * current content as the default. Returns the number of characters read. */
int ReadProgramPath(void);

/* Writes a number as unsigned decimal text into CONTROL.INI; FALSE when the
   platform could not write it. */
BOOL WriteSettingNumber(LPCSTR section, LPCSTR key, WORD value);

#endif
