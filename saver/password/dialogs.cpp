/* dialogs.cpp - the change-password dialog (dialogs.h). */
#include <windows.h>
#include <windowsx.h>
#include <win16.h>

#include "dialogs.h"
#include "scramble.h"
#include "../host/host.h"
#include "../launcher/settings.h"
#include "../resources/resource.h"

/* Every password buffer: at most 20 characters. */
#define PASSWORD_SIZE 21

/* The dialog's controls, taken when it opens. */
static HWND OldField, NewField, RetypeField, OkButton, OldLabel, NewLabel, RetypeLabel;

char StoredPassword[PASSWORD_SIZE];
WORD HelpStarted;

static void EnableNewFields(BOOL enable) {
    EnableWindow(NewField, enable);
    EnableWindow(NewLabel, enable);
    EnableWindow(RetypeField, enable);
    EnableWindow(RetypeLabel, enable);
}

static BOOL InitChangeDialog(HWND hDlg) {
    OldField = GetDlgItem(hDlg, IDC_OLDPASSWORD);
    NewField = GetDlgItem(hDlg, IDC_NEWPASSWORD);
    RetypeField = GetDlgItem(hDlg, IDC_RETYPE);
    OkButton = GetDlgItem(hDlg, IDOK);
    OldLabel = GetDlgItem(hDlg, IDC_OLDLABEL);
    NewLabel = GetDlgItem(hDlg, IDC_NEWLABEL);
    RetypeLabel = GetDlgItem(hDlg, IDC_RETYPELABEL);
    PostMessage(OldField, EM_LIMITTEXT, PASSWORD_SIZE - 1, 0);
    PostMessage(NewField, EM_LIMITTEXT, PASSWORD_SIZE - 1, 0);
    PostMessage(RetypeField, EM_LIMITTEXT, PASSWORD_SIZE - 1, 0);
    GetPrivateProfileString(PasswordSection, PasswordKey, "", StoredPassword, sizeof StoredPassword,
                            ControlIniFile);
    if (StoredPassword[0]) {
        EnableNewFields(FALSE);
        SetFocus(OldField);
    } else {
        EnableWindow(OldField, FALSE);
        EnableWindow(OldLabel, FALSE);
        SendMessage(hDlg, DM_SETDEFID, IDCANCEL, 0);
        EnableWindow(OkButton, FALSE);
        SetFocus(NewField);
    }
    return FALSE; /* the focus has been placed */
}

/* Any notification of the old field: the new fields follow whether it holds
 * text. */
static BOOL OldFieldChanged(void) {
    char text[PASSWORD_SIZE];

    GetWindowText(OldField, text, sizeof text);
    EnableNewFields(text[0] != '\0');
    return FALSE;
}

/* Any notification of the new field: in set mode, OK is enabled and the
 * default exactly while it holds text. */
static BOOL NewFieldChanged(HWND hDlg) {
    char text[PASSWORD_SIZE];

    GetWindowText(NewField, text, sizeof text);
    if (StoredPassword[0]) {
        EnableWindow(OkButton, TRUE);
        return FALSE;
    }
    SendMessage(hDlg, DM_SETDEFID, text[0] ? IDOK : IDCANCEL, 0);
    EnableWindow(OkButton, text[0] != '\0');
    return FALSE;
}

static void CloseHelp(HWND hDlg) {
    if (HelpStarted)
        WinHelp(hDlg, HelpFileName, HELP_QUIT, 0);
}

static BOOL ChangePasswordOk(HWND hDlg) {
    char oldText[PASSWORD_SIZE];
    char newText[PASSWORD_SIZE];
    char retyped[PASSWORD_SIZE];

    GetWindowText(OldField, oldText, sizeof oldText);
    EncodePassword(oldText);
    GetWindowText(NewField, newText, sizeof newText);
    GetWindowText(RetypeField, retyped, sizeof retyped);
    if (StoredPassword[0] && lstrcmpi(StoredPassword, oldText) != 0) {
        MessageBox(hDlg, BadOldPasswordText, ChangePasswordCaption, MB_OK | MB_ICONHAND);
        SetWindowText(NewField, "");
        SetWindowText(RetypeField, "");
        SetWindowText(OldField, "");
        SetFocus(OldField);
        return FALSE;
    }
    if (lstrcmpi(newText, retyped) != 0) {
        MessageBox(hDlg, PasswordMismatchText, ChangePasswordCaption, MB_OK | MB_ICONHAND);
        SetWindowText(NewField, "");
        SetWindowText(RetypeField, "");
        SetFocus(NewField);
        return FALSE;
    }
    EncodePassword(newText);
    /* A password not written is not taken: the message says so and the
       dialog stays open, as it was. */
    if (!WritePrivateProfileString(PasswordSection, PasswordKey, newText, ControlIniFile)) {
        MessageBox(hDlg, CantSaveText, ChangePasswordCaption, MB_OK | MB_ICONHAND);
        return FALSE;
    }
    EndDialog(hDlg, 1);
    CloseHelp(hDlg);
    return TRUE;
}

/* The Help button and F1: help opens at the dialog's context, or the message
 * says that it could not. */
static BOOL RequestHelp(HWND hDlg) {
    HelpStarted = (WORD)WinHelp(hDlg, HelpFileName, HELP_CONTEXT, 9000);
    if (!HelpStarted)
        MessageBox(hDlg, NoHelpMemoryText, ProductName, MB_OK);
    return FALSE;
}

/* The notification code is not looked at: the field handlers run on every
 * notification of their field. */
static BOOL ChangePasswordCommand(HWND hDlg, int id) {
    switch (id) {
    case IDC_OLDPASSWORD:
        return OldFieldChanged();
    case IDC_NEWPASSWORD:
        return NewFieldChanged(hDlg);
    case IDOK:
        return ChangePasswordOk(hDlg);
    case IDCANCEL:
        EndDialog(hDlg, 0);
        CloseHelp(hDlg);
        return FALSE;
    case IDC_HELPBUTTON:
        return RequestHelp(hDlg);
    }
    return FALSE;
}

extern "C" INT_PTR CALLBACK DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return InitChangeDialog(hDlg);
    case WM_COMMAND:
        return ChangePasswordCommand(hDlg, GET_WM_COMMAND_ID(wParam, lParam));
    }
    /* HelpMessage is 0 when none was registered: then nothing asks for help. */
    if (HelpMessage && message == HelpMessage)
        return RequestHelp(hDlg);
    return FALSE;
}
