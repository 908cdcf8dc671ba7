// USER: WinHelp. Windows Help is another program, which the stand-in does not
// run: a request is journaled ("help": the file, and the context or "quit"),
// and whether help starts is the session's (Help=0: it does not, as when
// memory is short).
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

using standin::Desktop;

extern "C" BOOL WINAPI WinHelp(HWND hwnd, LPCSTR file, UINT command, ULONG_PTR data) {
    Desktop& d = Desktop::current();
    if (!d.windows().find(hwnd))
        standin::fail("WinHelp: the window " + standin::handleText(hwnd) + " does not exist");
    std::string name = file ? file : "";
    switch (command) {
    case HELP_CONTEXT:
        if (!d.session().helpStarts) {
            d.journal().record("help", name + " context " + std::to_string(data) + ": not started");
            return FALSE;
        }
        d.journal().record("help", name + " context " + std::to_string(data));
        return TRUE;
    case HELP_QUIT:
        // Help closes if it runs; the answer is TRUE either way.
        d.journal().record("help", name + " quit");
        return TRUE;
    }
    standin::notImplemented("WinHelp", "the command " + std::to_string(command));
}
