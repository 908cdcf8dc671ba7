// USER: the static control ("Static"): a text (left-aligned, centred or
// right-aligned), an icon (SS_ICON: named by its text or set with STM_SETICON),
// or a rectangle or frame. It takes no input: WM_GETDLGCODE answers
// DLGC_STATIC, so the dialog keys pass it by, and its mnemonic gives the focus
// to the control after it.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

using standin::Desktop;
using standin::Window;
using standin::windowOf;

namespace {

constexpr DWORD typeMask = 0x1F;

struct StaticData : standin::WindowData {
    HICON icon = nullptr;
    HFONT font = nullptr;
};

StaticData& dataOf(Window& w) {
    return standin::dataOf<StaticData>(w, "the static control procedure", "a static control");
}
bool supported(DWORD type) {
    switch (type) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_ICON:
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return true;
    }
    return false;
}

// An icon static whose text names an icon resource shows that icon (none when
// the module has no such icon).
void loadNamedIcon(Window& w, StaticData& s, const char* name) {
    if (!name || (!IS_INTRESOURCE(name) && !*name))
        return;
    s.icon = LoadIcon(w.instance, name);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    StaticData& s = dataOf(*w);
    DWORD type = w->style & typeMask;
    switch (message) {
    case WM_NCCREATE: {
        if (!supported(type))
            standin::notImplemented("static controls", "of the style " + std::to_string(type));
        if (type == SS_ICON)
            loadNamedIcon(*w, s, ((const CREATESTRUCT*)lParam)->lpszName);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case STM_SETICON: {
        HICON old = s.icon;
        s.icon = (HICON)wParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return (LRESULT)old;
    }
    case STM_GETICON:
        return (LRESULT)s.icon;
    case WM_SETTEXT:
        if (type == SS_ICON)
            loadNamedIcon(*w, s, (LPCSTR)lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        s.font = (HFONT)wParam;
        return 0;
    case WM_GETFONT:
        return (LRESULT)s.font;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

namespace standin {

void registerStaticClass(Desktop& desktop) {
    WNDCLASS wc{};
    wc.style = CS_PARENTDC | CS_DBLCLKS;
    wc.lpfnWndProc = StaticProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "Static"; // as Windows spells it
    desktop.windows().registerClass(wc, true);
}

} // namespace standin
