// USER: the text metrics of dialog fonts, which give dialogs their base units
// and edit controls the widths they measure. The stand-in draws no text yet;
// the values are those that Wine gives on this machine, so that dialogs have
// the same size in pixels on both platforms.
#include <windows.h>

#include "standin/dialogs.h"

#include <algorithm>

namespace standin {

namespace {

// The widths of the characters ' ' to '~' of Liberation Sans at 8 points,
// which Wine uses for every face that a dialog template asks for ("System",
// "Helv", "MS Sans Serif", "MS Shell Dlg").
constexpr unsigned char dialogFontWidths[95] = {
    3, 3, 4, 6, 6, 10, 7, 2, 4, 4, 4, 6, 3, 4, 3, 3, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 3, 3, 6, 6,  6, 6, 11, 7, 7, 8, 8, 7, 7, 9, 8, 3, 6, 7, 6, 9, 8, 9,
    7, 9, 8, 7, 7, 8,  7, 10, 7, 7, 7, 3, 3, 3, 5, 6, 4, 6, 6, 6, 6, 6, 3, 6,
    6, 2, 2, 6, 2, 9,  6, 6, 6, 6, 4, 6, 3, 6, 6, 8, 6, 6, 6, 4, 3, 4, 6};

constexpr int dialogFontPoints = 8;
constexpr int dialogFontBaseX = 6;
constexpr int dialogFontBaseY = 12;
constexpr int systemBaseX = 7;
constexpr int systemBaseY = 16;

int scaled(int value, int pointSize) {
    return (value * pointSize + dialogFontPoints / 2) / dialogFontPoints;
}

} // namespace

FontMetrics fontMetrics(const std::string& face, int pointSize) {
    FontMetrics m;
    if (face.empty() || pointSize <= 0) {
        m.pointSize = 0;
        m.baseX = systemBaseX;
        m.baseY = systemBaseY;
        return m;
    }
    m.pointSize = pointSize;
    m.baseX = std::max(1, scaled(dialogFontBaseX, pointSize));
    m.baseY = std::max(1, scaled(dialogFontBaseY, pointSize));
    return m;
}

int FontMetrics::charWidth(unsigned char c) const {
    if (pointSize == 0)
        return baseX;
    if (c >= ' ' && c <= '~')
        return std::max(1, scaled(dialogFontWidths[c - ' '], pointSize));
    return baseX;
}

int FontMetrics::textWidth(std::string_view text) const {
    int width = 0;
    for (unsigned char c : text)
        width += charWidth(c);
    return width;
}

} // namespace standin
