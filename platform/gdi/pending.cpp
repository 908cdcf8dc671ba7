// GDI calls of the installer's background that the stand-in does not draw yet:
// each fails loudly. They go when the stand-in's GDI draws into its screen.
#include <windows.h>

#include "standin/failure.h"

extern "C" {

HBRUSH WINAPI CreateSolidBrush(COLORREF) {
    standin::notImplemented("CreateSolidBrush");
}
HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) {
    standin::notImplemented("SelectObject");
}
BOOL WINAPI DeleteObject(HGDIOBJ) {
    standin::notImplemented("DeleteObject");
}
int WINAPI FillRect(HDC, const RECT*, HBRUSH) {
    standin::notImplemented("FillRect");
}
HFONT WINAPI CreateFontIndirect(const LOGFONT*) {
    standin::notImplemented("CreateFontIndirect");
}
COLORREF WINAPI SetTextColor(HDC, COLORREF) {
    standin::notImplemented("SetTextColor");
}
int WINAPI SetBkMode(HDC, int) {
    standin::notImplemented("SetBkMode");
}
BOOL WINAPI TextOut(HDC, int, int, LPCSTR, int) {
    standin::notImplemented("TextOut");
}

} // extern "C"
