// WATCH.DLL: the scenarios' eyes in every program of a Wine session. Wine 8
// reports no window event but a window's creation to SetWinEventHook, so
// `PROBE watch` installs this module as a global WH_CALLWNDPROC hook, which
// Wine loads into each program as Windows does. In each program, before a
// top-level window handles its activation, its showing or hiding, or its
// destruction, the hook appends a line to <pid>.LOG beside this module:
//
//   <time> <process> <window> <event> <class>|<title>|<program file name>
//
// with the QueryPerformanceCounter time in microseconds (one clock for every
// process), the
// event one of activated, shown, hidden, destroyed. Sorted by time, the files
// of all programs are the session's window log.
#include <windows.h>

#include <stdio.h>
#include <string.h>

static HINSTANCE watchModule;

static const char* EventOf(const CWPSTRUCT* m) {
    switch (m->message) {
    case WM_ACTIVATE:
        return LOWORD(m->wParam) != WA_INACTIVE ? "activated" : NULL;
    case WM_WINDOWPOSCHANGED: {
        UINT flags = ((const WINDOWPOS*)m->lParam)->flags;
        if (flags & SWP_SHOWWINDOW)
            return "shown";
        return (flags & SWP_HIDEWINDOW) ? "hidden" : NULL;
    }
    case WM_DESTROY:
        return "destroyed";
    }
    return NULL;
}

// The file name of the running program, without its folder.
static const char* ProgramName(char* buffer, DWORD capacity) {
    DWORD n = GetModuleFileNameA(NULL, buffer, capacity);
    if (n == 0 || n >= capacity)
        return "?";
    const char* name = buffer;
    for (const char* p = buffer; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    return name;
}

static void Note(HWND hwnd, const char* event) {
    char folder[MAX_PATH], path[MAX_PATH + 32], program[MAX_PATH];
    char className[64] = "", title[64] = "", line[512];
    DWORD n = GetModuleFileNameA(watchModule, folder, sizeof folder);
    if (n == 0 || n >= sizeof folder)
        return;
    char* slash = strrchr(folder, '\\');
    if (!slash)
        return;
    *slash = '\0';
    snprintf(path, sizeof path, "%s\\%lu.LOG", folder, GetCurrentProcessId());
    GetClassNameA(hwnd, className, sizeof className);
    GetWindowTextA(hwnd, title, sizeof title);
    LARGE_INTEGER t, frequency;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&frequency);
    long long us = t.QuadPart / frequency.QuadPart * 1000000 +
                   t.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
    int length =
        snprintf(line, sizeof line, "%lld %lu %p %s %s|%s|%s\r\n", us, GetCurrentProcessId(),
                 (void*)hwnd, event, className, title, ProgramName(program, sizeof program));
    if (length <= 0 || length >= (int)sizeof line)
        return;
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written;
    WriteFile(file, line, (DWORD)length, &written, NULL);
    CloseHandle(file);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    WatchCallWndProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPSTRUCT* m = (const CWPSTRUCT*)lParam;
        const char* event = EventOf(m);
        if (event && !(GetWindowLongPtrA(m->hwnd, GWL_STYLE) & WS_CHILD))
            Note(m->hwnd, event);
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        watchModule = instance;
    return TRUE;
}
