// KERNEL: modules, instances and procedure instances; the Windows directory.
//
// As on Windows 3.1, GetModuleFileName names the module of any task's
// instance, not only the caller's: that is how a program finds out which file
// another program's window was loaded from.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"

#include <algorithm>
#include <cstring>

using standin::Desktop;
using standin::Task;

namespace {

const char penWindowsFile[] = "PENWIN.DLL";

// Copies at most capacity - 1 characters and a terminator; returns the count.
DWORD copyOut(const std::string& text, LPSTR buffer, DWORD capacity) {
    // Turning a zero capacity away first keeps the capacity - 1 below from wrapping around to a
    // huge count.
    if (!buffer || capacity == 0)
        return 0;
    // A text of 10 characters and a capacity of 4 give 3 characters, the zero at index 3 and a
    // return of 3.
    DWORD n = std::min<DWORD>((DWORD)text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

// Programs reach this through the pointer that GetProcAddress hands out; the call leaves only a
// journal record.
void WINAPI RegisterPenApp(WORD flags, BOOL registering) {
    Desktop::current().journal().record("pen-windows", "RegisterPenApp(" + std::to_string(flags) +
                                                           ", " + std::to_string(registering) +
                                                           ")");
}

} // namespace

extern "C" {

DWORD WINAPI GetModuleFileName(HMODULE module, LPSTR buffer, DWORD capacity) {
    Desktop& d = Desktop::current();
    // The null test comes first because penWindowsModule() can itself be null, and a null module
    // has to mean the calling task.
    if (module && module == d.penWindowsModule())
        return copyOut(d.session().inWindowsDirectory("SYSTEM\\") + penWindowsFile, buffer,
                       capacity);
    Task* task = module ? d.findTask(module) : d.currentTaskOrNull();
    if (!task) {
        // A caller that ignores the 0 still finds a terminated, empty string.
        if (buffer && capacity)
            buffer[0] = '\0';
        return 0;
    }
    return copyOut(task->moduleFile, buffer, capacity);
}

HMODULE WINAPI GetModuleHandle(LPCSTR name) {
    Desktop& d = Desktop::current();
    if (!name) {
        Task* t = d.currentTaskOrNull();
        return t ? t->instance : nullptr;
    }
    std::string wanted = standin::upperAZ(name);
    // The name is cut at its first dot, so "penwin.dll" and "PenWin" both compare as "PENWIN".
    size_t dot = wanted.find('.');
    if (dot != std::string::npos)
        wanted.resize(dot);
    if (d.penWindowsModule() && wanted == "PENWIN")
        return d.penWindowsModule();
    // Ended tasks are passed over; when several live tasks share a module name, the first in the
    // list answers.
    for (const auto& t : d.tasks())
        if (!t->ended && t->module && standin::upperAZ(t->module->name) == wanted)
            return t->instance;
    return nullptr;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    Desktop& d = Desktop::current();
    if (!module || !name)
        return nullptr;
    if (module == d.penWindowsModule()) {
        // An ordinal travels in the pointer value itself, so it must be ruled out before strcmp
        // reads through the pointer. The match is case-sensitive.
        if (!IS_INTRESOURCE(name) && std::strcmp(name, "RegisterPenApp") == 0)
            return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(RegisterPenApp));
        return nullptr;
    }
    standin::notImplemented("GetProcAddress", "for a module other than Pen Windows");
}

// No thunk is built: the procedure itself comes back, and only a count is kept, on the task that
// owns the instance or else on the current one.
FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE instance) {
    if (!proc)
        return nullptr;
    Desktop& d = Desktop::current();
    Task* task = d.findTask(instance);
    if (!task)
        task = &d.currentTask();
    // A first use starts from zero; making the same procedure twice calls for two frees.
    ++task->procInstances[proc];
    return proc;
}

void WINAPI FreeProcInstance(FARPROC proc) {
    if (!proc)
        return;
    // The count is looked up in the current task alone.
    Task& task = Desktop::current().currentTask();
    auto it = task.procInstances.find(proc);
    if (it == task.procInstances.end() || it->second == 0)
        standin::fail("FreeProcInstance of a procedure instance that was never made or is "
                      "already freed");
    // Dropping the entry at zero makes one free too many end in the failure above.
    if (--it->second == 0)
        task.procInstances.erase(it);
}

UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT capacity) {
    const std::string& dir = Desktop::current().session().windowsDirectory;
    // A directory of 10 characters needs a capacity of 11: with 10 the buffer is left untouched
    // and 11 is returned, with 11 the copy returns 10.
    if (!buffer || capacity <= dir.size())
        return (UINT)dir.size() + 1; // too small: the size it needs
    return (UINT)copyOut(dir, buffer, capacity);
}

UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT capacity) {
    std::string dir = Desktop::current().session().inWindowsDirectory("SYSTEM");
    if (!buffer || capacity <= dir.size())
        return (UINT)dir.size() + 1;
    // The capacity exceeds the length here, so copyOut cuts nothing.
    return (UINT)copyOut(dir, buffer, capacity);
}

} // extern "C"
