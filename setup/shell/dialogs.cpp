/* dialogs.cpp - the services that every installer dialog shares: its place on
 * the screen, the warning box, and the procedure of the dialogs that are only
 * confirmed or left. */
#include <windows.h>
#include <windowsx.h>

#include "shell.h"

void CenterDialog(HWND hwnd) {
    RECT rc;
    short cx;
    short cy;

    GetWindowRect(hwnd, &rc);
    cx = (short)(rc.right - rc.left);
    cy = (short)(rc.bottom - rc.top);
    /* Signed divisions that truncate toward zero: a dialog larger than the
       screen gets negative coordinates. */
    MoveWindow(hwnd, (short)(GetSystemMetrics(SM_CXSCREEN) - cx) / 2,
               (short)(GetSystemMetrics(SM_CYSCREEN) - cy) / 3, cx, cy, TRUE);
}

void WarningBox(UINT idString) {
    char szText[256];

    szText[0] = '\0';
    LoadString(hInst, idString, szText, sizeof szText);
    MessageBox(NULL, szText, NULL, MB_OK | MB_ICONEXCLAMATION);
}

void WarningBoxWith(UINT idString, LPCSTR lpszInsert) {
    char szFormat[256];
    /* The format less its "%s", the text put in its place, the zero. */
    char szText[sizeof szFormat + 260];

    szFormat[0] = '\0';
    LoadString(hInst, idString, szFormat, sizeof szFormat);
    if (lstrlen(lpszInsert) >= 260)
        return;
    wsprintf(szText, szFormat, lpszInsert);
    MessageBox(NULL, szText, NULL, MB_OK | MB_ICONEXCLAMATION);
}

INT_PTR CALLBACK SimpleDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CenterDialog(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (GET_WM_COMMAND_ID(wParam, lParam) == IDOK ||
            GET_WM_COMMAND_ID(wParam, lParam) == IDCANCEL)
            EndDialog(hDlg, GET_WM_COMMAND_ID(wParam, lParam));
        return FALSE;
    default:
        return FALSE;
    }
}
