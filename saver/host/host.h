/* host.h - the saver host: the module's entry, its saver window, and the state
 * that every part of the module shares.
 *
 * The module plays two roles chosen by its command line: the running screen
 * saver ("/s", "-s" or "s"), and the configuration dialog (anything else).
 * All state is module-wide, one copy per running instance, zero at start; the
 * state below is defined in state.cpp.
 */
#ifndef TSLY_HOST_H
#define TSLY_HOST_H

#include <windows.h>

/* The module instance handed to WinMain. */
extern HINSTANCE ModuleInstance;
/* "Screen Saver.Tessaly": the section of the saver's settings in CONTROL.INI,
 * and the name of the registered help message. */
extern char SaverSection[40];
/* "Tessaly": the caption of the password dialogs and of the help failure. */
extern const char ProductName[40];
/* The registered help message; 0 when none was obtained (then no help hook). */
extern UINT HelpMessage;
/* The help hook's procedure instance and the hook it chains to. */
extern FARPROC HelpHookInstance;
extern HHOOK NextHelpHook;
/* The saver window; none in the configure role. */
extern HWND SaverWindow;
/* True while a close request is in the password gate, and from the moment the
 * gate allowed the close. */
extern BOOL GateRunning;

/* A point of the screen in 16-bit coordinates. */
typedef struct {
    short x;
    short y;
} SCREENPOINT;

/* Where the pointer was at the first mouse move or deactivation that reached
 * the saver window, once MouseAnchorSet; the mouse travel is measured from
 * there. A close request that a mouse move made and the gate refused clears
 * MouseAnchorSet, so that the next move records the anchor again. */
extern BOOL MouseAnchorSet;
extern SCREENPOINT MouseAnchor;

/* Registers the saver window class and creates the saver window (black,
 * topmost, covering the screen); stores it in SaverWindow. Returns 1 when the
 * window was created, 0 when a previous instance runs or creation failed. */
BOOL CreateSaverWindow(HINSTANCE hInstance, HINSTANCE hPrevInstance, int nCmdShow, LPSTR lpCmdLine);

/* Runs the configuration dialog, owned by the active window when owned is
 * true. Returns 1 when the dialog procedure's instance was made (whether or not
 * the dialog opened), 0 when it could not be made. */
int RunConfigureDialog(HINSTANCE hInstance, BOOL owned);

/* Whether the configuration dialog may open: always. */
BOOL MayOpenConfigureDialog(HINSTANCE hInstance);

/* The default message handling of the saver window, which its window procedure
 * calls for every message. Input asks for the saver to end: any key press
 * (WM_KEYDOWN, WM_SYSKEYDOWN); a button press, after it nudged the pointer by
 * one pixel; a mouse move or deactivation (WM_ACTIVATE, WM_ACTIVATEAPP with 0)
 * that finds the pointer more than 3 pixels (x and y distances added) from
 * MouseAnchor. Key releases, characters and double clicks do not. */
LRESULT SaverDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The close request of the message being handled: while GateRunning, 0 at
 * once. Otherwise asks PasswordGate for SaverWindow; when it allows, posts
 * WM_CLOSE to hwnd once (GateRunning stays set for the window's life); when it
 * refuses, gives the focus back to hwnd and, for a mouse move, forgets the
 * anchor. Returns the message's default processing. */
LRESULT DismissSaver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The exported message-filter hook for the F1 key. */
extern "C" LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);

/* Procedure addresses as the platform's calls take them. */
#define PROC_OF(f)     ((FARPROC)(void (*)(void))(f))
#define AS_HOOKPROC(p) ((HOOKPROC)(void (*)(void))(p))
#define AS_DLGPROC(p)  ((DLGPROC)(void (*)(void))(p))

#endif
