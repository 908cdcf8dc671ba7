/* unlock.cpp - the unlock gate, the unlock dialog and the wrong-password
 * notice (unlock.h). */
#include <windows.h>
#include <windowsx.h>
#include <win16.h>

#include "unlock.h"
#include "scramble.h"
#include "../host/host.h"
#include "../launcher/settings.h"
#include "../resources/resource.h"

/* Both buffers of an unlock attempt: at most 20 characters. */
#define PASSWORD_SIZE 21

WORD NoticeShown;
WORD NoticeClosing;
FARPROC InvalidPasswordInstance;

static HINSTANCE InstanceOf(HWND hwnd) {
    return (HINSTANCE)(UINT_PTR)GetWindowWord(hwnd, GWW_HINSTANCE);
}

WORD PasswordGate(HWND saverWindow) {
    HINSTANCE instance;
    FARPROC dialogProc;
    INT_PTR result;

    instance = InstanceOf(saverWindow);
    if (GetPrivateProfileInt(SaverSection, PWProtectedKey, 0, ControlIniFile) == 0)
        return 1;
    dialogProc = MakeProcInstance(PROC_OF(DLGGETPASSWORD), instance);
    if (!dialogProc)
        return 0;
    result =
        DialogBox(instance, MAKEINTRESOURCE(IDD_GETPASSWORD), saverWindow, AS_DLGPROC(dialogProc));
    FreeProcInstance(dialogProc);
    /* -1, a dialog that could not be made, keeps the saver as well. */
    return result == 1 ? 1 : 0;
}

/* Places the dialog's middle on the screen's middle, its size kept; each
 * half is a 16-bit division that truncates toward zero. */
static void CenterOnScreen(HWND hDlg) {
    RECT rc;
    short left, top;

    GetWindowRect(hDlg, &rc);
    left = (short)((short)GetSystemMetrics(SM_CXSCREEN) / 2 + (short)(rc.left - rc.right) / 2);
    top = (short)((short)GetSystemMetrics(SM_CYSCREEN) / 2 + (short)(rc.top - rc.bottom) / 2);
    MoveWindow(hDlg, left, top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
}

static BOOL InitUnlockDialog(HWND hDlg) {
    SendDlgItemMessage(hDlg, IDC_ALERTICON, STM_SETICON, (WPARAM)LoadIcon(NULL, IDI_EXCLAMATION),
                       0);
    SetWindowText(hDlg, ProductName);
    CenterOnScreen(hDlg);
    PostMessage(GetDlgItem(hDlg, IDC_PASSWORD), EM_LIMITTEXT, PASSWORD_SIZE - 1, 0);
    ShowWindow(hDlg, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    return TRUE; /* the focus goes to the first tab stop, the password field */
}

/* The notice, modal and owned by the unlock dialog; its result is not used. */
static void ShowInvalidPasswordNotice(HWND hDlg, HINSTANCE instance) {
    NoticeShown = 1;
    InvalidPasswordInstance = MakeProcInstance(PROC_OF(DLGINVALIDPASSWORD), instance);
    DialogBox(instance, MAKEINTRESOURCE(IDD_INVALIDPASSWORD), hDlg,
              AS_DLGPROC(InvalidPasswordInstance));
    FreeProcInstance(InvalidPasswordInstance);
    NoticeShown = 0;
}

static BOOL UnlockCommand(HWND hDlg, HINSTANCE instance, int id) {
    char typed[PASSWORD_SIZE];
    char stored[PASSWORD_SIZE];

    switch (id) {
    case IDOK:
        GetDlgItemText(hDlg, IDC_PASSWORD, typed, sizeof typed);
        GetPrivateProfileString(PasswordSection, PasswordKey, "", stored, sizeof stored,
                                ControlIniFile);
        EncodePassword(typed);
        if (lstrcmpi(stored, typed) == 0) {
            EndDialog(hDlg, 1);
            return TRUE;
        }
        ShowInvalidPasswordNotice(hDlg, instance);
        GetSystemMenu(hDlg, TRUE);
        EndDialog(hDlg, 0);
        return FALSE;
    case IDCANCEL:
        GetSystemMenu(hDlg, TRUE);
        EndDialog(hDlg, 0);
        return FALSE;
    }
    return FALSE;
}

/* The system commands that would take the user out of the unlock dialog. */
static BOOL UnlockSysCommand(WPARAM command) {
    switch (command) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
        return NoticeShown == 0;
    case SC_CLOSE:
    case SC_TASKLIST:
    case SC_HOTKEY:
        return TRUE;
    }
    return FALSE;
}

extern "C" INT_PTR CALLBACK DLGGETPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    HINSTANCE instance = InstanceOf(hDlg);

    switch (message) {
    case WM_INITDIALOG:
        return InitUnlockDialog(hDlg);
    case WM_COMMAND:
        return UnlockCommand(hDlg, instance, GET_WM_COMMAND_ID(wParam, lParam));
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        /* Losing the activation is refused, unless to the notice. */
        return wParam == 0 && NoticeShown == 0;
    case WM_SYSCOMMAND:
        return UnlockSysCommand(wParam);
    }
    return FALSE;
}

/* The notice may close, but not be switched away from. */
static BOOL NoticeSysCommand(WPARAM command) {
    switch (command) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
    case SC_TASKLIST:
    case SC_HOTKEY:
        return TRUE;
    }
    return FALSE;
}

extern "C" INT_PTR CALLBACK DLGINVALIDPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        NoticeClosing = 0;
        SendDlgItemMessage(hDlg, IDC_ALERTICON, STM_SETICON, (WPARAM)LoadIcon(NULL, IDI_HAND), 0);
        ShowWindow(hDlg, SW_SHOWNORMAL);
        SetWindowText(hDlg, ProductName);
        return TRUE;
    case WM_COMMAND:
        /* OK, Enter or Escape alike. */
        NoticeClosing = 1;
        EndDialog(hDlg, 1);
        return TRUE;
    case WM_NCACTIVATE:
        return wParam == 0 && NoticeClosing == 0;
    case WM_SYSCOMMAND:
        return NoticeSysCommand(wParam);
    }
    return FALSE;
}
