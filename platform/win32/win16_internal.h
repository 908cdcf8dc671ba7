// What the adaptation layer's parts share between them (not for the system).
#ifndef TESSALY_WIN16_INTERNAL_H
#define TESSALY_WIN16_INTERNAL_H

#include <windows.h>

// The window that "/c:<window>" named: GetActiveWindow gives it while it lives.
void Win16SetConfigureOwner(HWND owner);

#endif
