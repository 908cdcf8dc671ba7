/* launch.h - what the saver does when it is activated: it finds a running
 * instance of the chosen program among the top-level windows and closes its
 * own window; while the window is destroyed it raises the program's window,
 * or, when none was found, starts the program maximized. */
#ifndef TSLY_LAUNCH_H
#define TSLY_LAUNCH_H

#include <windows.h>

/* True when the last search found a running instance; its top-level window. */
extern BOOL ProgramFound;
extern HWND ProgramWindow;

/* The window procedure of the saver window; passes every message on to
 * SaverDefaultProc. */
extern "C" LRESULT CALLBACK SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The window enumeration's callback: lParam points to the path looked for.
 * Returns 0 (stop) at the first window whose instance was loaded from that
 * file, the letters A to Z compared without regard to case. */
extern "C" BOOL CALLBACK ENUMACTIVEPATHS(HWND hwnd, LPARAM lParam);

/* Searches the top-level windows for ProgramPath's program. */
void FindRunningProgram(void);

/* Starts ProgramPath's program maximized. */
void LaunchProgram(void);

#endif
