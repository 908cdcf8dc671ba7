/* state.cpp - the module-wide state of the installer's shell (see shell.h). */
#include <windows.h>

#include "shell.h"

HINSTANCE hInst;
HWND hwndSetup;
DWORD idInst;
HWND hwndStatus;
