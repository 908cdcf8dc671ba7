// DDEML: a program's instance and its string handles.
//
// The stand-in's DDEML is a client: DdeInitialize takes APPCMD_CLIENTONLY and
// nothing else, and a server of a program is refused loudly. The instance
// belongs to the calling task and lives until DdeUninitialize or the task's
// end. Its callback is kept; a client-only instance that makes only
// synchronous executes is never called back. String handles are the desktop's
// atoms (standin/dde.h): one handle for a text in any letter case.
#include <windows.h>
#include <ddeml.h>

#include "standin/dde.h"
#include "standin/desktop.h"
#include "standin/failure.h"

#include <cstdio>
#include <cstring>

using standin::Dde;
using standin::Desktop;

namespace {

// The longest text of a string handle: an atom's.
constexpr size_t maxStringHandle = 255;

std::string flagsText(DWORD flags) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", (unsigned long)flags);
    return text;
}

} // namespace

extern "C" {

UINT WINAPI DdeInitialize(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD) {
    Desktop& d = Desktop::current();
    if (!pidInst)
        return DMLERR_INVALIDPARAMETER;
    // A null callback is taken, as on Wine: a client-only instance that makes
    // synchronous executes is never called back.
    if (*pidInst != 0)
        standin::notImplemented("DdeInitialize", "of an instance already made (its flags changed)");
    if (afCmd != APPCMD_CLIENTONLY)
        standin::notImplemented("DdeInitialize", "with the flags " + flagsText(afCmd) +
                                                     ": only a client (APPCMD_CLIENTONLY)");
    *pidInst = d.dde().initialize(d.currentTask(), pfnCallback).id;
    return DMLERR_NO_ERROR;
}

BOOL WINAPI DdeUninitialize(DWORD idInst) {
    Dde& dde = Desktop::current().dde();
    if (!dde.instance(idInst))
        return FALSE;
    dde.uninitialize(idInst);
    return TRUE;
}

UINT WINAPI DdeGetLastError(DWORD idInst) {
    Dde::Instance* instance = Desktop::current().dde().instance(idInst);
    if (!instance)
        return DMLERR_INVALIDPARAMETER; // Wine's answer for an instance that is not (or no more)
    // Reading the error clears it.
    UINT error = instance->lastError;
    instance->lastError = DMLERR_NO_ERROR;
    return error;
}

HSZ WINAPI DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage) {
    Dde& dde = Desktop::current().dde();
    Dde::Instance* instance = dde.instance(idInst);
    if (!instance)
        return nullptr;
    if (iCodePage != CP_WINANSI)
        standin::notImplemented("DdeCreateStringHandle", "in the code page " +
                                                             std::to_string(iCodePage) +
                                                             ": only CP_WINANSI");
    // No handle, and no error, for an empty text or one too long for an atom,
    // as on Wine.
    if (!psz || !*psz || std::strlen(psz) > maxStringHandle)
        return nullptr;
    return dde.holdString(*instance, psz);
}

BOOL WINAPI DdeFreeStringHandle(DWORD idInst, HSZ hsz) {
    Dde& dde = Desktop::current().dde();
    Dde::Instance* instance = dde.instance(idInst);
    if (!instance)
        return FALSE;
    return dde.releaseString(*instance, hsz); // one it does not hold: FALSE, no error (Wine)
}

} // extern "C"
