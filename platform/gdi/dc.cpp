// GDI: device contexts, their attributes and what is drawn through them.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/gdi.h"
#include "standin/window_manager.h"

#include <map>

using standin::Desktop;
using standin::DeviceContext;

namespace standin {

// Keeps the open device contexts in a table by handle and draws through them onto the one screen
// that they share. A DC holds an origin and a clip region in screen coordinates: the drawing calls
// add the origin to the caller's coordinates, then touch only pixels inside the clip. Calls that
// draw or read pixels fetch their DC with drawingDC, which checks the window first, while calls
// that set attributes or measure text use the plain lookup dc. Colours and modes set on a DC take
// effect at its next TextOut. endTask drops what a task left behind.
Gdi::Gdi(Desktop& desktop)
    : desktop_(desktop), screen_(desktop.screenWidth(), desktop.screenHeight()) {
    screen_.fill(RECT{0, 0, screen_.width(), screen_.height()}, systemColor(COLOR_BACKGROUND));
}

Gdi::~Gdi() = default;

bool drawnByStandIn(const Window& window) {
    return window.cls && window.cls->system;
}

// Starts the DC with stock objects, so that fontOf finds a font even when the program selects
// none. The reference returned is to the stored DC, which release and endTask erase.
DeviceContext& Gdi::open(Task* task, HWND window, bool painting, bool standInDrawn, POINT origin,
                         Region clip) {
    DeviceContext dc;
    dc.handle = desktop_.newHandleOf<HDC>();
    dc.task = task;
    dc.window = window;
    dc.painting = painting;
    dc.standInDrawn = standInDrawn;
    dc.origin = origin;
    dc.clip = std::move(clip);
    dc.brush = stockObject(WHITE_BRUSH);
    dc.pen = stockObject(BLACK_PEN);
    dc.font = stockObject(SYSTEM_FONT);
    // The key is copied first, so that the table lookup does not read dc in the statement that
    // moves from it.
    HDC h = dc.handle;
    return dcs_[h] = std::move(dc);
}

DeviceContext* Gdi::dc(HDC handle) {
    auto it = dcs_.find(handle);
    return it == dcs_.end() ? nullptr : &it->second;
}

bool Gdi::release(HDC handle) {
    return dcs_.erase(handle) > 0;
}

// Returns null for an unknown handle and for a DC whose window no longer exists; callers turn that
// into their own failure value. The window test comes first, so a destroyed dialog gives a quiet
// failure and not the loud one below. A DC without a window skips that test.
DeviceContext* Gdi::drawingDC(HDC handle, const char* call) {
    DeviceContext* dc = this->dc(handle);
    if (dc && dc->window && !desktop_.windows().find(dc->window))
        return nullptr; // its window is gone: nothing is drawn, the call fails
    if (dc && dc->standInDrawn)
        notImplemented(call, "into window " + handleText(dc->window) +
                                 ", which is a dialog or control that the stand-in draws itself");
    return dc;
}

// Erases the task's DCs, then its objects. The objects leave the table directly and not through
// deleteObject, which would refuse those still selected somewhere.
void Gdi::endTask(const Task& task) {
    int dcs = 0;
    for (auto it = dcs_.begin(); it != dcs_.end();) {
        if (it->second.task == &task) {
            ++dcs;
            // erase returns the next entry, so the iterator is advanced by hand only when nothing
            // was erased.
            it = dcs_.erase(it);
        } else {
            ++it;
        }
    }
    if (dcs)
        desktop_.journal().record("leak", std::to_string(dcs) + " device context(s) of " +
                                              task.moduleFile + " never released");
    // Counts by the call that made the object: three brushes and one font left over give two
    // journal lines, not four.
    std::map<std::string, int> objects;
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (it->second.owner == &task) {
            ++objects[it->second.made];
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [made, count] : objects)
        desktop_.journal().record("leak", std::to_string(count) + " object(s) of " + made + " by " +
                                              task.moduleFile + " never deleted");
}

} // namespace standin

namespace {

standin::Gdi& gdi() {
    return Desktop::current().gdi();
}

} // namespace

extern "C" {

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = gdi().dc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->textColor;
    // Only the low 24 bits are kept, so 0x020000FF is stored as 0x0000FF. A colour stored here can
    // therefore not equal CLR_INVALID, which stands for failure when it is returned as the
    // previous one.
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = gdi().dc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0xFFFFFF;
    return previous;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = gdi().dc(hdc);
    // An unknown mode leaves the DC as it was. 0 is free to mean failure because both valid modes
    // are nonzero.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = gdi().drawingDC(hdc, "FillRect");
    if (!dc || !rect)
        return 0;
    bool hollow = false;
    COLORREF color = standin::brushColor(brush, &hollow);
    // A hollow brush paints nothing, yet the call succeeds.
    if (hollow)
        return 1;
    // With the origin at 100, 40, a rectangle of 0, 0 to 50, 20 covers 100, 40 to 150, 60 on the
    // screen.
    standin::Region area(RECT{rect->left + dc->origin.x, rect->top + dc->origin.y,
                              rect->right + dc->origin.x, rect->bottom + dc->origin.y});
    for (const RECT& r : dc->clip.rects()) {
        // Region::intersect shrinks the region in place, so each clip rectangle needs a fresh copy
        // of the area.
        standin::Region part = area;
        part.intersect(r);
        gdi().screen().fill(part, color);
    }
    return 1;
}

BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DeviceContext* dc = gdi().drawingDC(hdc, "TextOut");
    // Null text is accepted when count is 0; an empty string then takes its place below, and the
    // call succeeds.
    if (!dc || (!text && count > 0) || count < 0)
        return FALSE;
    const standin::Font& font = gdi().fontOf(*dc);
    std::string_view s(text ? text : "", (size_t)count);
    int left = x + dc->origin.x, top = y + dc->origin.y;
    // The background must be filled before the glyphs are drawn, or it would cover them. The cell
    // is as wide as textWidth says, the same width that GetTextExtentPoint reports.
    if (dc->bkMode == OPAQUE) {
        standin::Region cell(RECT{left, top, left + font.textWidth(s), top + font.height()});
        for (const RECT& r : dc->clip.rects()) {
            standin::Region part = cell;
            part.intersect(r);
            gdi().screen().fill(part, dc->bkColor);
        }
    }
    font.draw(gdi().screen(), dc->clip, left, top, s, dc->textColor);
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size) {
    // Measuring needs no window, so the plain lookup serves: the call still works after the DC's
    // window is gone.
    DeviceContext* dc = gdi().dc(hdc);
    if (!dc || !size || count < 0 || (!text && count > 0))
        return FALSE;
    const standin::Font& font = gdi().fontOf(*dc);
    size->cx = font.textWidth(std::string_view(text ? text : "", (size_t)count));
    size->cy = font.height();
    return TRUE;
}

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
    DeviceContext* dc = gdi().dc(hdc);
    if (!dc || !tm)
        return FALSE;
    const standin::Font& font = gdi().fontOf(*dc);
    *tm = TEXTMETRIC{};
    tm->tmHeight = font.height();
    tm->tmAscent = font.ascent();
    tm->tmDescent = font.descent();
    tm->tmInternalLeading = font.internalLeading();
    tm->tmAveCharWidth = font.averageWidth();
    // Only two weights are reported, split at the same 600 at which Font::create picks the bold
    // face: 500 comes back as FW_NORMAL.
    tm->tmWeight = font.logFont().lfWeight >= 600 ? FW_BOLD : FW_NORMAL;
    tm->tmItalic = font.logFont().lfItalic ? 1 : 0;
    tm->tmFirstChar = ' ';
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmCharSet = ANSI_CHARSET;
    tm->tmPitchAndFamily = font.logFont().lfPitchAndFamily;
    return TRUE;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = gdi().drawingDC(hdc, "GetPixel");
    if (!dc)
        return CLR_INVALID;
    int sx = x + dc->origin.x, sy = y + dc->origin.y;
    // The platform reads only within the DC's clipping.
    if (!dc->clip.contains(sx, sy))
        return CLR_INVALID;
    return gdi().screen().pixel(sx, sy);
}

} // extern "C"
