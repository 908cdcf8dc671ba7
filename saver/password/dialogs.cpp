/* dialogs.cpp - the change-password dialog. */
#include <windows.h>

#include "dialogs.h"

/* A placeholder until the change-password dialog is built: it handles nothing. */
extern "C" INT_PTR CALLBACK DLGCHANGEPASSWORD(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
