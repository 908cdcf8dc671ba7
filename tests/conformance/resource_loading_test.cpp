// LoadString and LoadIcon on the test's own resources (tests/fixtures/resources.rc):
// every string with its text, cut to the capacity, and 0 for a missing one; a
// program's icons by number and by name, and the system icons; a program's icon
// drawn with DrawIcon, read back from the screen.
#include "conformance.h"

#include <cstring>
#include <string>

namespace {

std::string digits() {
    std::string d;
    for (int i = 0; i < 30; ++i)
        d += "0123456789";
    return d;
}

struct StringCase {
    UINT id;
    std::string text; // in the Windows ANSI code page
};

const StringCase strings[] = {
    {1, "Plain"},
    {15, "Last of the first block"},
    {16, "First of the second block"},
    {256, "Tessaly"},
    {1008, "Line one\nLine two: d\xE9j\xE0 vu for 5 \x80"},
    {2049, "Long: " + digits()},
    {65535, "The last number"},
};

// Loads into a buffer of the capacity, followed by guard bytes that must stay.
struct Loaded {
    int result;
    std::string text;
    bool guardKept;
};

Loaded load(UINT id, int capacity) {
    std::string buffer((size_t)capacity + 16, '#');
    int result = LoadString(GetModuleHandle(nullptr), id, buffer.data(), capacity);
    bool guardKept = buffer.find_first_not_of('#', (size_t)capacity) == std::string::npos;
    return {result, std::string(buffer.c_str()), guardKept};
}

TEST(StringResources, EveryStringWithItsTextCutToTheCapacity) {
    for (const StringCase& c : strings) {
        int length = (int)c.text.size();
        for (int capacity : {1024, length + 1, length, 2, 1}) {
            SCOPED_TRACE("string " + std::to_string(c.id) + ", capacity " +
                         std::to_string(capacity));
            size_t copied = (size_t)std::min(length, capacity - 1);
            Loaded l = load(c.id, capacity);
            EXPECT_EQ(l.result, (int)copied);
            EXPECT_EQ(l.text, c.text.substr(0, copied));
            EXPECT_TRUE(l.guardKept);
        }
    }
}

TEST(StringResources, AMissingStringGivesZeroAndAnEmptyBuffer) {
    // In a block that has others, in blocks that have none.
    for (UINT id : {0u, 2u, 14u, 17u, 255u, 1007u, 4096u, 65534u}) {
        SCOPED_TRACE("string " + std::to_string(id));
        Loaded l = load(id, 40);
        EXPECT_EQ(l.result, 0);
        EXPECT_EQ(l.text, "");
        EXPECT_TRUE(l.guardKept);
    }
}

TEST(IconResources, AProgramsIconByNumberOrNameIsOneHandle) {
    HINSTANCE self = GetModuleHandle(nullptr);
    HICON byNumber = LoadIcon(self, MAKEINTRESOURCE(5));
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(LoadIcon(self, MAKEINTRESOURCE(5)), byNumber);
    EXPECT_EQ(LoadIcon(self, "#5"), byNumber);
    HICON byName = LoadIcon(self, "TESSALY");
    ASSERT_NE(byName, nullptr);
    EXPECT_NE(byName, byNumber);
    EXPECT_EQ(LoadIcon(self, "Tessaly"), byName);
    EXPECT_NE(LoadIcon(self, MAKEINTRESOURCE(103)), nullptr);
    EXPECT_NE(LoadIcon(self, MAKEINTRESOURCE(104)), nullptr);
}

TEST(IconResources, AMissingIconIsNull) {
    HINSTANCE self = GetModuleHandle(nullptr);
    EXPECT_EQ(LoadIcon(self, MAKEINTRESOURCE(6)), nullptr);
    EXPECT_EQ(LoadIcon(self, "MISSING"), nullptr);
    EXPECT_EQ(LoadIcon(self, "GETPATH"), nullptr); // a dialog, not an icon
}

TEST(IconResources, TheSystemIconsAreOneHandleEach) {
    LPCSTR icons[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    for (size_t i = 0; i < sizeof icons / sizeof icons[0]; ++i) {
        HICON icon = LoadIcon(nullptr, icons[i]);
        ASSERT_NE(icon, nullptr) << "icon " << (UINT_PTR)icons[i];
        EXPECT_EQ(LoadIcon(nullptr, icons[i]), icon);
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(LoadIcon(nullptr, icons[j]), icon);
    }
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Icon 5's 32 x 32 picture (tests/fixtures/two-pictures.ico): a white frame
// around blue, its top-left 4 x 4 pixels transparent (its mask).
TEST(IconResources, DrawIconDrawsThePictureThroughItsMask) {
    const COLORREF green = RGB(0, 128, 0), white = RGB(255, 255, 255), blue = RGB(0, 0, 255);
    HINSTANCE self = GetModuleHandle(nullptr);
    HBRUSH brush = CreateSolidBrush(green);
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = self;
    wc.hbrBackground = brush;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "IconTestClass";
    ASSERT_NE(RegisterClass(&wc), 0);
    // A popup without a frame: its client area is its window.
    HWND window = CreateWindow("IconTestClass", "Icons", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60,
                               nullptr, nullptr, self, nullptr);
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    HICON icon = LoadIcon(self, MAKEINTRESOURCE(5));
    ASSERT_NE(icon, nullptr);
    HDC dc = GetDC(window);
    EXPECT_TRUE(DrawIcon(dc, 10, 10, icon));
    // Partly outside the window: its top rows and right columns are cut.
    EXPECT_TRUE(DrawIcon(dc, 80, -4, icon));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, nullptr));
    struct Case {
        int x, y;
        COLORREF color;
        const char* what;
    } cases[] = {
        {10, 10, green, "the transparent corner"},
        {13, 13, green, "the transparent corner's last pixel"},
        {14, 10, white, "the top edge after the corner"},
        {10, 14, white, "the left edge below the corner"},
        {15, 15, blue, "inside"},
        {41, 41, white, "the last pixel"},
        {42, 41, green, "right of the picture"},
        {41, 42, green, "below the picture"},
        {9, 20, green, "left of the picture"},
        {80, 0, white, "the cut picture's row 4 (its left edge)"},
        {84, 0, blue, "the cut picture's row 4, inside"},
        {99, 27, white, "the cut picture's bottom edge"},
        {83, 28, green, "below the cut picture"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPixel(dc, c.x, c.y), c.color) << c.what << " at " << c.x << "," << c.y;
    ReleaseDC(window, dc);
    DestroyWindow(window);
    UnregisterClass("IconTestClass", self);
    DeleteObject(brush);
}

} // namespace
