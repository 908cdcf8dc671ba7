// The stand-in's own side of the GDI: screenshots of the whole screen (every
// visible window in z-order, what it cannot draw marked), asked for by a test,
// a session or a step of the script; device contexts and drawing objects
// never given back; what it refuses to draw.
#include <windows.h>

#include "dialog_template.h"
#include "session_fixture.h"
#include "standin/gdi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 128, 0);
constexpr COLORREF magenta = RGB(255, 0, 255);

LRESULT CALLBACK RedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT all;
        GetClientRect(hwnd, &all);
        HBRUSH b = CreateSolidBrush(red);
        FillRect(dc, &all, b);
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_KEYDOWN:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// A desktop with the test as a task and a window class of the test's own.
class Screen : public testing::Test {
protected:
    void SetUp() override {
        session.config.screenWidth = 320;
        session.config.screenHeight = 200;
        desktop = &session.start();
        desktop->adoptCaller("C:\\TEST.EXE");
        WNDCLASS wc{};
        wc.lpfnWndProc = RedProc;
        wc.hInstance = instance();
        wc.hbrBackground = CreateSolidBrush(green);
        wc.lpszClassName = "Red";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    HINSTANCE instance() { return desktop->currentTask().instance; }
    HWND redWindow(int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE) {
        HWND w =
            CreateWindow("Red", "Red", style, x, y, cx, cy, nullptr, nullptr, instance(), nullptr);
        UpdateWindow(w);
        return w;
    }
    fixture::Session session;
    standin::Desktop* desktop = nullptr;
};

TEST_F(Screen, AScreenshotLaysTheWindowsOverThePaintedScreenInZOrder) {
    HWND back = redWindow(0, 0, 320, 200);
    conformance::DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 100, 50,
                                           "Over");
    tpl.control(conformance::Button, BS_DEFPUSHBUTTON, 10, 20, 40, 14, IDOK, "OK");
    // Owned by nobody, so that the window may come above it.
    HWND dialog = CreateDialogIndirect(instance(), tpl.get(), nullptr, QuietDialog);
    ASSERT_NE(dialog, nullptr);
    RECT dr;
    GetWindowRect(dialog, &dr);
    standin::Screen shot = desktop->gdi().compose();
    // The program's painting around the dialog, the dialog's caption and face over it.
    EXPECT_EQ(shot.pixel(2, 2), red);
    EXPECT_EQ(shot.pixel(dr.right + 2, dr.bottom + 2), red);
    EXPECT_EQ(shot.pixel(dr.left, dr.top), RGB(0, 0, 0));           // the frame's outline
    EXPECT_EQ(shot.pixel(dr.left + 4, dr.top + 6), RGB(0, 0, 128)); // active caption
    EXPECT_EQ(shot.pixel(dr.right - 8, dr.bottom - 8), RGB(192, 192, 192));
    HWND ok = GetDlgItem(dialog, IDOK);
    RECT br;
    GetWindowRect(ok, &br);
    EXPECT_EQ(shot.pixel(br.left, br.top), RGB(0, 0, 0)); // the default button's border
    EXPECT_EQ(shot.pixel(br.left + 2, br.top + 2), RGB(192, 192, 192));
    // The screen's own pixels under the dialog keep what the program painted.
    EXPECT_EQ(desktop->gdi().screen().pixel(dr.left + 4, dr.top + 6), red);

    // Raised above the dialog, the program's window covers it.
    SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(desktop->gdi().compose().pixel(dr.left + 4, dr.top + 6), red);
}

TEST_F(Screen, WhatTheStandInCannotDrawIsMarked) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Gadget";
    desktop->windows().registerClass(wc, true); // a system class without a picture
    HWND gadget = CreateWindow("Gadget", "", WS_POPUP | WS_VISIBLE, 40, 30, 60, 40, nullptr,
                               nullptr, instance(), nullptr);
    ASSERT_NE(gadget, nullptr);
    standin::Screen shot = desktop->gdi().compose();
    EXPECT_EQ(shot.pixel(40, 31), magenta);
    EXPECT_EQ(shot.pixel(40, 30), RGB(0, 0, 0)); // its cross starts at the corner
    EXPECT_EQ(shot.pixel(39, 30), RGB(0, 0, 0)); // the desktop beside it
    EXPECT_EQ(shot.pixel(10, 10), RGB(0, 0, 0));
}

TEST_F(Screen, AMinimizedWindowIsMarkedAlongTheBottom) {
    redWindow(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_MINIMIZE);
    standin::Screen shot = desktop->gdi().compose();
    EXPECT_EQ(shot.pixel(12, 200 - 59), magenta);
}

TEST_F(Screen, AWindowOfAProgramAboveKeepsItsPixelsAndGivesThemBackWhenItGoes) {
    HWND below = redWindow(0, 0, 200, 100);
    HWND above = CreateWindow("Red", "", WS_POPUP | WS_VISIBLE, 50, 20, 40, 30, nullptr, nullptr,
                              instance(), nullptr);
    UpdateWindow(above);
    HDC dc = GetDC(above);
    RECT all{0, 0, 40, 30};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ReleaseDC(above, dc);
    // The window below repaints all of itself: the window above keeps its white.
    InvalidateRect(below, nullptr, TRUE);
    UpdateWindow(below);
    EXPECT_EQ(desktop->gdi().screen().pixel(60, 30), RGB(255, 255, 255));
    // Gone, it leaves that part to be painted again by the window below.
    DestroyWindow(above);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(below, &update, FALSE));
    EXPECT_EQ(update.left, 50);
    EXPECT_EQ(update.top, 20);
    EXPECT_EQ(update.right, 90);
    EXPECT_EQ(update.bottom, 50);
    UpdateWindow(below);
    EXPECT_EQ(desktop->gdi().screen().pixel(60, 30), red);
}

TEST_F(Screen, DrawingIntoADialogThatTheStandInDrawsIsRefused) {
    conformance::DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 100, 50,
                                           "Dialog");
    HWND dialog = CreateDialogIndirect(instance(), tpl.get(), nullptr, QuietDialog);
    HDC dc = GetDC(dialog);
    RECT r{0, 0, 10, 10};
    try {
        FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
        FAIL() << "drawn";
    } catch (const standin::Failure& f) {
        EXPECT_THAT(f.what(), HasSubstr("FillRect"));
        EXPECT_THAT(f.what(), HasSubstr("the stand-in draws itself"));
    }
    ReleaseDC(dialog, dc);
}

TEST_F(Screen, AFontThatTheStandInDoesNotHaveIsRefused) {
    struct Case {
        const char* face;
        LONG width;
        BYTE underline;
        const char* says;
    } cases[] = {
        {"Wingdings", 0, 0, "Wingdings"},
        {"Arial", 10, 0, "width"},
        {"Arial", 0, 1, "underlined"},
    };
    for (const Case& c : cases) {
        LOGFONT lf{};
        lf.lfHeight = 20;
        lf.lfWidth = c.width;
        lf.lfUnderline = c.underline;
        std::strcpy(lf.lfFaceName, c.face);
        try {
            CreateFontIndirect(&lf);
            ADD_FAILURE() << c.face << ": made";
        } catch (const standin::Failure& f) {
            EXPECT_THAT(f.what(), HasSubstr(c.says));
        }
    }
}

// Text is drawn only where it shows, however large its glyphs: drawn partly
// off the screen, it keeps the pixels of the whole text that still show;
// drawn within a clip of one column or one row, exactly those of the clip.
TEST(ScreenText, AGlyphCutByTheScreenOrTheClipKeepsThePixelsThatShow) {
    LOGFONT lf{};
    lf.lfHeight = -120;
    std::strcpy(lf.lfFaceName, "Arial");
    auto font = standin::Font::create(lf);
    const int width = 240, height = 150, shift = 60;
    const COLORREF ink = RGB(255, 255, 255), paper = RGB(0, 0, 0);
    const RECT all{0, 0, width, height};
    standin::Screen whole(width, height), cut(width, height);
    font->draw(whole, standin::Region(all), 10, 0, "Wg", ink);
    font->draw(cut, standin::Region(all), 10 - shift, -shift, "Wg", ink);
    int inkShown = 0;
    for (int y = shift; y < height; ++y)
        for (int x = shift; x < width; ++x) {
            ASSERT_EQ(cut.pixel(x - shift, y - shift), whole.pixel(x, y)) << "at " << x << "," << y;
            inkShown += whole.pixel(x, y) == ink;
        }
    EXPECT_GT(inkShown, 500);
    // Each column and each row as the clip: that line as in the whole text,
    // nothing on the lines beside it.
    auto same = [&](const RECT& clip) {
        standin::Screen s(width, height);
        font->draw(s, standin::Region(clip), 10, 0, "Wg", ink);
        for (int y = std::max(0, (int)clip.top - 1); y <= std::min(height, (int)clip.bottom); ++y)
            for (int x = std::max(0, (int)clip.left - 1); x <= std::min(width, (int)clip.right);
                 ++x) {
                bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                if (s.pixel(x, y) != (inside                    ? whole.pixel(x, y)
                                      : x < width && y < height ? paper
                                                                : CLR_INVALID))
                    return false;
            }
        return true;
    };
    for (int x = 0; x < width; ++x)
        EXPECT_TRUE(same(RECT{x, 0, x + 1, height})) << "column " << x;
    for (int y = 0; y < height; ++y)
        EXPECT_TRUE(same(RECT{0, y, width, y + 1})) << "row " << y;
}

std::string seed(const char* name) {
    std::ifstream in(std::string(DIALOG_SEEDS) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        ADD_FAILURE() << "cannot read the seed " << name;
    return bytes.str();
}

// Dialogs far larger than the screen (the dialogs fuzz target's seeds: the
// largest template, 32767 x 32767 dialog units, a push button as large, in
// Helv of 8 and of 1500 points) are drawn where they show, the rest of them
// never looked at: the frame at the screen's corner, the button's face over
// the rest. In 1500 points each glyph of the button's label, all of it off the
// screen, was gone through pixel by pixel: five seconds an input under the
// fuzz target's sanitizers.
TEST_F(Screen, ADialogFarLargerThanTheScreenIsDrawnWhereItShows) {
    for (const char* name : {"huge", "huge-font"}) {
        SCOPED_TRACE(name);
        std::string bytes = seed(name);
        std::vector<WORD> aligned((bytes.size() + 1) / 2);
        std::memcpy(aligned.data(), bytes.data(), bytes.size());
        HWND dialog = CreateDialogIndirectParam(instance(), (LPCDLGTEMPLATE)aligned.data(), nullptr,
                                                QuietDialog, 0);
        ASSERT_TRUE(dialog);
        ShowWindow(dialog, SW_SHOW);
        standin::Screen shot = desktop->gdi().compose();
        EXPECT_EQ(shot.pixel(0, 0), RGB(0, 0, 0)) << "the frame";
        for (POINT p : {POINT{30, 40}, POINT{160, 100}, POINT{319, 199}})
            EXPECT_EQ(shot.pixel(p.x, p.y), RGB(192, 192, 192)) << p.x << "," << p.y;
        DestroyWindow(dialog);
    }
}

TEST_F(Screen, ADeviceContextOfADestroyedWindowDrawsNothing) {
    HWND w = redWindow(0, 0, 50, 50);
    HDC dc = GetDC(w);
    DestroyWindow(w);
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH)), 0);
    EXPECT_EQ(desktop->gdi().screen().pixel(5, 5), RGB(0, 0, 0)); // the desktop, where it was
    EXPECT_EQ(ReleaseDC(w, dc), 1);
}

TEST_F(Screen, APaintDeviceContextGoesBackWithEndPaintAlone) {
    HWND w = redWindow(0, 0, 50, 50);
    InvalidateRect(w, nullptr, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    EXPECT_EQ(ReleaseDC(w, dc), 0);
    EXPECT_TRUE(EndPaint(w, &ps));
    EXPECT_FALSE(EndPaint(w, &ps));
    HDC plain = GetDC(w);
    EXPECT_EQ(ReleaseDC(w, plain), 1);
    EXPECT_EQ(ReleaseDC(w, plain), 0);
}

// The PNG file: its size and pixels as libpng reads them back.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    COLORREF at(int x, int y) const {
        const unsigned char* p = &rgb[((size_t)y * width + x) * 3];
        return RGB(p[0], p[1], p[2]);
    }
};

Png readPng(const std::filesystem::path& file) {
    Png png;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return png;
    image.format = PNG_FORMAT_RGB;
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) {
        png.width = (int)image.width;
        png.height = (int)image.height;
    }
    return png;
}

TEST_F(Screen, ATestsScreenshotIsAPngOfTheWholeScreen) {
    redWindow(100, 50, 20, 10);
    desktop->screenshot("shot.png");
    Png png = readPng(session.config.folder / "shot.png");
    ASSERT_EQ(png.width, 320);
    ASSERT_EQ(png.height, 200);
    EXPECT_EQ(png.at(100, 50), red);
    EXPECT_EQ(png.at(119, 59), red);
    EXPECT_EQ(png.at(120, 59), RGB(0, 0, 0));
    EXPECT_THAT(desktop->journal().texts("screenshot"),
                ElementsAre((session.config.folder / "shot.png").string()));
    EXPECT_FALSE(std::filesystem::exists(session.config.folder / "shot.png.part"));
}

TEST_F(Screen, AScreenshotThatCannotBeWrittenFailsAndLeavesNothing) {
    try {
        desktop->screenshot(session.config.folder / "no-such-folder" / "shot.png");
        FAIL() << "written";
    } catch (const standin::Failure& f) {
        EXPECT_THAT(f.what(), HasSubstr("cannot write the screenshot"));
    }
    EXPECT_FALSE(std::filesystem::exists(session.config.folder / "no-such-folder"));
}

// A program for runs: a red window that ends at a key; it takes a DC and a
// brush that it never gives back.
int WINAPI LeakyMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RedProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Red";
    RegisterClass(&wc);
    HWND w = CreateWindow("Red", "Red", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr,
                          instance, nullptr);
    GetDC(w);
    CreateSolidBrush(RGB(1, 2, 3));
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

const StandInModuleImage leaky = {"LEAKY", LeakyMain, nullptr, 0, nullptr};

TEST(ScreenRuns, ASessionAndItsScriptTakeScreenshotsAndLeaksAreJournaled) {
    fixture::Session session;
    session.config.screenWidth = 160;
    session.config.screenHeight = 120;
    session.config.screenshot = session.config.folder / "end.png";
    std::ofstream(session.config.folder / "script.txt") << "screenshot first.png\nkey Escape\n";
    session.config.script = session.config.folder / "script.txt";
    standin::Desktop& desktop = session.start();
    standin::RunResult result = desktop.run(leaky, "C:\\LEAKY.EXE", "");
    ASSERT_TRUE(result.completed) << result.error;
    Png first = readPng(session.config.folder / "first.png");
    ASSERT_EQ(first.width, 160);
    EXPECT_EQ(first.at(0, 0), red);
    EXPECT_EQ(first.at(64, 0), RGB(0, 0, 0));
    // At the end the window is gone, and the desktop shows again.
    Png end = readPng(session.config.folder / "end.png");
    ASSERT_EQ(end.width, 160);
    EXPECT_EQ(end.at(0, 0), RGB(0, 0, 0));
    EXPECT_THAT(
        desktop.journal().lines("leak"),
        ElementsAre("leak: 1 device context(s) of C:\\LEAKY.EXE never released",
                    "leak: 1 object(s) of CreateSolidBrush by C:\\LEAKY.EXE never deleted"));
    EXPECT_EQ(desktop.journal().texts("screenshot").size(), 2u);
}

TEST(ScreenRuns, TheScriptFormatHasScreenshotSteps) {
    auto actions = standin::ScriptedUser::parse("screenshot shots/a.png\n");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].describe(), "screenshot shots/a.png");
    EXPECT_THROW(standin::ScriptedUser::parse("screenshot\n"), standin::Failure);
}

} // namespace
