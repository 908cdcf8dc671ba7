// What the adaptation layer's parts share between them (not for the system).
#ifndef TESSALY_WIN16_INTERNAL_H
#define TESSALY_WIN16_INTERNAL_H

#include <windows.h>

// The window that "/c:<window>" named: GetActiveWindow gives it while it lives.
void Win16SetConfigureOwner(HWND owner);

// Tokens for other programs' instances (GetWindowWord's GWW_HINSTANCE, which
// GetModuleFileName names): a window handle under a tag that no module address
// carries (user-space addresses stay below bit 47).
constexpr UINT_PTR win16WindowTokenTag = (UINT_PTR)1 << 56;
constexpr UINT_PTR win16WindowTokenMask = ~(UINT_PTR)0xFFFFFFFF;

// How long ShellExecute waits, at most, for the program it started to be ready
// for input, and the hand-over window for that program to take the foreground.
constexpr DWORD win16StartLimitMs = 10000;

// At the end of a saver run: the window that held the foreground for what the
// saver raised or started goes once that program has the foreground, or at the
// start's time limit (see handover.cpp).
void Win16FinishHandOver(void);

// A program was raised or started while the hand-over window holds the
// foreground: it is to take it (see handover.cpp).
void Win16ExpectTaker(void);

// Starts a program file named by its full path (a drive's root or a share,
// ending in ".exe") with CreateProcess, as ShellExecute's "open" (or no
// operation) of it would: the file quoted, then the parameters; the show
// command as the program's first; the directory as its own, or this program's
// current one when empty. Loading the shell and asking it took half as long
// again as the start itself under Wine (docs/performance.md), for nothing that
// such a file needs. The process's
// handle, or NULL when the file is not such a program, when it came from
// another computer (a downloaded file, which the shell checks before it runs
// it), or when the start failed (a missing file, one that asks for
// elevation...): the shell then has it, and says what failed.
// (start_program.cpp)
HANDLE Win16StartProgramFile(LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                             INT showCommand);

// Copies a text of `length` characters into a buffer of `capacity` bytes as
// the platform's calls copy: cut to capacity - 1 characters and terminated.
// The number of characters copied; 0 when there is no buffer. A loop, not
// CopyMemory: the saver imports nothing of the C run-time.
inline DWORD Win16CopyOut(const char* text, DWORD length, LPSTR buffer, DWORD capacity) {
    if (!buffer || capacity == 0)
        return 0;
    DWORD n = length < capacity - 1 ? length : capacity - 1;
    for (DWORD i = 0; i < n; ++i)
        buffer[i] = text[i];
    buffer[n] = '\0';
    return n;
}

// A procedure of a system library, asked for by name: the library is loaded
// on the first call, where this program has not loaded it yet, and stays
// loaded; NULL when either cannot be found. For a library that the program
// needs on some of its paths only, whose import would load it at every start.
// (library.cpp)
FARPROC Win16LibraryProcedure(const char* library, const char* name);

// The profile calls' adaptations (profile_shared.cpp) --------------------

// Whether a profile file's name, with or without a folder, is `name` (such as
// "SYSTEM.INI"), letter case aside.
bool Win16IsProfileFile(const char* file, const char* name);

// Writes a text value under HKEY_CURRENT_USER, making its key where missing;
// the registry's error code, ERROR_SUCCESS when written.
LONG Win16WriteUserText(const char* path, const char* name, const char* text);

#endif
