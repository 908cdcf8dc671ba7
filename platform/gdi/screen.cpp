// GDI: the screen in memory and its PNG file.
#include "standin/failure.h"
#include "standin/gdi.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace standin {

// Keeps a picture in memory as red, green and blue bytes, three to a pixel, with the rows from the
// top down and no padding between them, and saves it as a PNG. Reading, painting, filling and
// copying index the same buffer at (y * width + x) * 3, so each of them first checks or clips its
// coordinates. Saving hands the buffer row by row to libpng, whose errors come back as a flag and
// a text, and only a finished file takes the requested name.
Screen::Screen(int width, int height)
    : width_(width), height_(height), rgb_((size_t)width * (size_t)height * 3, 0) {
    if (width <= 0 || height <= 0)
        fail("a screen of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
}

COLORREF Screen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    // In a screen 640 pixels wide, the pixel (2, 1) starts at byte (640 + 2) * 3 = 1926. The cast
    // makes the product a size_t, not an int.
    const unsigned char* p = &rgb_[((size_t)y * width_ + x) * 3];
    return RGB(p[0], p[1], p[2]);
}

void Screen::setPixel(int x, int y, COLORREF color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    unsigned char* p = &rgb_[((size_t)y * width_ + x) * 3];
    p[0] = GetRValue(color);
    p[1] = GetGValue(color);
    p[2] = GetBValue(color);
}

// Row by row: the first row pixel by pixel, the others copied from it (a
// pixel at a time, the whole screen took a tenth of a second under the
// sanitizers' coverage).
void Screen::fill(const RECT& area, COLORREF color) {
    // The byte offsets below rely on this clipping: without it, an area reaching past an edge
    // would touch other rows or memory outside the buffer.
    RECT r = intersect(area, RECT{0, 0, width_, height_});
    if (emptyRect(r))
        return;
    size_t rowBytes = (size_t)(r.right - r.left) * 3;
    unsigned char* first = &rgb_[((size_t)r.top * width_ + r.left) * 3];
    const unsigned char rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    for (size_t i = 0; i < rowBytes; i += 3)
        std::memcpy(first + i, rgb, 3);
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(&rgb_[((size_t)y * width_ + r.left) * 3], first, rowBytes);
}

// The area has the same coordinates on both screens, so nothing is shifted. It is clipped to both
// sizes and each side steps by its own width, so the two screens may differ in size.
void Screen::copy(const Screen& from, const RECT& area) {
    RECT r = intersect(intersect(area, RECT{0, 0, width_, height_}),
                       RECT{0, 0, from.width_, from.height_});
    if (emptyRect(r))
        return;
    size_t rowBytes = (size_t)(r.right - r.left) * 3;
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(&rgb_[((size_t)y * width_ + r.left) * 3],
                    &from.rgb_[((size_t)y * from.width_ + r.left) * 3], rowBytes);
}

void Screen::fill(const Region& region, COLORREF color) {
    for (const RECT& r : region.rects())
        fill(r, color);
}

namespace {

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Runs on every return from writeRows, including the early ones where one or both pointers are
    // still null.
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// libpng reports errors through longjmp; the writer turns them into a flag
// and stops writing instead, so that no C++ frame is jumped over.
void pngError(png_structp png, png_const_charp message) {
    // The error pointer is the string that writeRows registered. The message is copied into it
    // before the jump, which abandons libpng's calls.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

bool writeRows(FILE* out, int width, int height, const unsigned char* rgb, std::string& error) {
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    if (!w.png)
        return false;
    w.info = png_create_info_struct(w.png);
    if (!w.info)
        return false;
    // This has to come before the first writing call, as pngError jumps back here. The structures
    // were stored in w before this point, so its destructor still frees them after a jump.
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_init_io(w.png, out);
    png_set_IHDR(w.png, w.info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < height; ++y)
        png_write_row(w.png, rgb + (size_t)y * width * 3);
    png_write_end(w.png, nullptr);
    return true;
}

} // namespace

void Screen::writePng(const std::filesystem::path& file) const {
    std::filesystem::path temporary = file;
    temporary += ".part";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        fail("cannot write the screenshot " + file.string() + ": " + std::strerror(errno));
    std::string error;
    bool written = writeRows(out, width_, height_, rgb_.data(), error);
    // The file is closed even after a failed write, but a close error counts only if the rows went
    // well, so the first error is the one reported. Buffered bytes may reach the disk only here.
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = std::strerror(errno);
    }
    std::error_code ec;
    if (written)
        std::filesystem::rename(temporary, file, ec);
    if (!written || ec) {
        // This reuses ec, so the rename's own error is gone; error is then still empty and the
        // general text below stands in for it.
        std::filesystem::remove(temporary, ec);
        fail("cannot write the screenshot " + file.string() + ": " +
             (error.empty() ? std::string("the file could not be put in place") : error));
    }
}

} // namespace standin
