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

/* An entry as it was before this run wrote it. */
typedef struct {
    BOOL fPresent;
    char szValue[260];
} SAVEDENTRY;

/* Whether the section holds the key (any key, for a null one): the list of
   its keys names it, in any letter case. */
static BOOL HasKey(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszFile) {
    char szKeys[512];
    LPCSTR lpsz;

    szKeys[0] = szKeys[1] = '\0';
    GetPrivateProfileString(lpszSection, NULL, "", szKeys, sizeof szKeys, lpszFile);
    for (lpsz = szKeys; *lpsz; lpsz += lstrlen(lpsz) + 1)
        if (!lpszKey || lstrcmpi(lpsz, lpszKey) == 0)
            return TRUE;
    return FALSE;
}

static void SaveEntry(SAVEDENTRY* pSaved, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszFile) {
    pSaved->szValue[0] = '\0';
    GetPrivateProfileString(lpszSection, lpszKey, "", pSaved->szValue, sizeof pSaved->szValue,
                            lpszFile);
    /* A long list of keys may leave it out: a value tells it is there. */
    pSaved->fPresent = pSaved->szValue[0] || HasKey(lpszSection, lpszKey, lpszFile);
}

/* Puts an entry back as it was: its value, or no entry at all. */
static void RestoreEntry(const SAVEDENTRY* pSaved, LPCSTR lpszSection, LPCSTR lpszKey,
                         LPCSTR lpszFile) {
    WritePrivateProfileString(lpszSection, lpszKey, pSaved->fPresent ? pSaved->szValue : NULL,
                              lpszFile);
}

BOOL WriteIniEntries(void) {
    char szControlIni[13];
    char szSection[255];
    char szPathKey[255];
    char szFlagKey[255];
    char szSystemIni[13];
    char szBoot[255];
    char szScrnsave[255];
    SAVEDENTRY savedPath;
    SAVEDENTRY savedFlag;
    BOOL fHadSection;

    szControlIni[0] = szSection[0] = szPathKey[0] = szFlagKey[0] = '\0';
    LoadString(hInst, IDS_CONTROLINI, szControlIni, sizeof szControlIni);
    LoadString(hInst, IDS_SAVERSECTION, szSection, sizeof szSection);
    LoadString(hInst, IDS_PROGRAMPATH, szPathKey, sizeof szPathKey);
    LoadString(hInst, IDS_PWPROTECTED, szFlagKey, sizeof szFlagKey);
    szSystemIni[0] = szBoot[0] = szScrnsave[0] = '\0';
    LoadString(hInst, IDS_SYSTEMINI, szSystemIni, sizeof szSystemIni);
    LoadString(hInst, IDS_BOOT, szBoot, sizeof szBoot);
    LoadString(hInst, IDS_SCRNSAVEEXE, szScrnsave, sizeof szScrnsave);

    /* What the person had, to be put back when a later write fails. */
    SaveEntry(&savedPath, szSection, szPathKey, szControlIni);
    SaveEntry(&savedFlag, szSection, szFlagKey, szControlIni);
    fHadSection = HasKey(szSection, NULL, szControlIni);

    /* The saver's settings first, the password flag last of them: a disk too
       full even to put an entry back never leaves the password switched off
       by a failed installation. The active screen saver last of all: the
       person's own stays active unless every entry was written. */
    if (!WritePrivateProfileString(szSection, szPathKey, aszDest[1], szControlIni))
        return 0;
    if (WritePrivateProfileString(szSection, szFlagKey, szPWProtectedOff, szControlIni)) {
        if (WritePrivateProfileString(szBoot, szScrnsave, aszDest[nFiles - 1], szSystemIni))
            return 1;
        RestoreEntry(&savedFlag, szSection, szFlagKey, szControlIni);
    }
    RestoreEntry(&savedPath, szSection, szPathKey, szControlIni);
    /* A section that this run made goes again. */
    if (!fHadSection)
        WritePrivateProfileString(szSection, NULL, NULL, szControlIni);
    return 0;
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

/* The command: the AddItem format, quoted, with the longest folder twice. */
#define CCH_COMMAND (2 * MAX_DEST_DIR + 64)

BOOL CreateProgmanItems(void) {
    char szCommand[CCH_COMMAND];
    char szFormat[256];
    char szFolder[260];
    UINT idFormat;
    int cchFolder;

    szCommand[0] = '\0';
    LoadString(hInst, IDS_CREATEGROUP, szCommand, sizeof szCommand);
    ProgmanExecute(idInst, szCommand);

    /* The format puts a backslash after the folder: a drive's root gives
       its own up (c:\ gives c:\TSLY.EXE). */
    lstrcpy(szFolder, szDestDir);
    cchFolder = lstrlen(szFolder);
    if (cchFolder > 0 && szFolder[cchFolder - 1] == '\\')
        szFolder[cchFolder - 1] = '\0';
    /* Quoted, a folder's ',' or ')' stays part of the path. */
    idFormat = HasCommandChar(szFolder) ? IDS_ADDITEMQUOTED : IDS_ADDITEM;
    szFormat[0] = '\0';
    LoadString(hInst, idFormat, szFormat, sizeof szFormat);
    /* The format's two "%s" give way to the folder twice: a command that
       would not fit whole is not sent at all. */
    if (lstrlen(szFormat) - 4 + 2 * lstrlen(szFolder) + 1 > (int)sizeof szCommand)
        return 0;
    wsprintf(szCommand, szFormat, (LPSTR)szFolder, (LPSTR)szFolder);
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
