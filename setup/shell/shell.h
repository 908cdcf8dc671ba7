/* shell.h - the installer's shell: its entry, its background window, and the
 * services that every installer dialog shares.
 *
 * The installer hides the desktop behind one full-screen background window (a
 * blue gradient with the product name in the top-left corner) and leads the
 * user through the installation in small dialogs that this window owns. All
 * state is module-wide, one copy per running instance, zero at start.
 */
#ifndef SETUP_SHELL_H
#define SETUP_SHELL_H

#include <windows.h>

#include <ddeml.h>

/* The module instance; stored by CreateSetupWindow, used by every LoadString,
   DialogBox and CreateDialog of the installer. */
extern HINSTANCE hInst;
/* The background window, owner of every installer dialog; 0 until it exists. */
extern HWND hwndSetup;
/* The DDEML client instance, made while the background window is created; 0
   when that failed (the Program Manager commands are then skipped). */
extern DWORD idInst;
/* The modeless STATUS dialog while files are copied, else 0. */
extern HWND hwndStatus;

/* The installer's private messages. */
#define WM_STARTSETUP (WM_USER + 1) /* posted to the background window: run the installation */
#define WM_SHOWFILE   (WM_USER + 2) /* sent to STATUS: show entry wParam of the file list */
#define WM_SETUPDONE                                                                               \
    (WM_USER + 3) /* posted to the background window: wParam 1 installed, 0 not                    \
                   */

/* Registers "SetupWClass"; the result of RegisterClass (nonzero on success). */
ATOM RegisterSetupClass(HINSTANCE hInstance);

/* Stores hInstance in hInst, creates the background window over the whole
   screen, shows it with nCmdShow and paints it. 1 when the window exists, 0
   when it could not be created. */
BOOL CreateSetupWindow(HINSTANCE hInstance, int nCmdShow);

/* The background window's procedure: 0 for every message it handles. */
LRESULT CALLBACK SetupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* Moves a top-level window to the middle of the screen horizontally, with one
   third of the free height above it and two thirds below. */
void CenterDialog(HWND hwnd);

/* Shows the modal warning box whose text is string idString of the module:
   no owner, the platform's default caption, an exclamation icon and OK. */
void WarningBox(UINT idString);

/* The same box for string idString, a format whose one "%s" takes
   lpszInsert (a path of at most 259 characters). */
void WarningBoxWith(UINT idString, LPCSTR lpszInsert);

/* The procedure of HELLOBOX, GOODINST and BADINST: the dialog ends with the id
   of the command that ended it, IDOK (1) or IDCANCEL (2). Dialog procedures
   answer TRUE or FALSE in the platform's INT_PTR. */
INT_PTR CALLBACK SimpleDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

/* Paint the background's gradient bands and its title into the device context
   of the background window's WM_PAINT. */
void PaintGradient(HDC hdc);
void PaintTitle(HDC hdc);

/* The DDEML callback of the installer's client instance: answers 0 to all. */
HDDEDATA CALLBACK DdeCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                              HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);

/* Procedure addresses as the platform's calls take them. */
#define PROC_OF(f)        ((FARPROC)(void (*)(void))(f))
#define AS_DDECALLBACK(p) ((PFNCALLBACK)(void (*)(void))(p))

#endif
