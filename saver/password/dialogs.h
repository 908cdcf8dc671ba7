/* dialogs.h - the change-password dialog (resource 2000), which the platform
 * calls back. The unlock dialog and the wrong-password notice are unlock.h's. */
#ifndef TSLY_PASSWORD_DIALOGS_H
#define TSLY_PASSWORD_DIALOGS_H

#include <windows.h>

extern "C" INT_PTR CALLBACK DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam,
                                              LPARAM lParam);

#endif
