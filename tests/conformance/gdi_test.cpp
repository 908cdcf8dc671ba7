// Painting and the GDI, read back from the screen's pixels with GetPixel: the
// update region and BeginPaint, the class brush's erase, brushes and FillRect
// with their clipping, stock objects, fonts and their sizes, TextOut with an
// opaque or transparent background.
#include "conformance.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char className[] = "GdiTestClass";
const COLORREF classColor = RGB(0, 128, 0);

// What the test window's WM_PAINT does: by default, the platform's painting.
struct Painting {
    // Counts the WM_PAINT messages since SetUp, the window's first one included.
    int paints = 0;
    RECT rcPaint{};
    BOOL fErase = FALSE;
    // CLR_INVALID is no real colour, so it can mean that nothing is filled.
    COLORREF fill = CLR_INVALID; // fill the whole client area with this in WM_PAINT
};
// The window procedure has no access to the fixture, so the tests and the procedure exchange their
// wishes and results through this one variable.
Painting painting;

LRESULT CALLBACK TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region and, if an erase is due, sends WM_ERASEBKGND,
        // which DefWindowProc answers with the class brush. The results are copied out because ps
        // is local.
        BeginPaint(hwnd, &ps);
        ++painting.paints;
        painting.rcPaint = ps.rcPaint;
        painting.fErase = ps.fErase;
        // The rectangle is deliberately the whole client area: whatever stays unpainted was held
        // back by the clipping of the DC from BeginPaint.
        if (painting.fill != CLR_INVALID) {
            RECT all;
            GetClientRect(hwnd, &all);
            HBRUSH brush = CreateSolidBrush(painting.fill);
            FillRect(ps.hdc, &all, brush);
            DeleteObject(brush);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Gdi : public testing::Test {
protected:
    void SetUp() override {
        // Reset before the window exists, since creating and updating it already paints and
        // counts.
        painting = Painting{};
        brush = CreateSolidBrush(classColor);
        WNDCLASS wc{};
        wc.lpfnWndProc = TestProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.hbrBackground = brush;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = className;
        ASSERT_NE(RegisterClass(&wc), 0);
        // A popup without a frame: its client area is its window.
        window = CreateWindow(className, "GDI", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, nullptr,
                              nullptr, GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        // UpdateWindow sends WM_PAINT straight to the procedure, without a message loop, so the
        // first paint is finished before a test reads pixels.
        UpdateWindow(window);
        dc = GetDC(window);
    }
    void TearDown() override {
        // The DC goes back while its window still exists, and the window goes before its class,
        // which cannot be unregistered while a window uses it.
        ReleaseDC(window, dc);
        DestroyWindow(window);
        UnregisterClass(className, GetModuleHandle(nullptr));
        DeleteObject(brush);
    }
    void fill(HDC target, RECT r, COLORREF color) {
        // FillRect takes the brush as an argument, so it is never selected into the DC and can be
        // deleted at once.
        HBRUSH b = CreateSolidBrush(color);
        FillRect(target, &r, b);
        DeleteObject(b);
    }
    // The colours found in a rectangle of the window.
    std::vector<COLORREF> coloursIn(RECT r) {
        // Each colour is listed once, in the order met row by row. Comparing the result with a
        // vector of one colour therefore proves that the whole rectangle is uniform. As with
        // FillRect, right and bottom are not part of it.
        std::vector<COLORREF> found;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                bool known = false;
                for (COLORREF f : found)
                    known = known || f == c;
                if (!known)
                    found.push_back(c);
            }
        return found;
    }
    HFONT font(LONG height, LONG weight, BYTE italic, const char* face) {
        // The fields not set stay zero, which leaves the width and the other choices to the font
        // mapper. The caller owns the font and must select it out of the DC before deleting it.
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        lf.lfPitchAndFamily = 0x20;
        // The face and its terminator must fit into LF_FACESIZE characters, as the copy checks no
        // length.
        std::strcpy(lf.lfFaceName, face);
        return CreateFontIndirect(&lf);
    }
    HBRUSH brush = nullptr;
    HWND window = nullptr;
    HDC dc = nullptr;
};

TEST_F(Gdi, TheClassBrushErasesTheBackground) {
    EXPECT_EQ(GetPixel(dc, 0, 0), classColor);
    // The last pixel of a window 200 wide and 120 high.
    EXPECT_EQ(GetPixel(dc, 199, 119), classColor);
    EXPECT_EQ(painting.paints, 1);
    // fErase is FALSE because the erase was already done when BeginPaint returned.
    EXPECT_FALSE(painting.fErase);
}

TEST_F(Gdi, FillRectFillsTheRectangleAlone) {
    // Covers x from 10 to 29 and y from 20 to 24.
    fill(dc, RECT{10, 20, 30, 25}, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 10, 20), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 29, 24), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 30, 24), classColor); // right and bottom are outside
    EXPECT_EQ(GetPixel(dc, 29, 25), classColor);
    EXPECT_EQ(GetPixel(dc, 9, 20), classColor);
}

TEST_F(Gdi, FillRectStaysInsideTheWindow) {
    // The child covers x from 50 to 69 and y from 40 to 49 of its parent. It has the same class,
    // so its painting goes through TestProc too.
    HWND child = CreateWindow(className, "", WS_CHILD | WS_VISIBLE, 50, 40, 20, 10, window, nullptr,
                              GetModuleHandle(nullptr), nullptr);
    // Takes care of the child's pending paint now, before the red fill is drawn.
    UpdateWindow(child);
    HDC childDC = GetDC(child);
    // In the child's coordinates this reaches far beyond it on all four sides, so the clipping
    // alone decides what turns red.
    fill(childDC, RECT{-100, -100, 300, 300}, RGB(255, 0, 0));
    ReleaseDC(child, childDC);
    // Read through the parent's DC: the parent has no WS_CLIPCHILDREN, so the child's pixels
    // belong to what it sees.
    EXPECT_EQ(GetPixel(dc, 50, 40), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 69, 49), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 70, 49), classColor);
    EXPECT_EQ(GetPixel(dc, 49, 40), classColor);
    EXPECT_EQ(GetPixel(dc, 50, 50), classColor);
    DestroyWindow(child);
}

TEST_F(Gdi, PaintingIsClippedToTheInvalidatedRectangle) {
    painting.fill = RGB(255, 255, 0);
    RECT part{20, 30, 60, 50};
    // Without an erase, the yellow can come from the fill in WM_PAINT alone.
    InvalidateRect(window, &part, FALSE);
    UpdateWindow(window);
    // The first paint was the one in SetUp.
    EXPECT_EQ(painting.paints, 2);
    EXPECT_EQ(painting.rcPaint.left, 20);
    EXPECT_EQ(painting.rcPaint.top, 30);
    EXPECT_EQ(painting.rcPaint.right, 60);
    EXPECT_EQ(painting.rcPaint.bottom, 50);
    EXPECT_EQ(GetPixel(dc, 20, 30), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc, 59, 49), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc, 60, 49), classColor);
    EXPECT_EQ(GetPixel(dc, 19, 30), classColor);
    EXPECT_EQ(GetPixel(dc, 100, 100), classColor);
}

TEST_F(Gdi, TheUpdateRegionGrowsAndShrinksByRectangles) {
    RECT r{};
    // SetUp has painted everything, so nothing is waiting.
    EXPECT_FALSE(GetUpdateRect(window, &r, FALSE));
    // Apart from each other on purpose. Their bounds are 10, 5, 60, 20; once a is validated, those
    // of b remain. Keeping just a bounding rectangle would not do: cutting a out of it would leave
    // the bounds unchanged.
    RECT a{10, 10, 20, 20}, b{50, 5, 60, 15};
    InvalidateRect(window, &a, FALSE);
    InvalidateRect(window, &b, FALSE);
    ASSERT_TRUE(GetUpdateRect(window, &r, FALSE));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 60);
    EXPECT_EQ(r.bottom, 20);
    ValidateRect(window, &a);
    ASSERT_TRUE(GetUpdateRect(window, &r, FALSE));
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 60);
    EXPECT_EQ(r.bottom, 15);
    ValidateRect(window, nullptr);
    EXPECT_FALSE(GetUpdateRect(window, &r, FALSE));
}

TEST_F(Gdi, AnInvalidationWithEraseUsesTheClassBrushWithinIt) {
    // Black everywhere first, so that the class colour afterwards marks exactly what was erased.
    fill(dc, RECT{0, 0, 200, 120}, RGB(0, 0, 0));
    RECT part{100, 100, 110, 110};
    InvalidateRect(window, &part, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(GetPixel(dc, 100, 100), classColor);
    EXPECT_EQ(GetPixel(dc, 109, 109), classColor);
    EXPECT_EQ(GetPixel(dc, 110, 109), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 99, 100), RGB(0, 0, 0));
}

TEST_F(Gdi, StockObjectsAreTheSameEveryTime) {
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), GetStockObject(BLACK_BRUSH));
    EXPECT_NE(GetStockObject(BLACK_BRUSH), GetStockObject(WHITE_BRUSH));
    // An index without a stock object gives null.
    EXPECT_EQ(GetStockObject(9), nullptr);
    // Deleting a stock object reports success but does nothing, as the fill below shows.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    // A colour other than black, so that the black read at the end must come from the stock brush.
    fill(dc, RECT{0, 0, 5, 5}, RGB(1, 2, 3));
    RECT r{0, 0, 5, 5};
    FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH)); // still a brush
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
}

TEST_F(Gdi, SelectObjectGivesThePreviousObject) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    // The DC's own brush is kept to be put back: a brush should not be deleted while it is
    // selected.
    HGDIOBJ original = SelectObject(dc, red);
    EXPECT_NE(original, nullptr);
    EXPECT_EQ(SelectObject(dc, blue), red);
    EXPECT_EQ(SelectObject(dc, original), blue);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_FALSE(DeleteObject(red)); // already gone
}

// The faces are those of the Liberation fonts, which stand in for Times New
// Roman, Arial and Courier New on both platforms (Wine's prefix replaces the
// names, see docs/wine.md). The cell is as high as asked, or a pixel off
// where the ascent and the descent round apart.
TEST_F(Gdi, APositiveHeightIsTheCellANegativeOneTheCharacter) {
    // A positive height asks for the cell, a negative one for the character: Times New Roman at
    // -20 has a cell of 22, of which 2 are internal leading, leaving 20. At 24 the cell comes out
    // as 25 and the character as 23. A width of 0 means that the width is not checked.
    struct Case {
        LONG height;
        LONG weight;
        BYTE italic;
        const char* face;
        LONG cell;  // tmHeight
        LONG em;    // tmHeight - tmInternalLeading: near the character height
        LONG width; // of "Tessaly"
    } cases[] = {
        {32, FW_BOLD, 1, "Times New Roman", 32, 29, 89},
        {51, FW_BOLD, 1, "Times New Roman", 51, 46, 140},
        {24, FW_NORMAL, 0, "Times New Roman", 25, 23, 68},
        {-20, FW_NORMAL, 0, "Times New Roman", 22, 20, 0},
        {16, FW_NORMAL, 0, "Arial", 16, 14, 49},
        {51, FW_BOLD, 1, "Arial", 52, 47, 171},
        {-11, FW_NORMAL, 0, "Arial", 12, 11, 0},
        {24, FW_NORMAL, 0, "Courier New", 23, 20, 91},
    };
    for (const Case& c : cases) {
        HFONT f = font(c.height, c.weight, c.italic, c.face);
        ASSERT_NE(f, nullptr);
        HGDIOBJ old = SelectObject(dc, f);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmHeight, c.cell) << c.face << " " << c.height;
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.em) << c.face << " " << c.height;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        // Both weights are compared by the side of 600 they fall on, normal being 400 and bold
        // 700, so the exact number the font reports does not matter.
        EXPECT_EQ(tm.tmWeight >= 600, c.weight >= 600) << c.face;
        EXPECT_EQ(tm.tmItalic != 0, c.italic != 0) << c.face;
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint(dc, "Tessaly", 7, &size));
        EXPECT_EQ(size.cy, tm.tmHeight);
        if (c.width) {
            // Two pixels either way are allowed for the sum of seven character widths.
            EXPECT_NEAR(size.cx, c.width, 2) << c.face << " " << c.height;
        }
        // The font must leave the DC before it is deleted, and the next case starts from the same
        // selection.
        SelectObject(dc, old);
        DeleteObject(f);
    }
}

TEST_F(Gdi, TextOutWithATransparentBackgroundLeavesTheRestAlone) {
    // A blue different from the class colour and the text, so both the text and any filled
    // background would show.
    fill(dc, RECT{0, 0, 200, 120}, RGB(0, 0, 200));
    HFONT f = font(32, FW_BOLD, 1, "Times New Roman");
    HGDIOBJ old = SelectObject(dc, f);
    SetTextColor(dc, RGB(255, 255, 255));
    // SetBkMode returns the mode before, and a fresh DC starts with OPAQUE.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_TRUE(TextOut(dc, 25, 25, "Tessaly", 7));
    SIZE size{};
    GetTextExtentPoint(dc, "Tessaly", 7, &size);
    // White inside the cell, the background's blue and nothing else around.
    std::vector<COLORREF> inside = coloursIn(RECT{25, 25, 25 + size.cx, 25 + size.cy});
    EXPECT_NE(std::find(inside.begin(), inside.end(), RGB(255, 255, 255)), inside.end());
    // Blue left within the cell shows that the gaps between the strokes were not filled.
    EXPECT_NE(std::find(inside.begin(), inside.end(), RGB(0, 0, 200)), inside.end());
    // The strips checked run the whole width but keep a distance from the cell: rows 20 to 24
    // above it and the two rows just below it are left out.
    EXPECT_EQ(coloursIn(RECT{0, 0, 200, 20}), std::vector<COLORREF>{RGB(0, 0, 200)});
    EXPECT_EQ(coloursIn(RECT{0, 25 + size.cy + 2, 200, 120}),
              std::vector<COLORREF>{RGB(0, 0, 200)});
    SelectObject(dc, old);
    DeleteObject(f);
}

TEST_F(Gdi, TextOutWithAnOpaqueBackgroundFillsTheCell) {
    fill(dc, RECT{0, 0, 200, 120}, RGB(0, 0, 200));
    HFONT f = font(20, FW_NORMAL, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, f);
    SetTextColor(dc, RGB(0, 0, 0));
    // Yellow appears nowhere else in this test, so it marks the background that TextOut itself
    // fills.
    SetBkColor(dc, RGB(255, 255, 0));
    SetBkMode(dc, OPAQUE);
    EXPECT_TRUE(TextOut(dc, 10, 10, "Hi", 2));
    SIZE size{};
    GetTextExtentPoint(dc, "Hi", 2, &size);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 255, 0));
    // The cell starts at the point given and is as large as the measured extent. Its last pixel is
    // therefore at 10 + cx - 1 and 10 + cy - 1, and the next column and row are still blue.
    EXPECT_EQ(GetPixel(dc, 10 + size.cx - 1, 10 + size.cy - 1), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc, 10 + size.cx, 10), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(dc, 10, 10 + size.cy), RGB(0, 0, 200));
    std::vector<COLORREF> cell = coloursIn(RECT{10, 10, 10 + size.cx, 10 + size.cy});
    // The text itself must be there too: a cell filled without its letters would pass the four
    // checks above.
    EXPECT_NE(std::find(cell.begin(), cell.end(), RGB(0, 0, 0)), cell.end());
    SelectObject(dc, old);
    DeleteObject(f);
}

} // namespace
