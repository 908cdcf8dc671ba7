/* configure.cpp - the configuration dialog. */
#include <windows.h>
#include <win16.h>
#include <windowsx.h>
#include <commdlg.h>

#include "configure.h"
#include "settings.h"
#include "../host/host.h"
#include "../resources/resource.h"

// Lets the user pick the program to launch from a list of the executables in one folder. The
// working state is ProgramPath together with the list box: opening the dialog reads the path and
// lists its folder, Browse replaces the path and lists again, and OK joins the folder to the
// selected name. Until OK these changes live in memory only; then the password flag, the path and
// the active saver entry are written in that order.
static const char ProgramPattern[] = "*.exe";
static const char ProgramExtension[] = ".exe";

/* The last place of a character in a text, or NULL. */
static LPSTR LastOf(LPSTR text, char c) {
    LPSTR last = NULL;

    for (; *text; text++)
        if (*text == c)
            last = text;
    return last;
}

/* Ends a name at its first dot, where it has one. */
static void CutAtFirstDot(LPSTR name) {
    for (; *name; name++)
        if (*name == '.') {
            *name = '\0';
            return;
        }
}

/* Lower-cases the letters A to Z. */
static void LowerAZ(LPSTR text) {
    for (; *text; text++)
        if (*text >= 'A' && *text <= 'Z')
            *text = (char)(*text - 'A' + 'a');
}

/* OK: the entries are written in turn, up to the first that the platform
   could not write; then the message says so and the dialog stays open, for
   another OK once there is room, or Cancel. */
static BOOL ConfigureOk(HWND hDlg) {
    // The result is not needed: with no selection, or a name too long, ProgramPath keeps its
    // content and that path is written.
    TakeProgramSelection(hDlg);
    if (!WriteSettingNumber(SaverSection, PWProtectedKey, 0) ||
        !WritePrivateProfileString(SaverSection, ProgramPathKey, ProgramPath, ControlIniFile) ||
        !InstallAsSystemSaver()) {
        MessageBox(hDlg, CantSaveText, ProductName, MB_OK | MB_ICONHAND);
        return TRUE;
    }
    EndDialog(hDlg, 1);
    return TRUE;
}

static BOOL ConfigureCommand(HWND hDlg, int id) {
    switch (id) {
    case IDOK:
        return ConfigureOk(hDlg);
    case IDCANCEL:
        EndDialog(hDlg, 0);
        return TRUE;
    case IDC_BROWSE:
        // A cancelled Browse leaves ProgramPath alone, so the list and its selection stay as they
        // are.
        if (BrowseForProgramFolder(hDlg))
            FillProgramList(hDlg);
        return TRUE;
    }
    return FALSE;
}

extern "C" INT_PTR CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND hDlg, UINT message, WPARAM wParam,
                                                       LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // Must come first: ReadProgramPath needs the ControlIniFile name loaded here, and
        // FillProgramList needs the path that is read next.
        LoadSettingStrings();
        ReadProgramPath();
        FillProgramList(hDlg);
        return TRUE;
    case WM_COMMAND:
        return ConfigureCommand(hDlg, GET_WM_COMMAND_ID(wParam, lParam));
    }
    return FALSE;
}

BOOL FillProgramList(HWND hDlg) {
    char path[PATH_SIZE];
    char name[PATH_SIZE];
    LPSTR slash;
    LPSTR dot;
    int count;
    int i;

    lstrcpy(path, ProgramPath);
    slash = LastOf(path, '\\');
    if (!slash)
        return FALSE;
    /* A folder so long that the pattern does not fit after it is not listed. */
    if ((slash + 1 - path) + (int)sizeof ProgramPattern > (int)sizeof path)
        return FALSE;
    lstrcpy(slash + 1, ProgramPattern);
    if (!DlgDirList(hDlg, path, IDC_PROGRAMLIST, IDC_FOLDER, DDL_READONLY))
        return FALSE;

    LoadString(ModuleInstance, IDS_TSLYEXE, name, 13);
    i = (int)SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_FINDSTRING, 0, (LPARAM)(LPSTR)name);
    if (i != LB_ERR)
        SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_DELETESTRING, (WPARAM)i, 0);

    count = (int)SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_GETCOUNT, 0, 0);
    for (i = 0; i < count; i++) {
        if (SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_GETTEXTLEN, (WPARAM)i, 0) >=
            (LRESULT)sizeof name)
            continue;
        SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_GETTEXT, (WPARAM)i, (LPARAM)(LPSTR)name);
        CutAtFirstDot(name);
        SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_DELETESTRING, (WPARAM)i, 0);
        SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_ADDSTRING, 0, (LPARAM)(LPSTR)name);
    }

    lstrcpy(name, LastOf(ProgramPath, '\\') + 1);
    dot = LastOf(name, '.');
    if (dot)
        *dot = '\0';
    i = (int)SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_FINDSTRINGEXACT, 0, (LPARAM)(LPSTR)name);
    if (i == LB_ERR)
        i = 0;
    SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_SETCURSEL, (WPARAM)i, 0);
    return TRUE;
}

BOOL BrowseForProgramFolder(HWND hDlg) {
    char windowsDir[PATH_SIZE];
    char filter[PATH_SIZE];
    char title[81];
    char file[PATH_SIZE];
    char fileTitle[PATH_SIZE];
    OPENFILENAME ofn = {};
    char separator;
    int i;

    GetWindowsDirectory(windowsDir, sizeof windowsDir);
    if (!LoadString(ModuleInstance, IDS_BROWSEFILTER, filter, sizeof filter) ||
        !LoadString(ModuleInstance, IDS_BROWSETITLE, title, sizeof title) ||
        !LoadString(ModuleInstance, IDS_TSLYEXE, file, sizeof file))
        return FALSE;

    /* "Tessaly|tsly.exe|": its last character separates the pairs. */
    separator = filter[lstrlen(filter) - 1];
    for (i = 0; filter[i]; i++)
        if (filter[i] == separator)
            filter[i] = '\0';

    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hDlg;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = sizeof fileTitle;
    ofn.lpstrInitialDir = windowsDir;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileName(&ofn))
        return FALSE;

    file[sizeof file - 1] = '\0';
    LowerAZ(file);
    lstrcpy(ProgramPath, file);
    return TRUE;
}

BOOL TakeProgramSelection(HWND hDlg) {
    char path[PATH_SIZE];
    LPSTR slash;
    LRESULT selected;
    LRESULT length;

    lstrcpy(path, ProgramPath);
    slash = LastOf(path, '\\');
    if (!slash)
        return FALSE;
    selected = SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return FALSE;
    /* The name and ".exe" must fit after the folder; otherwise nothing changes. */
    length = SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_GETTEXTLEN, (WPARAM)selected, 0);
    if (length == LB_ERR ||
        (slash + 1 - path) + length + (LRESULT)sizeof ProgramExtension > (LRESULT)sizeof path)
        return FALSE;
    SendDlgItemMessage(hDlg, IDC_PROGRAMLIST, LB_GETTEXT, (WPARAM)selected, (LPARAM)(slash + 1));
    lstrcpy(ProgramPath, path);
    lstrcat(ProgramPath, ProgramExtension);
    return TRUE;
}

BOOL InstallAsSystemSaver(void) {
    char path[PATH_SIZE];
    char name[14];
    char file[13];
    char section[5];
    char key[13];
    LPSTR join;
    int length;

    GetWindowsDirectory(path, sizeof path);
    length = lstrlen(path);
    // The name brings its own backslash, so one that ends the folder is overwritten: "C:\" joins
    // at offset 2 and gives "C:\tsly.scr", while "C:\WINDOWS" joins at its end.
    join = (length > 0 && path[length - 1] == '\\') ? path + length - 1 : path + length;
    LoadString(ModuleInstance, IDS_TSLYSCR, name, sizeof name);
    /* "\tsly.scr" must fit whole after the folder, or no entry is written. */
    if ((join - path) + lstrlen(name) + 1 > (int)sizeof path)
        return FALSE;
    lstrcpy(join, name);
    LoadString(ModuleInstance, IDS_SYSTEMINI, file, sizeof file);
    LoadString(ModuleInstance, IDS_BOOT, section, sizeof section);
    LoadString(ModuleInstance, IDS_SCRNSAVEEXE, key, sizeof key);
    // The result goes back to ConfigureOk, which keeps the dialog open on failure.
    return WritePrivateProfileString(section, key, path, file);
}
