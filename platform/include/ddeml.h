/* ddeml.h - DDEML: the DDE client the installer uses to talk to Program Manager. */
#ifndef STANDIN_DDEML_H
#define STANDIN_DDEML_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

DECLARE_HANDLE(HCONVLIST);
DECLARE_HANDLE(HCONV);
DECLARE_HANDLE(HSZ);
DECLARE_HANDLE(HDDEDATA);

typedef HDDEDATA(CALLBACK* PFNCALLBACK)(UINT wType, UINT wFmt, HCONV hConv, HSZ hsz1, HSZ hsz2,
                                        HDDEDATA hData, ULONG_PTR dwData1, ULONG_PTR dwData2);

typedef struct tagCONVCONTEXT {
    UINT cb;
    UINT wFlags;
    UINT wCountryID;
    int iCodePage;
    DWORD dwLangID;
    DWORD dwSecurity;
} CONVCONTEXT, *PCONVCONTEXT;

#define CP_WINANSI        1004
#define CF_TEXT           1
#define APPCMD_CLIENTONLY 0x00000010L
#define DMLERR_NO_ERROR   0
#define XTYPF_NOBLOCK     0x0002
#define XCLASS_FLAGS      0x4000
#define XTYP_EXECUTE      (0x0050 | XCLASS_FLAGS)
#define TIMEOUT_ASYNC     0xFFFFFFFF

#define DMLERR_INVALIDPARAMETER 0x4006

UINT WINAPI DdeInitialize(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes);
BOOL WINAPI DdeUninitialize(DWORD idInst);
HSZ WINAPI DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage);
BOOL WINAPI DdeFreeStringHandle(DWORD idInst, HSZ hsz);
HCONV WINAPI DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT pCC);
BOOL WINAPI DdeDisconnect(HCONV hConv);
HDDEDATA WINAPI DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem,
                                     UINT wFmt, UINT wType, DWORD dwTimeout, LPDWORD pdwResult);
UINT WINAPI DdeGetLastError(DWORD idInst);

#ifdef __cplusplus
}
#endif

#endif
