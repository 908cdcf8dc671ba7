/* copy.cpp - the copying of the file list, with the STATUS dialog that shows
 * each pair of paths and offers Cancel (see filelist.h). */
#include <windows.h>
#include <windowsx.h>
#include <win16.h>

#include <lzexpand.h>
#include <stdio.h>
#include <string.h>

#include "filelist.h"
#include "../shell/shell.h"
#include "../resources/resource.h"

/* "Shutting Down...", shown in place of "Copying Files . . ." after Cancel. */
static char szShutdown[60];

/* A name beside a destination, in the same folder and no longer than it: the
   same path with its last character replaced (TSLY.EXE beside as TSLY.EX$ or
   TSLY.EX~), so that it fits wherever the destination fits. */
static void MakeSideName(LPSTR lpszSide, LPCSTR lpszDest, char chLast) {
    int cch;

    lstrcpy(lpszSide, lpszDest);
    cch = lstrlen(lpszSide);
    if (cch > 0)
        lpszSide[cch - 1] = chLast;
}

/* Puts the whole new content (written as the '$' name) in place of the
   destination. The old file steps aside as the '~' name first and goes only
   once the new one stands in its place; if that fails, it comes back. 1 when
   the destination holds the new content. */
static BOOL CommitCopy(LPCSTR lpszTemp, LPCSTR lpszDest) {
    char szOld[260];
    BOOL fHadOld;

    MakeSideName(szOld, lpszDest, '~');
    remove(szOld);
    fHadOld = rename(lpszDest, szOld) == 0;
    if (rename(lpszTemp, lpszDest) != 0) {
        if (fHadOld)
            rename(szOld, lpszDest);
        return 0;
    }
    if (fHadOld)
        remove(szOld);
    return 1;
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
    MakeSideName(szTemp, szDest, '$');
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
