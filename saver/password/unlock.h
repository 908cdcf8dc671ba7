/* unlock.h - the unlock gate: whether input may end the running saver.
 *
 * When CONTROL.INI [Screen Saver.Tessaly] PWProtected is 0, absent or not a
 * number, the saver may always close. Otherwise the unlock dialog (resource
 * 2001) asks for the screen-saver password, modally and owned by the saver
 * window, and the saver may close only when the stored form of what the user
 * typed (EncodePassword) matches [ScreenSaver] Password, without regard to
 * case; a missing Password matches only an empty entry. A wrong password shows
 * the wrong-password notice (resource 2002); once the user dismisses it, the
 * unlock dialog is gone as well and the saver stays. There is no limit on
 * attempts, and nothing is reported but the notice.
 *
 * While the unlock dialog is open it keeps the user inside it: its Close
 * command is gray, and the system commands that would switch away from it
 * (next or previous window, the task list, a hot key) and its deactivation
 * are refused, except while the notice is open above it.
 *
 * The names of the profile entries are those that LoadSettingStrings loaded
 * when the saver window was created.
 */
#ifndef TSLY_PASSWORD_UNLOCK_H
#define TSLY_PASSWORD_UNLOCK_H

#include <windows.h>

/* 1 from just before the notice is created until just after it has ended. */
extern WORD NoticeShown;
/* The notice's: 0 from its start, 1 once it received its closing command. */
extern WORD NoticeClosing;
/* The procedure instance of DLGINVALIDPASSWORD while the notice runs. */
extern FARPROC InvalidPasswordInstance;

/* Returns 1 when the saver may close, 0 when it may not (a wrong password,
 * Cancel, or a dialog that could not be made). saverWindow owns the dialog and
 * gives the module instance. */
WORD PasswordGate(HWND saverWindow);

/* The unlock dialog's procedure: it ends with 1 for the right password, 0
 * otherwise. */
extern "C" INT_PTR CALLBACK DLGGETPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

/* The wrong-password notice's procedure: any command ends it with 1. */
extern "C" INT_PTR CALLBACK DLGINVALIDPASSWORD(HWND hDlg, UINT message, WPARAM wParam,
                                               LPARAM lParam);

#endif
