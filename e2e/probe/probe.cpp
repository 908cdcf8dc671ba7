// PROBE.EXE: a small Windows program that the Wine harness's own checks run,
// to see that the harness does what the scenarios rely on.
//
//   PROBE exit N                   ends at once with exit code N
//   PROBE sleep MS N               waits MS milliseconds, then ends with N
//   PROBE hang                     never ends by itself
//   PROBE ini FILE SECTION KEY V   writes the profile entry, ends with 0
//   PROBE write FILE TEXT          replaces FILE's content with TEXT, ends with 0
//   PROBE window TITLE             shows a teal window TITLE at 100,100 (300 x 200)
//                                  and takes the characters typed into it: Return
//                                  writes them to PROBE.INI [probe] typed= and ends
//                                  with 0, Escape ends with 27
//   PROBE window TITLE cover       a maroon window TITLE at 50,50 (500 x 400),
//                                  over where the teal one is
//   PROBE window TITLE ime         the same, and a hidden window of the system's
//                                  class "IME" owned by it, which Win32 keeps
//                                  above its owner: the first of the program's
//                                  windows that an enumeration reports
//   PROBE together N COMMAND       starts N processes of the command line
//                                  COMMAND (one argument, quoted), each held
//                                  at its first instruction until all are
//                                  made, then lets them all go at once; ends
//                                  with 0 when all ended with 0
//   PROBE windows FILE             writes one line per top-level window, in
//                                  the enumeration's order, to FILE: handle,
//                                  process, visible, enabled, owner, then
//                                  class|title|module file of its instance
//
// Anything else ends with 2.
#include <windows.h>
#include <psapi.h>

#include <stdio.h>

#include <stdlib.h>
#include <string.h>

static char typed[256];
static int typedLength;

static LRESULT CALLBACK ProbeWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        if (wParam == VK_ESCAPE) {
            PostQuitMessage(27);
        } else if (wParam == VK_RETURN) {
            WritePrivateProfileString("probe", "typed", typed, "PROBE.INI");
            PostQuitMessage(0);
        } else if (typedLength < (int)sizeof typed - 1) {
            typed[typedLength++] = (char)wParam;
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Says on the standard error (the scenario's output.log) what failed, so that
// a window that never shows can be told from one that was not looked for.
static int Failed(const char* what, int code) {
    fprintf(stderr, "PROBE: %s failed (error %lu), ending with %d\n", what, GetLastError(), code);
    return code;
}

enum ProbeWindowKind { plainWindow, withImeWindow, coverWindow };

static int ShowProbeWindow(HINSTANCE instance, const char* title, ProbeWindowKind kind) {
    bool ime = kind == withImeWindow;
    bool cover = kind == coverWindow;
    WNDCLASS wc = {};
    wc.lpfnWndProc = ProbeWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(cover ? RGB(128, 0, 0) : RGB(0, 128, 128));
    wc.lpszClassName = "TessalyProbe";
    if (!RegisterClass(&wc))
        return Failed("RegisterClass", 3);
    HWND hwnd = CreateWindow("TessalyProbe", title, WS_POPUP | WS_VISIBLE, cover ? 50 : 100,
                             cover ? 50 : 100, cover ? 500 : 300, cover ? 400 : 200, NULL, NULL,
                             instance, NULL);
    if (!hwnd)
        return Failed("CreateWindow", 3);
    // Owned windows stay above their owner, so this one comes first in the
    // enumeration, as the system's own input-method windows can.
    if (ime &&
        !CreateWindow("IME", "Default IME", WS_POPUP, 0, 0, 1, 1, hwnd, NULL, instance, NULL))
        return Failed("CreateWindow of the IME window", 4);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

static BOOL CALLBACK ListWindow(HWND hwnd, LPARAM lParam) {
    FILE* out = (FILE*)lParam;
    char className[64] = "", title[64] = "", module[MAX_PATH] = "";
    DWORD pid = 0;
    GetClassName(hwnd, className, sizeof className);
    GetWindowText(hwnd, title, sizeof title);
    GetWindowThreadProcessId(hwnd, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (process) {
        HMODULE instance = (HMODULE)GetWindowLongPtr(hwnd, GWLP_HINSTANCE);
        if (!GetModuleFileNameEx(process, instance, module, sizeof module))
            lstrcpy(module, "?");
        CloseHandle(process);
    }
    fprintf(out, "%p %lu %d %d %p %s|%s|%s\n", (void*)hwnd, pid, IsWindowVisible(hwnd) ? 1 : 0,
            IsWindowEnabled(hwnd) ? 1 : 0, (void*)GetWindow(hwnd, GW_OWNER), className, title,
            module);
    return TRUE;
}

static int ListWindows(const char* path) {
    FILE* out = fopen(path, "w");
    if (!out)
        return 1;
    EnumWindows(ListWindow, (LPARAM)out);
    return fclose(out) == 0 ? 0 : 1;
}

static int StartTogether(int count, const char* command) {
    PROCESS_INFORMATION started[8];
    if (count < 1 || count > 8)
        return 2;
    for (int i = 0; i < count; i++) {
        char line[1024];
        lstrcpyn(line, command, sizeof line);
        STARTUPINFO si = {};
        si.cb = sizeof si;
        if (!CreateProcess(NULL, line, NULL, NULL, FALSE, CREATE_SUSPENDED, NULL, NULL, &si,
                           &started[i]))
            return 3;
    }
    for (int i = 0; i < count; i++)
        ResumeThread(started[i].hThread);
    int result = 0;
    for (int i = 0; i < count; i++) {
        DWORD code = 1;
        WaitForSingleObject(started[i].hProcess, INFINITE);
        GetExitCodeProcess(started[i].hProcess, &code);
        if (code != 0)
            result = 1;
        CloseHandle(started[i].hThread);
        CloseHandle(started[i].hProcess);
    }
    return result;
}

static int WriteWholeFile(const char* path, const char* text) {
    HANDLE file =
        CreateFile(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text, (DWORD)strlen(text), &written, NULL);
    CloseHandle(file);
    return ok ? 0 : 1;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = __argc;
    char** argv = __argv;
    const char* command = argc > 1 ? argv[1] : "";
    if (!strcmp(command, "exit") && argc == 3)
        return atoi(argv[2]);
    if (!strcmp(command, "sleep") && argc == 4) {
        Sleep((DWORD)atoi(argv[2]));
        return atoi(argv[3]);
    }
    if (!strcmp(command, "hang") && argc == 2) {
        for (;;)
            Sleep(INFINITE);
    }
    if (!strcmp(command, "ini") && argc == 6)
        return WritePrivateProfileString(argv[3], argv[4], argv[5], argv[2]) ? 0 : 1;
    if (!strcmp(command, "write") && argc == 4)
        return WriteWholeFile(argv[2], argv[3]);
    if (!strcmp(command, "window") && argc == 3)
        return ShowProbeWindow(instance, argv[2], plainWindow);
    if (!strcmp(command, "window") && argc == 4 && !strcmp(argv[3], "ime"))
        return ShowProbeWindow(instance, argv[2], withImeWindow);
    if (!strcmp(command, "window") && argc == 4 && !strcmp(argv[3], "cover"))
        return ShowProbeWindow(instance, argv[2], coverWindow);
    if (!strcmp(command, "together") && argc == 4)
        return StartTogether(atoi(argv[2]), argv[3]);
    if (!strcmp(command, "windows") && argc == 3)
        return ListWindows(argv[2]);
    return 2;
}
