/* launch.cpp - finding, raising or starting the chosen program. */
#include <windows.h>
#include <shellapi.h>
#include <win16.h>

#include "launch.h"
#include "settings.h"
#include "../host/host.h"

BOOL ProgramFound;
HWND ProgramWindow;

/* Compares two paths byte by byte, a letter from A to Z counting as its small
 * letter and every other byte, accented letters included, as itself. */
static BOOL SamePath(LPCSTR a, LPCSTR b) {
    unsigned char ca, cb;

    do {
        ca = (unsigned char)*a++;
        cb = (unsigned char)*b++;
        if (ca >= 'A' && ca <= 'Z')
            ca = (unsigned char)(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = (unsigned char)(cb - 'A' + 'a');
        if (ca != cb)
            return FALSE;
    } while (ca);
    return TRUE;
}

extern "C" LRESULT CALLBACK SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        ShowCursor(FALSE);
        LoadSettingStrings();
        ReadProgramPath();
        break;
    case WM_ACTIVATE:
        /* The close runs to its end, the launch included, before the
           activation itself is passed on. */
        FindRunningProgram();
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case WM_DESTROY:
        if (ProgramFound)
            SetWindowPos(ProgramWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        else
            LaunchProgram();
        ShowCursor(TRUE);
        break;
    }
    return SaverDefaultProc(hwnd, message, wParam, lParam);
}

void FindRunningProgram(void) {
    ProgramFound = FALSE;
    EnumWindows(ENUMACTIVEPATHS, (LPARAM)(LPSTR)ProgramPath);
}

extern "C" BOOL CALLBACK ENUMACTIVEPATHS(HWND hwnd, LPARAM lParam) {
    char moduleFile[PATH_SIZE];
    HINSTANCE instance;

    instance = (HINSTANCE)(UINT_PTR)GetWindowWord(hwnd, GWW_HINSTANCE);
    /* A window whose module file cannot be named matches nothing. */
    if (!GetModuleFileName(instance, moduleFile, sizeof moduleFile))
        return TRUE;
    moduleFile[sizeof moduleFile - 1] = '\0';
    if (!SamePath(moduleFile, (LPCSTR)lParam))
        return TRUE;
    ProgramFound = TRUE;
    ProgramWindow = hwnd;
    return FALSE;
}

void LaunchProgram(void) {
    ShellExecute(NULL, NULL, ProgramPath, "", "", SW_SHOWMAXIMIZED);
}
