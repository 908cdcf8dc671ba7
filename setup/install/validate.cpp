/* validate.cpp - the check of the destination folder (see validate.h). */
#include <windows.h>
#include <win16.h>

#include <direct.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "validate.h"
#include "filelist.h"

/* The characters that a name may not hold, and those that an extension may not
   hold after its dot. */
static const char szBadName[] = " /\\.[]:*<>|+:,?";
static const char szBadExt[] = " /.[]:*<>|+:,?";

BOOL ValidateDestPath(LPSTR lpszPath) {
    char szCopy[_MAX_PATH];
    /* The parts of the path. Each holds a whole 259-character path, whatever
       the run-time's _splitpath does with a part longer than its limit, and the
       directory also the name, the extension and a backslash appended to it. */
    char szDrive[_MAX_DRIVE];
    char szDir[_MAX_PATH];
    char szName[_MAX_PATH];
    char szExt[_MAX_PATH];
    /* The rebuilt path with its trailing backslash: one more than a 259-character
       path and its terminator. */
    char szRebuilt[_MAX_PATH + 1];
    size_t cchRebuilt;

    strncpy(szCopy, lpszPath, sizeof szCopy - 1);
    szCopy[sizeof szCopy - 1] = '\0';

    if (!_fullpath(lpszPath, szCopy, _MAX_PATH))
        return 0;
    _strlwr(lpszPath);
    _splitpath(lpszPath, szDrive, szDir, szName, szExt);

    if (szDrive[0] == 'a' || szDrive[0] == 'b')
        return 0;
    if (strlen(szName) > 8)
        return 0;
    if (strpbrk(szName, szBadName))
        return 0;
    if (strlen(szExt) > 4)
        return 0;
    if (strlen(szExt) > 1 && strpbrk(szExt + 1, szBadExt))
        return 0;

    /* A directory cut short by _splitpath would rebuild into another folder. */
    if (strlen(szDrive) + strlen(szDir) + strlen(szName) + strlen(szExt) != strlen(lpszPath))
        return 0;

    strcat(szDir, szName);
    strcat(szDir, szExt);
    strcat(szDir, "\\");
    _makepath(szRebuilt, szDrive, szDir, NULL, NULL);

    cchRebuilt = strlen(szRebuilt);
    if (cchRebuilt > 0 && szRebuilt[cchRebuilt - 1] == '\\')
        szRebuilt[cchRebuilt - 1] = '\0';
    strcpy(lpszPath, szRebuilt);

    /* A folder in which the file list's paths would be too long is refused
       before it is made. */
    if (strlen(lpszPath) > MAX_DEST_DIR)
        return 0;

    /* ENOENT: a folder above it is missing, or the drive is not valid. Any other
       failure (EACCES: a folder or a file of that name exists) leaves a folder
       that can be used. */
    if (_mkdir(lpszPath) != 0 && errno == ENOENT)
        return 0;
    return 1;
}
