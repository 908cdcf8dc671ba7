/* helphook.cpp - the message-filter hook of the module's dialog boxes: F1 in
 * a dialog box asks that dialog for help (host.h). */
#include <windows.h>
#include <win16.h>

#include "host.h"

/* The nearest window at or above hwnd that is not a child window: for a
 * control of a dialog, the dialog. A child without a parent is the last
 * candidate itself. */
static HWND HelpTarget(HWND hwnd) {
    HWND parent;

    for (;;) {
        if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
            return hwnd;
        parent = (HWND)(UINT_PTR)GetWindowWord(hwnd, GWW_HWNDPARENT);
        if (!parent)
            return hwnd;
        hwnd = parent;
    }
}

extern "C" LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam) {
    LPMSG msg = (LPMSG)lParam;

    /* The modal loops of menus, moving, sizing and the like: left to their
       usual processing, and not offered to the next hook. */
    if (code > 0)
        return 0;
    if (code < 0 || msg->message != WM_KEYDOWN || msg->wParam != VK_F1)
        return DefHookProc(code, wParam, lParam, &NextHelpHook);
    /* F1 in a dialog box: the dialog is told later, when its loop fetches the
       message; a key that names no window tells nobody. Either way the dialog
       box does not process the key. */
    if (msg->hwnd)
        PostMessage(HelpTarget(msg->hwnd), HelpMessage, 0, 0);
    return 1;
}
