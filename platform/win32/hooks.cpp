// SetWindowsHook, UnhookWindowsHook and DefHookProc as Windows 3.1's (see
// win16.h): a message-filter hook of the calling thread.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

namespace {

// The hooks installed through SetWindowsHook, to find their handles again.
struct InstalledHook {
    int type;
    HOOKPROC proc;
    HHOOK handle;
};
InstalledHook installedHooks[8];

} // namespace

extern "C" {

HHOOK WINAPI Win16SetWindowsHook(int type, HOOKPROC proc) {
    for (InstalledHook& h : installedHooks) {
        if (h.proc)
            continue;
        HHOOK handle = SetWindowsHookExA(type, proc, NULL, GetCurrentThreadId());
        if (!handle)
            return NULL;
        h = InstalledHook{type, proc, handle};
        // Win32 chains by the hook's own handle, which DefHookProc passes on.
        return handle;
    }
    return NULL;
}

BOOL WINAPI Win16UnhookWindowsHook(int type, HOOKPROC proc) {
    for (InstalledHook& h : installedHooks) {
        if (h.proc == proc && h.type == type) {
            BOOL ok = UnhookWindowsHookEx(h.handle);
            h = InstalledHook{};
            return ok;
        }
    }
    return FALSE;
}

LRESULT WINAPI Win16DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next) {
    return CallNextHookEx(next ? *next : NULL, code, wParam, lParam);
}

} // extern "C"
