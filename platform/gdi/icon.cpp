// GDI: icons. The picture of a program's icon decoded from its DIB, for
// DrawIcon and for screenshots.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/gdi.h"
#include "standin/resources.h"

#include <climits>
#include <cstdint>

namespace standin {

namespace {

constexpr int largestIcon = 256;
constexpr DWORD uncompressed = 0; // BI_RGB

// The size of the icons that the platform draws: the display's, 32 x 32 on VGA.
constexpr int screenIconSize = 32;

} // namespace

std::optional<IconPixels> decodeIcon(const IconImage& picture, std::string* why) {
    const std::vector<BYTE>& data = picture.data;
    auto refuse = [&](const std::string& reason) -> std::optional<IconPixels> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (data.size() < 40)
        return refuse("is cut short: its header needs 40 bytes, it has " +
                      std::to_string(data.size()));
    auto u32 = [&](size_t at) {
        return (uint32_t)data[at] | (uint32_t)data[at + 1] << 8 | (uint32_t)data[at + 2] << 16 |
               (uint32_t)data[at + 3] << 24;
    };
    auto u16 = [&](size_t at) { return (unsigned)data[at] | (unsigned)data[at + 1] << 8; };
    uint32_t header = u32(0);
    int32_t width = (int32_t)u32(4);
    int32_t doubleHeight = (int32_t)u32(8); // the picture and its mask
    unsigned bits = u16(14);
    uint32_t compression = u32(16);
    uint32_t used = u32(32);
    if (header < 40 || header > data.size())
        return refuse("has a header of " + std::to_string(header) + " bytes, in " +
                      std::to_string(data.size()));
    if (width < 1 || width > largestIcon || doubleHeight < 2 || doubleHeight / 2 > largestIcon)
        return refuse("is " + std::to_string(width) + " x " + std::to_string(doubleHeight / 2) +
                      " pixels: the stand-in reads pictures of 1 x 1 to 256 x 256");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return refuse("has " + std::to_string(bits) +
                      " bits a pixel: the stand-in reads 1, 4, 8, 24 and 32");
    if (compression != uncompressed)
        return refuse("is compressed (biCompression " + std::to_string(compression) +
                      "): the stand-in reads uncompressed pictures");
    int height = doubleHeight / 2;
    // The colour table: biClrUsed entries, or for up to 8 bits a pixel all the
    // colours that a pixel can name when biClrUsed is 0.
    size_t colors = used ? used : bits <= 8 ? (size_t)1 << bits : 0;
    size_t table = header, pixels = table + colors * 4;
    size_t stride = (((size_t)width * bits + 31) / 32) * 4;
    size_t maskStride = (((size_t)width + 31) / 32) * 4;
    size_t mask = pixels + stride * (size_t)height;
    size_t end = mask + maskStride * (size_t)height;
    if (end > data.size())
        return refuse("is cut short: its " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels of " + std::to_string(bits) +
                      " bits, colour table and mask need " + std::to_string(end) +
                      " bytes, it has " + std::to_string(data.size()));
    IconPixels out;
    out.width = width;
    out.height = height;
    out.pixels.assign((size_t)width * (size_t)height, CLR_INVALID);
    for (int row = 0; row < height; ++row) {
        size_t line = pixels + stride * (size_t)(height - 1 - row);
        size_t maskLine = mask + maskStride * (size_t)(height - 1 - row);
        for (int col = 0; col < width; ++col) {
            if (data[maskLine + (size_t)col / 8] & (0x80 >> (col % 8)))
                continue; // transparent
            size_t e;
            if (bits <= 8) {
                size_t bit = (size_t)col * bits;
                unsigned index =
                    (data[line + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= colors)
                    return refuse("names colour " + std::to_string(index) + " of a table of " +
                                  std::to_string(colors));
                e = table + index * 4;
            } else {
                e = line + (size_t)col * (bits / 8);
            }
            out.pixels[(size_t)row * (size_t)width + (size_t)col] =
                RGB(data[e + 2], data[e + 1], data[e]);
        }
    }
    return out;
}

} // namespace standin

extern "C" {

// Draws a program's icon with its top-left corner at x, y of the DC, its
// transparent pixels leaving what is there. The platform draws every icon at
// the display's icon size; the stand-in draws the pictures of that size and
// refuses the others, which the platform would stretch.
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon) {
    standin::Desktop& d = standin::Desktop::current();
    standin::DeviceContext* dc = d.gdi().drawingDC(hdc, "DrawIcon");
    if (!dc || !icon)
        return FALSE;
    const standin::IconImage* picture = standin::iconPicture(icon);
    if (!picture) {
        std::string name = d.stockName((UINT_PTR)icon);
        if (name.rfind("icon:", 0) == 0)
            standin::notImplemented("DrawIcon", "of the system icon " + name.substr(5) +
                                                    ": the stand-in has no picture of it");
        return FALSE; // not an icon
    }
    std::string why;
    std::optional<standin::IconPixels> pixels = standin::decodeIcon(*picture, &why);
    if (!pixels)
        standin::fail("DrawIcon of the icon " + standin::handleText(icon) + ": its picture " + why);
    if (pixels->width != standin::screenIconSize || pixels->height != standin::screenIconSize)
        standin::notImplemented("DrawIcon", "of a picture of " + std::to_string(pixels->width) +
                                                " x " + std::to_string(pixels->height) +
                                                ", which the platform stretches to 32 x 32");
    standin::Screen& screen = d.gdi().screen();
    for (int row = 0; row < pixels->height; ++row)
        for (int col = 0; col < pixels->width; ++col) {
            COLORREF c = pixels->pixels[(size_t)row * (size_t)pixels->width + (size_t)col];
            long sx = (long)dc->origin.x + x + col, sy = (long)dc->origin.y + y + row;
            if (c != CLR_INVALID && sx >= INT_MIN && sx <= INT_MAX && sy >= INT_MIN &&
                sy <= INT_MAX && dc->clip.contains((int)sx, (int)sy))
                screen.setPixel((int)sx, (int)sy, c);
        }
    return TRUE;
}

} // extern "C"
