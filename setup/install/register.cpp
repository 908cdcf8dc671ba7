/* register.cpp - the profile entries and the Program Manager commands (see
 * register.h). */
#include <windows.h>
#include <win16.h>

#include <ddeml.h>

#include "register.h"
#include "filelist.h"
#include "../shell/shell.h"
#include "../resources/resource.h"

static const char szProgman[] = "PROGMAN";
static const char szPWProtectedOff[] = "0";
/* The characters that end or split an argument of Program Manager's command
   language where they stand unquoted. */
static const char szCommandChars[] = ",()\"[]";

BOOL WriteIniEntries(void) {
    char szFile[13];
    char szSection[255];
    char szKey[255];

    szFile[0] = szSection[0] = szKey[0] = '\0';
    LoadString(hInst, IDS_SYSTEMINI, szFile, sizeof szFile);
    LoadString(hInst, IDS_BOOT, szSection, sizeof szSection);
    LoadString(hInst, IDS_SCRNSAVEEXE, szKey, sizeof szKey);
    if (!WritePrivateProfileString(szSection, szKey, aszDest[nFiles - 1], szFile))
        return 0;

    szFile[0] = szSection[0] = szKey[0] = '\0';
    LoadString(hInst, IDS_CONTROLINI, szFile, sizeof szFile);
    LoadString(hInst, IDS_SAVERSECTION, szSection, sizeof szSection);
    LoadString(hInst, IDS_PWPROTECTED, szKey, sizeof szKey);
    if (!WritePrivateProfileString(szSection, szKey, szPWProtectedOff, szFile))
        return 0;

    szKey[0] = '\0';
    LoadString(hInst, IDS_PROGRAMPATH, szKey, sizeof szKey);
    return WritePrivateProfileString(szSection, szKey, aszDest[1], szFile);
}

/* Whether a text holds a character of the command language. */
static BOOL HasCommandChar(LPCSTR lpsz) {
    LPCSTR lpszChar;

    for (; *lpsz; lpsz++)
        for (lpszChar = szCommandChars; *lpszChar; lpszChar++)
            if (*lpsz == *lpszChar)
                return TRUE;
    return FALSE;
}

BOOL CreateProgmanItems(void) {
    char szCommand[256];
    char szFormat[256];
    UINT idFormat;

    szCommand[0] = '\0';
    LoadString(hInst, IDS_CREATEGROUP, szCommand, sizeof szCommand);
    ProgmanExecute(idInst, szCommand);

    /* Quoted, a folder's ',' or ')' stays part of the path. */
    idFormat = HasCommandChar(szDestDir) ? IDS_ADDITEMQUOTED : IDS_ADDITEM;
    szFormat[0] = '\0';
    LoadString(hInst, idFormat, szFormat, sizeof szFormat);
    /* The format's two "%s" give way to the folder twice: a command that
       would not fit whole is not sent at all. */
    if (lstrlen(szFormat) - 4 + 2 * lstrlen(szDestDir) + 1 > (int)sizeof szCommand)
        return 0;
    wsprintf(szCommand, szFormat, (LPSTR)szDestDir, (LPSTR)szDestDir);
    return ProgmanExecute(idInst, szCommand);
}

BOOL ProgmanExecute(DWORD idInst, LPCSTR lpszCommand) {
    HSZ hszProgman;
    HCONV hconv;
    DWORD dwResult;
    BOOL fResult = 0;

    hszProgman = DdeCreateStringHandle(idInst, szProgman, CP_WINANSI);
    hconv = DdeConnect(idInst, hszProgman, hszProgman, NULL);
    if (hconv) {
        dwResult = 0;
        fResult = DdeClientTransaction((LPBYTE)lpszCommand, (DWORD)lstrlen(lpszCommand) + 1, hconv,
                                       0, CF_TEXT, XTYP_EXECUTE, 1000, &dwResult) != 0;
        DdeDisconnect(hconv);
    }
    DdeFreeStringHandle(idInst, hszProgman);
    return fResult;
}
