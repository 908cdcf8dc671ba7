/* flow.cpp - the installation's sequence and the GETPATH dialog (see
 * flow.h). */
#include <windows.h>
#include <windowsx.h>
#include <win16.h>

#include <direct.h>

#include "flow.h"
#include "filelist.h"
#include "register.h"
#include "validate.h"
#include "../shell/shell.h"
#include "../resources/resource.h"

/* Cuts a path after its last backslash, which stays. */
static void KeepFolder(LPSTR lpszPath) {
    LPSTR lpszEnd = lpszPath;
    LPSTR lpsz;

    for (lpsz = lpszPath; *lpsz; lpsz++)
        if (*lpsz == '\\')
            lpszEnd = lpsz + 1;
    *lpszEnd = '\0';
}

/* The drive number of a path's drive letter, in either case (A or a gives 1). */
static int DriveOf(LPCSTR lpszPath) {
    char ch = lpszPath[0];

    if (ch >= 'a' && ch <= 'z')
        ch = (char)(ch - 'a' + 'A');
    return ch - 'A' + 1;
}

/* Tells why the copying did not end well: a file that could not be put
   back, a Cancel, or a copy that failed. Nothing when the background window
   has gone: the program is ending, and a box would hold up its end. */
static void ReportCopyFailure(void) {
    if (!IsWindow(hwndSetup))
        return;
    if (szSideFile[0])
        WarningBoxWith(IDS_SIDEFILE, szSideFile);
    else if (fCancel)
        WarningBox(IDS_CANCELLED);
    else
        WarningBox(IDS_COPYERROR);
}

BOOL RunSetup(void) {
    UINT cchWinDir;

    /* Any end but Continue, a dialog that could not open (-1) included,
       leaves Tessaly not installed. */
    if (DialogBox(hInst, "HELLOBOX", hwndSetup, SimpleDlgProc) != IDOK)
        return 0;

    GetModuleFileName(hInst, szSetupDir, sizeof szSetupDir);
    KeepFolder(szSetupDir);
    /* A Windows directory too long for the buffer (the answer is then the
       size it needs, and nothing was written) is one that cannot be used. */
    cchWinDir = GetWindowsDirectory(szWinDir, sizeof szWinDir);
    if (cchWinDir == 0 || cchWinDir >= sizeof szWinDir) {
        szWinDir[0] = '\0';
        WarningBox(IDS_NOWINDIR);
        return 0;
    }

    if (DialogBox(hInst, "GETPATH", hwndSetup, GetPathDlgProc) != IDOK)
        return 0;
    if (!CopyFiles()) {
        ReportCopyFailure();
        return 0;
    }
    /* Settings not written leave Tessaly not installed: the files are there,
       but Windows would not run them as its screen saver. */
    if (!WriteIniEntries()) {
        WarningBox(IDS_INIERROR);
        return 0;
    }
    CreateProgmanItems();

    /* The listing of the programs made the distribution folder current. */
    _chdir(szWinDir);
    _chdrive(DriveOf(szWinDir));
    return 1;
}

static void OnGetPathInit(HWND hDlg) {
    CenterDialog(hDlg);
    szDestDir[0] = '\0';
    LoadString(hInst, IDS_DEFAULTDIR, szDestDir, sizeof szDestDir);
    SetDlgItemText(hDlg, IDC_DESTDIR, szDestDir);
}

/* Continue: a folder that is invalid, or too long for the file list, is
   refused and the user stays in the dialog. */
static void OnGetPathContinue(HWND hDlg) {
    GetDlgItemText(hDlg, IDC_DESTDIR, szDestDir, sizeof szDestDir);
    if (!ValidateDestPath(szDestDir) || !BuildFileList(hDlg)) {
        WarningBox(IDS_BADPATH);
        SetFocus(GetDlgItem(hDlg, IDC_DESTDIR));
        return;
    }
    EndDialog(hDlg, IDOK);
}

INT_PTR CALLBACK GetPathDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OnGetPathInit(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (GET_WM_COMMAND_ID(wParam, lParam) == IDOK)
            OnGetPathContinue(hDlg);
        else if (GET_WM_COMMAND_ID(wParam, lParam) == IDCANCEL)
            EndDialog(hDlg, IDCANCEL);
        return FALSE;
    default:
        return FALSE;
    }
}

void ShowClosingDialog(HWND hwnd, BOOL fInstalled) {
    DialogBox(hInst, fInstalled ? "GOODINST" : "BADINST", hwnd, SimpleDlgProc);
    PostMessage(hwnd, WM_CLOSE, 0, 0);
}
