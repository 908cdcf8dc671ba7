/* state.cpp - the module-wide state that every part of the saver module shares
 * (see host.h): one copy per running instance, zero at start. */
#include <windows.h>

#include "host.h"

HINSTANCE ModuleInstance;
char SaverSection[40];
const char ProductName[40] = "Tessaly";
UINT HelpMessage;
FARPROC HelpHookInstance;
HHOOK NextHelpHook;
HWND SaverWindow;
BOOL GateRunning;
BOOL MouseAnchorSet;
SCREENPOINT MouseAnchor;
