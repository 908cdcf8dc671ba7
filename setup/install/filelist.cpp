/* filelist.cpp - the list of files to install (see filelist.h). */
#include <windows.h>

#include "filelist.h"
#include "../shell/shell.h"
#include "../resources/resource.h"

char aszSource[MAX_FILES][260];
char aszDest[MAX_FILES][260];
short nFiles;
BOOL fCancel;
char szSideFile[260];
char szSetupDir[260];
char szDestDir[260];
char szWinDir[260];

/* The number of fixed entries at the head of the list: the saver. */
#define FIXED_FILES 1
/* The most programs that the list takes: all but the fixed entries and the
   saver's copy in the Windows directory. */
#define MAX_PROGRAMS (MAX_FILES - FIXED_FILES - 1)

static const char szProgramPattern[] = "*.PJ_";
static const char szProgramExt[] = ".exe";
static const char szSaverExt[] = ".scr";

/* Joins a folder and a name, with an extension after it, into a path of the
   list: one backslash between folder and name, whether the folder ends in one
   (a drive's root, A:\) or the name begins with one (\TSLY.EXE). 0, with the
   path empty, when the result would be longer than a path of the list may be. */
static BOOL JoinPath(LPSTR lpszPath, LPCSTR lpszFolder, LPCSTR lpszName, LPCSTR lpszExt) {
    int cchFolder = lstrlen(lpszFolder);
    BOOL fBackslash = cchFolder > 0 && lpszFolder[cchFolder - 1] != '\\';

    if (*lpszName == '\\')
        lpszName++;
    if (cchFolder + (fBackslash ? 1 : 0) + lstrlen(lpszName) + lstrlen(lpszExt) > MAX_LIST_PATH) {
        lpszPath[0] = '\0';
        return 0;
    }
    lstrcpy(lpszPath, lpszFolder);
    if (fBackslash)
        lstrcat(lpszPath, "\\");
    lstrcat(lpszPath, lpszName);
    lstrcat(lpszPath, lpszExt);
    return 1;
}

/* Cuts a name at its first dot, so that another extension can follow. */
static void CutExtension(LPSTR lpszName) {
    for (; *lpszName; lpszName++)
        if (*lpszName == '.') {
            *lpszName = '\0';
            return;
        }
}

/* Lists the programs of the distribution folder into the list box and adds
   them from index i on. Returns the next free index, or -1 when a destination
   path does not fit; clears *pfSourcesFit when a source path does not. */
static short AddPrograms(HWND hDlg, short i, BOOL* pfSourcesFit) {
    char szWork[260];
    HWND hwndList;
    LRESULT cNames;
    LRESULT j;

    if (!JoinPath(szWork, szSetupDir, szProgramPattern, "")) {
        *pfSourcesFit = FALSE;
        return i;
    }
    /* DlgDirList writes into its pattern, and makes the folder current. */
    DlgDirList(hDlg, szWork, IDC_FILELIST, 0, 0);
    /* The list box is asked for once: asking the dialog for it with every
       message costs a round trip to the window system on some platforms. */
    hwndList = GetDlgItem(hDlg, IDC_FILELIST);
    cNames = SendMessage(hwndList, LB_GETCOUNT, 0, 0);
    for (j = 0; j < cNames && i < FIXED_FILES + MAX_PROGRAMS; j++) {
        if (SendMessage(hwndList, LB_GETTEXTLEN, (WPARAM)j, 0) >= (LRESULT)sizeof szWork) {
            *pfSourcesFit = FALSE;
            return i;
        }
        SendMessage(hwndList, LB_GETTEXT, (WPARAM)j, (LPARAM)(LPSTR)szWork);
        if (!JoinPath(aszSource[i], szSetupDir, szWork, ""))
            *pfSourcesFit = FALSE;
        CutExtension(szWork);
        if (!JoinPath(aszDest[i], szDestDir, szWork, szProgramExt))
            return -1;
        i++;
    }
    return i;
}

BOOL BuildFileList(HWND hDlg) {
    char szWork[260];
    BOOL fSourcesFit = TRUE;
    short i;
    short k;

    nFiles = 0;
    i = 0;
    for (k = 0; k < FIXED_FILES && k < MAX_FILES - 1; k++) {
        szWork[0] = '\0';
        LoadString(hInst, IDS_SOURCEFILES + k, szWork, sizeof szWork);
        if (!JoinPath(aszSource[i], szSetupDir, szWork, ""))
            fSourcesFit = FALSE;
        szWork[0] = '\0';
        LoadString(hInst, IDS_DESTFILES + k, szWork, sizeof szWork);
        if (!JoinPath(aszDest[i], szDestDir, szWork, ""))
            return 0;
        i++;
    }

    i = AddPrograms(hDlg, i, &fSourcesFit);
    if (i < 0)
        return 0;

    /* The saver just installed, copied into the Windows directory as .scr. */
    lstrcpy(aszSource[i], aszDest[0]);
    szWork[0] = '\0';
    LoadString(hInst, IDS_DESTFILES, szWork, sizeof szWork);
    CutExtension(szWork);
    if (!JoinPath(aszDest[i], szWinDir, szWork, szSaverExt))
        fSourcesFit = FALSE;

    /* A list that the distribution folder or the Windows directory cannot
       hold is left empty: the copying then fails, and nothing is copied. */
    if (fSourcesFit)
        nFiles = i + 1;
    return 1;
}
