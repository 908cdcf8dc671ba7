// PROBE.EXE: a small Windows program that the Wine harness's own checks run,
// to see that the harness does what the scenarios rely on.
//
//   PROBE exit N                   ends at once with exit code N
//   PROBE sleep MS N               waits MS milliseconds, then ends with N
//   PROBE hang                     never ends by itself
//   PROBE ini FILE SECTION KEY V   writes the profile entry, ends with 0
//   PROBE write FILE TEXT          replaces FILE's content with TEXT, ends with 0
//   PROBE writes FILE              makes the writes that a standard user may or
//                                  may not make (profile files and a new file in
//                                  the Windows directory, the registry, the
//                                  screen-saving switch) and notes each one's
//                                  answer (1 or 0) and GetLastError, one line
//                                  each, in FILE; ends with 0
//   PROBE window TITLE             shows a teal window TITLE at 100,100 (300 x 200)
//                                  and takes the characters typed into it: Return
//                                  writes them to PROBE.INI [probe] typed= and ends
//                                  with 0, Escape ends with 27 (PROBE.INI: beside
//                                  the program, where a standard user may write)
//   PROBE window TITLE cover       a maroon window TITLE at 50,50 (500 x 400),
//                                  over where the teal one is
//   PROBE window TITLE ime         the same, and a hidden window of the system's
//                                  class "IME" owned by it, which Win32 keeps
//                                  above its owner: the first of the program's
//                                  windows that an enumeration reports
//   PROBE window TITLE tools       the teal window, and before it in the
//                                  enumeration a topmost grey tool window
//                                  "Palette" at 700,100 and a silver window
//                                  "Owned" owned by it at 700,200 (60 x 60)
//   PROBE window TITLE minimized   the teal window, minimized
//   PROBE window TITLE hidden      the teal window, hidden, as a program that
//                                  lives in the notification area; a second
//                                  start shows it (see below)
//   PROBE watch DLL FILE           installs the hook of WATCH.DLL (e2e/watch)
//                                  for every program of the session, writes
//                                  FILE, and runs until it is ended
//   PROBE                          with no argument (as the saver starts it),
//                                  what TESSALY_PROBE_START says:
//                                  broadcast: sends a message to every
//                                  top-level window (SendMessageTimeout, 30 s
//                                  a window), writes how long that took to
//                                  PROBE.INI [probe] broadcast= in
//                                  milliseconds, then shows the teal window
//                                  "Started"; busy: shows the teal window
//                                  "Busy" and never reads a message; again:
//                                  shows the hidden window of a PROBE started
//                                  with "hidden" and ends with 0 (3 when there
//                                  is none), as a program's second start
//                                  shows its first
//   PROBE together N COMMAND       starts N processes of the command line
//                                  COMMAND (one argument, quoted), each held
//                                  at its first instruction until all are
//                                  made, then lets them all go at once; ends
//                                  with 0 when all ended with 0
//   PROBE windows FILE             writes one line per top-level window, in
//                                  the enumeration's order, to FILE: handle,
//                                  process, visible, enabled, owner, then
//                                  class|title|module file of its instance
//   PROBE texts TITLE FILE         writes the text of each child of the
//                                  visible top-level windows titled TITLE,
//                                  one a line, to FILE (what a person reads
//                                  in a dialog or a message box); ends with 1
//                                  when no such window is shown
//
// Anything else ends with 2.
#include <windows.h>
#include <psapi.h>

#include <stdio.h>

#include <stdlib.h>
#include <string.h>

static char typed[256];
static int typedLength;

// PROBE.INI, the file of its notes, beside the program: the user who runs it
// may write there, where a standard user may not write the Windows directory.
static const char* NotesFile() {
    static char path[MAX_PATH];
    if (!path[0]) {
        DWORD length = GetModuleFileName(NULL, path, MAX_PATH);
        char* slash = strrchr(path, '\\');
        if (length == 0 || length >= MAX_PATH || !slash ||
            (size_t)(slash + 1 - path) + sizeof "PROBE.INI" > MAX_PATH)
            lstrcpy(path, "PROBE.INI");
        else
            lstrcpy(slash + 1, "PROBE.INI");
    }
    return path;
}

// What a second start posts to the first, hidden, instance: show yourself.
#define WM_PROBE_SHOW (WM_APP + 1)

static LRESULT CALLBACK ProbeWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        if (wParam == VK_ESCAPE) {
            PostQuitMessage(27);
        } else if (wParam == VK_RETURN) {
            WritePrivateProfileString("probe", "typed", typed, NotesFile());
            PostQuitMessage(0);
        } else if (typedLength < (int)sizeof typed - 1) {
            typed[typedLength++] = (char)wParam;
        }
        return 0;
    case WM_PROBE_SHOW:
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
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

enum ProbeWindowKind {
    plainWindow,
    withImeWindow,
    coverWindow,
    withToolWindows,
    minimizedWindow,
    hiddenWindow,
    busyWindow
};

// A small window of a colour of its own, to see on the screen.
static HWND MakeSmallWindow(HINSTANCE instance, DWORD exStyle, const char* title, int x, int y,
                            COLORREF colour, HWND owner) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = CreateSolidBrush(colour);
    wc.lpszClassName = title;
    RegisterClass(&wc);
    return CreateWindowEx(exStyle, title, title, WS_POPUP | WS_VISIBLE, x, y, 60, 60, owner, NULL,
                          instance, NULL);
}

static int ShowProbeWindow(HINSTANCE instance, const char* title, ProbeWindowKind kind) {
    bool cover = kind == coverWindow;
    WNDCLASS wc = {};
    wc.lpfnWndProc = ProbeWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(cover ? RGB(128, 0, 0) : RGB(0, 128, 128));
    wc.lpszClassName = "TessalyProbe";
    if (!RegisterClass(&wc))
        return Failed("RegisterClass", 3);
    DWORD style = kind == hiddenWindow ? WS_POPUP : WS_POPUP | WS_VISIBLE;
    HWND hwnd = CreateWindow("TessalyProbe", title, style, cover ? 50 : 100, cover ? 50 : 100,
                             cover ? 500 : 300, cover ? 400 : 200, NULL, NULL, instance, NULL);
    if (!hwnd)
        return Failed("CreateWindow", 3);
    // Owned windows stay above their owner, so this one comes first in the
    // enumeration, as the system's own input-method windows can.
    if (kind == withImeWindow &&
        !CreateWindow("IME", "Default IME", WS_POPUP, 0, 0, 1, 1, hwnd, NULL, instance, NULL))
        return Failed("CreateWindow of the IME window", 4);
    // A topmost tool window comes before every other, and an owned window
    // before its owner.
    if (kind == withToolWindows &&
        (!MakeSmallWindow(instance, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "Palette", 700, 100,
                          RGB(128, 128, 128), NULL) ||
         !MakeSmallWindow(instance, 0, "Owned", 700, 200, RGB(192, 192, 192), hwnd)))
        return Failed("CreateWindow of the tool and owned windows", 4);
    if (kind == minimizedWindow)
        ShowWindow(hwnd, SW_MINIMIZE);
    if (kind == busyWindow) {
        for (;;)
            Sleep(INFINITE);
    }
    if (kind != hiddenWindow && kind != minimizedWindow) {
        SetForegroundWindow(hwnd);
        SetFocus(hwnd);
    }
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

static BOOL CALLBACK FindHiddenProbe(HWND hwnd, LPARAM lParam) {
    char className[32];
    if (IsWindowVisible(hwnd) || !GetClassName(hwnd, className, sizeof className) ||
        strcmp(className, "TessalyProbe") != 0)
        return TRUE;
    *(HWND*)lParam = hwnd;
    return FALSE;
}

// A program's second start, as single-instance programs do it: the first one
// may take the foreground (this one, started by the foreground process, may
// give that right), and is told to show itself.
static int ShowFirstInstance(void) {
    HWND first = NULL;
    EnumWindows(FindHiddenProbe, (LPARAM)&first);
    if (!first)
        return 3;
    DWORD process = 0;
    GetWindowThreadProcessId(first, &process);
    AllowSetForegroundWindow(process);
    return PostMessage(first, WM_PROBE_SHOW, 0, 0) ? 0 : 3;
}

// Sends a message to every top-level window, as programs do while they start,
// and notes how long the answers took.
static int BroadcastThenShow(HINSTANCE instance) {
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    DWORD_PTR result;
    SendMessageTimeout(HWND_BROADCAST, RegisterWindowMessage("Tessaly.Probe.Starting"), 0, 0,
                       SMTO_NORMAL, 30000, &result);
    QueryPerformanceCounter(&after);
    char ms[32];
    snprintf(ms, sizeof ms, "%lld", (after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart);
    WritePrivateProfileString("probe", "broadcast", ms, NotesFile());
    return ShowProbeWindow(instance, "Started", plainWindow);
}

// Installs WATCH.DLL's hook for every program, says so in a file, and keeps
// the hook until the process is ended.
static int Watch(const char* dll, const char* readyFile) {
    HMODULE module = LoadLibrary(dll);
    HOOKPROC proc = module ? (HOOKPROC)(void*)GetProcAddress(module, "WatchCallWndProc") : NULL;
    if (!proc)
        return Failed("loading the watch module", 3);
    if (!SetWindowsHookEx(WH_CALLWNDPROC, proc, module, 0))
        return Failed("SetWindowsHookEx", 3);
    FILE* ready = fopen(readyFile, "w");
    if (!ready || fclose(ready) != 0)
        return Failed("writing the ready file", 3);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
        DispatchMessage(&msg);
    return 0;
}

static int StartedWithoutArguments(HINSTANCE instance) {
    const char* start = getenv("TESSALY_PROBE_START");
    if (!start)
        return 2;
    if (!strcmp(start, "broadcast"))
        return BroadcastThenShow(instance);
    if (!strcmp(start, "busy"))
        return ShowProbeWindow(instance, "Busy", busyWindow);
    if (!strcmp(start, "again"))
        return ShowFirstInstance();
    return 2;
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

static BOOL CALLBACK WriteChildText(HWND hwnd, LPARAM lParam) {
    char text[512] = "";
    GetWindowText(hwnd, text, sizeof text);
    if (text[0])
        fprintf((FILE*)lParam, "%s\n", text);
    return TRUE;
}

struct TextsOf {
    const char* title;
    FILE* out;
    int windows;
};

static BOOL CALLBACK WriteTextsOfWindow(HWND hwnd, LPARAM lParam) {
    TextsOf* texts = (TextsOf*)lParam;
    char title[256] = "";
    GetWindowText(hwnd, title, sizeof title);
    if (IsWindowVisible(hwnd) && !strcmp(title, texts->title)) {
        EnumChildWindows(hwnd, WriteChildText, (LPARAM)texts->out);
        texts->windows++;
    }
    return TRUE;
}

static int WriteTexts(const char* title, const char* path) {
    TextsOf texts = {title, fopen(path, "w"), 0};
    if (!texts.out)
        return Failed("fopen", 3);
    EnumWindows(WriteTextsOfWindow, (LPARAM)&texts);
    if (fclose(texts.out) != 0)
        return 3;
    return texts.windows ? 0 : 1;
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

// One line of PROBE writes: the write's name, its answer and the error code
// that the platform left with it.
static void NoteWrite(FILE* out, const char* name, BOOL ok) {
    fprintf(out, "%s %d %lu\n", name, ok ? 1 : 0, GetLastError());
}

// Sets the value "Probe" of a key, made where it is missing.
static BOOL WriteRegistry(HKEY root, const char* path) {
    HKEY key;
    LONG result = RegCreateKeyEx(root, path, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL);
    if (result == ERROR_SUCCESS) {
        result = RegSetValueEx(key, "Probe", 0, REG_SZ, (const BYTE*)"written", 8);
        RegCloseKey(key);
    }
    SetLastError((DWORD)result);
    return result == ERROR_SUCCESS;
}

static int MeasureWrites(const char* path) {
    FILE* out = fopen(path, "w");
    if (!out)
        return 1;
    const char* const profiles[][2] = {
        {"control.ini", "control.ini"}, {"new.ini", "NEW.INI"}, {"readonly.ini", "READONLY.INI"}};
    for (const auto& profile : profiles) {
        SetLastError(0);
        NoteWrite(out, profile[0],
                  WritePrivateProfileString("Probe", "Value", "written", profile[1]));
    }
    char file[MAX_PATH];
    GetWindowsDirectory(file, MAX_PATH - 8);
    lstrcat(file, "\\NEW.TXT");
    SetLastError(0);
    HANDLE handle =
        CreateFile(file, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    NoteWrite(out, "new.txt", handle != INVALID_HANDLE_VALUE);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    NoteWrite(out, "hkcu", WriteRegistry(HKEY_CURRENT_USER, "Control Panel\\Screen Saver.Tessaly"));
    NoteWrite(out, "hklm", WriteRegistry(HKEY_LOCAL_MACHINE, "Software\\Tessaly"));
    NoteWrite(out, "policies",
              WriteRegistry(HKEY_CURRENT_USER,
                            "Software\\Policies\\Microsoft\\Windows\\Control Panel\\Desktop"));
    SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, FALSE, NULL, SPIF_UPDATEINIFILE);
    SetLastError(0);
    NoteWrite(out, "screensaveactive",
              SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, TRUE, NULL,
                                   SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
    return fclose(out) == 0 ? 0 : 1;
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
    if (!strcmp(command, "writes") && argc == 3)
        return MeasureWrites(argv[2]);
    if (!strcmp(command, "window") && argc == 3)
        return ShowProbeWindow(instance, argv[2], plainWindow);
    if (!strcmp(command, "window") && argc == 4) {
        static const struct {
            const char* name;
            ProbeWindowKind kind;
        } kinds[] = {{"ime", withImeWindow},
                     {"cover", coverWindow},
                     {"tools", withToolWindows},
                     {"minimized", minimizedWindow},
                     {"hidden", hiddenWindow}};
        for (const auto& k : kinds)
            if (!strcmp(argv[3], k.name))
                return ShowProbeWindow(instance, argv[2], k.kind);
    }
    if (!strcmp(command, "watch") && argc == 4)
        return Watch(argv[2], argv[3]);
    if (argc == 1)
        return StartedWithoutArguments(instance);
    if (!strcmp(command, "together") && argc == 4)
        return StartTogether(atoi(argv[2]), argv[3]);
    if (!strcmp(command, "windows") && argc == 3)
        return ListWindows(argv[2]);
    if (!strcmp(command, "texts") && argc == 4)
        return WriteTexts(argv[2], argv[3]);
    return 2;
}
