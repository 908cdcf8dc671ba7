/* win16.h - the Windows 3.1 calls whose Win32 form differs, mapped onto Win32.
 *
 * The system is written against the Windows 3.1 meaning of these calls. On
 * Win32 they differ in ways that matter to it:
 *   - GetWindowWord(GWW_HINSTANCE) of another program's window gives no 16-bit
 *     instance that GetModuleFileName could name; here it gives a token for the
 *     window, and GetModuleFileName of that token names the window's process
 *     image, as Windows 3.1 names the window's module file.
 *   - SetWindowsHook/UnhookWindowsHook/DefHookProc install and chain a
 *     message-filter hook of the calling thread.
 * Everything else is the platform's own call, unchanged.
 */
#ifndef TESSALY_WIN16_H
#define TESSALY_WIN16_H

#include <windows.h>

#ifndef GWW_HINSTANCE
#define GWW_HINSTANCE (-6)
#endif
#ifndef GWW_HWNDPARENT
#define GWW_HWNDPARENT (-8)
#endif
#ifndef GWW_ID
#define GWW_ID (-12)
#endif

#ifdef __cplusplus
extern "C" {
#endif

UINT_PTR WINAPI Win16GetWindowWord(HWND hwnd, int index);
DWORD WINAPI Win16GetModuleFileName(HMODULE module, LPSTR buffer, DWORD capacity);
HHOOK WINAPI Win16SetWindowsHook(int type, HOOKPROC proc);
BOOL WINAPI Win16UnhookWindowsHook(int type, HOOKPROC proc);
LRESULT WINAPI Win16DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next);

#ifdef __cplusplus
}
#endif

#undef GetWindowWord
#define GetWindowWord Win16GetWindowWord
#undef GetModuleFileName
#define GetModuleFileName Win16GetModuleFileName
#undef SetWindowsHook
#define SetWindowsHook Win16SetWindowsHook
#undef UnhookWindowsHook
#define UnhookWindowsHook Win16UnhookWindowsHook
#undef DefHookProc
#define DefHookProc Win16DefHookProc

/* Freeing a procedure instance is nothing to do on Win32. */
#undef FreeProcInstance
#define FreeProcInstance(proc) ((void)(proc))

/* The active window of the whole desktop, as Windows 3.1 has one: Win32's
   GetActiveWindow knows only the calling thread's. */
#undef GetActiveWindow
#define GetActiveWindow GetForegroundWindow

#endif
