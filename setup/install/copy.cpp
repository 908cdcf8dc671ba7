/* copy.cpp - the copying of the file list, with the STATUS dialog that shows
 * each pair of paths and offers Cancel (see filelist.h). */
#include <windows.h>
#include <windowsx.h>

#include <lzexpand.h>
#include <stdio.h>
#include <string.h>

#include "filelist.h"
#include "../shell/shell.h"
#include "../resources/resource.h"

/* "Shutting Down...", shown in place of "Copying Files . . ." after Cancel. */
static char szShutdown[60];

/* The name beside a destination under which its new content is written until
   it is whole: the same path with its last character replaced by '$'
   (TSLY.EXE is written as TSLY.EX$), so that it fits wherever the destination
   fits and stays in the same folder. */
static void MakeTempName(LPSTR lpszTemp, LPCSTR lpszDest) {
    int cch;

    lstrcpy(lpszTemp, lpszDest);
    cch = lstrlen(lpszTemp);
    if (cch > 0)
        lpszTemp[cch - 1] = '$';
}

/* Puts the whole new content in place of the destination: the old file, if
   any, goes only now. 1 when the destination holds the new content. */
static BOOL CommitCopy(LPCSTR lpszTemp, LPCSTR lpszDest) {
    remove(lpszDest);
    return rename(lpszTemp, lpszDest) == 0;
}

/* Copies entry i; 1 when its destination holds the whole new content. A copy
   that fails leaves the destination as it stood and nothing beside it. */
static BOOL CopyEntry(short i) {
    OFSTRUCT ofSource;
    OFSTRUCT ofDest;
    char szDest[260];
    char szTemp[260];
    INT hfSource;
    INT hfDest;
    LONG lCopied;

    hfSource = LZOpenFile(aszSource[i], &ofSource, OF_READ);
    if (hfSource < 0)
        return 0;
    /* The file gets its name as the list gave it (DEMO.exe), before the
       STATUS dialog turns the list's paths to uppercase. */
    lstrcpy(szDest, aszDest[i]);
    MakeTempName(szTemp, szDest);
    hfDest = LZOpenFile(szTemp, &ofDest, OF_CREATE);
    if (hfDest < 0) {
        LZClose(hfSource);
        return 0;
    }
    SendMessage(hwndStatus, WM_SHOWFILE, (WPARAM)i, 0);
    lCopied = CopyLZFile(hfSource, hfDest);
    LZClose(hfSource);
    LZClose(hfDest);
    if (lCopied < 0 || !CommitCopy(szTemp, szDest)) {
        remove(szTemp);
        return 0;
    }
    return 1;
}

BOOL CopyFiles(void) {
    BOOL fResult;
    short i;

    /* A list that could not be built copies nothing. */
    if (nFiles < 2)
        return 0;
    if (!LZStart())
        return 0;
    /* Without the dialog the copying goes on all the same. */
    hwndStatus = CreateDialog(hInst, "STATUS", hwndSetup, StatusDlgProc);

    fResult = 1;
    for (i = 0; i < nFiles; i++) {
        fResult = CopyEntry(i);
        if (!fResult)
            break;
        PumpMessages();
        if (fCancel)
            break;
    }
    LZDone();
    if (hwndStatus)
        SendMessage(hwndStatus, WM_CLOSE, 0, 0);
    /* A Cancel leaves the list incomplete, even one handled after the last
       file: the installation must not go on to name copies never made. */
    if (fCancel)
        fResult = 0;
    return fResult;
}

static void ShowFile(HWND hDlg, WPARAM i) {
    if (i >= (WPARAM)nFiles)
        return;
    /* The list itself becomes uppercase, and so do the paths written later. */
    _strupr(aszSource[i]);
    SetDlgItemText(hDlg, IDC_SOURCEFILE, aszSource[i]);
    _strupr(aszDest[i]);
    SetDlgItemText(hDlg, IDC_DESTFILE, aszDest[i]);
}

static void OnStatusCommand(HWND hDlg, int id) {
    if (id != IDCANCEL)
        return;
    SetDlgItemText(hDlg, IDC_STATUSTEXT, szShutdown);
    fCancel = 1;
}

INT_PTR CALLBACK StatusDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        LoadString(hInst, IDS_SHUTDOWN, szShutdown, sizeof szShutdown);
        CenterDialog(hDlg);
        return TRUE;
    case WM_COMMAND:
        OnStatusCommand(hDlg, GET_WM_COMMAND_ID(wParam, lParam));
        return FALSE;
    case WM_SHOWFILE:
        ShowFile(hDlg, wParam);
        return FALSE;
    case WM_CLOSE:
        DestroyWindow(hDlg);
        hwndStatus = 0;
        return FALSE;
    default:
        return FALSE;
    }
}

void PumpMessages(void) {
    MSG msg;

    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (!hwndStatus || !IsDialogMessage(hwndStatus, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}
