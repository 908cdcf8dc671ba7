/* dialogs.h - the change-password dialog (resource 2000), which the platform
 * calls back. The unlock dialog and the wrong-password notice are unlock.h's.
 *
 * A caller runs it modally with the module's instance; nothing in the module
 * opens it. It writes CONTROL.INI [ScreenSaver] Password in its stored form
 * (EncodePassword) and never touches PWProtected. It ends with 1 when it has
 * written a password, with 0 on Cancel or Escape.
 *
 * It opens in one of two modes, fixed for its life:
 *   - change mode, when a password is stored: the old password must be typed
 *     (in any letter case); the new and retype fields and their labels are
 *     enabled only while the old field holds text;
 *   - set mode, when none is stored (the value is empty or absent): the old
 *     field and its label are disabled; OK is enabled and the default button
 *     only while the new field holds text, Cancel the default otherwise.
 * A wrong old password shows string 1006 and empties all three fields, the
 * focus in the old one; new and retyped texts that differ (letter case
 * ignored) show string 1004 and empty those two, the focus in the new one.
 * Each field takes at most 20 characters. A password that cannot be written
 * (a full disk) shows string 1017 and the dialog stays open as it was.
 *
 * Help (the button, or F1 through the help hook, which posts HelpMessage)
 * opens "control.hlp" at context 9000; help that does not start shows string
 * 1008. Once help has started, closing this dialog (OK or Cancel), in this
 * opening or a later one, closes help.
 *
 * The names and texts are those that LoadSettingStrings loaded, and
 * HelpMessage the message that the module registered at its start.
 */
#ifndef TSLY_PASSWORD_DIALOGS_H
#define TSLY_PASSWORD_DIALOGS_H

#include <windows.h>

/* The stored password read when the dialog opened (at most 20 characters);
   its first byte nonzero means change mode. */
extern char StoredPassword[21];
/* What the last help request's WinHelp answered: nonzero once help started.
   Never reset. */
extern WORD HelpStarted;

extern "C" INT_PTR CALLBACK DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam,
                                              LPARAM lParam);

#endif
