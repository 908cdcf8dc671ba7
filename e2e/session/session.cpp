// SESSION.EXE: keeps a scenario's Wine desktop from the session's start to
// its end, as Windows keeps a person's desktop from logon to logoff.
//
// Wine closes a desktop, and ends its desktop process, a second after it
// finds no thread of another program on it; it counts the threads that use
// the desktop, and when one of the desktop process's own threads ends, it
// compares before that thread is taken off its process: one thread of
// another program then counts as none (docs/wine.md, "The session's
// desktop"). A program started from outside after that gets a new desktop,
// and does not see the windows of the programs still running on the old one.
// This program keeps two threads on the desktop until it is ended, so that
// another program's threads are never the desktop's last.
//
//   SESSION    makes the desktop (and so Wine's desktop process) where no
//              program has made it yet, writes "held" on its standard output
//              once both threads are on it, and runs until it is ended
#include <windows.h>

// Waits for messages, of which none come, until the program is ended.
static int WaitForEver(void) {
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
        DispatchMessage(&msg);
    return 0;
}

// The second thread: on the desktop from its start, since its process is.
static DWORD WINAPI SecondThread(LPVOID started) {
    MSG msg;
    PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE); // its message queue, on the desktop
    SetEvent((HANDLE)started);
    return (DWORD)WaitForEver();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MSG msg;
    PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
    if (!GetDesktopWindow())
        return 1;
    HANDLE started = CreateEvent(NULL, TRUE, FALSE, NULL);
    if (!started || !CreateThread(NULL, 0, SecondThread, started, 0, NULL) ||
        WaitForSingleObject(started, INFINITE) != WAIT_OBJECT_0)
        return 1;
    DWORD written = 0;
    if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &written, NULL) || written != 5)
        return 1;
    return WaitForEver();
}
