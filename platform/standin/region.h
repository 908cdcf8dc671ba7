// region.h - an area of the screen or of a window as a set of rectangles that
// do not overlap: the update region of a window, the clipping of a device
// context. Coordinates are those of whoever holds it; a rectangle is empty
// when its right is not past its left or its bottom not past its top.
//
// Implemented in platform/gdi/region.cpp.
#pragma once

#include <windows.h>

#include <vector>

namespace standin {

bool emptyRect(const RECT& r);
RECT intersect(const RECT& a, const RECT& b);

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r) { add(r); }

    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    // The smallest rectangle around the region; all zero when it is empty.
    RECT bounds() const;
    bool contains(int x, int y) const;

    void clear() { rects_.clear(); }
    void add(const RECT& r);      // union
    void subtract(const RECT& r); // difference
    void intersect(const RECT& r);
    void offset(int dx, int dy);

private:
    std::vector<RECT> rects_;
};

} // namespace standin
