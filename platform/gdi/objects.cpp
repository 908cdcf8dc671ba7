// GDI: drawing objects (brushes, pens, fonts), the stock objects among them,
// and selecting them into device contexts.
//
// Each stock object has one handle for the whole run and is never deleted.
// The stock fonts are Liberation faces of the sizes of Windows 3.1's fonts on
// a VGA screen: the system font (bold, a cell of 16 pixels), the variable
// font (a cell of 13) and the fixed fonts (Liberation Mono, 16).
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/gdi.h"

#include <cstring>

using standin::Desktop;
using standin::GdiObject;

namespace standin {

namespace {

// Keeps brushes, pens and fonts in one table by handle, with a second table from stock index to
// handle. Stock objects are made at the first request; created ones are added with their task and
// the name of the creating call, from which endTask reports leaks. SelectObject puts only the
// handle into a DC, so drawing looks the object up again each time, and deleteObject refuses while
// an open DC still holds it. A caller therefore selects the previous object back, or releases the
// DC, before deleting.
LOGFONT stockLogFont(int index) {
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfCharSet = ANSI_CHARSET;
    switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        lf.lfWeight = FW_BOLD;
        std::strcpy(lf.lfFaceName, "System");
        break;
    case ANSI_VAR_FONT:
        lf.lfHeight = 13;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Helv");
        break;
    default: // the fixed fonts
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Courier New");
        break;
    }
    return lf;
}

} // namespace

HGDIOBJ Gdi::stockObject(int index) {
    // A repeated request must give the same handle, so the object is built only once for each
    // index.
    auto it = stock_.find(index);
    if (it != stock_.end())
        return it->second;
    GdiObject o;
    o.stock = true;
    o.made = "GetStockObject";
    switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH: {
        // Indexed by the stock constants themselves, which run from WHITE_BRUSH, 0, to
        // BLACK_BRUSH, 4: GRAY_BRUSH is 2 and gives 128.
        static constexpr BYTE grey[] = {255, 192, 128, 64, 0};
        o.color = RGB(grey[index], grey[index], grey[index]);
        break;
    }
    case NULL_BRUSH:
        o.hollow = true;
        break;
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        o.kind = GdiObject::Kind::Pen;
        o.color = index == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
        o.hollow = index == NULL_PEN;
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
        o.kind = GdiObject::Kind::Font;
        // Only the description is stored. Each new DC asks for the system font, and this way no
        // font file is read until fontOf needs it.
        o.logFont = stockLogFont(index);
        break;
    default:
        // Leaves before either table is touched, so an unknown index stores nothing.
        return nullptr;
    }
    // The handle is asked for by name, such as "gdi:0" for the white brush; the prefix keeps these
    // names apart from others, such as those that start with "icon:".
    HGDIOBJ h = (HGDIOBJ)desktop_.stockHandle("gdi:" + std::to_string(index));
    objects_[h] = std::move(o);
    stock_[index] = h;
    return h;
}

HGDIOBJ Gdi::add(GdiObject object) {
    HGDIOBJ h = desktop_.newHandleOf<HGDIOBJ>();
    objects_[h] = std::move(object);
    return h;
}

GdiObject* Gdi::object(HGDIOBJ handle) {
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : &it->second;
}

bool Gdi::deleteObject(HGDIOBJ handle) {
    auto it = objects_.find(handle);
    if (it == objects_.end())
        return false;
    // Tested before the search for DCs, so deleting a stock object reports success even while it
    // is selected, and the object stays.
    if (it->second.stock)
        return true; // the platform keeps its stock objects
    for (const auto& [h, dc] : dcs_)
        if (dc.brush == handle || dc.pen == handle || dc.font == handle)
            return false; // still selected: the platform refuses
    objects_.erase(it);
    return true;
}

// Loads the font at first use and keeps it in the object, so later calls for the same handle reuse
// it. The reference relies on that object staying in the table.
const Font& Gdi::fontOf(const DeviceContext& dc) {
    GdiObject* o = object(dc.font);
    if (!o || o->kind != GdiObject::Kind::Font)
        fail("a device context without a font");
    if (!o->font)
        o->font = Font::create(o->logFont);
    return *o->font;
}

COLORREF systemColor(int index) {
    // The colours of Windows 3.1's default scheme.
    static constexpr COLORREF colors[] = {
        RGB(192, 192, 192), RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(255, 255, 255)};
    // The table covers the indexes 0 to 20; any other fails loudly and is not read from beyond the
    // end.
    if (index < 0 || index >= (int)(sizeof colors / sizeof colors[0]))
        notImplemented("GetSysColor", "the colour " + std::to_string(index));
    return colors[index];
}

COLORREF brushColor(HBRUSH brush, bool* hollow) {
    // Set before the early return below, so that a system colour never leaves the caller's flag
    // undefined.
    if (hollow)
        *hollow = false;
    // A class background may be a system colour's index plus one.
    if ((UINT_PTR)brush > 0 && (UINT_PTR)brush <= COLOR_BTNHIGHLIGHT + 1)
        return systemColor((int)(UINT_PTR)brush - 1);
    // Values above the system colour range are real handles, and a null brush arrives here too. As
    // an example of the range, COLOR_WINDOW + 1 is 6 and gives entry 5, white.
    GdiObject* o = Desktop::current().gdi().object(brush);
    if (!o || o->kind != GdiObject::Kind::Brush)
        fail("the brush " + handleText(brush) + " is not a brush");
    if (hollow)
        *hollow = o->hollow;
    return o->color;
}

} // namespace standin

extern "C" {

HGDIOBJ WINAPI GetStockObject(int index) {
    return Desktop::current().gdi().stockObject(index);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    Desktop& d = Desktop::current();
    GdiObject o;
    o.color = color & 0xFFFFFF;
    o.owner = d.currentTaskOrNull();
    o.made = "CreateSolidBrush";
    return (HBRUSH)d.gdi().add(std::move(o));
}

HFONT WINAPI CreateFontIndirect(const LOGFONT* lf) {
    if (!lf)
        return nullptr;
    Desktop& d = Desktop::current();
    GdiObject o;
    o.kind = GdiObject::Kind::Font;
    o.logFont = *lf;
    o.font = standin::Font::create(*lf);
    o.owner = d.currentTaskOrNull();
    o.made = "CreateFontIndirect";
    return (HFONT)d.gdi().add(std::move(o));
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ handle) {
    standin::Gdi& gdi = Desktop::current().gdi();
    standin::DeviceContext* dc = gdi.dc(hdc);
    GdiObject* o = gdi.object(handle);
    // Both handles are checked before anything changes, so a failed call leaves the DC's selection
    // alone.
    if (!dc || !o)
        return nullptr;
    // The object's kind alone decides which of the three slots is replaced; what is neither brush
    // nor pen goes to the font slot.
    HGDIOBJ* slot = o->kind == GdiObject::Kind::Brush ? &dc->brush
                    : o->kind == GdiObject::Kind::Pen ? &dc->pen
                                                      : &dc->font;
    HGDIOBJ previous = *slot;
    *slot = handle;
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ handle) {
    return Desktop::current().gdi().deleteObject(handle) ? TRUE : FALSE;
}

DWORD WINAPI GetSysColor(int index) {
    return standin::systemColor(index);
}

} // extern "C"
