// The programs' entry point: Win32 starts them here, and here they call their
// WinMain as Windows 3.1 would, with the command line after the program's
// name and the show command that the starting program asked for.
//
// The programs link no start-up code of the C run-time: they use none of what
// it prepares (no stdio streams, no argv, no atexit, no floating point), and
// it was a third of the saver's file (see docs/performance.md). The run-time
// functions that they call (strlen, _fullpath, rename...) need none of it
// either: the run-time library prepares itself when it is loaded. Static
// constructors, should a program ever have one, are run here before WinMain.
#include <windows.h>

extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                              int nCmdShow);

// The table of static constructors that the linker gathers: a count, or -1
// when the table is ended by a null instead, then the constructors, which are
// run from the last to the first.
extern "C" void (*__CTOR_LIST__[])(void);

namespace {

void RunStaticConstructors(void) {
    size_t count = (size_t)(ptrdiff_t)__CTOR_LIST__[0];
    if (count == (size_t)-1)
        for (count = 0; __CTOR_LIST__[count + 1]; ++count) {
        }
    for (size_t i = count; i >= 1; --i)
        __CTOR_LIST__[i]();
}

// The command line after the program's name (quoted or not) and the blanks
// after it.
LPSTR CommandTail(void) {
    LPSTR p = GetCommandLineA();
    if (*p == '"') {
        ++p;
        while (*p && *p != '"')
            ++p;
        if (*p)
            ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

} // namespace

extern "C" void WinMainCRTStartup(void) {
    STARTUPINFOA startup;
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
    RunStaticConstructors();
    ExitProcess((UINT)WinMain(GetModuleHandleA(NULL), NULL, CommandTail(), show));
}
