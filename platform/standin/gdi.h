// gdi.h - the stand-in's GDI: the screen in memory, the drawing objects, the
// device contexts and the fonts. One Gdi per desktop (Desktop::gdi()).
//
// Implemented in the files of platform/gdi/.
//
// The screen is 24-bit, the session's size, black at the start. Programs draw
// into it through device contexts: a DC of a window draws in the window's
// client coordinates, clipped to its client area (and its parents'), to the
// screen, and during painting to the update region that BeginPaint took. The
// clipping leaves out the windows above it: the screen keeps what each
// program painted, as a backing store, and a screenshot (screenshot.cpp)
// composes every visible window over it in z-order. The windows that the
// stand-in manages itself (dialogs, controls, simulated programs: windows of
// the system classes) are drawn by the screenshot; a program that draws into
// one of them is refused loudly.
//
// Every DC that GetDC or BeginPaint gives out belongs to the calling task and
// is tracked until ReleaseDC or EndPaint; those never given back are journaled
// when the task ends ("leak"), as are drawing objects never deleted.
#pragma once

#include "standin/region.h"

#include <windows.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

class Desktop;
class Task;
struct Window;
struct IconImage; // standin/resources.h

// The screen's pixels, 8-bit red, green and blue each.
class Screen {
public:
    Screen(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The colour of a pixel; CLR_INVALID outside the screen.
    COLORREF pixel(int x, int y) const;
    void setPixel(int x, int y, COLORREF color); // nothing outside the screen
    void fill(const RECT& r, COLORREF color);    // clipped to the screen
    void fill(const Region& region, COLORREF color);
    // Copies the pixels of a rectangle of another screen to the same place.
    void copy(const Screen& from, const RECT& area);
    // Writes the screen as a PNG file: into a temporary file beside it first,
    // renamed when whole; fails loudly (standin::Failure) when it cannot.
    void writePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    std::vector<unsigned char> rgb_;
};

// A font as the stand-in draws it: a Liberation face from FreeType at a size.
class Font {
public:
    // The font that a LOGFONT asks for; fails loudly for what it cannot draw.
    static std::shared_ptr<const Font> create(const LOGFONT& lf);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LOGFONT& logFont() const { return logFont_; }
    const std::string& file() const { return file_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int height() const { return ascent_ + descent_; } // the cell height
    int internalLeading() const { return internalLeading_; }
    int averageWidth() const { return averageWidth_; }
    int textWidth(std::string_view text) const;
    // Draws the text with its cell's top-left at x,y of the screen, in one
    // colour, the pixels of each glyph whole (no smoothing), within clip.
    void draw(Screen& screen, const Region& clip, int x, int y, std::string_view text,
              COLORREF color) const;

private:
    struct Face;
    Font(const LOGFONT& lf, std::string file, int cellHeight);
    int advance(unsigned char c) const;

    LOGFONT logFont_{};
    std::string file_;
    std::unique_ptr<Face> face_;
    int ascent_ = 0;
    int descent_ = 0;
    int averageWidth_ = 0;
    int internalLeading_ = 0;
};

// A drawing object: a brush, a pen or a font.
struct GdiObject {
    enum class Kind { Brush, Pen, Font };
    Kind kind = Kind::Brush;
    COLORREF color = 0;
    bool hollow = false;              // NULL_BRUSH, NULL_PEN
    LOGFONT logFont{};                // a font: what it asks for
    std::shared_ptr<const Font> font; // ... and the face, made on first use
    bool stock = false;
    Task* owner = nullptr; // the task that made it (none for stock objects)
    std::string made;      // the call that made it, for the journal
};

struct DeviceContext {
    HDC handle = nullptr;
    Task* task = nullptr;
    HWND window = nullptr; // null: the whole screen
    bool painting = false; // from BeginPaint: given back by EndPaint
    bool standInDrawn = false;
    POINT origin{}; // the screen position of the window's client 0,0
    Region clip;    // in screen coordinates
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

class Gdi {
public:
    explicit Gdi(Desktop& desktop);
    ~Gdi();
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

    Screen& screen() { return screen_; }

    // Drawing objects.
    HGDIOBJ stockObject(int index); // null for an index that has no object
    HGDIOBJ add(GdiObject object);
    GdiObject* object(HGDIOBJ handle);
    // Deletes an object: false for an unknown handle and for an object that a
    // DC still holds; a stock object stays (true, as the platform answers).
    bool deleteObject(HGDIOBJ handle);

    // Device contexts.
    DeviceContext& open(Task* task, HWND window, bool painting, bool standInDrawn, POINT origin,
                        Region clip);
    DeviceContext* dc(HDC handle);
    bool release(HDC handle);
    // The DC that the drawing calls work on: fails loudly for one that draws
    // into a window that the stand-in draws itself; null for an unknown handle
    // and for a DC whose window was destroyed.
    DeviceContext* drawingDC(HDC handle, const char* call);
    const Font& fontOf(const DeviceContext& dc);

    // Journals the DCs and drawing objects that the task never gave back, and
    // forgets them.
    void endTask(const Task& task);

    // Writes the whole screen, every visible window drawn over it in z-order,
    // as a PNG file; fails loudly when it cannot be written.
    void screenshot(const std::filesystem::path& file);
    // The same picture, in memory.
    Screen compose();

private:
    Desktop& desktop_;
    Screen screen_;
    std::map<HGDIOBJ, GdiObject> objects_;
    std::map<int, HGDIOBJ> stock_;
    std::map<HDC, DeviceContext> dcs_;
};

// An icon's picture decoded for drawing: its pixels row by row from the top,
// each a colour, or CLR_INVALID where its mask makes it transparent.
struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // width * height
};

// Decodes the picture of an icon (platform/gdi/icon.cpp): a DIB of a
// BITMAPINFOHEADER (or a longer header), its colour table, its rows from the
// bottom up, then its mask of one bit a pixel; the header's height counts the
// picture and the mask. The stand-in reads uncompressed pictures of 1, 4, 8,
// 24 or 32 bits a pixel, from 1 x 1 to 256 x 256. Nothing, with the reason in
// `why`, for a picture that is cut short, malformed or of another form.
std::optional<IconPixels> decodeIcon(const IconImage& picture, std::string* why = nullptr);

// Whether the stand-in draws a window itself (a window of a system class).
bool drawnByStandIn(const Window& window);

// The colour of a system colour (COLOR_*), in Windows 3.1's default scheme.
COLORREF systemColor(int index);

// The colour of a class background brush as a window class holds it: a brush
// handle or a system colour index plus one; fails loudly for one it does not know.
COLORREF brushColor(HBRUSH brush, bool* hollow = nullptr);

} // namespace standin
