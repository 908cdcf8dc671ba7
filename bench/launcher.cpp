// BENCH.EXE: the Wine half of the bench (tools/bench). One process of the job's
// Wine session starts every measured program itself, takes the time just
// before CreateProcess (or before it posts the input that starts the timed
// work), and takes the end from events: the top-level windows' creation,
// activation and destruction, which its hook module (hook.cpp, BENCHHK.DLL, a
// global WH_CBT hook) notes in each program with the time and posts to this
// thread's sink window, and the process's end (its handle, in
// MsgWaitForMultipleObjects). Nothing is timed by a sleep. (Wine 8 gives
// SetWinEventHook no event but a window's creation.)
//
//   BENCH FIGURES RUNS RESULTFILE [keep-covered]
//
// FIGURES is a comma-separated choice of handoff, raise, install and hookcost.
// Every figure runs RUNS + 1 rounds, the first a warm-up (round 0); within a
// round the measured program and its floors run one after the other, their
// order turning from round to round, so that a change of load falls on all
// alike. Every run of a figure starts from the same windows on the screen,
// after a moment in which nothing happened, and a run whose start differs
// from the figure's first is a failure. A raise or a handoff (the saver's, or
// its floor's) that ends with the chosen program not active, not on top, or
// running twice is a failure too.
//
// RESULTFILE, written as the bench goes: "run <name> <round>" where a run
// starts, "<name> <round> <milliseconds>" for each measurement, "trace <time>
// <what>" for every note and step (the profile of the run above it), and
// "error round <round>, <name>: <what>" for a failure, which ends the bench
// with the exit code 1.
//
// keep-covered, a test of the bench itself: the cover window stays over the
// chosen program (topmost), so that the first raise fails and the bench ends
// with the exit code 1, naming that round.
//
// The prefix is the bench's (tools/bench): the saver as C:\WINDOWS\TSLY.SCR,
// CONTROL.INI naming C:\SAMPLES\PRISM.EXE, BENCHHK.DLL, FLOOR.EXE and
// LZCOPY.EXE beside this program, the disk of the installation in drive A:.
#include <windows.h>
#include <tlhelp32.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "hook.h"
#include "../setup/resources/resource.h"

namespace {

const char saverFile[] = "C:\\WINDOWS\\TSLY.SCR";
const char programFile[] = "C:\\SAMPLES\\PRISM.EXE";
const char programImage[] = "PRISM.EXE";
const char programTitle[] = "Prism";
const char setupFile[] = "A:\\SETUP.EXE";
const char installFolder[] = "C:\\TSLY";
const char bareFolder[] = "C:\\BARE";
const char saverClass[] = "WindowsScreenSaverClass";
const char floorClass[] = "TessalyBenchFloor";
const char installFloorClass[] = "TessalyBenchInstallFloor";
// How long nothing must happen before a run starts, and before its end state
// is judged; and how long that may take at most.
const DWORD quietMs = 250;
const DWORD quietLimitMs = 3000;

char benchFolder[MAX_PATH]; // of BENCH.EXE, with FLOOR.EXE and LZCOPY.EXE
FILE* results;
bool failed;
double ticksPerMs;
bool keepCovered; // the test mode: the cover stays over the program

double now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / ticksPerMs;
}

void traceAt(double t, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    fprintf(results, "trace %.2f ", t);
    vfprintf(results, format, arguments);
    fputc('\n', results);
    va_end(arguments);
}

// The run under way: its name and round, the measured program's process and
// main window, and what the notes told of them and of the chosen program.
struct Run {
    const char* name;
    int round;
    DWORD process;           // the measured program's (0 before it starts)
    const char* windowClass; // the class of its main window (or NULL)
    HWND window;             // its main window, once shown
    double windowGone;       // when that was destroyed (0 before)
    HWND status;             // its dialog of STATUS's template, once shown
    double statusGone;       // when that was destroyed (0 before)
    double programActivated; // the chosen program's last activation (0 before)
};
Run run;

void beginRun(const char* name, int round, const char* windowClass) {
    run = Run{name, round, 0, windowClass, NULL, 0, NULL, 0, 0};
    fprintf(results, "run %s %d\n", name, round);
}

// What the notes told so far is forgotten: the measured program starts now.
void clearNotes(DWORD process) {
    run = Run{run.name, run.round, process, run.windowClass, NULL, 0, NULL, 0, 0};
}

void record(const char* name, int round, double ms) {
    fprintf(results, "%s %d %.2f\n", name, round, ms);
    fflush(results);
}

// A failure of the run under way; the bench ends after it.
void fail(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    fprintf(results, "error round %d, %s: ", run.round, run.name ? run.name : "start");
    vfprintf(results, format, arguments);
    fputc('\n', results);
    va_end(arguments);
    fflush(results);
    failed = true;
}

// The events ----------------------------------------------------------------

double lastNoteAt; // when the last note came in

void describeWindow(HWND hwnd, char* text, size_t size) {
    char title[64] = "", name[64] = "";
    if (!hwnd) {
        snprintf(text, size, "none");
        return;
    }
    GetWindowTextA(hwnd, title, sizeof title);
    GetClassNameA(hwnd, name, sizeof name);
    snprintf(text, size, "%s \"%s\"", name, title);
}

bool titled(HWND hwnd, const char* title) {
    char text[64];
    return hwnd && GetWindowTextA(hwnd, text, sizeof text) && strcmp(text, title) == 0;
}

// The hook module's notes (hook.h), each with the window's process and the
// time it was taken. In the trace, the measured program's main window is
// tagged [main] and its dialog of STATUS's template [STATUS].
LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static const char* const kinds[] = {"activated", "created", "destroyed"};
    if (message < WM_BENCH_ACTIVATED || message > WM_BENCH_DESTROYED)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    HWND window = (HWND)(LONG_PTR)(LONG)(DWORD)(wParam & 0xFFFFFFFF);
    DWORD process = (DWORD)((wParam & ~BENCH_NOTE_TOPMOST) >> 32);
    bool topmost = (wParam & BENCH_NOTE_TOPMOST) != 0;
    double t = (double)lParam / ticksPerMs;
    lastNoteAt = now();
    char text[160], name[64] = "";
    describeWindow(window, text, sizeof text);
    GetClassNameA(window, name, sizeof name);
    if (message != WM_BENCH_DESTROYED && run.process && process == run.process) {
        // The main window is the first of its class to be noted (its
        // creation). When the note comes in after the window is gone
        // (FLOOR.EXE destroys it at once), its class can no longer be read:
        // the first topmost window noted is taken then, as the saver's and
        // FLOOR.EXE's are made topmost (and the installation floor's lives
        // long). STATUS is known by its control once that exists: by its
        // activation's note at the latest.
        if (!run.window && run.windowClass &&
            (name[0] ? strcmp(name, run.windowClass) == 0 : topmost))
            run.window = window;
        if (!run.status && GetDlgItem(window, IDC_SOURCEFILE))
            run.status = window;
    }
    switch (message) {
    case WM_BENCH_ACTIVATED:
        if (titled(window, programTitle))
            run.programActivated = t;
        break;
    case WM_BENCH_DESTROYED:
        if (window == run.window && !run.windowGone)
            run.windowGone = t;
        if (window == run.status && !run.statusGone)
            run.statusGone = t;
        break;
    }
    traceAt(t, "%s %p of %lu: %s%s (received at %.2f)", kinds[message - WM_BENCH_ACTIVATED],
            (void*)window, process, text,
            window == run.window   ? " [main]"
            : window == run.status ? " [STATUS]"
                                   : "",
            lastNoteAt);
    return 0;
}

void pumpMessages() {
    MSG msg;
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// How often the waits for something that no note marks look again (see
// waitFor): the notes are taken as a window is created, activated or
// destroyed, before it is shown (a dialog box is activated as it is shown)
// or gone.
const DWORD lookMs = 10;

// Waits, dispatching this thread's messages (and so the events), until done()
// holds or the limit passes; process (or NULL) is a handle whose end also
// wakes the wait, and whose end time goes to *ended. With looking, done() is
// also asked every lookMs: for a state of the screen (a dialog shown, a window
// gone) that the last note came before. The timed waits wait for notes.
template <typename Done>
bool waitFor(DWORD limitMs, HANDLE process, double* ended, Done done, bool looking = false) {
    double deadline = now() + limitMs;
    for (;;) {
        pumpMessages();
        if (done())
            return true;
        double left = deadline - now();
        if (left <= 0)
            return false;
        DWORD count = process && ended && *ended == 0 ? 1 : 0;
        DWORD wait = looking && left > lookMs ? lookMs : (DWORD)left + 1;
        DWORD woke = MsgWaitForMultipleObjects(count, &process, FALSE, wait, QS_ALLINPUT);
        if (count && woke == WAIT_OBJECT_0)
            *ended = now();
    }
}

// Waits until no note has come for quietMs (at most quietLimitMs): whatever
// the last run set off has settled. False when it did not settle.
bool waitQuiet() {
    double deadline = now() + quietLimitMs;
    for (;;) {
        pumpMessages();
        double since = now() - lastNoteAt;
        if (since >= quietMs)
            return true;
        double left = deadline - now();
        if (left <= 0) {
            traceAt(now(), "still not quiet after %lu ms", quietLimitMs);
            return false;
        }
        double wait = left < quietMs - since ? left : quietMs - since;
        MsgWaitForMultipleObjects(0, NULL, FALSE, (DWORD)wait + 1, QS_ALLINPUT);
    }
}

// Programs -------------------------------------------------------------------

struct Started {
    HANDLE process;
    DWORD id;
    double at;    // just before CreateProcess
    double ended; // when its end was seen (0 before)
};

Started start(const char* file, const char* arguments, int show = -1, const char* folder = NULL) {
    traceAt(now(), "start %s %s", file, arguments);
    char commandLine[2048];
    snprintf(commandLine, sizeof commandLine, "\"%s\"%s%s", file, *arguments ? " " : "", arguments);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (show >= 0) {
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = (WORD)show;
    }
    PROCESS_INFORMATION pi = {};
    Started s = {NULL, 0, now(), 0};
    if (!CreateProcessA(file, commandLine, NULL, NULL, FALSE, 0, NULL, folder, &si, &pi)) {
        fail("could not start %s (error %lu)", file, GetLastError());
        return s;
    }
    CloseHandle(pi.hThread);
    s.process = pi.hProcess;
    s.id = pi.dwProcessId;
    return s;
}

// The measured program's start: the notes from here on are its run's.
Started startMeasured(const char* file, const char* arguments, int show = -1) {
    clearNotes(0);
    Started s = start(file, arguments, show);
    run.process = s.id;
    return s;
}

// Waits for a started program's end (its time in s.ended); its exit code, or
// -1 after the limit (the program is then ended).
long finish(Started& s, DWORD limitMs) {
    if (!s.process)
        return -1;
    long code = -1;
    if (waitFor(limitMs, s.process, &s.ended, [&] { return s.ended != 0; })) {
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

// The chosen program's top-level window, if it runs.
HWND programWindow() {
    return FindWindowA(NULL, programTitle);
}

// How many processes run the chosen program.
int programProcesses() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        const char* name = strrchr(entry.szExeFile, '\\');
        if (lstrcmpiA(name ? name + 1 : entry.szExeFile, programImage) == 0)
            count++;
    }
    CloseHandle(snapshot);
    return count;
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
        fail("the chosen program could not be ended");
        return false;
    }
    return true;
}

// The first visible top-level window of the whole order, topmost or not.
HWND firstShownWindow() {
    for (HWND w = GetTopWindow(NULL); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w))
            return w;
    return NULL;
}

// The screen as a run starts: the active window and the visible top-level
// windows from the top of the order, leaving out those of one process (the
// measured program's own, which waits for the timed work).
void describeScreen(char* text, size_t size, DWORD except) {
    char window[160];
    HWND active = GetForegroundWindow();
    DWORD process = 0;
    // The desktop's own window active is no program's window active: Wine
    // reports it so until a program's window has been active, and none after.
    if (active == GetDesktopWindow())
        active = NULL;
    if (active && GetWindowThreadProcessId(active, &process) && process == except && except)
        snprintf(window, sizeof window, "the measured program's");
    else
        describeWindow(active, window, sizeof window);
    size_t n = (size_t)snprintf(text, size, "active: %s; shown:", window);
    for (HWND w = GetTopWindow(NULL); w && n < size; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w) ||
            (GetWindowThreadProcessId(w, &process) && except && process == except))
            continue;
        describeWindow(w, window, sizeof window);
        n +=
            (size_t)snprintf(text + n, size - n, " %s%s", window,
                             GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST ? " (topmost)" : "");
    }
}

// Every run of a figure starts with the screen of the figure's first run.
struct FigureStart {
    char screen[1024];
};
FigureStart handoffStart, raiseStart, installStart;

bool checkStart(FigureStart& figure, DWORD except) {
    char screen[1024];
    describeScreen(screen, sizeof screen, except);
    traceAt(now(), "screen at the start: %s", screen);
    if (!figure.screen[0]) {
        strcpy(figure.screen, screen);
        return true;
    }
    if (strcmp(screen, figure.screen) == 0)
        return true;
    fail("the run started with another screen (%s) than the figure's first (%s)", screen,
         figure.screen);
    return false;
}

// The end of a raise or a handoff, once it has settled: the chosen program
// runs once, and its window is the active one and the first shown.
bool checkProgramInFront() {
    waitQuiet();
    int copies = programProcesses();
    HWND active = GetForegroundWindow(), top = firstShownWindow();
    char activeText[160], topText[160];
    describeWindow(active, activeText, sizeof activeText);
    describeWindow(top, topText, sizeof topText);
    traceAt(now(), "end: %d process(es) of the program; active: %s; on top: %s", copies, activeText,
            topText);
    if (copies != 1)
        fail("the program runs %d times", copies);
    else if (!titled(active, programTitle))
        fail("the program is not active (active: %s)", activeText);
    else if (top != active)
        fail("the program is not on top (on top: %s)", topText);
    else
        return true;
    return false;
}

// The end of a program that raised or started the chosen one: it ended with
// 0, the chosen program is in front, and its activation was noted.
bool endedInFront(Started& s) {
    long code = finish(s, 20000);
    if (code != 0) {
        fail("the program ended with %ld", code);
        return false;
    }
    if (!checkProgramInFront())
        return false;
    if (!run.programActivated) {
        fail("the chosen program's activation was not noted");
        return false;
    }
    return true;
}

void floorFile(char* file, size_t size, const char* name) {
    snprintf(file, size, "%s%s", benchFolder, name);
}

// 1. The handoff ------------------------------------------------------------

// Every run of the handoff starts with the chosen program not running.
bool beginHandoff(const char* name, int round, const char* windowClass) {
    beginRun(name, round, windowClass);
    if (!closeProgram())
        return false;
    waitQuiet();
    return checkStart(handoffStart, 0);
}

// TSLY.SCR /s with the program not running: until the program's window is
// activated. The saver's end, and the program's being in front, are waited
// for too (not timed).
double handoffSaver(int round) {
    if (!beginHandoff("handoff.saver", round, saverClass))
        return -1;
    Started s = startMeasured(saverFile, "/s");
    return endedInFront(s) ? run.programActivated - s.at : -1;
}

// FLOOR.EXE: until its window's destruction.
double handoffFloorWindow(int round) {
    if (!beginHandoff("handoff.floor_window", round, floorClass))
        return -1;
    char floor[MAX_PATH + 16];
    floorFile(floor, sizeof floor, "FLOOR.EXE");
    Started s = startMeasured(floor, "");
    long code = finish(s, 20000);
    if (code != 0 || !run.windowGone) {
        fail("FLOOR.EXE ended with %ld, its window %s", code,
             run.windowGone ? "destroyed" : "not seen destroyed");
        return -1;
    }
    return run.windowGone - s.at;
}

// The chosen program started directly, maximized as the saver starts it:
// until its window is activated.
double handoffProgram(int round) {
    if (!beginHandoff("handoff.floor_start", round, NULL))
        return -1;
    Started s = startMeasured(programFile, "", SW_SHOWMAXIMIZED);
    if (!s.process)
        return -1;
    bool ok = waitFor(20000, NULL, NULL, [] { return run.programActivated != 0; });
    CloseHandle(s.process);
    if (!ok) {
        fail("the program started directly was not activated");
        return -1;
    }
    if (!checkProgramInFront())
        return -1;
    return run.programActivated - s.at;
}

void handoffRound(int round) {
    for (int i = 0; i < 3 && !failed; i++) {
        double ms;
        switch ((round + i) % 3) {
        case 0:
            if ((ms = handoffSaver(round)) >= 0)
                record("handoff.saver", round, ms);
            break;
        case 1:
            if ((ms = handoffFloorWindow(round)) >= 0)
                record("handoff.floor_window", round, ms);
            break;
        default:
            if ((ms = handoffProgram(round)) >= 0)
                record("handoff.floor_start", round, ms);
            break;
        }
    }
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
// (asked again when the program comes back over it meanwhile). In the test
// mode it is made topmost, so that no raise can come over it.
bool coverProgram() {
    ShowWindow(cover, SW_SHOW);
    for (int attempt = 0; attempt < 5; attempt++) {
        SetWindowPos(cover, keepCovered ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(cover);
        if (waitFor(
                1000, NULL, NULL,
                [] { return GetForegroundWindow() == cover && firstShownWindow() == cover; }, true))
            return true;
    }
    char top[160], active[160];
    describeWindow(firstShownWindow(), top, sizeof top);
    describeWindow(GetForegroundWindow(), active, sizeof active);
    fail("the cover window did not come over the program (on top: %s, active: %s)", top, active);
    return false;
}

// Starts the chosen program for the raise, maximized, and waits until it
// waits for input.
bool startProgramForRaise() {
    if (programWindow())
        return true;
    Started s = startMeasured(programFile, "", SW_SHOWMAXIMIZED);
    if (!s.process)
        return false;
    bool ok = waitFor(20000, NULL, NULL, [] { return run.programActivated != 0; }) &&
              WaitForInputIdle(s.process, 5000) == 0;
    CloseHandle(s.process);
    if (!ok)
        fail("the program for the raise did not start");
    return ok;
}

// Every run of the raise starts with the program running, maximized, under
// the cover, which is the active window; the cover is put back when the
// program came over it again while things settled.
bool beginRaise(const char* name, int round, const char* windowClass) {
    beginRun(name, round, windowClass);
    if (!startProgramForRaise())
        return false;
    for (int attempt = 0; attempt < 5; attempt++) {
        if (!coverProgram())
            return false;
        waitQuiet();
        if (GetForegroundWindow() == cover && firstShownWindow() == cover)
            break;
        traceAt(now(), "the program came back over the cover");
    }
    return checkStart(raiseStart, 0);
}

// The end of a raise: the measured program's window destroyed, and the chosen
// program's window activated, whichever came last.
double raiseEnd(Started& s) {
    if (!endedInFront(s))
        return -1;
    if (!run.windowGone) {
        fail("the end of the program's window was not noted");
        return -1;
    }
    return (run.windowGone > run.programActivated ? run.windowGone : run.programActivated) - s.at;
}

// TSLY.SCR /s with the program running under the cover.
double raiseSaver(int round) {
    if (!beginRaise("raise.saver", round, saverClass))
        return -1;
    Started s = startMeasured(saverFile, "/s");
    return s.process ? raiseEnd(s) : -1;
}

// FLOOR.EXE raising the program's window, from the same state.
double raiseFloor(int round) {
    if (!beginRaise("raise.floor", round, floorClass))
        return -1;
    char floor[MAX_PATH + 16], target[32];
    floorFile(floor, sizeof floor, "FLOOR.EXE");
    snprintf(target, sizeof target, "%llu", (unsigned long long)(UINT_PTR)programWindow());
    Started s = startMeasured(floor, target);
    return s.process ? raiseEnd(s) : -1;
}

void raiseRound(int round) {
    for (int i = 0; i < 2 && !failed; i++) {
        double ms;
        if ((round + i) % 2 == 0) {
            if ((ms = raiseSaver(round)) >= 0)
                record("raise.saver", round, ms);
        } else if ((ms = raiseFloor(round)) >= 0) {
            record("raise.floor", round, ms);
        }
    }
    ShowWindow(cover, SW_HIDE);
    closeProgram();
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

// The copies of the installation, as the installer lists them, into
// bareFolder: the saver, the programs of the disk, and the saver's second copy
// into the Windows directory, as pairs of paths for LZCOPY.EXE.
char floorArguments[4096];

bool listDisk() {
    char windows[MAX_PATH];
    if (!GetWindowsDirectoryA(windows, sizeof windows))
        return false;
    size_t n = (size_t)snprintf(floorArguments, sizeof floorArguments, "A:\\TSLY.EX_ %s\\TSLY.EXE",
                                bareFolder);
    int programs = 0;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA("A:\\*.PJ_", &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        char name[MAX_PATH];
        snprintf(name, sizeof name, "%s", found.cFileName);
        char* dot = strchr(name, '.');
        if (programs == 10 || !dot)
            break;
        strcpy(dot, ".exe");
        n += (size_t)snprintf(floorArguments + n, sizeof floorArguments - n, " A:\\%s %s\\%s",
                              found.cFileName, bareFolder, name);
        programs++;
    } while (FindNextFileA(find, &found));
    FindClose(find);
    n += (size_t)snprintf(floorArguments + n, sizeof floorArguments - n,
                          " %s\\TSLY.EXE %s\\TSLY.scr", bareFolder, windows);
    return programs > 0 && n < sizeof floorArguments;
}

bool processOf(HWND hwnd, DWORD process) {
    DWORD pid = 0;
    return GetWindowThreadProcessId(hwnd, &pid) && pid == process;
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
    waitFor(
        5000, NULL, NULL, [&] { return (group = groupWindow(installer)) != NULL; }, true);
    if (!group)
        return;
    PostMessageA(group, WM_CLOSE, 0, 0);
    if (!waitFor(
            5000, NULL, NULL, [&] { return !IsWindow(group); }, true))
        fail("Program Manager's group window did not close");
}

// The installer from the disk, up to GETPATH (Continue in the welcome); NULL
// when it ended or did not get there.
HWND setupToGetPath(Started& s) {
    HWND getPath = NULL;
    waitFor(
        20000, s.process, &s.ended,
        [&] {
            HWND hello = dialogOf(s.id, IDOK, IDC_DESTDIR);
            if (hello)
                press(hello, IDOK);
            getPath = dialogOf(s.id, IDC_DESTDIR, 0);
            return getPath != NULL || s.ended != 0;
        },
        true);
    return getPath;
}

// The rest of the installation, to its closing dialog's Exit and its end; its
// exit code. Then Program Manager's group window is closed, and Program Path
// put back: the installation names its first program as the chosen one, and
// the saver's figures need theirs.
long setupToEnd(Started& s) {
    waitFor(
        30000, s.process, &s.ended,
        [&] {
            HWND closing = dialogOf(s.id, 0, IDOK);
            if (closing && !GetDlgItem(closing, IDC_SOURCEFILE))
                press(closing, IDCANCEL);
            return s.ended != 0;
        },
        true);
    DWORD installer = s.id;
    long code = finish(s, 10000);
    closeGroupWindow(installer);
    WritePrivateProfileStringA("Screen Saver.Tessaly", "Program Path", programFile, "CONTROL.INI");
    return code;
}

// Waits until the measured program (the installer or its floor) waits for
// input, and nothing has happened for a moment; then checks the screen.
bool readyForInput(Started& s) {
    if (WaitForInputIdle(s.process, 5000) != 0) {
        fail("the program did not come to wait for input");
        return false;
    }
    waitQuiet();
    return checkStart(installStart, s.id);
}

// The installer from the disk: Continue in the welcome, then, once it waits
// for input, Continue in GETPATH with the proposed folder; timed from that
// Continue to the STATUS dialog's end. Then the closing dialog's Exit.
double installSetup(int round) {
    beginRun("install.setup", round, NULL);
    emptyFolder(installFolder);
    Started s = startMeasured(setupFile, "");
    if (!s.process)
        return -1;
    HWND getPath = setupToGetPath(s);
    double ms = -1;
    if (!getPath) {
        fail("the installer did not show GETPATH");
    } else if (readyForInput(s)) {
        clearNotes(s.id);
        double t0 = now();
        traceAt(t0, "Continue");
        press(getPath, IDOK);
        if (waitFor(60000, s.process, &s.ended, [&] { return run.statusGone || s.ended; }) &&
            run.statusGone)
            ms = run.statusGone - t0;
        else
            fail("the installer's STATUS dialog was not seen destroyed");
    }
    long code = setupToEnd(s);
    if (!failed && code != 0)
        fail("the installer ended with %ld", code);
    return failed ? -1 : ms;
}

// The installation's floor (LZCOPY.EXE): the same copies and a dialog of
// STATUS's template, from the moment it waits for input with its window
// shown to that dialog's end.
double installFloor(int round) {
    beginRun("install.floor", round, installFloorClass);
    emptyFolder(bareFolder);
    char lzcopy[MAX_PATH + 16];
    floorFile(lzcopy, sizeof lzcopy, "LZCOPY.EXE");
    Started s = startMeasured(lzcopy, floorArguments);
    if (!s.process)
        return -1;
    double ms = -1;
    if (!waitFor(20000, s.process, &s.ended, [&] { return run.window || s.ended; }) ||
        !run.window) {
        fail("LZCOPY.EXE did not show its window");
    } else if (readyForInput(s)) {
        HWND window = run.window;
        clearNotes(s.id);
        double t0 = now();
        traceAt(t0, "go");
        PostMessageA(window, WM_BENCH_GO, 0, 0);
        if (waitFor(60000, s.process, &s.ended, [&] { return run.statusGone || s.ended; }) &&
            run.statusGone)
            ms = run.statusGone - t0;
        else
            fail("LZCOPY.EXE's dialog was not seen destroyed");
    }
    long code = finish(s, 60000);
    if (!failed && code != 0)
        fail("LZCOPY.EXE ended with %ld: a file was not copied", code);
    return failed ? -1 : ms;
}

void installRound(int round) {
    for (int i = 0; i < 2 && !failed; i++) {
        double ms;
        if ((round + i) % 2 == 0) {
            if ((ms = installSetup(round)) >= 0)
                record("install.setup", round, ms);
        } else if ((ms = installFloor(round)) >= 0) {
            record("install.floor", round, ms);
        }
    }
}

// 4. The hook's own cost ----------------------------------------------------------

HMODULE hookModule;
HOOKPROC hookProc;
HHOOK hook;

bool setHook(bool on) {
    if (on && !hook)
        hook = SetWindowsHookExA(WH_CBT, hookProc, hookModule, 0);
    else if (!on && hook && UnhookWindowsHookEx(hook))
        hook = NULL;
    return (hook != NULL) == on;
}

// Whole runs, from CreateProcess to the process's end, of each program whose
// figures the hook times. The waits here look at the screen on a timer of the
// sink window's (see WinMain), as they cannot count on notes.
double wholeSaver() {
    if (!closeProgram())
        return -1;
    Started s = startMeasured(saverFile, "/s");
    double ms = finish(s, 20000) == 0 ? s.ended - s.at : -1;
    return closeProgram() ? ms : -1;
}

double wholeFloor() {
    char floor[MAX_PATH + 16];
    floorFile(floor, sizeof floor, "FLOOR.EXE");
    Started s = startMeasured(floor, "");
    return finish(s, 20000) == 0 ? s.ended - s.at : -1;
}

double wholeSetup() {
    emptyFolder(installFolder);
    Started s = startMeasured(setupFile, "");
    HWND getPath = s.process ? setupToGetPath(s) : NULL;
    if (getPath)
        press(getPath, IDOK);
    return getPath && setupToEnd(s) == 0 ? s.ended - s.at : -1;
}

double wholeInstallFloor() {
    emptyFolder(bareFolder);
    char lzcopy[MAX_PATH + 16];
    floorFile(lzcopy, sizeof lzcopy, "LZCOPY.EXE");
    Started s = startMeasured(lzcopy, floorArguments);
    HWND window = NULL;
    if (s.process && WaitForInputIdle(s.process, 20000) == 0 &&
        waitFor(20000, s.process, &s.ended,
                [&] { return (window = FindWindowA(installFloorClass, NULL)) || s.ended; }))
        PostMessageA(window, WM_BENCH_GO, 0, 0);
    return window && finish(s, 60000) == 0 ? s.ended - s.at : -1;
}

void hookCostRound(int round) {
    static const struct {
        const char* name;
        double (*wholeRun)();
    } programs[] = {{"saver", wholeSaver},
                    {"floor", wholeFloor},
                    {"setup", wholeSetup},
                    {"install_floor", wholeInstallFloor}};
    for (const auto& program : programs) {
        for (int i = 0; i < 2 && !failed; i++) {
            bool on = (round + i) % 2 == 0;
            char name[64];
            snprintf(name, sizeof name, "hook.%s.%s", program.name, on ? "on" : "off");
            beginRun(name, round, NULL);
            waitQuiet();
            if (!setHook(on)) {
                fail("the hook could not be %s", on ? "set" : "taken off");
                break;
            }
            double ms = program.wholeRun();
            if (ms < 0 && !failed)
                fail("the run did not end well");
            if (ms >= 0)
                record(name, round, ms);
        }
    }
    closeProgram();
    if (!setHook(true))
        fail("the hook could not be set again");
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 4 || __argc > 5 || (__argc == 5 && strcmp(__argv[4], "keep-covered") != 0))
        return 2;
    const char* figures = __argv[1];
    int runs = atoi(__argv[2]);
    results = fopen(__argv[3], "w");
    if (!results || runs < 1)
        return 2;
    keepCovered = __argc == 5;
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
    floorFile(hookFile, sizeof hookFile, "BENCHHK.DLL");
    hookModule = LoadLibraryA(hookFile);
    hookProc =
        hookModule ? (HOOKPROC)(void (*)(void))GetProcAddress(hookModule, "BenchCbtProc") : NULL;
    HWND sink = RegisterClassA(&sinkClass) ? CreateWindowA(benchSinkClass, "", 0, 0, 0, 0, 0,
                                                           HWND_MESSAGE, NULL, instance, NULL)
                                           : NULL;
    if (!sink || !hookProc || !setHook(true)) {
        fail("no hook in the other programs (BENCHHK.DLL)");
        return 1;
    }
    bool handoff = strstr(figures, "handoff") != NULL;
    bool raise = strstr(figures, "raise") != NULL;
    bool install = strstr(figures, "install") != NULL;
    bool hookCost = strstr(figures, "hookcost") != NULL;
    if (raise && !makeCover(instance))
        fail("no cover window");
    if ((install || hookCost) && !listDisk())
        fail("no disk in drive A:");
    // Without the hook no note wakes the waits of the hook's cost: a timer
    // does, with the hook and without it alike.
    if (hookCost)
        SetTimer(sink, 1, 10, NULL);
    for (int round = 0; round <= runs && !failed; round++) {
        if (handoff)
            handoffRound(round);
        if (raise && !failed)
            raiseRound(round);
        if (install && !failed)
            installRound(round);
        if (hookCost && !failed)
            hookCostRound(round);
    }
    closeProgram();
    setHook(false);
    fclose(results);
    return failed ? 1 : 0;
}
