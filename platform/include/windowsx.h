/* windowsx.h - portable message packing macros, as the platform's windowsx.h
 * gives them for Win32. The system uses these so that its WM_COMMAND handling
 * reads the same on every platform.
 */
#ifndef STANDIN_WINDOWSX_H
#define STANDIN_WINDOWSX_H

#include "windows.h"

#define GET_WM_COMMAND_ID(wp, lp)         LOWORD(wp)
#define GET_WM_COMMAND_HWND(wp, lp)       ((HWND)(lp))
#define GET_WM_COMMAND_CMD(wp, lp)        HIWORD(wp)
#define GET_WM_COMMAND_MPS(id, hwnd, cmd) (WPARAM) MAKELONG(id, cmd), (LPARAM)(hwnd)

#define GET_WM_ACTIVATE_STATE(wp, lp)      LOWORD(wp)
#define GET_WM_ACTIVATE_FMINIMIZED(wp, lp) (BOOL) HIWORD(wp)
#define GET_WM_ACTIVATE_HWND(wp, lp)       (HWND)(lp)

#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

#endif
