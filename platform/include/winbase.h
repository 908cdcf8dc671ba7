/* winbase.h - KERNEL: modules and instances, procedure instances, profile files,
 * the Windows directory and the string services that live in KERNEL.
 *
 * Contract: Win32 names and values; the profile functions behave as Windows 3.1
 * documents them (see platform/kernel/profile.cpp for the stand-in's rules).
 */
#ifndef STANDIN_WINBASE_H
#define STANDIN_WINBASE_H

#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The program's entry; the stand-in's main calls it with the command line as typed. */
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);

/* Modules and procedure instances. */
DWORD WINAPI GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
HMODULE WINAPI GetModuleHandle(LPCSTR lpModuleName);
FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
FARPROC WINAPI MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void WINAPI FreeProcInstance(FARPROC lpProc);

/* Profile (INI) files. */
DWORD WINAPI GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                     LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
UINT WINAPI GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                 LPCSTR lpFileName);
BOOL WINAPI WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                      LPCSTR lpFileName);

/* Folders. */
UINT WINAPI GetWindowsDirectory(LPSTR lpBuffer, UINT uSize);
UINT WINAPI GetSystemDirectory(LPSTR lpBuffer, UINT uSize);

/* Strings. */
int WINAPI lstrlen(LPCSTR lpString);
int WINAPI lstrcmp(LPCSTR lpString1, LPCSTR lpString2);
int WINAPI lstrcmpi(LPCSTR lpString1, LPCSTR lpString2);
LPSTR WINAPI lstrcpy(LPSTR lpString1, LPCSTR lpString2);
LPSTR WINAPI lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
LPSTR WINAPI lstrcat(LPSTR lpString1, LPCSTR lpString2);

/* Files, as the LZ functions take them. */
#define OFS_MAXPATHNAME 128
typedef struct _OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    WORD Reserved1;
    WORD Reserved2;
    CHAR szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT, *POFSTRUCT;
#define OF_READ             0x00000000
#define OF_WRITE            0x00000001
#define OF_READWRITE        0x00000002
#define OF_SHARE_COMPAT     0x00000000
#define OF_SHARE_EXCLUSIVE  0x00000010
#define OF_SHARE_DENY_WRITE 0x00000020
#define OF_SHARE_DENY_READ  0x00000030
#define OF_SHARE_DENY_NONE  0x00000040
#define OF_PARSE            0x00000100
#define OF_DELETE           0x00000200
#define OF_VERIFY           0x00000400
#define OF_CANCEL           0x00000800
#define OF_CREATE           0x00001000
#define OF_PROMPT           0x00002000
#define OF_EXIST            0x00004000
#define OF_REOPEN           0x00008000
#define HFILE_ERROR         ((HFILE)-1)
/* The DOS errors that OFSTRUCT.nErrCode reports. */
#define ERROR_FILE_NOT_FOUND    2
#define ERROR_PATH_NOT_FOUND    3
#define ERROR_ACCESS_DENIED     5
#define ERROR_INVALID_DATA      13
#define ERROR_SHARING_VIOLATION 32
typedef int HFILE;
/* Only the test of a file (OF_EXIST, with the access and sharing asked for):
   the file is opened as asked and closed again at once; anything else fails
   loudly (platform/kernel/openfile.cpp). */
HFILE WINAPI OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle);

#ifdef __cplusplus
}
#endif

#endif
