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
/* STATUS's two fields of the pair shown, taken when it opens: each file sets
   them, and asking the dialog for them each time costs a round trip to the
   window system on some platforms (Wine's). */
static HWND hwndSourceFile;
static HWND hwndDestFile;
/* Set while CopyFiles runs. */
static BOOL fCopying;

/* The last characters that a name beside a destination takes, in the order
   tried: TSLY.EXE's new content is written as TSLY.EX$ where nothing has that
   name, the file that stood there steps aside as TSLY.EX~; a name in use by a
   file of the user's (or a side file an earlier run could not remove) is
   passed over for the next. */
static const char szSideChars[] = "$~0123456789";

/* What stands at a destination. */
#define DEST_NONE        0 /* nothing */
#define DEST_REPLACEABLE 1 /* a file that this program may write and remove */
#define DEST_FIXED       2 /* a file that is read-only or in use, or a folder */

static int DestState(LPCSTR lpszDest) {
    OFSTRUCT of;

    /* Opened for writing, shared with nobody, and closed again at once. */
    if (OpenFile(lpszDest, &of, OF_EXIST | OF_WRITE | OF_SHARE_EXCLUSIVE) != HFILE_ERROR)
        return DEST_REPLACEABLE;
    return of.nErrCode == ERROR_FILE_NOT_FOUND ? DEST_NONE : DEST_FIXED;
}

/* A name beside a destination that nothing has, in the same folder and no
   longer than it (its last character replaced), so that it fits wherever the
   destination fits; 0 when every one is in use. */
static BOOL FindSideName(LPSTR lpszSide, LPCSTR lpszDest) {
    OFSTRUCT of;
    LPCSTR lpch;
    int cch;

    lstrcpy(lpszSide, lpszDest);
    cch = lstrlen(lpszSide);
    if (cch == 0)
        return 0;
    for (lpch = szSideChars; *lpch; lpch++) {
        lpszSide[cch - 1] = *lpch;
        if (OpenFile(lpszSide, &of, OF_EXIST) == HFILE_ERROR && of.nErrCode == ERROR_FILE_NOT_FOUND)
            return 1;
    }
    return 0;
}

/* Puts the whole new content (written as lpszTemp) in place of the
   destination. Where nothing stands, it takes the name; where a file that may
   be replaced stands, that file steps aside under a free side name, and goes
   only once the new one stands in its place; when the new one cannot take
   its place (or the old one cannot go), the old one comes back. 1 when the
   destination holds the new content; 0 when it holds what it held before, or,
   when the old file could not be put back, szSideFile names where it is. */
static BOOL CommitCopy(LPCSTR lpszTemp, LPCSTR lpszDest) {
    char szOld[260];

    /* A rename never replaces a file: it succeeds where nothing stood. */
    if (rename(lpszTemp, lpszDest) == 0)
        return 1;
    if (DestState(lpszDest) != DEST_REPLACEABLE || !FindSideName(szOld, lpszDest) ||
        rename(lpszDest, szOld) != 0)
        return 0;
    if (rename(lpszTemp, lpszDest) == 0) {
        if (remove(szOld) == 0)
            return 1;
        /* The old file cannot go: the new one steps back beside it. */
        if (rename(lpszDest, lpszTemp) != 0) {
            lstrcpy(szSideFile, szOld);
            return 0;
        }
    }
    if (rename(szOld, lpszDest) != 0)
        lstrcpy(szSideFile, szOld);
    return 0;
}

/* Copies entry i; 1 when its destination holds the whole new content. A copy
   that fails leaves the destination as it stood and nothing beside it (but
   the file that szSideFile names, when it could not be put back). */
static BOOL CopyEntry(short i) {
    OFSTRUCT ofSource;
    OFSTRUCT ofDest;
    char szDest[260];
    char szTemp[260];
    INT hfSource;
    INT hfDest;
    LONG lCopied;

    /* The file gets its name as the list gave it (DEMO.exe), before the
       STATUS dialog turns the list's paths to uppercase. */
    lstrcpy(szDest, aszDest[i]);
    /* A file that may not be replaced is left as it is, before anything is
       written beside it. */
    if (DestState(szDest) == DEST_FIXED)
        return 0;
    hfSource = LZOpenFile(aszSource[i], &ofSource, OF_READ);
    if (hfSource < 0)
        return 0;
    if (!FindSideName(szTemp, szDest)) {
        LZClose(hfSource);
        return 0;
    }
    hfDest = LZOpenFile(szTemp, &ofDest, OF_CREATE);
    if (hfDest < 0) {
        LZClose(hfSource);
        return 0;
    }
    SendMessage(hwndStatus, WM_SHOWFILE, (WPARAM)i, 0);
    lCopied = CopyLZFile(hfSource, hfDest);
    LZClose(hfSource);
    LZClose(hfDest);
    /* Only the file made here is removed: it had a name that nothing had. */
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
    fCopying = TRUE;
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
    /* STATUS takes a close from outside as Cancel: it is ended here (unless
       it went with its owner, the program ending). */
    if (hwndStatus)
        DestroyWindow(hwndStatus);
    fCopying = FALSE;
    /* A Cancel leaves the list incomplete, even one handled after the last
       file: the installation must not go on to name copies never made. */
    if (fCancel)
        fResult = 0;
    return fResult;
}

static void ShowFile(WPARAM i) {
    if (i >= (WPARAM)nFiles)
        return;
    /* The list itself becomes uppercase, and so do the paths written later. */
    _strupr(aszSource[i]);
    SetWindowText(hwndSourceFile, aszSource[i]);
    _strupr(aszDest[i]);
    SetWindowText(hwndDestFile, aszDest[i]);
}

/* Cancel: the copying stops after the file under way. */
static void OnStatusCancel(HWND hDlg) {
    SetDlgItemText(hDlg, IDC_STATUSTEXT, szShutdown);
    fCancel = 1;
}

void StopCopy(void) {
    if (!fCopying)
        return;
    if (hwndStatus)
        OnStatusCancel(hwndStatus);
    fCancel = 1;
}

INT_PTR CALLBACK StatusDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        LoadString(hInst, IDS_SHUTDOWN, szShutdown, sizeof szShutdown);
        hwndSourceFile = GetDlgItem(hDlg, IDC_SOURCEFILE);
        hwndDestFile = GetDlgItem(hDlg, IDC_DESTFILE);
        CenterDialog(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (GET_WM_COMMAND_ID(wParam, lParam) == IDCANCEL)
            OnStatusCancel(hDlg);
        return FALSE;
    case WM_SHOWFILE:
        ShowFile(wParam);
        return FALSE;
    case WM_CLOSE:
        /* Alt+F4 while the copying runs: a Cancel, never the end of the
           dialog with the copying going on. */
        OnStatusCancel(hDlg);
        return TRUE;
    case WM_DESTROY:
        hwndStatus = 0;
        return FALSE;
    default:
        return FALSE;
    }
}

void PumpMessages(void) {
    MSG msg;

    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        /* The program is ending: the quit goes back for the program's own
           loop, and nothing more is copied. */
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            fCancel = 1;
            return;
        }
        if (!hwndStatus || !IsDialogMessage(hwndStatus, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}
