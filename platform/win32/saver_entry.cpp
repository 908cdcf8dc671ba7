// The Win32 entry of the saver module (see win16.h): what Win32 starts a saver
// with, and what it no longer gives, met before the module's own WinMain runs.
#define WIN16_SAVER_MODULE
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

#undef WinMain

namespace {

// The named object that the first running instance of the module holds from
// its start to its end: the previous instance that Win32 no longer reports.
const char instanceObjectName[] = "Tessaly.TSLY.Instance";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A switch letter with a window handle after it, as the platform writes it:
// "/p 1234", "-P:1234". matched: the command line is just that; window: the
// number as a handle, whether or not it names a window.
struct HandleSwitch {
    bool matched;
    HWND window;
};

HandleSwitch switchWithHandle(const char* commandLine, char letter) {
    const char* p = commandLine;
    while (isBlank(*p))
        ++p;
    if ((p[0] != '/' && p[0] != '-') || (p[1] | 0x20) != letter)
        return {false, NULL};
    p += 2;
    if (*p == ':') {
        ++p;
    } else if (isBlank(*p)) {
        while (isBlank(*p))
            ++p;
    } else {
        return {false, NULL};
    }
    if (*p < '0' || *p > '9')
        return {false, NULL};
    unsigned long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (unsigned)(*p - '0');
        if (value > 0xFFFFFFFFull) // handles have 32 significant bits
            return {false, NULL};
    }
    while (isBlank(*p))
        ++p;
    if (*p)
        return {false, NULL};
    return {true, (HWND)(UINT_PTR)value};
}

// Whether the command line runs the module as the screen saver: "/s", "-s" or
// "s", whole, letter case aside, as the module's own rule reads it (the
// configuration takes anything else).
bool isSaverRun(const char* commandLine) {
    return lstrcmpiA(commandLine, "/s") == 0 || lstrcmpiA(commandLine, "-s") == 0 ||
           lstrcmpiA(commandLine, "s") == 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    // Today's Windows starts a saver with "/p <window>" whenever a person
    // selects it in the display settings, to draw a preview into that window.
    // Tessaly draws nothing: the run ends at once, and opens no dialog.
    if (switchWithHandle(lpCmdLine, 'p').matched)
        return 0;

    // "/c:<window>": the configuration dialog owned by that window, which the
    // module's "/c" takes as the active window.
    char configureOwned[] = "/c";
    HandleSwitch configure = switchWithHandle(lpCmdLine, 'c');
    if (configure.matched) {
        if (IsWindow(configure.window))
            Win16SetConfigureOwner(configure.window);
        lpCmdLine = configureOwned;
    }

    // The saver's run takes no text but a password, which no input method
    // composes (Win32 gives a password's edit control none). Its thread runs
    // without the input method: with one, the first window that takes the
    // keyboard focus (the hand-over window, win16.h) would set up the input
    // method's services for the thread, COM among them, on the way to the
    // program. Before the thread's first window, so that none is made for it.
    // The library is asked for by name, not imported: under Wine, an import
    // of it delayed every start by some 8 ms (docs/performance.md); user32
    // has it loaded already.
    if (isSaverRun(lpCmdLine)) {
        auto disable =
            (BOOL(WINAPI*)(DWORD))(void*)Win16LibraryProcedure("imm32.dll", "ImmDisableIME");
        if (disable)
            disable(0);
    }

    // Win32 gives every program a null hPrevInstance. The first instance of
    // the module holds a named object until it ends; an instance started while
    // one holds it gets its own instance as the previous one, as Windows 3.1
    // would give a non-null one.
    HANDLE instanceObject = CreateMutexA(NULL, FALSE, instanceObjectName);
    if (instanceObject && GetLastError() == ERROR_ALREADY_EXISTS)
        hPrevInstance = hInstance;
    int exitCode = Win16SaverMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
    Win16FinishHandOver();
    if (instanceObject)
        CloseHandle(instanceObject);
    return exitCode;
}
