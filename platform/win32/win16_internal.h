// What the adaptation layer's parts share between them (not for the system).
#ifndef TESSALY_WIN16_INTERNAL_H
#define TESSALY_WIN16_INTERNAL_H

#include <windows.h>

// The window that "/c:<window>" named: GetActiveWindow gives it while it lives.
void Win16SetConfigureOwner(HWND owner);

// At the end of a saver run: the window that held the foreground for what the
// saver raised or started goes once that program has the foreground, or at the
// start's time limit (see HandOver in win16.cpp).
void Win16FinishHandOver(void);

#endif
