/* helphook.cpp - the message-filter hook of the module's dialog boxes. */
#include <windows.h>
#include <win16.h>

#include "host.h"

/* Until F1 opens help, every message passes on to the next hook. */
extern "C" LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam) {
    return DefHookProc(code, wParam, lParam, &NextHelpHook);
}
