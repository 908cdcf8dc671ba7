// ShellExecute and GetOpenFileName as Windows 3.1's (see win16.h): the shell's
// libraries loaded on the first call, and a start that returns once the program
// is ready for input.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef ShellExecute
#undef GetOpenFileName

namespace {

DWORD WINAPI WaitForIdleThenClose(LPVOID process) {
    WaitForInputIdle((HANDLE)process, win16StartLimitMs);
    CloseHandle((HANDLE)process);
    return 0;
}

// Waits until the started process is ready for input, at most win16StartLimitMs,
// and closes its handle. A thread that waits in WaitForInputIdle answers no
// message sent to its windows, and a program that sends to every top-level
// window while it starts (a broadcast, a DDE initiate) would wait for this
// one until the limit. So another thread waits for the program, and this one
// waits for that thread while it answers the messages sent to it; posted
// messages and input stay queued for this program's own loop.
void awaitInputIdle(HANDLE process) {
    ULONGLONG until = GetTickCount64() + win16StartLimitMs;
    HANDLE waiter = CreateThread(NULL, 0, WaitForIdleThenClose, process, 0, NULL);
    if (!waiter) {
        WaitForIdleThenClose(process);
        return;
    }
    for (ULONGLONG now = GetTickCount64(); now < until; now = GetTickCount64()) {
        DWORD woken = MsgWaitForMultipleObjectsEx(1, &waiter, (DWORD)(until - now), QS_SENDMESSAGE,
                                                  MWMO_INPUTAVAILABLE);
        if (woken != WAIT_OBJECT_0 + 1)
            break; // the program is ready, the time is up, or the wait failed
        MSG message;
        PeekMessageA(&message, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE); // answers them
    }
    CloseHandle(waiter);
}

} // namespace

extern "C" {

BOOL WINAPI Win16GetOpenFileName(LPOPENFILENAMEA dialog) {
    auto call = (BOOL(WINAPI*)(LPOPENFILENAMEA))(void*)Win16LibraryProcedure("comdlg32.dll",
                                                                             "GetOpenFileNameA");
    return call ? call(dialog) : FALSE;
}

HINSTANCE WINAPI Win16ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                   LPCSTR directory, INT showCommand) {
    // Windows 3.1 starts a program and lets it run until it first waits for
    // a message, by which time it has made its window; only then does the
    // starting program go on. A saver run that comes right after one that
    // started the program then finds the program's window, and starts no
    // second copy. Win32 returns at once; the process is waited for here by
    // the platform's own event for that moment.
    HANDLE started = Win16StartProgramFile(operation, file, parameters, directory, showCommand);
    if (started) {
        Win16ExpectTaker();
        AllowSetForegroundWindow(GetProcessId(started));
        awaitInputIdle(started);
        return (HINSTANCE)33;
    }
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = hwnd;
    info.lpVerb = operation;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.lpDirectory = directory;
    info.nShow = showCommand;
    auto execute = (BOOL(WINAPI*)(SHELLEXECUTEINFOA*))(void*)Win16LibraryProcedure(
        "shell32.dll", "ShellExecuteExA");
    if (!execute)
        return (HINSTANCE)(UINT_PTR)SE_ERR_DLLNOTFOUND;
    // The shell may hand the file to its extensions, which are COM objects:
    // the thread's COM is set up around the call, as ShellExecuteEx asks.
    auto initialize = (HRESULT(WINAPI*)(LPVOID, DWORD))(void*)Win16LibraryProcedure(
        "ole32.dll", "CoInitializeEx");
    auto uninitialize =
        (void(WINAPI*)(void))(void*)Win16LibraryProcedure("ole32.dll", "CoUninitialize");
    bool com = initialize && uninitialize &&
               SUCCEEDED(initialize(NULL, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    BOOL ok = execute(&info);
    if (com)
        uninitialize();
    if (ok)
        Win16ExpectTaker();
    if (info.hProcess) {
        // Started by the foreground process, the program may take the
        // foreground; this says so explicitly.
        AllowSetForegroundWindow(GetProcessId(info.hProcess));
        awaitInputIdle(info.hProcess);
    }
    // ShellExecute's answer: above 32 on success, an error number otherwise.
    UINT_PTR answer = (UINT_PTR)info.hInstApp;
    if (ok)
        return (HINSTANCE)(answer > 32 ? answer : 33);
    return (HINSTANCE)(answer != 0 && answer <= 32 ? answer : SE_ERR_NOASSOC);
}

} // extern "C"
