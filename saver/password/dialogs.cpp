/* dialogs.cpp - the password dialogs. */
#include <windows.h>

#include "dialogs.h"

/* Placeholders until the password dialogs are built: they handle nothing. */
extern "C" INT_PTR CALLBACK DLGCHANGEPASSWORD(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
extern "C" INT_PTR CALLBACK DLGGETPASSWORD(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
extern "C" INT_PTR CALLBACK DLGINVALIDPASSWORD(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
