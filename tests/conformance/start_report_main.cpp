// STARTREP.EXE, the program that shell_execute_test starts: it writes how it
// was started into the file that the environment variable TESSALY_START_REPORT
// names, one line each: show=<the show command of its start, or -1 when none
// was given>, directory=<its current directory>, command=<its command line>.
// Then it waits for input once, which is the moment ShellExecute waits for,
// and ends.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char report[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("TESSALY_START_REPORT", report, sizeof report);
    if (length == 0 || length >= sizeof report)
        return 2;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
    char directory[MAX_PATH];
    if (!GetCurrentDirectoryA(sizeof directory, directory))
        return 3;
    FILE* file = std::fopen(report, "wb");
    if (!file)
        return 4;
    std::fprintf(file, "show=%d\ndirectory=%s\ncommand=%s\n", show, directory, GetCommandLineA());
    std::fclose(file);
    MSG message;
    PeekMessageA(&message, NULL, 0, 0, PM_NOREMOVE);
    return 0;
}
