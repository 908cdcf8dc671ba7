// GetActiveWindow as Windows 3.1's (see win16.h): the desktop's active window,
// or the window that "/c:<window>" named.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

namespace {

// The window that "/c:<window>" named (see saver_entry.cpp).
HWND configureOwner;

} // namespace

void Win16SetConfigureOwner(HWND owner) {
    configureOwner = owner;
}

extern "C" HWND WINAPI Win16GetActiveWindow(void) {
    if (configureOwner && IsWindow(configureOwner))
        return configureOwner;
    return GetForegroundWindow();
}
