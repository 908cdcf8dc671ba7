// GDI: fonts, drawn with FreeType from the Liberation faces, which have the
// metrics of the faces that Windows programs ask for.
//
// The face: "Times New Roman" (and "Tms Rmn") is Liberation Serif; "Arial",
// "Helv", "MS Sans Serif" and "System" are Liberation Sans; "Courier New" and
// "Courier" are Liberation Mono; without a name, the family picks one (roman:
// serif, modern or fixed pitch: mono, else sans). A weight of 600 or more is
// bold; lfItalic is italic. The size as on Windows: a positive lfHeight is the
// cell height (ascent and descent), a negative one the character height (the
// em square in pixels), 0 a cell of 16 pixels. What the stand-in does not draw
// (another name, a width, an angle, underline, strike-out, another character
// set) fails loudly at CreateFontIndirect.
#include "standin/gdi.h"
#include "standin/failure.h"
#include "standin/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace standin {

namespace {

constexpr char fontFolder[] = "/usr/share/fonts/truetype/liberation/";
constexpr int defaultCellHeight = 16;
constexpr int largestHeight = 2048;

// The Liberation family for a LOGFONT: "Serif", "Sans" or "Mono".
std::string familyOf(const LOGFONT& lf) {
    std::string face = lowerAZ(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
    if (face == "times new roman" || face == "tms rmn")
        return "Serif";
    if (face == "arial" || face == "helv" || face == "ms sans serif" || face == "system")
        return "Sans";
    if (face == "courier new" || face == "courier")
        return "Mono";
    if (!face.empty())
        notImplemented("CreateFontIndirect",
                       "the face \"" + std::string(lf.lfFaceName, face.size()) +
                           "\": the stand-in has Times New Roman, Arial, Helv, MS Sans Serif, "
                           "System and Courier New");
    int family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN)
        return "Serif";
    if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        return "Mono";
    return "Sans";
}

// The Windows ANSI character (code page 1252) as Unicode.
FT_ULong unicodeOf(unsigned char c) {
    static constexpr unsigned short high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (c >= 0x80 && c < 0xA0)
        return high[c - 0x80] ? high[c - 0x80] : c;
    return c;
}

// a * b / c, rounded half away from zero, as MulDiv does.
long mulDiv(long a, long b, long c) {
    long product = a * b;
    return (product + (product >= 0 ? c / 2 : -c / 2)) / c;
}

// Rounds a 26.6 value to whole pixels.
int pixels(FT_Pos value) {
    return (int)((value + 32) >> 6);
}

} // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

std::shared_ptr<const Font> Font::create(const LOGFONT& lf) {
    if (lf.lfWidth != 0)
        notImplemented("CreateFontIndirect",
                       "a font of a given width (lfWidth " + std::to_string(lf.lfWidth) + ")");
    if (lf.lfEscapement != 0 || lf.lfOrientation != 0)
        notImplemented("CreateFontIndirect", "text at an angle");
    if (lf.lfUnderline || lf.lfStrikeOut)
        notImplemented("CreateFontIndirect", "underlined or struck-out text");
    if (lf.lfCharSet != ANSI_CHARSET && lf.lfCharSet != DEFAULT_CHARSET)
        notImplemented("CreateFontIndirect",
                       "the character set " + std::to_string(lf.lfCharSet) + " (only ANSI)");
    if (lf.lfHeight > largestHeight || lf.lfHeight < -largestHeight)
        notImplemented("CreateFontIndirect",
                       "a font higher than " + std::to_string(largestHeight) + " pixels");
    bool bold = lf.lfWeight >= 600;
    std::string style = bold && lf.lfItalic ? "BoldItalic"
                        : bold              ? "Bold"
                        : lf.lfItalic       ? "Italic"
                                            : "Regular";
    std::string file = std::string(fontFolder) + "Liberation" + familyOf(lf) + "-" + style + ".ttf";
    return std::shared_ptr<const Font>(
        new Font(lf, file, lf.lfHeight == 0 ? defaultCellHeight : (int)lf.lfHeight));
}

Font::Font(const LOGFONT& lf, std::string file, int height)
    : logFont_(lf), file_(std::move(file)), face_(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&face_->library))
        fail("FreeType cannot start");
    if (FT_New_Face(face_->library, file_.c_str(), 0, &face_->face))
        fail("cannot read the font " + file_ +
             " (the package fonts-liberation: tools/bootstrap.sh)");
    FT_Face face = face_->face;
    const TT_OS2* os2 = (const TT_OS2*)FT_Get_Sfnt_Table(face, FT_SFNT_OS2);
    if (!os2 || os2->usWinAscent + os2->usWinDescent == 0)
        fail("the font " + file_ + " has no Windows metrics (OS/2 table)");
    long winCell = os2->usWinAscent + os2->usWinDescent;
    long em = face->units_per_EM;
    // The em square for a cell height, rounded, and one pixel less when the
    // whole cell at that size would be higher than asked. The ascent and the
    // descent are then rounded apart, so that the cell may still come out a
    // pixel higher than asked, as under Wine.
    int ppem = height < 0 ? -height : (int)mulDiv(em, height, winCell);
    if (height > 0 && ppem > 1 && mulDiv(winCell, ppem, em) > height)
        --ppem;
    auto cellAt = [&](int size) {
        FT_Fixed scale = FT_DivFix((FT_Long)size << 6, face->units_per_EM);
        return std::make_pair(pixels(FT_MulFix(os2->usWinAscent, scale)),
                              pixels(FT_MulFix(os2->usWinDescent, scale)));
    };
    ppem = std::max(ppem, 1);
    if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)ppem))
        fail("the font " + file_ + " cannot be set to " + std::to_string(ppem) + " pixels");
    // The internal leading: the part of the cell above the em square, scaled
    // from the font's units and rounded (not the cell less the size).
    internalLeading_ =
        pixels(FT_MulFix(winCell - em, FT_DivFix((FT_Long)ppem << 6, face->units_per_EM)));
    ascent_ = cellAt(ppem).first;
    descent_ = cellAt(ppem).second;
    averageWidth_ =
        pixels(FT_MulFix(os2->xAvgCharWidth, FT_DivFix((FT_Long)ppem << 6, face->units_per_EM)));
}

Font::~Font() = default;

int Font::advance(unsigned char c) const {
    FT_Face face = face_->face;
    if (FT_Load_Char(face, unicodeOf(c), FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO))
        fail("FreeType cannot load the character " + std::to_string(c) + " of " + file_);
    return pixels(face->glyph->advance.x);
}

int Font::textWidth(std::string_view text) const {
    int width = 0;
    for (unsigned char c : text)
        width += advance(c);
    return width;
}

void Font::draw(Screen& screen, const Region& clip, int x, int y, std::string_view text,
                COLORREF color) const {
    FT_Face face = face_->face;
    int baseline = y + ascent_;
    // Only the part of a glyph within the clip's bounds is looked at: a glyph
    // of a large font is mostly outside the screen.
    RECT bounds = intersect(clip.bounds(), RECT{0, 0, screen.width(), screen.height()});
    if (emptyRect(bounds))
        return;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, unicodeOf(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            fail("FreeType cannot draw the character " + std::to_string(c) + " of " + file_);
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& b = g->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_MONO && b.rows > 0)
            fail("FreeType rendered a glyph of " + file_ + " in a mode other than one bit");
        long top = (long)baseline - g->bitmap_top, left = (long)x + g->bitmap_left;
        long firstRow = std::max(0L, bounds.top - top);
        long lastRow = std::min((long)b.rows, bounds.bottom - top);
        long firstCol = std::max(0L, bounds.left - left);
        long lastCol = std::min((long)b.width, bounds.right - left);
        for (long row = firstRow; row < lastRow; ++row) {
            const unsigned char* bits = b.buffer + row * b.pitch;
            int py = (int)(top + row);
            for (long col = firstCol; col < lastCol; ++col) {
                if (!(bits[col / 8] & (0x80 >> (col % 8))))
                    continue;
                int px = (int)(left + col);
                if (clip.contains(px, py))
                    screen.setPixel(px, py, color);
            }
        }
        x += pixels(g->advance.x);
    }
}

} // namespace standin
