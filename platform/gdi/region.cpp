// GDI: regions as sets of rectangles that do not overlap (standin/region.h).
#include "standin/region.h"

#include <algorithm>

namespace standin {

// Does the arithmetic of rectangles and of regions, which are lists of rectangles that share no
// pixel. Right and bottom edges lie outside a rectangle, so one whose edges meet or cross is
// empty. cutOut carries the work: add trims the new rectangle against those held, and subtract
// trims those held against the one removed.
bool emptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return emptyRect(r) ? RECT{} : r;
}

namespace {

// The parts of r outside cut: at most four rectangles (above, below, left, right).
void cutOut(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
    RECT c = intersect(r, cut);
    if (emptyRect(c)) {
        out.push_back(r);
        return;
    }
    // The strips above and below take the full width, those at the sides only the height of the
    // cut, so no corner is covered twice. Cutting 3, 3, 6, 6 from 0, 0, 10, 10 leaves areas of 30,
    // 40, 9 and 12: 91 of 100 pixels.
    if (r.top < c.top)
        out.push_back({r.left, r.top, r.right, c.top});
    if (c.bottom < r.bottom)
        out.push_back({r.left, c.bottom, r.right, r.bottom});
    if (r.left < c.left)
        out.push_back({r.left, c.top, c.left, c.bottom});
    if (c.right < r.right)
        out.push_back({c.right, c.top, r.right, c.bottom});
}

} // namespace

RECT Region::bounds() const {
    if (rects_.empty())
        return RECT{};
    // Starts from a real rectangle; starting from zeros would stretch the box to the point 0, 0.
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

void Region::add(const RECT& r) {
    if (emptyRect(r))
        return;
    // Keep the rectangles apart: add only what the region does not hold yet.
    std::vector<RECT> pieces{r};
    // Adding 5, 5, 15, 15 to a region of 0, 0, 10, 10 stores 5, 10, 15, 15 and 10, 5, 15, 10.
    for (const RECT& have : rects_) {
        std::vector<RECT> next;
        for (const RECT& p : pieces)
            cutOut(p, have, next);
        pieces.swap(next);
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::subtract(const RECT& r) {
    if (emptyRect(r))
        return;
    std::vector<RECT> next;
    for (const RECT& have : rects_)
        cutOut(have, r, next);
    rects_.swap(next);
}

void Region::intersect(const RECT& r) {
    std::vector<RECT> next;
    for (const RECT& have : rects_) {
        // The qualified name is needed, because inside the class the member intersect hides the
        // free function.
        RECT c = standin::intersect(have, r);
        if (!emptyRect(c))
            next.push_back(c);
    }
    rects_.swap(next);
}

void Region::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

} // namespace standin
