/* dialogs.h - the password dialogs that the platform calls back: the
 * change-password dialog (resource 2000), the unlock dialog (2001) and the
 * wrong-password notice (2002). */
#ifndef TSLY_PASSWORD_DIALOGS_H
#define TSLY_PASSWORD_DIALOGS_H

#include <windows.h>

extern "C" INT_PTR CALLBACK DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam,
                                              LPARAM lParam);
extern "C" INT_PTR CALLBACK DLGGETPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" INT_PTR CALLBACK DLGINVALIDPASSWORD(HWND hDlg, UINT message, WPARAM wParam,
                                               LPARAM lParam);

#endif
