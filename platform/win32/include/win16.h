/* win16.h - the Windows 3.1 calls whose Win32 form differs, mapped onto Win32.
 *
 * The system is written against the Windows 3.1 meaning of these calls. On
 * Win32 they differ in ways that matter to it:
 *   - GetWindowWord(GWW_HINSTANCE) of another program's window gives no 16-bit
 *     instance that GetModuleFileName could name; here it gives a token for the
 *     window, and GetModuleFileName of that token names the window's process
 *     image, as Windows 3.1 names the window's module file. Only a window that
 *     a person could switch to has one (visible, and unowned and no tool
 *     window, or marked WS_EX_APPWINDOW): Win32 gives programs other windows
 *     (hidden ones of system libraries, tool and owned windows) that may come
 *     first in an enumeration, and GetModuleFileName names no file for those.
 *     For a window of this program it gives the window's own instance.
 *   - SetWindowsHook/UnhookWindowsHook/DefHookProc install and chain a
 *     message-filter hook of the calling thread.
 *   - SetWindowPos that raises and activates another program's window also
 *     gives it the foreground, as Windows 3.1's activation does, and restores
 *     it when it is minimized.
 *   - _fullpath keeps the DOS run-time's rules: it fails (errno ENOENT) for a
 *     drive that does not exist or whose root cannot be read (a drive
 *     without its disk), for ".." that climbs above the root and for
 *     two separators in a row, fails (errno ERANGE) when the result and its
 *     terminator do not fit, and leaves no trailing backslash except a root's.
 *     Win32's is GetFullPathName, which fails for none of these, keeps a
 *     trailing backslash, drops trailing dots and spaces of names and turns
 *     device names into device paths.
 *   - _mkdir reports EACCES, as DOS does, where Win32 reports EEXIST: a folder,
 *     a file or a root of that name exists. So does rename when something of
 *     the new name exists. _mkdir reports ENOENT, as DOS does, where Win32
 *     reports EINVAL: a name in the path holds * ? < > | or ".
 *   - CopyLZFile and LZCopy fail with LZERROR_READ when the source does not
 *     expand whole: Win32's expansion (as Wine measures it, docs/wine.md) ends
 *     quietly where a compressed file is cut short, copies nothing from a file
 *     whose compression method it does not know, and copies a file whose
 *     header is cut short as it stands; each time it reports success.
 *   - WritePrivateProfileString of SCRNSAVE.EXE in SYSTEM.INI's [boot] section
 *     also writes SCRNSAVE.EXE (the same path) and ScreenSaveActive (1) under
 *     HKEY_CURRENT_USER\Control Panel\Desktop: Win32 chooses the active
 *     screen saver by those, not by SYSTEM.INI. The write succeeds only when
 *     all three are written. (The saver's profile calls are its settings per
 *     user: see WIN16_USER_SETTINGS below.)
 *   - DlgDirList lists the names that Windows 3.1 could hold, and no other:
 *     Win32 lists long names ("MY.APP.EXE", "MY PROGRAM.EXE"), which the
 *     system would cut at their first dot into the name of another program.
 *     Entries in brackets (folders and drives) stay.
 * Everything else is the platform's own call, unchanged.
 */
#ifndef TESSALY_WIN16_H
#define TESSALY_WIN16_H

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <direct.h>
#include <lzexpand.h>
#include <stdio.h>
#include <stdlib.h>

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
BOOL WINAPI Win16SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
HHOOK WINAPI Win16SetWindowsHook(int type, HOOKPROC proc);
BOOL WINAPI Win16UnhookWindowsHook(int type, HOOKPROC proc);
LRESULT WINAPI Win16DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next);
char* __cdecl Win16FullPath(char* absPath, const char* relPath, size_t maxLength);
int __cdecl Win16Mkdir(const char* dirname);
int __cdecl Win16Rename(const char* oldName, const char* newName);
LONG WINAPI Win16CopyLZFile(INT source, INT dest);
HWND WINAPI Win16GetActiveWindow(void);
int WINAPI Win16DlgDirList(HWND dialog, LPSTR path, int listBox, int staticPath, UINT type);
BOOL WINAPI Win16WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
LRESULT WINAPI Win16DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI Win16GetOpenFileName(LPOPENFILENAMEA dialog);
HINSTANCE WINAPI Win16ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                   LPCSTR directory, INT showCommand);

#ifdef __cplusplus
}
#endif

#undef GetWindowWord
#define GetWindowWord Win16GetWindowWord
#undef GetModuleFileName
#define GetModuleFileName Win16GetModuleFileName
#undef SetWindowsHook
#define SetWindowsHook Win16SetWindowsHook
#undef SetWindowPos
#define SetWindowPos Win16SetWindowPos
#undef UnhookWindowsHook
#define UnhookWindowsHook Win16UnhookWindowsHook
#undef DefHookProc
#define DefHookProc Win16DefHookProc
#undef _fullpath
#define _fullpath Win16FullPath
#undef _mkdir
#define _mkdir Win16Mkdir
#undef rename
#define rename Win16Rename
#undef CopyLZFile
#define CopyLZFile Win16CopyLZFile
#undef LZCopy
#define LZCopy Win16CopyLZFile
#undef DlgDirList
#define DlgDirList Win16DlgDirList
#undef WritePrivateProfileString
#define WritePrivateProfileString Win16WritePrivateProfileString

/* DefWindowProc as Windows 3.1's: a WM_CLOSE that reaches a window while
   its destruction runs (Win32 deactivates it on the way) destroys nothing
   more. A window that holds the foreground when it closes hands it to a
   window of its thread that nobody sees, which keeps it for the program that
   the destruction raises or starts (Win32 lets only the foreground process
   give the foreground away), and activates nothing else. */
#undef DefWindowProc
#define DefWindowProc Win16DefWindowProc

/* ShellExecute as Windows 3.1's: it returns when the program that it started
   is ready for input (its first wait for a message), or after ten seconds;
   Win32's returns at once, before the program has made its window. While it
   waits, it answers the messages that other programs send to this one's
   windows.
   A program file named by its full path (an .exe) is started directly, as
   the shell's "open" would start it (CreateProcess); anything else, and a
   start that fails, is the shell's (ShellExecuteEx, with COM set up around it
   as it asks), which also says what failed.
   ShellExecute and GetOpenFileName load their libraries when first called:
   loaded with the program, the shell's libraries would prepare the common
   controls at every start of the saver, which mostly needs neither. */
#undef ShellExecute
#define ShellExecute Win16ShellExecute
#undef GetOpenFileName
#define GetOpenFileName Win16GetOpenFileName

/* Freeing a procedure instance is nothing to do on Win32. */
#undef FreeProcInstance
#define FreeProcInstance(proc) ((void)(proc))

/* The active window of the whole desktop, as Windows 3.1 has one: Win32's
   GetActiveWindow knows only the calling thread's. In the saver module started
   with "/c:<window>", that window while it lives. */
#undef GetActiveWindow
#define GetActiveWindow Win16GetActiveWindow

/* The saver's settings, per user: the saver module and the programs made from
   its sources are built with WIN16_USER_SETTINGS. Windows 3.1 keeps them in
   CONTROL.INI and SYSTEM.INI of the Windows directory, which every program may
   write; today's Windows lets only administrators write there, and gives a
   64-bit program no per-user copy of such a file, so a standard user's choice
   would be lost. As Windows' own mapping of those files places them, each
   CONTROL.INI section is the key of the same name under
   HKEY_CURRENT_USER\Control Panel, and SYSTEM.INI's [boot] SCRNSAVE.EXE is
   SCRNSAVE.EXE under HKEY_CURRENT_USER\Control Panel\Desktop:
   - a read takes the user's value, or where the user has none, the file's,
     where the installer wrote it;
   - a write goes to the user's registry, never to a file; the active saver's
     also turns screen saving on for the session and in the user's profile
     (SPI_SETSCREENSAVEACTIVE, which tells the programs that watch it), and
     fails with ERROR_ACCESS_DISABLED_BY_POLICY, writing nothing, where an
     administrator's policy turns screen saving off or names another saver;
   - any other write (another file, SYSTEM.INI's other entries, a deletion)
     fails with ERROR_NOT_SUPPORTED: the saver makes none. */
#ifdef __cplusplus
extern "C" {
#endif
DWORD WINAPI Win16UserProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                    DWORD size, LPCSTR file);
UINT WINAPI Win16UserProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file);
BOOL WINAPI Win16WriteUserProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
#ifdef __cplusplus
}
#endif
#ifdef WIN16_USER_SETTINGS
#undef GetPrivateProfileString
#define GetPrivateProfileString Win16UserProfileString
#undef GetPrivateProfileInt
#define GetPrivateProfileInt Win16UserProfileInt
#undef WritePrivateProfileString
#define WritePrivateProfileString Win16WriteUserProfileString
#endif

/* The saver module's WinMain (built with WIN16_SAVER_MODULE) runs inside the
   adaptation's own (platform/win32/saver_entry.cpp), which meets the command
   lines of today's Windows and gives hPrevInstance as Windows 3.1 would:
   "/p <window>" (a preview, asked for whenever the saver is selected in the
   display settings) ends with 0 before it; "/c:<window>" reaches it as "/c",
   with that window as the active one; hPrevInstance is not NULL while another
   instance of the module runs. */
#ifdef WIN16_SAVER_MODULE
#ifdef __cplusplus
extern "C" {
#endif
int WINAPI Win16SaverMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                          int nCmdShow);
#ifdef __cplusplus
}
#endif
#define WinMain Win16SaverMain
#endif

#endif
