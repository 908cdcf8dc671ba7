// USER: hooks of a task. The message-filter hook (WH_MSGFILTER) is called by
// the modal loops of dialog boxes, through CallMsgFilter. Each installation is
// a record with a handle; the Windows 3.1 SetWindowsHook gives back the handle
// of the hook that was installed before (the next in the chain), which the hook
// hands to DefHookProc to pass a message on.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"

#include <algorithm>

using standin::Desktop;
using standin::HookRecord;
using standin::Task;

namespace {

HookRecord* findHook(Task& task, HHOOK handle) {
    for (auto& h : task.hooks)
        if (h.handle == handle)
            return &h;
    return nullptr;
}

HookRecord* head(Task& task, int type) {
    for (auto it = task.hooks.rbegin(); it != task.hooks.rend(); ++it)
        if (it->type == type)
            return &*it;
    return nullptr;
}

// The record installed just before this one, of the same type.
HookRecord* below(Task& task, HHOOK handle) {
    auto it = std::find_if(task.hooks.begin(), task.hooks.end(),
                           [&](const HookRecord& h) { return h.handle == handle; });
    if (it == task.hooks.end())
        return nullptr;
    int type = it->type;
    while (it != task.hooks.begin()) {
        --it;
        if (it->type == type)
            return &*it;
    }
    return nullptr;
}

HHOOK install(int type, HOOKPROC proc) {
    if (type != WH_MSGFILTER)
        standin::notImplemented("hooks", "of type " + std::to_string(type));
    Desktop& d = Desktop::current();
    Task& task = d.currentTask();
    HookRecord r;
    r.handle = d.newHandleOf<HHOOK>();
    r.type = type;
    r.proc = proc;
    task.hooks.push_back(r);
    return r.handle;
}

} // namespace

extern "C" {

HHOOK WINAPI SetWindowsHook(int type, HOOKPROC proc) {
    if (!proc)
        return nullptr;
    Task& task = Desktop::current().currentTask();
    HookRecord* previous = head(task, type);
    HHOOK previousHandle = previous ? previous->handle : nullptr;
    install(type, proc);
    return previousHandle;
}

BOOL WINAPI UnhookWindowsHook(int type, HOOKPROC proc) {
    Task& task = Desktop::current().currentTask();
    for (auto it = task.hooks.rbegin(); it != task.hooks.rend(); ++it)
        if (it->type == type && it->proc == proc) {
            task.hooks.erase(std::next(it).base());
            return TRUE;
        }
    return FALSE;
}

LRESULT WINAPI DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next) {
    if (!next || !*next)
        return 0;
    Task& task = Desktop::current().currentTask();
    HookRecord* r = findHook(task, *next);
    return r ? r->proc(code, wParam, lParam) : 0;
}

HHOOK WINAPI SetWindowsHookEx(int type, HOOKPROC proc, HINSTANCE, DWORD) {
    if (!proc)
        return nullptr;
    return install(type, proc);
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
    Task& task = Desktop::current().currentTask();
    auto it = std::find_if(task.hooks.begin(), task.hooks.end(),
                           [&](const HookRecord& h) { return h.handle == hook; });
    if (it == task.hooks.end())
        return FALSE;
    task.hooks.erase(it);
    return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    Task& task = Desktop::current().currentTask();
    HookRecord* r = below(task, hook);
    return r ? r->proc(code, wParam, lParam) : 0;
}

BOOL WINAPI CallMsgFilter(LPMSG msg, int code) {
    Desktop& d = Desktop::current();
    Task* task = d.currentTaskOrNull();
    if (!task || !msg)
        return FALSE;
    HookRecord* r = head(*task, WH_MSGFILTER);
    return r && r->proc(code, 0, (LPARAM)msg) != 0;
}

} // extern "C"
