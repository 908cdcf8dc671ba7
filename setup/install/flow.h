/* flow.h - the installation as the user goes through it: HELLOBOX, the
 * destination folder in GETPATH, the copying, the registration, then GOODINST
 * or BADINST, and the end of the program.
 */
#ifndef SETUP_FLOW_H
#define SETUP_FLOW_H

#include <windows.h>

/* Runs the installation from HELLOBOX to the registration; 1 when Tessaly was
   installed, 0 when it was not (the user left, a warning was shown - the copy
   failed, or a profile entry could not be written - or a dialog could not be
   opened). Program Manager's answers do not count. After an installation the Windows directory
   is the current drive and directory. */
BOOL RunSetup(void);

/* GETPATH's procedure: the dialog ends with 1 once a valid destination folder
   exists and the file list is built, with 2 after "&Exit". */
INT_PTR CALLBACK GetPathDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

/* Shows GOODINST (installed) or BADINST, owned by hwnd, then posts WM_CLOSE
   to hwnd, which ends the program. */
void ShowClosingDialog(HWND hwnd, BOOL fInstalled);

#endif
