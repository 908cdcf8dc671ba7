/* configure.h - the configuration dialog (resource 2003): the programs of the
 * folder that Program Path points into are listed without the saver's own
 * tsly.exe and without extensions; Browse chooses another folder through the
 * platform's file-open dialog; OK stores the selected program, switches the
 * password prompt off and makes tsly.scr in the Windows directory the active
 * screen saver; Cancel stores nothing. When an entry cannot be written (a
 * full disk), OK shows string 1017 and the dialog stays open, the entries
 * before it written, those after it not. */
#ifndef TSLY_CONFIGURE_H
#define TSLY_CONFIGURE_H

#include <windows.h>

/* The dialog procedure; the dialog ends with 1 after OK, 0 after Cancel. */
extern "C" INT_PTR CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND hDlg, UINT message, WPARAM wParam,
                                                       LPARAM lParam);

/* Fills the program list and the folder line from ProgramPath. */
BOOL FillProgramList(HWND hDlg);

/* Lets the user choose a file; on success ProgramPath holds its full path. */
BOOL BrowseForProgramFolder(HWND hDlg);

/* Rebuilds ProgramPath from its folder and the selected list entry. */
BOOL TakeProgramSelection(HWND hDlg);

/* Names tsly.scr in the Windows directory as the active screen saver; FALSE
   when the entry was not written. */
BOOL InstallAsSystemSaver(void);

#endif
