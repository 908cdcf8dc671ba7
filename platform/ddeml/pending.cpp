// DDEML calls of the installer that the stand-in does not provide yet: each
// fails loudly.
#include <windows.h>

#include <ddeml.h>

#include "standin/failure.h"

extern "C" {

UINT WINAPI DdeInitialize(LPDWORD, PFNCALLBACK, DWORD, DWORD) {
    standin::notImplemented("DdeInitialize");
}
HSZ WINAPI DdeCreateStringHandle(DWORD, LPCSTR, int) {
    standin::notImplemented("DdeCreateStringHandle");
}
BOOL WINAPI DdeFreeStringHandle(DWORD, HSZ) {
    standin::notImplemented("DdeFreeStringHandle");
}
HCONV WINAPI DdeConnect(DWORD, HSZ, HSZ, PCONVCONTEXT) {
    standin::notImplemented("DdeConnect");
}
BOOL WINAPI DdeDisconnect(HCONV) {
    standin::notImplemented("DdeDisconnect");
}
HDDEDATA WINAPI DdeClientTransaction(LPBYTE, DWORD, HCONV, HSZ, UINT, UINT, DWORD, LPDWORD) {
    standin::notImplemented("DdeClientTransaction");
}

} // extern "C"
