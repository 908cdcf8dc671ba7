// The installer's module-wide state that its registration reads, defined here
// for tests that link the registration alone and fill the file list by hand.
#include <windows.h>

#include "setup/install/filelist.h"
#include "setup/shell/shell.h"

HINSTANCE hInst;
HWND hwndSetup;
DWORD idInst;
HWND hwndStatus;

char aszSource[MAX_FILES][260];
char aszDest[MAX_FILES][260];
short nFiles;
BOOL fCancel;
char szSetupDir[260];
char szDestDir[260];
char szWinDir[260];
