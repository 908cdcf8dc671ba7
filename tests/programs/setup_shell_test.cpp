// The installer's background as it shows on the screen: its gradient and
// title read back from the stand-in's screen after the real background window
// painted itself, on screens of 640 x 480, 1024 x 768 and 640 x 350 lines;
// and CenterDialog's place for a dialog.
#include <windows.h>

#include "session_fixture.h"
#include "setup/shell/shell.h"
#include "standin/gdi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

extern "C" const StandInModuleImage standin_module_image; // setup.rc's resources

namespace {

using testing::ElementsAre;

// A band of the gradient as the screen shows it.
struct Band {
    int top = 0;
    int rows = 0;
    int blue = 0;
};

class SetupScreen : public testing::Test {
protected:
    // The installer's background on a screen of this size, painted.
    void show(int width, int height) {
        session.config.screenWidth = width;
        session.config.screenHeight = height;
        desktop = &session.start();
        desktop->adoptCaller("A:\\SETUP.EXE", &standin_module_image);
        // A fresh instance: the module-wide state is zero at its start.
        hInst = nullptr;
        hwndSetup = nullptr;
        hwndStatus = nullptr;
        idInst = 0;
        HINSTANCE instance = desktop->currentTask().instance;
        ASSERT_NE(RegisterSetupClass(instance), 0);
        ASSERT_TRUE(CreateSetupWindow(instance, SW_SHOWNORMAL));
    }
    const standin::Screen& screen() { return desktop->gdi().screen(); }

    // The bands down one column: runs of rows of one colour, each a blue with
    // neither red nor green, the same across the whole width.
    std::vector<Band> bands(int x) {
        std::vector<Band> found;
        for (int y = 0; y < screen().height(); ++y) {
            COLORREF c = screen().pixel(x, y);
            EXPECT_EQ(GetRValue(c) | GetGValue(c), 0) << "at " << x << "," << y;
            EXPECT_EQ(screen().pixel(screen().width() - 1, y), c) << "row " << y;
            if (found.empty() || found.back().blue != GetBValue(c))
                found.push_back(Band{y, 0, GetBValue(c)});
            ++found.back().rows;
        }
        return found;
    }
    std::vector<int> blues(const std::vector<Band>& bands) {
        std::vector<int> b;
        for (const Band& band : bands)
            b.push_back(band.blue);
        return b;
    }

    // The smallest rectangle around the white pixels of an area.
    RECT whiteIn(RECT area) {
        RECT r{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (screen().pixel(x, y) == RGB(255, 255, 255)) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }

    // Where "Tessaly" in white comes out when drawn at 25,25 in Times New
    // Roman bold italic with a cell of the given height, on a plain window.
    RECT referenceTitle(int cell) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = desktop->currentTask().instance;
        wc.lpszClassName = "Reference";
        RegisterClass(&wc);
        HWND w = CreateWindow("Reference", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                              nullptr, desktop->currentTask().instance, nullptr);
        HDC dc = GetDC(w);
        RECT all{0, 0, 400, 200};
        FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
        LOGFONT lf{};
        lf.lfHeight = cell;
        lf.lfWeight = FW_BOLD;
        lf.lfItalic = 1;
        std::strcpy(lf.lfFaceName, "Times New Roman");
        HFONT f = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(dc, f);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        EXPECT_EQ(tm.tmHeight, cell);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 25, 25, "Tessaly", 7);
        RECT ink = whiteIn(RECT{0, 0, 400, 200});
        SelectObject(dc, old);
        DeleteObject(f);
        ReleaseDC(w, dc);
        DestroyWindow(w);
        return ink;
    }

    // The title: white where the reference is, and on the rows of its bands
    // nothing but each band's blue around it.
    void expectTitle(int cell) {
        RECT title = whiteIn(RECT{0, 0, screen().width(), 120});
        std::vector<Band> column = bands(screen().width() - 1);
        for (int y = title.top / 10 * 10; y < (title.bottom + 9) / 10 * 10; ++y) {
            COLORREF blue = screen().pixel(screen().width() - 1, y);
            for (int x = 0; x < screen().width(); ++x) {
                COLORREF c = screen().pixel(x, y);
                bool inTitle =
                    x >= title.left && x < title.right && y >= title.top && y < title.bottom;
                if (inTitle)
                    ASSERT_TRUE(c == blue || c == RGB(255, 255, 255)) << x << "," << y;
                else
                    ASSERT_EQ(c, blue) << x << "," << y;
            }
        }
        // A transparent background: the band's blue shows between the letters.
        int blueInside = 0;
        for (int y = title.top; y < title.bottom; ++y)
            for (int x = title.left; x < title.right; ++x)
                blueInside += screen().pixel(x, y) != RGB(255, 255, 255);
        EXPECT_GT(blueInside, (title.right - title.left) * (title.bottom - title.top) / 3);
        RECT reference = referenceTitle(cell);
        EXPECT_EQ(title.left, reference.left);
        EXPECT_EQ(title.top, reference.top);
        EXPECT_EQ(title.right, reference.right);
        EXPECT_EQ(title.bottom, reference.bottom);
        // Its cell starts at 25,25 and is the given height.
        EXPECT_GE(title.left, 25);
        EXPECT_GE(title.top, 25);
        EXPECT_LE(title.bottom, 25 + cell);
        EXPECT_GT(title.right - title.left, cell * 2);
    }

    fixture::Session session;
    standin::Desktop* desktop = nullptr;
};

TEST_F(SetupScreen, At640x480TheGradientHas48BandsAndATitleOf32) {
    show(640, 480);
    std::vector<Band> found = bands(639);
    ASSERT_EQ(found.size(), 48u);
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].top, (int)i * 10);
        EXPECT_EQ(found[i].rows, 10);
    }
    std::vector<int> b = blues(found);
    EXPECT_THAT(std::vector<int>(b.begin(), b.begin() + 4), ElementsAre(255, 249, 244, 239));
    EXPECT_THAT(std::vector<int>(b.end() - 3, b.end()), ElementsAre(15, 10, 5));
    for (size_t i = 1; i < b.size(); ++i)
        EXPECT_LT(b[i], b[i - 1]);
    expectTitle(32);
}

TEST_F(SetupScreen, At1024x768TheGradientHas77BandsAndATitleOf51) {
    show(1024, 768);
    std::vector<Band> found = bands(1023);
    ASSERT_EQ(found.size(), 77u);
    EXPECT_EQ(found.front().blue, 255);
    EXPECT_EQ(found.back().blue, 2);
    EXPECT_EQ(found.back().top, 760);
    EXPECT_EQ(found.back().rows, 8); // clipped at the client area's bottom
    expectTitle(51);
}

TEST_F(SetupScreen, At350LinesTheLastBandStartsAt340) {
    show(640, 350);
    std::vector<Band> found = bands(639);
    ASSERT_EQ(found.size(), 35u);
    EXPECT_EQ(found.back().top, 340);
    EXPECT_EQ(found.back().rows, 10);
    EXPECT_EQ(found.front().blue, 255);
}

TEST_F(SetupScreen, TheScreenshotShowsTheGradientAroundTheWelcomeDialog) {
    show(640, 480);
    HWND hello = CreateDialog(hInst, "HELLOBOX", hwndSetup, SimpleDlgProc);
    ASSERT_NE(hello, nullptr);
    RECT r;
    GetWindowRect(hello, &r);
    standin::Screen shot = desktop->gdi().compose();
    for (int y = 0; y < 480; ++y) {
        EXPECT_EQ(shot.pixel(600, y), screen().pixel(600, y)) << y;
        EXPECT_EQ(shot.pixel(10, y), screen().pixel(10, y)) << y;
    }
    EXPECT_EQ(shot.pixel((r.left + r.right) / 2, r.bottom - 3), RGB(192, 192, 192));
    DestroyWindow(hello);
}

TEST_F(SetupScreen, CenterDialogLeavesOneThirdOfTheFreeHeightAbove) {
    show(640, 480);
    struct Case {
        int width, height, x, y;
    } cases[] = {
        {300, 100, 170, 126},
        {701, 100, -30, 126}, // a free width of -61
        {640, 481, 0, 0},     // a free height of -1
        {100, 600, 270, -40},
    };
    for (const Case& c : cases) {
        HWND w = CreateWindow("STATIC", "", WS_POPUP, 5, 5, c.width, c.height, nullptr, nullptr,
                              hInst, nullptr);
        CenterDialog(w);
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.left, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.top, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        DestroyWindow(w);
    }
}

} // namespace
