// DDEML: instances. A program becomes a DDEML instance with DdeInitialize;
// the stand-in knows client instances only (APPCMD_CLIENTONLY), which is all
// the installer asks for, and refuses a server loudly.
#include <windows.h>

#include <ddeml.h>

#include "standin/desktop.h"
#include "standin/failure.h"

extern "C" {

UINT WINAPI DdeInitialize(LPDWORD instance, PFNCALLBACK callback, DWORD commands, DWORD) {
    if (!instance || !callback)
        return DMLERR_INVALIDPARAMETER;
    if (*instance != 0)
        standin::notImplemented("DdeInitialize", "re-initializing an instance");
    if (!(commands & APPCMD_CLIENTONLY))
        standin::notImplemented("DdeInitialize", "a server instance (only APPCMD_CLIENTONLY)");
    *instance = (DWORD)standin::Desktop::current().newHandle();
    return DMLERR_NO_ERROR;
}

BOOL WINAPI DdeUninitialize(DWORD instance) {
    return instance != 0;
}

} // extern "C"
