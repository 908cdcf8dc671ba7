// BENCH.EXE: the Wine half of the bench (tools/bench). One process of the job's
// Wine session starts every measured program itself, takes the time just
// before CreateProcess, and takes the end from events: the windows'
// activation, changes of place and order, and destruction, which its hook
// module (hook.cpp, BENCHHK.DLL, a global WH_CALLWNDPROCRET hook) notes in each
// program with the time and posts to this thread's sink window, and the
// process's end (its handle, in MsgWaitForMultipleObjects). Nothing is timed
// by a sleep. (Wine 8 gives SetWinEventHook no event but a window's creation.)
//
//   BENCH FIGURES RUNS RESULTFILE
//
// FIGURES is a comma-separated choice of handoff, raise and install. Every
// figure runs RUNS + 1 rounds, the first a warm-up (round 0); within a round
// the measured program and its floors run one after the other, their order
// turning from round to round, so that a change of load falls on all alike.
// Each measurement is a line "<name> <round> <milliseconds>" of RESULTFILE
// (written as it is taken); a failure is a line "error <text>" and the exit
// code 1.
//
// The prefix is the bench's (tools/bench): the saver as C:\WINDOWS\TSLY.SCR,
// CONTROL.INI naming C:\SAMPLES\PRISM.EXE, BENCHHK.DLL, FLOOR.EXE and LZCOPY.EXE beside
// this program, the disk of the installation in drive A:.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "hook.h"
#include "../setup/resources/resource.h"

namespace {

const char saverFile[] = "C:\\WINDOWS\\TSLY.SCR";
const char programFile[] = "C:\\SAMPLES\\PRISM.EXE";
const char programTitle[] = "Prism";
const char setupFile[] = "A:\\SETUP.EXE";
const char installFolder[] = "C:\\TSLY";
const char bareFolder[] = "C:\\BARE";
// The installer's control ids.
const int idDestDir = IDC_DESTDIR;
const int idSourceFile = IDC_SOURCEFILE;

char benchFolder[MAX_PATH]; // of BENCH.EXE, with FLOOR.EXE and LZCOPY.EXE
FILE* results;
bool failed;
double ticksPerMs;

double now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / ticksPerMs;
}

void record(const char* name, int round, double ms) {
    fprintf(results, "%s %d %.2f\n", name, round, ms);
    if (getenv("TESSALY_BENCH_TRACE"))
        fprintf(results, "trace %.2f recorded\n", now());
    fflush(results);
}

void error(const char* what) {
    fprintf(results, "error %s\n", what);
    fflush(results);
    failed = true;
}

// The events ----------------------------------------------------------------

HWND foreground;          // the last window activated
double programForeground; // when the chosen program's window was first activated (0 before)
DWORD watchedProcess;     // the installer's id, while it runs
HWND statusDialog;        // its STATUS dialog, once shown
double statusClosed;      // when STATUS was destroyed (0 before)
bool tracing;             // TESSALY_BENCH_TRACE set: every note goes to the results too

bool titled(HWND hwnd, const char* title);

bool processOf(HWND hwnd, DWORD process) {
    DWORD pid = 0;
    return GetWindowThreadProcessId(hwnd, &pid) && pid == process;
}

// The hook module's notes (hook.h), each with the time it was taken.
LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message < WM_BENCH_ACTIVATED || message > WM_BENCH_DESTROYED)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    HWND window = (HWND)wParam;
    double t = (double)lParam / ticksPerMs;
    if (tracing) {
        char text[64] = "";
        GetWindowTextA(window, text, sizeof text);
        fprintf(results, "trace %.2f note %u window %p \"%s\" (at %.2f)\n", t, message - WM_APP,
                (void*)window, text, now());
    }
    switch (message) {
    case WM_BENCH_ACTIVATED:
        foreground = window;
        if (!programForeground && titled(window, programTitle))
            programForeground = t;
        break;
    case WM_BENCH_MOVED:
        if (watchedProcess && !statusDialog && processOf(window, watchedProcess) &&
            GetDlgItem(window, idSourceFile))
            statusDialog = window;
        break;
    case WM_BENCH_DESTROYED:
        if (window == statusDialog && !statusClosed)
            statusClosed = t;
        break;
    }
    return 0;
}

// Waits, dispatching this thread's messages (and so the events), until done()
// holds or the limit passes; process (or NULL) is a handle whose end also
// wakes the wait, and whose end time goes to *ended.
template <typename Done> bool waitFor(DWORD limitMs, HANDLE process, double* ended, Done done) {
    double deadline = now() + limitMs;
    for (;;) {
        MSG msg;
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (done())
            return true;
        double left = deadline - now();
        if (left <= 0)
            return false;
        DWORD count = process && ended && *ended == 0 ? 1 : 0;
        DWORD woke =
            MsgWaitForMultipleObjects(count, &process, FALSE, (DWORD)left + 1, QS_ALLINPUT);
        if (count && woke == WAIT_OBJECT_0)
            *ended = now();
    }
}

// Programs -------------------------------------------------------------------

struct Started {
    HANDLE process;
    DWORD id;
    double at; // just before CreateProcess
};

Started start(const char* file, const char* arguments, int show = -1, const char* folder = NULL) {
    if (getenv("TESSALY_BENCH_TRACE"))
        fprintf(results, "trace %.2f start %s %s\n", now(), file, arguments);
    char commandLine[2048];
    snprintf(commandLine, sizeof commandLine, "\"%s\"%s%s", file, *arguments ? " " : "", arguments);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (show >= 0) {
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = (WORD)show;
    }
    PROCESS_INFORMATION pi = {};
    Started s = {NULL, 0, now()};
    if (!CreateProcessA(file, commandLine, NULL, NULL, FALSE, 0, NULL, folder, &si, &pi)) {
        char text[300];
        snprintf(text, sizeof text, "could not start %s (error %lu)", file, GetLastError());
        error(text);
        return s;
    }
    CloseHandle(pi.hThread);
    s.process = pi.hProcess;
    s.id = pi.dwProcessId;
    return s;
}

// Waits for a started program's end; its exit code, or -1 after the limit
// (the program is then ended).
long finish(Started& s, DWORD limitMs) {
    if (!s.process)
        return -1;
    double ended = 0;
    long code = -1;
    if (waitFor(limitMs, s.process, &ended, [&] { return ended != 0; })) {
        DWORD exitCode = 0;
        GetExitCodeProcess(s.process, &exitCode);
        code = (long)exitCode;
    } else {
        TerminateProcess(s.process, 99);
        WaitForSingleObject(s.process, 5000);
    }
    CloseHandle(s.process);
    s.process = NULL;
    return code;
}

bool titled(HWND hwnd, const char* title) {
    char text[64];
    return hwnd && GetWindowTextA(hwnd, text, sizeof text) && strcmp(text, title) == 0;
}

// The chosen program's top-level window, if it runs.
HWND programWindow() {
    return FindWindowA(NULL, programTitle);
}

// Ends the chosen program (WM_CLOSE, then by force), if it runs.
bool closeProgram() {
    for (int tries = 0; tries < 3; tries++) {
        HWND w = programWindow();
        if (!w)
            return true;
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
        PostMessageA(w, WM_CLOSE, 0, 0);
        if (process) {
            double ended = 0;
            if (!waitFor(5000, process, &ended, [&] { return ended != 0; })) {
                TerminateProcess(process, 99);
                WaitForSingleObject(process, 5000);
            }
            CloseHandle(process);
        }
    }
    if (programWindow()) {
        error("the chosen program could not be ended");
        return false;
    }
    return true;
}

// Starts a program that makes a window and ends; ms from the start to its end.
double timeToEnd(const char* file, const char* arguments, const char* what) {
    Started s = start(file, arguments);
    if (!s.process)
        return -1;
    double ended = 0;
    bool ok = waitFor(20000, s.process, &ended, [&] { return ended != 0; });
    DWORD code = 1;
    GetExitCodeProcess(s.process, &code);
    finish(s, 5000);
    if (!ok || code != 0) {
        char text[200];
        snprintf(text, sizeof text, "%s did not end well", what);
        error(text);
        return -1;
    }
    return ended - s.at;
}

// The first visible top-level window that is not topmost.
HWND topOfTheOrder() {
    for (HWND w = GetTopWindow(NULL); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w) && !(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST))
            return w;
    return NULL;
}

// 1. The handoff ------------------------------------------------------------

// TSLY.SCR /s with the program not running: until the program's window is
// the foreground window. The saver's own end is waited for too (not timed).
double handoffSaver() {
    if (!closeProgram())
        return -1;
    programForeground = 0;
    Started s = start(saverFile, "/s");
    if (!s.process)
        return -1;
    bool ok = waitFor(20000, NULL, NULL, [] { return programForeground != 0; });
    double t = programForeground;
    long code = finish(s, 20000);
    if (!ok || code != 0) {
        error("the saver's handoff: the program did not come to the foreground, or the saver "
              "did not end with 0");
        return -1;
    }
    return t - s.at;
}

// The chosen program started directly, maximized as the saver starts it:
// until its window is the foreground window.
double handoffProgram() {
    if (!closeProgram())
        return -1;
    programForeground = 0;
    Started s = start(programFile, "", SW_SHOWMAXIMIZED);
    if (!s.process)
        return -1;
    bool ok = waitFor(20000, NULL, NULL, [] { return programForeground != 0; });
    double t = programForeground;
    CloseHandle(s.process);
    if (!ok) {
        error("the program started directly did not come to the foreground");
        return -1;
    }
    return t - s.at;
}

double floorWindow() {
    char floor[MAX_PATH + 16];
    snprintf(floor, sizeof floor, "%sFLOOR.EXE", benchFolder);
    return timeToEnd(floor, "", "FLOOR.EXE");
}

void handoffRound(int round) {
    for (int i = 0; i < 3 && !failed; i++) {
        double ms;
        switch ((round + i) % 3) {
        case 0:
            if ((ms = handoffSaver()) >= 0)
                record("handoff.saver", round, ms);
            break;
        case 1:
            if ((ms = floorWindow()) >= 0)
                record("handoff.floor_window", round, ms);
            break;
        default:
            if ((ms = handoffProgram()) >= 0)
                record("handoff.floor_start", round, ms);
            break;
        }
    }
    closeProgram();
}

// 2. The raise ----------------------------------------------------------------

HWND cover; // another program's window over the chosen program

LRESULT CALLBACK CoverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool makeCover(HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CoverProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(0, 128, 128));
    wc.lpszClassName = "TessalyBenchCover";
    if (!RegisterClassA(&wc))
        return false;
    cover = CreateWindowA("TessalyBenchCover", "Other", WS_POPUP, 100, 100, 300, 200, NULL, NULL,
                          instance, NULL);
    return cover != NULL;
}

// Puts the cover window over the program and makes it the foreground window
// (asked again when the program comes back over it meanwhile).
bool coverProgram() {
    ShowWindow(cover, SW_SHOW);
    for (int attempt = 0; attempt < 5; attempt++) {
        SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(cover);
        if (waitFor(1000, NULL, NULL,
                    [] { return GetForegroundWindow() == cover && topOfTheOrder() == cover; }))
            return true;
    }
    char text[200], top[64] = "", active[64] = "";
    GetWindowTextA(topOfTheOrder(), top, sizeof top);
    GetWindowTextA(GetForegroundWindow(), active, sizeof active);
    snprintf(text, sizeof text,
             "the cover window did not come over the program (on top: \"%s\", active: \"%s\")", top,
             active);
    error(text);
    return false;
}

// Starts the chosen program for the raise, maximized, and waits for it.
bool startProgramForRaise() {
    if (programWindow())
        return true;
    programForeground = 0;
    Started s = start(programFile, "", SW_SHOWMAXIMIZED);
    if (!s.process)
        return false;
    CloseHandle(s.process);
    if (!waitFor(20000, NULL, NULL, [] { return programForeground != 0; })) {
        error("the program for the raise did not start");
        return false;
    }
    return true;
}

// TSLY.SCR /s with the program running under the cover: until the saver has
// ended and the program's window is the foreground window and on top. A
// program that is still not on top two seconds after the saver's end was
// not raised: that run is noted as raise.not_on_top (with the time to the
// saver's end) and the cover is put back for the next.
double raiseSaver(int round) {
    if (!coverProgram())
        return -1;
    HWND program = programWindow();
    Started s = start(saverFile, "/s");
    if (!s.process)
        return -1;
    double ended = 0, t = 0;
    auto raised = [&] {
        if (ended != 0 && GetForegroundWindow() == program && topOfTheOrder() == program)
            t = now();
        return t != 0;
    };
    bool ok = waitFor(20000, s.process, &ended, [&] { return ended != 0; }) &&
              (raised() || waitFor(2000, NULL, NULL, raised));
    long code = finish(s, 20000);
    if (ended == 0 || code != 0) {
        error("the saver's raise: the saver did not end with 0");
        return -1;
    }
    if (!ok) {
        record("raise.not_on_top", round, ended - s.at);
        return -1;
    }
    return t - s.at;
}

void raiseRound(int round) {
    if (!startProgramForRaise())
        return;
    for (int i = 0; i < 2 && !failed; i++) {
        double ms;
        if ((round + i) % 2 == 0) {
            if ((ms = raiseSaver(round)) >= 0)
                record("raise.saver", round, ms);
        } else if (coverProgram()) {
            if ((ms = floorWindow()) >= 0)
                record("raise.floor_window", round, ms);
        }
    }
    ShowWindow(cover, SW_HIDE);
}

// 3. The installation ----------------------------------------------------------

// Deletes the files of a folder (none of its folders) and makes sure it exists.
void emptyFolder(const char* folder) {
    char pattern[MAX_PATH], path[MAX_PATH];
    snprintf(pattern, sizeof pattern, "%s\\*", folder);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern, &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                snprintf(path, sizeof path, "%s\\%s", folder, found.cFileName);
                DeleteFileA(path);
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    CreateDirectoryA(folder, NULL);
}

// The disk's files, as the installer lists them: (source, destination name).
char diskFiles[16][2][32];
int diskFileCount;

bool listDisk() {
    strcpy(diskFiles[0][0], "TSLY.EX_");
    strcpy(diskFiles[0][1], "TSLY.EXE");
    diskFileCount = 1;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA("A:\\*.PJ_", &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        if (diskFileCount == 16 || strlen(found.cFileName) > 12)
            break;
        strcpy(diskFiles[diskFileCount][0], found.cFileName);
        strcpy(diskFiles[diskFileCount][1], found.cFileName);
        strcpy(strrchr(diskFiles[diskFileCount][1], '.'), ".exe");
        diskFileCount++;
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return diskFileCount > 1;
}

// A visible dialog of the process with (or without) a control.
struct DialogSearch {
    DWORD process;
    int withControl;
    int withoutControl;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM lParam) {
    DialogSearch* s = (DialogSearch*)lParam;
    if (!IsWindowVisible(hwnd) || !processOf(hwnd, s->process))
        return TRUE;
    if (s->withControl && !GetDlgItem(hwnd, s->withControl))
        return TRUE;
    if (s->withoutControl && GetDlgItem(hwnd, s->withoutControl))
        return TRUE;
    if (!GetDlgItem(hwnd, IDCANCEL))
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

HWND dialogOf(DWORD process, int withControl, int withoutControl) {
    DialogSearch s = {process, withControl, withoutControl, NULL};
    EnumWindows(FindDialog, (LPARAM)&s);
    return s.found;
}

void press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

// The window that Program Manager opens for the group (a visible top-level
// window titled "Tessaly" of another process than the installer's), if shown.
struct GroupSearch {
    DWORD installer;
    HWND found;
};

BOOL CALLBACK FindGroupWindow(HWND hwnd, LPARAM lParam) {
    GroupSearch* s = (GroupSearch*)lParam;
    if (!IsWindowVisible(hwnd) || !titled(hwnd, "Tessaly") || processOf(hwnd, s->installer))
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

HWND groupWindow(DWORD installer) {
    GroupSearch s = {installer, NULL};
    EnumWindows(FindGroupWindow, (LPARAM)&s);
    return s.found;
}

// Program Manager shows the group window a while after the installation made
// the group, on its own: it is waited for (up to five seconds) and closed, so
// that it comes over no later measurement.
void closeGroupWindow(DWORD installer) {
    HWND group = NULL;
    waitFor(5000, NULL, NULL, [&] { return (group = groupWindow(installer)) != NULL; });
    if (!group)
        return;
    PostMessageA(group, WM_CLOSE, 0, 0);
    if (!waitFor(5000, NULL, NULL, [&] { return !IsWindow(group); }))
        error("Program Manager's group window did not close");
}

// The installer from the disk: Continue in the welcome, then Continue in
// GETPATH with the proposed folder; timed from that Continue to the STATUS
// dialog's end. Then the closing dialog's Exit.
double installSetup() {
    emptyFolder(installFolder);
    statusDialog = NULL;
    statusClosed = 0;
    Started s = start(setupFile, "", -1, "A:\\");
    if (!s.process)
        return -1;
    watchedProcess = s.id;
    double t0 = 0, ended = 0;
    HWND getPath = NULL;
    bool ok = waitFor(20000, s.process, &ended, [&] {
        HWND hello = dialogOf(s.id, IDOK, idDestDir);
        if (hello)
            press(hello, IDOK);
        getPath = dialogOf(s.id, idDestDir, 0);
        return getPath != NULL || ended != 0;
    });
    if (ok && getPath) {
        t0 = now();
        if (tracing)
            fprintf(results, "trace %.2f Continue\n", t0);
        press(getPath, IDOK);
        ok = waitFor(60000, s.process, &ended, [&] { return statusClosed != 0 || ended != 0; });
    }
    double ms = ok && statusClosed ? statusClosed - t0 : -1;
    // The rest of the installation, to its closing dialog's Exit.
    waitFor(30000, s.process, &ended, [&] {
        HWND closing = dialogOf(s.id, 0, IDOK);
        if (closing && !GetDlgItem(closing, idSourceFile))
            press(closing, IDCANCEL);
        return ended != 0;
    });
    long code = finish(s, 10000);
    watchedProcess = 0;
    closeGroupWindow(s.id);
    // The installation names its first program as the chosen one; the
    // saver's figures need theirs back.
    WritePrivateProfileStringA("Screen Saver.Tessaly", "Program Path", programFile, "CONTROL.INI");
    if (ms < 0 || code != 0) {
        error("the installation did not copy the disk and end with 0");
        return -1;
    }
    return ms;
}

// The same copies in a bare loop (LZCOPY.EXE), which times itself.
double installBare() {
    emptyFolder(bareFolder);
    char arguments[2048] = "";
    for (int i = 0; i < diskFileCount; i++) {
        size_t n = strlen(arguments);
        snprintf(arguments + n, sizeof arguments - n, "%sA:\\%s %s\\%s", i ? " " : "",
                 diskFiles[i][0], bareFolder, diskFiles[i][1]);
    }
    char lzcopy[MAX_PATH + 16];
    snprintf(lzcopy, sizeof lzcopy, "%sLZCOPY.EXE", benchFolder);
    Started s = start(lzcopy, arguments);
    long us = finish(s, 60000);
    if (us < 2) {
        error("LZCOPY.EXE failed");
        return -1;
    }
    return us / 1000.0;
}

void installRound(int round) {
    for (int i = 0; i < 2 && !failed; i++) {
        double ms;
        if ((round + i) % 2 == 0) {
            if ((ms = installSetup()) >= 0)
                record("install.setup", round, ms);
        } else if ((ms = installBare()) >= 0) {
            record("install.bare", round, ms);
        }
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc != 4)
        return 2;
    const char* figures = __argv[1];
    int runs = atoi(__argv[2]);
    results = fopen(__argv[3], "w");
    if (!results || runs < 1)
        return 2;
    tracing = getenv("TESSALY_BENCH_TRACE") != NULL;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    ticksPerMs = (double)frequency.QuadPart / 1000.0;
    GetModuleFileNameA(NULL, benchFolder, sizeof benchFolder);
    *(strrchr(benchFolder, '\\') + 1) = '\0';

    WNDCLASSA sinkClass = {};
    sinkClass.lpfnWndProc = SinkProc;
    sinkClass.hInstance = instance;
    sinkClass.lpszClassName = benchSinkClass;
    char hookFile[MAX_PATH + 16];
    snprintf(hookFile, sizeof hookFile, "%sBENCHHK.DLL", benchFolder);
    HMODULE hookModule = LoadLibraryA(hookFile);
    HOOKPROC hookProc =
        hookModule ? (HOOKPROC)(void (*)(void))GetProcAddress(hookModule, "BenchCallWndRetProc")
                   : NULL;
    HHOOK hook = NULL;
    if (RegisterClassA(&sinkClass) &&
        CreateWindowA(benchSinkClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, instance, NULL) &&
        hookProc)
        hook = SetWindowsHookExA(WH_CALLWNDPROCRET, hookProc, hookModule, 0);
    if (!hook) {
        error("no hook in the other programs (BENCHHK.DLL)");
        return 1;
    }
    bool handoff = strstr(figures, "handoff") != NULL;
    bool raise = strstr(figures, "raise") != NULL;
    bool install = strstr(figures, "install") != NULL;
    if (raise && !makeCover(instance))
        error("no cover window");
    if (install && !listDisk())
        error("no disk in drive A:");
    for (int round = 0; round <= runs && !failed; round++) {
        if (handoff)
            handoffRound(round);
        if (raise && !failed)
            raiseRound(round);
        if (install && !failed)
            installRound(round);
    }
    closeProgram();
    UnhookWindowsHookEx(hook);
    fclose(results);
    return failed ? 1 : 0;
}
