// The Win32 side of the Windows 3.1 calls that the system makes (see win16.h).
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

#include <errno.h>
#include <string.h>
#include <stdlib.h>

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code (Win16GetWindowWord would otherwise call itself).
#undef GetWindowWord
#undef _fullpath
#undef _mkdir
#undef SetWindowPos
#undef rename
#undef CopyLZFile
#undef LZCopy
#undef WritePrivateProfileString
#undef DlgDirList
#undef DefWindowProc
#undef ShellExecute
#undef GetOpenFileName

namespace {

// Tokens for other programs' instances: a window handle under a tag that no
// module address carries (user-space addresses stay below bit 47).
constexpr UINT_PTR windowTokenTag = (UINT_PTR)1 << 56;
constexpr UINT_PTR windowTokenMask = ~(UINT_PTR)0xFFFFFFFF;

// Whether a person could switch to a top-level window: Win32 gives such a
// window a button in the task bar and a place in Alt+Tab. It is visible, and
// either unowned and no tool window, or marked as an application window. The
// other windows of a program (owned windows, tool windows, and the hidden
// windows that system libraries make on its thread: input method, tooltips,
// OLE's and DDE's) were never its window in Windows 3.1's sense.
bool isSwitchable(HWND hwnd) {
    if (!IsWindowVisible(hwnd))
        return false;
    LONG_PTR exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    if (exStyle & WS_EX_APPWINDOW)
        return true;
    return !GetWindow(hwnd, GW_OWNER) && !(exStyle & WS_EX_TOOLWINDOW);
}

// The hooks installed through SetWindowsHook, to find their handles again.
struct InstalledHook {
    int type;
    HOOKPROC proc;
    HHOOK handle;
};
InstalledHook installedHooks[8];

DWORD copyOut(const char* text, DWORD length, LPSTR buffer, DWORD capacity) {
    if (!buffer || capacity == 0)
        return 0;
    DWORD n = length < capacity - 1 ? length : capacity - 1;
    CopyMemory(buffer, text, n);
    buffer[n] = '\0';
    return n;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

char upperLetter(char c) {
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

// The absolute DOS form of a path, built in a buffer of fixed size.
class DosPath {
public:
    // Starts at the root of the drive (1 for A).
    explicit DosPath(int drive) {
        text_[0] = (char)('A' + drive - 1);
        text_[1] = ':';
        text_[2] = '\\';
        length_ = 3;
    }
    // Adds a name below the path; false when it does not fit.
    bool add(const char* name, size_t length) {
        size_t separator = length_ > 3 ? 1 : 0;
        if (length_ + separator + length >= sizeof text_)
            return false;
        if (separator)
            text_[length_++] = '\\';
        CopyMemory(text_ + length_, name, length);
        length_ += length;
        return true;
    }
    // Removes the last name; false at the root.
    bool up() {
        if (length_ == 3)
            return false;
        while (length_ > 3 && text_[length_ - 1] != '\\')
            --length_;
        if (length_ > 3)
            --length_;
        return true;
    }
    // Adds the names of a path: "." is dropped, ".." removes the name before
    // it. 0, or the errno of the failure: ENOENT for a climb above the root or
    // two separators in a row, ERANGE when the result does not fit here.
    int addNames(const char* path) {
        const char* p = path;
        while (*p) {
            const char* end = p;
            while (*end && !isSeparator(*end))
                ++end;
            size_t length = (size_t)(end - p);
            if (length == 0)
                return ENOENT; // two separators in a row
            if (length == 2 && p[0] == '.' && p[1] == '.') {
                if (!up())
                    return ENOENT; // a climb above the root
            } else if (!(length == 1 && p[0] == '.')) {
                if (!add(p, length))
                    return ERANGE;
            }
            p = *end ? end + 1 : end; // a trailing separator ends the path
        }
        return 0;
    }
    size_t length() const { return length_; }
    const char* text() {
        text_[length_] = '\0';
        return text_;
    }

private:
    // Room for a current directory and a typed path of _MAX_PATH each.
    char text_[2 * _MAX_PATH + 2];
    size_t length_;
};

// How long ShellExecute waits, at most, for the program it started to be
// ready for input.
constexpr DWORD startLimitMs = 10000;

DWORD WINAPI WaitForIdleThenClose(LPVOID process) {
    WaitForInputIdle((HANDLE)process, startLimitMs);
    CloseHandle((HANDLE)process);
    return 0;
}

// Waits until the started process is ready for input, at most startLimitMs,
// and closes its handle. A thread that waits in WaitForInputIdle answers no
// message sent to its windows, and a program that sends to every top-level
// window while it starts (a broadcast, a DDE initiate) would wait for this
// one until the limit. So another thread waits for the program, and this one
// waits for that thread while it answers the messages sent to it; posted
// messages and input stay queued for this program's own loop.
void awaitInputIdle(HANDLE process) {
    ULONGLONG until = GetTickCount64() + startLimitMs;
    HANDLE waiter = CreateThread(NULL, 0, WaitForIdleThenClose, process, 0, NULL);
    if (!waiter) {
        WaitForIdleThenClose(process);
        return;
    }
    for (ULONGLONG now = GetTickCount64(); now < until; now = GetTickCount64()) {
        DWORD woken = MsgWaitForMultipleObjectsEx(1, &waiter, (DWORD)(until - now), QS_SENDMESSAGE,
                                                  MWMO_INPUTAVAILABLE);
        if (woken != WAIT_OBJECT_0 + 1)
            break; // the program is ready, the time is up, or the wait failed
        MSG message;
        PeekMessageA(&message, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE); // answers them
    }
    CloseHandle(waiter);
}

// A procedure of a system library, which is loaded on the first call and
// stays loaded; NULL when either cannot be found.
FARPROC libraryProcedure(const char* library, const char* name) {
    HMODULE module = GetModuleHandleA(library);
    if (!module)
        module = LoadLibraryA(library);
    return module ? GetProcAddress(module, name) : NULL;
}

// The window whose destruction DefWindowProc's WM_CLOSE is carrying out.
HWND windowBeingClosed;

// The hand-over of the foreground. Win32 lets a process bring a window to the
// foreground only while it is the foreground process (or one of a few other
// cases that do not hold for a saver), and DestroyWindow hands the activation
// of the window it hides to another window before WM_DESTROY, where the saver
// raises or starts its program. So a window of this thread, which a person
// never sees (no size, no task bar button), takes the activation just before
// the foreground window is destroyed: the process stays the foreground one,
// and may raise the program or let the program it starts take the foreground.
// The window goes once another window holds the foreground, or when nothing
// was raised or started, or at the start's time limit: not being active then,
// its destruction activates nothing.
struct HandOver {
    HWND window;         // the hand-over window, while it lives
    WNDPROC closingProc; // the closing window's procedure, while it lets go
    bool released;       // the hand-over window has lost the activation
    bool expected;       // a program was raised or started, which is to take it
    ULONGLONG deadline;  // how long it waits for that program (GetTickCount64)
};
HandOver handOver;

const char handOverClass[] = "Tessaly.HandOver";

LRESULT CALLBACK HandOverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        handOver.released = true;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The closing window's procedure while the hand-over window takes its
// activation: a window that answers WM_NCACTIVATE(FALSE) with 0 (the saver's,
// to keep looking active) would make Win32 refuse the change.
LRESULT CALLBACK LettingGoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCACTIVATE && !wParam)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return CallWindowProcA(handOver.closingProc, hwnd, message, wParam, lParam);
}

// Gives the foreground of the closing window to the hand-over window; false
// when it did not take it.
bool takeForeground(HWND closing) {
    HINSTANCE instance = GetModuleHandleA(NULL);
    if (!handOver.window) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HandOverProc;
        wc.hInstance = instance;
        wc.lpszClassName = handOverClass;
        RegisterClassA(&wc); // fails harmlessly when registered by an earlier close
        handOver.window = CreateWindowExA(WS_EX_TOOLWINDOW, handOverClass, "", WS_POPUP, 0, 0, 0, 0,
                                          NULL, NULL, instance, NULL);
        if (!handOver.window)
            return false;
    }
    handOver.released = false;
    handOver.expected = false;
    handOver.deadline = GetTickCount64() + startLimitMs;
    SetWindowPos(handOver.window, NULL, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    handOver.closingProc =
        (WNDPROC)SetWindowLongPtrA(closing, GWLP_WNDPROC, (LONG_PTR)LettingGoProc);
    SetForegroundWindow(handOver.window);
    if (handOver.closingProc)
        SetWindowLongPtrA(closing, GWLP_WNDPROC, (LONG_PTR)handOver.closingProc);
    handOver.closingProc = NULL;
    return GetForegroundWindow() == handOver.window;
}

// A program was raised or started while the hand-over window holds the
// foreground: it is to take it.
void expectTaker(void) {
    if (handOver.window)
        handOver.expected = true;
}

// The hand-over window goes; not being active, it activates nothing. When it
// still holds the foreground (nothing took it), Win32 hands that to the next
// window, as it would have done for the window that closed.
void endHandOver(void) {
    if (handOver.window)
        DestroyWindow(handOver.window);
    handOver = HandOver{};
}

// Whether a profile file name names SYSTEM.INI (with or without a folder).
bool isSystemIni(const char* file) {
    return Win16IsProfileFile(file, "SYSTEM.INI");
}

// Writes a text value under HKEY_CURRENT_USER\Control Panel\Desktop.
bool writeDesktopSetting(const char* name, const char* text) {
    return Win16WriteUserText("Control Panel\\Desktop", name, text) == ERROR_SUCCESS;
}

// Whether a name is one that Windows 3.1 could hold: one to eight characters,
// then at most a dot and one to three, none of them a blank or a character that
// DOS names do not take.
bool isDosName(const char* name) {
    static const char notInNames[] = " \"*+,/:;<=>?[\\]|";
    const char* dot = strchr(name, '.');
    size_t base = dot ? (size_t)(dot - name) : strlen(name);
    size_t extension = dot ? strlen(dot + 1) : 0;
    if (base < 1 || base > 8 || (dot && (extension < 1 || extension > 3)))
        return false;
    if (dot && strchr(dot + 1, '.'))
        return false;
    for (const char* p = name; *p; ++p)
        if (p != dot && ((unsigned char)*p < ' ' || strchr(notInNames, *p)))
            return false;
    return true;
}

// The window that "/c:<window>" named (see saver_entry.cpp).
HWND configureOwner;

} // namespace

void Win16SetConfigureOwner(HWND owner) {
    configureOwner = owner;
}

void Win16FinishHandOver(void) {
    if (!handOver.window)
        return;
    // The program raised or started takes the foreground on its own thread:
    // until then (at most until the start's limit) the hand-over window keeps
    // it, answering what reaches it.
    while (handOver.expected && !handOver.released) {
        ULONGLONG now = GetTickCount64();
        if (now >= handOver.deadline ||
            MsgWaitForMultipleObjectsEx(0, NULL, (DWORD)(handOver.deadline - now), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
            break;
        MSG message;
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The window that took the foreground is activated on its own thread; its
    // answer says that it has been.
    HWND taker = GetForegroundWindow();
    ULONGLONG now = GetTickCount64();
    if (handOver.released && taker && now < handOver.deadline)
        SendMessageTimeoutA(taker, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, (UINT)(handOver.deadline - now),
                            NULL);
    endHandOver();
}

extern "C" {

BOOL WINAPI Win16SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    BOOL ok = SetWindowPos(hwnd, after, x, y, cx, cy, flags);
    DWORD process = 0;
    // Windows 3.1 raises another program's window and activates it; Win32's
    // SetWindowPos only raises it, and the activation is asked for here.
    if (ok && after == HWND_TOP && !(flags & (SWP_NOZORDER | SWP_NOACTIVATE)) &&
        GetWindowThreadProcessId(hwnd, &process) && process != GetCurrentProcessId()) {
        // A minimized window is restored, as a person switching to it would
        // have it; its own thread does it, so that a program that does not
        // answer holds nothing up here.
        if (IsIconic(hwnd))
            ShowWindowAsync(hwnd, SW_RESTORE);
        if (SetForegroundWindow(hwnd))
            expectTaker();
    }
    return ok;
}

LRESULT WINAPI Win16DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CLOSE)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // Win32 re-enters a destruction: hiding the active window that is being
    // destroyed deactivates it, and a window that closes itself on
    // WM_ACTIVATE (the saver) asks for its destruction again from inside the
    // first. Windows 3.1 destroys the window once; here the close request that
    // comes while it is being destroyed is taken as done.
    if (hwnd == windowBeingClosed)
        return 0;
    HWND outer = windowBeingClosed;
    windowBeingClosed = hwnd;
    // The foreground window hands the foreground to the hand-over window, so
    // that what its destruction raises or starts may take it (see HandOver).
    // Should it not take it, the closing window keeps it, and Win32 hands it
    // on as the window is destroyed.
    bool handing = GetForegroundWindow() == hwnd;
    if (handing && !takeForeground(hwnd)) {
        endHandOver();
        handing = false;
    }
    DestroyWindow(hwnd);
    windowBeingClosed = outer;
    if (handing && !handOver.expected)
        endHandOver();
    return 0;
}

BOOL WINAPI Win16GetOpenFileName(LPOPENFILENAMEA dialog) {
    auto call =
        (BOOL(WINAPI*)(LPOPENFILENAMEA))(void*)libraryProcedure("comdlg32.dll", "GetOpenFileNameA");
    return call ? call(dialog) : FALSE;
}

HINSTANCE WINAPI Win16ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                   LPCSTR directory, INT showCommand) {
    // Windows 3.1 starts a program and lets it run until it first waits for
    // a message, by which time it has made its window; only then does the
    // starting program go on. A saver run that comes right after one that
    // started the program then finds the program's window, and starts no
    // second copy. Win32 returns at once; the process is waited for here by
    // the platform's own event for that moment.
    HANDLE started = Win16StartProgramFile(operation, file, parameters, directory, showCommand);
    if (started) {
        expectTaker();
        AllowSetForegroundWindow(GetProcessId(started));
        awaitInputIdle(started);
        return (HINSTANCE)33;
    }
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = hwnd;
    info.lpVerb = operation;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.lpDirectory = directory;
    info.nShow = showCommand;
    auto execute = (BOOL(WINAPI*)(SHELLEXECUTEINFOA*))(void*)libraryProcedure("shell32.dll",
                                                                              "ShellExecuteExA");
    if (!execute)
        return (HINSTANCE)(UINT_PTR)SE_ERR_DLLNOTFOUND;
    // The shell may hand the file to its extensions, which are COM objects:
    // the thread's COM is set up around the call, as ShellExecuteEx asks.
    auto initialize =
        (HRESULT(WINAPI*)(LPVOID, DWORD))(void*)libraryProcedure("ole32.dll", "CoInitializeEx");
    auto uninitialize = (void(WINAPI*)(void))(void*)libraryProcedure("ole32.dll", "CoUninitialize");
    bool com = initialize && uninitialize &&
               SUCCEEDED(initialize(NULL, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    BOOL ok = execute(&info);
    if (com)
        uninitialize();
    if (ok)
        expectTaker();
    if (info.hProcess) {
        // Started by the foreground process, the program may take the
        // foreground; this says so explicitly.
        AllowSetForegroundWindow(GetProcessId(info.hProcess));
        awaitInputIdle(info.hProcess);
    }
    // ShellExecute's answer: above 32 on success, an error number otherwise.
    UINT_PTR answer = (UINT_PTR)info.hInstApp;
    if (ok)
        return (HINSTANCE)(answer > 32 ? answer : 33);
    return (HINSTANCE)(answer != 0 && answer <= 32 ? answer : SE_ERR_NOASSOC);
}

UINT_PTR WINAPI Win16GetWindowWord(HWND hwnd, int index) {
    switch (index) {
    case GWW_HINSTANCE: {
        DWORD process = 0;
        if (!IsWindow(hwnd) || !GetWindowThreadProcessId(hwnd, &process))
            return 0;
        // A window of this program gives its real instance, which loads
        // resources and makes dialogs (the password dialogs take theirs so).
        if (process == GetCurrentProcessId())
            return (UINT_PTR)GetWindowLongPtrA(hwnd, GWLP_HINSTANCE);
        // Another program's window that a person could not switch to belongs
        // to no module: its token names no window, and GetModuleFileName
        // gives no file for it.
        if (!isSwitchable(hwnd))
            return windowTokenTag;
        return windowTokenTag | (UINT_PTR)(DWORD)(UINT_PTR)hwnd;
    }
    case GWW_HWNDPARENT:
        return (UINT_PTR)GetWindowLongPtrA(hwnd, GWLP_HWNDPARENT);
    case GWW_ID:
        return (UINT_PTR)GetDlgCtrlID(hwnd);
    }
    return GetWindowWord(hwnd, index);
}

DWORD WINAPI Win16GetModuleFileName(HMODULE module, LPSTR buffer, DWORD capacity) {
    if (((UINT_PTR)module & windowTokenMask) != windowTokenTag)
        return GetModuleFileNameA(module, buffer, capacity);
    HWND hwnd = (HWND)((UINT_PTR)module & ~windowTokenMask);
    DWORD pid = 0;
    if (buffer && capacity)
        buffer[0] = '\0';
    if (!hwnd || !GetWindowThreadProcessId(hwnd, &pid))
        return 0;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return 0;
    char image[MAX_PATH * 4];
    DWORD length = sizeof image;
    BOOL ok = QueryFullProcessImageNameA(process, 0, image, &length);
    CloseHandle(process);
    return ok ? copyOut(image, length, buffer, capacity) : 0;
}

HHOOK WINAPI Win16SetWindowsHook(int type, HOOKPROC proc) {
    for (InstalledHook& h : installedHooks) {
        if (h.proc)
            continue;
        HHOOK handle = SetWindowsHookExA(type, proc, NULL, GetCurrentThreadId());
        if (!handle)
            return NULL;
        h = InstalledHook{type, proc, handle};
        // Win32 chains by the hook's own handle, which DefHookProc passes on.
        return handle;
    }
    return NULL;
}

BOOL WINAPI Win16UnhookWindowsHook(int type, HOOKPROC proc) {
    for (InstalledHook& h : installedHooks) {
        if (h.proc == proc && h.type == type) {
            BOOL ok = UnhookWindowsHookEx(h.handle);
            h = InstalledHook{};
            return ok;
        }
    }
    return FALSE;
}

char* __cdecl Win16FullPath(char* absPath, const char* relPath, size_t maxLength) {
    const char* path = relPath ? relPath : "";
    int drive;
    if (path[0] && path[1] == ':') {
        char letter = upperLetter(path[0]);
        drive = (letter >= 'A' && letter <= 'Z') ? letter - 'A' + 1 : 0;
        path += 2;
    } else {
        drive = _getdrive();
    }
    // The drive's current directory, which also tells whether the drive exists
    // (Win32 makes a full path on any drive letter).
    char current[MAX_PATH];
    if (drive < 1 || drive > 26 || !_getdcwd(drive, current, sizeof current) ||
        upperLetter(current[0]) != 'A' + drive - 1 || current[1] != ':' || current[2] != '\\') {
        errno = ENOENT;
        return NULL;
    }
    DosPath full(drive);
    int error = isSeparator(path[0]) ? full.addNames(path + 1) : full.addNames(current + 3);
    if (!error && !isSeparator(path[0]))
        error = full.addNames(path);
    if (error) {
        errno = error;
        return NULL;
    }
    if (!absPath)
        maxLength = _MAX_PATH; // the run-time then allocates a buffer of that size
    if (full.length() + 1 > maxLength) {
        errno = ERANGE;
        return NULL;
    }
    char* out = absPath ? absPath : (char*)malloc(_MAX_PATH);
    if (!out) {
        errno = ENOMEM;
        return NULL;
    }
    CopyMemory(out, full.text(), full.length() + 1);
    return out;
}

int __cdecl Win16Mkdir(const char* dirname) {
    if (_mkdir(dirname) == 0)
        return 0;
    if (errno == EEXIST)
        errno = EACCES; // a folder, a file or a root of that name exists
    else if (errno == EINVAL)
        errno = ENOENT; // a name holds * ? < > | " or a control character: DOS finds no such path
    return -1;
}

int __cdecl Win16Rename(const char* oldName, const char* newName) {
    if (rename(oldName, newName) == 0)
        return 0;
    if (errno == EEXIST)
        errno = EACCES; // something of the new name exists
    return -1;
}

LONG WINAPI Win16CopyLZFile(INT source, INT dest) {
    // The expanded length that the source announces (its size, for a file that
    // is not compressed).
    LONG length = LZSeek(source, 0, 2);
    if (length < 0 || LZSeek(source, 0, 0) != 0)
        return LZERROR_READ;
    // A source that still begins with the compressed format's magic once
    // opened was not taken as compressed: its header is cut short or names a
    // method that does not expand. (A file whose expanded content begins so
    // would be refused too; the compress tool makes no such file of ours.)
    static const char magic[8] = {'S', 'Z', 'D', 'D', (char)0x88, (char)0xF0, 0x27, 0x33};
    char head[8];
    if (LZRead(source, head, sizeof head) == (INT)sizeof head &&
        memcmp(head, magic, sizeof magic) == 0)
        return LZERROR_READ;
    if (LZSeek(source, 0, 0) != 0)
        return LZERROR_READ;
    LONG copied = CopyLZFile(source, dest);
    if (copied >= 0 && copied != length)
        return LZERROR_READ; // cut short, or longer than announced
    return copied;
}

BOOL WINAPI Win16WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    BOOL ok = WritePrivateProfileStringA(section, key, value, file);
    // Windows 3.1 takes the active screen saver from SYSTEM.INI's [boot]
    // SCRNSAVE.EXE; Win32 from the user's desktop settings.
    if (ok && section && key && value && file && lstrcmpiA(section, "boot") == 0 &&
        lstrcmpiA(key, "SCRNSAVE.EXE") == 0 && isSystemIni(file))
        ok = writeDesktopSetting("SCRNSAVE.EXE", value) &&
             writeDesktopSetting("ScreenSaveActive", "1");
    return ok;
}

int WINAPI Win16DlgDirList(HWND dialog, LPSTR path, int listBox, int staticPath, UINT type) {
    int ok = DlgDirListA(dialog, path, listBox, staticPath, type);
    if (!ok || !listBox)
        return ok;
    HWND list = GetDlgItem(dialog, listBox);
    int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    // Back to front, so that a deletion moves no entry still to be seen.
    for (int i = count - 1; i >= 0; --i) {
        char name[MAX_PATH];
        LRESULT length = SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0);
        if (length == LB_ERR)
            continue;
        bool keep = false;
        if (length < (LRESULT)sizeof name) {
            SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)name);
            keep = name[0] == '[' || isDosName(name);
        }
        if (!keep)
            SendMessageA(list, LB_DELETESTRING, (WPARAM)i, 0);
    }
    return ok;
}

HWND WINAPI Win16GetActiveWindow(void) {
    if (configureOwner && IsWindow(configureOwner))
        return configureOwner;
    return GetForegroundWindow();
}

LRESULT WINAPI Win16DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next) {
    return CallNextHookEx(next ? *next : NULL, code, wParam, lParam);
}

} // extern "C"
