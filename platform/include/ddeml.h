/* ddeml.h - DDEML: the DDE client the installer uses to talk to Program Manager. */
#ifndef STANDIN_DDEML_H
#define STANDIN_DDEML_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the client side of DDEML as a chain of handles. DdeInitialize gives an instance number,
   which is needed to make string handles for the service and the topic; DdeConnect turns those
   into a conversation, and DdeClientTransaction sends commands over it. Releasing goes the other
   way: disconnect, free the strings, uninitialize. */
DECLARE_HANDLE(HCONVLIST);
DECLARE_HANDLE(HCONV);
DECLARE_HANDLE(HSZ);
DECLARE_HANDLE(HDDEDATA);

typedef HDDEDATA(CALLBACK* PFNCALLBACK)(UINT wType, UINT wFmt, HCONV hConv, HSZ hsz1, HSZ hsz2,
                                        HDDEDATA hData, ULONG_PTR dwData1, ULONG_PTR dwData2);

typedef struct tagCONVCONTEXT {
    /* The size of the structure in bytes, which the caller sets before passing it to DdeConnect. */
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
#define XTYPF_NOBLOCK     0x0002
#define XCLASS_FLAGS      0x4000
/* Joins the transaction's number with its class: 0x0050 | 0x4000 is 0x4050. */
#define XTYP_EXECUTE      (0x0050 | XCLASS_FLAGS)
/* Given as dwTimeout, this asks for a transaction that does not wait for the server's answer. */
#define TIMEOUT_ASYNC     0xFFFFFFFF

/* The status flags of a server's answer (*pdwResult of a transaction). */
#define DDE_FACK  0x8000
#define DDE_FBUSY 0x4000
/* Zero has no bit to test, so this answer is recognised by the absence of DDE_FACK and DDE_FBUSY. */
#define DDE_FNOTPROCESSED 0x0000

/* DdeInitialize's result and DdeGetLastError's errors. */
#define DMLERR_NO_ERROR            0
/* The first and last names repeat the values of real errors, so a range check has to include both
   ends. */
#define DMLERR_FIRST               0x4000
#define DMLERR_ADVACKTIMEOUT       0x4000
#define DMLERR_BUSY                0x4001
#define DMLERR_DATAACKTIMEOUT      0x4002
#define DMLERR_DLL_NOT_INITIALIZED 0x4003
#define DMLERR_DLL_USAGE           0x4004
#define DMLERR_EXECACKTIMEOUT      0x4005
#define DMLERR_INVALIDPARAMETER    0x4006
#define DMLERR_LOW_MEMORY          0x4007
#define DMLERR_MEMORY_ERROR        0x4008
#define DMLERR_NOTPROCESSED        0x4009
#define DMLERR_NO_CONV_ESTABLISHED 0x400a
#define DMLERR_POKEACKTIMEOUT      0x400b
#define DMLERR_POSTMSG_FAILED      0x400c
#define DMLERR_REENTRANCY          0x400d
#define DMLERR_SERVER_DIED         0x400e
#define DMLERR_SYS_ERROR           0x400f
#define DMLERR_UNADVACKTIMEOUT     0x4010
#define DMLERR_UNFOUND_QUEUE_ID    0x4011
#define DMLERR_LAST                0x4011

UINT WINAPI DdeInitialize(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes);
BOOL WINAPI DdeUninitialize(DWORD idInst);
HSZ WINAPI DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage);
BOOL WINAPI DdeFreeStringHandle(DWORD idInst, HSZ hsz);
HCONV WINAPI DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT pCC);
BOOL WINAPI DdeDisconnect(HCONV hConv);
/* For an execute transaction, pData is the command text and cbData its length in bytes with the
   terminator. */
HDDEDATA WINAPI DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem,
                                     UINT wFmt, UINT wType, DWORD dwTimeout, LPDWORD pdwResult);
UINT WINAPI DdeGetLastError(DWORD idInst);

#ifdef __cplusplus
}
#endif

#endif
