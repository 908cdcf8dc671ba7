/* shellapi.h - SHELL: starting a program. */
#ifndef STANDIN_SHELLAPI_H
#define STANDIN_SHELLAPI_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares ShellExecute and its error codes. The result has the type of an instance handle, but a
   value of 32 or less is an error, so callers compare it as a number. */
#define SE_ERR_FNF             2
#define SE_ERR_PNF             3
#define SE_ERR_ACCESSDENIED    5
#define SE_ERR_OOM             8
#define SE_ERR_SHARE           26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT      28
#define SE_ERR_DDEFAIL         29
#define SE_ERR_DDEBUSY         30
#define SE_ERR_NOASSOC         31
#define SE_ERR_DLLNOTFOUND     32

HINSTANCE WINAPI ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                              LPCSTR lpDirectory, INT nShowCmd);

#ifdef __cplusplus
}
#endif

#endif
