// The Win32 side of the Windows 3.1 calls that the system makes (see win16.h).
#include <windows.h>

#include "win16.h"

namespace {

// Tokens for other programs' instances: a window handle under a tag that no
// module address carries (user-space addresses stay below bit 47).
constexpr UINT_PTR windowTokenTag = (UINT_PTR)1 << 56;
constexpr UINT_PTR windowTokenMask = ~(UINT_PTR)0xFFFFFFFF;

// The hooks installed through SetWindowsHook, to find their handles again.
struct InstalledHook {
    int type;
    HOOKPROC proc;
    HHOOK handle;
};
InstalledHook installedHooks[8];

DWORD copyOut(const char* text, DWORD length, LPSTR buffer, DWORD capacity) {
    if (!buffer || capacity == 0)
        return 0;
    DWORD n = length < capacity - 1 ? length : capacity - 1;
    CopyMemory(buffer, text, n);
    buffer[n] = '\0';
    return n;
}

} // namespace

extern "C" {

UINT_PTR WINAPI Win16GetWindowWord(HWND hwnd, int index) {
    switch (index) {
    case GWW_HINSTANCE:
        if (!IsWindow(hwnd))
            return 0;
        return windowTokenTag | (UINT_PTR)(DWORD)(UINT_PTR)hwnd;
    case GWW_HWNDPARENT:
        return (UINT_PTR)GetWindowLongPtrA(hwnd, GWLP_HWNDPARENT);
    case GWW_ID:
        return (UINT_PTR)GetDlgCtrlID(hwnd);
    }
    return GetWindowWord(hwnd, index);
}

DWORD WINAPI Win16GetModuleFileName(HMODULE module, LPSTR buffer, DWORD capacity) {
    if (((UINT_PTR)module & windowTokenMask) != windowTokenTag)
        return GetModuleFileNameA(module, buffer, capacity);
    HWND hwnd = (HWND)((UINT_PTR)module & ~windowTokenMask);
    DWORD pid = 0;
    if (buffer && capacity)
        buffer[0] = '\0';
    if (!GetWindowThreadProcessId(hwnd, &pid))
        return 0;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return 0;
    char image[MAX_PATH * 4];
    DWORD length = sizeof image;
    BOOL ok = QueryFullProcessImageNameA(process, 0, image, &length);
    CloseHandle(process);
    return ok ? copyOut(image, length, buffer, capacity) : 0;
}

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
