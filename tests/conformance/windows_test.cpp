// Windows and their properties: the z-order as EnumWindows reports it, raising
// with SetWindowPos, window text, the 16-bit indexes, the pointer.
#include "conformance.h"

#include <win16.h>

#include <algorithm>
#include <vector>

namespace {

const char className[] = "WindowsTestClass";

// Leaves every message to the default handling: the tests look at the state of the windows, not at
// messages.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// lParam carries the address of the vector to fill. Returning FALSE would end the enumeration at
// the first window.
BOOL CALLBACK Collect(HWND hwnd, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

// Registers the window class for each test and takes it away afterwards, so that no test depends
// on another's windows.
class Windows : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = className;
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        // Windows go before their class, because UnregisterClass fails while a window of the class
        // exists.
        for (HWND w : made)
            DestroyWindow(w);
        UnregisterClass(className, GetModuleHandle(nullptr));
    }
    // For a WS_CHILD window parent is the parent, for a WS_POPUP it is the owner. The id travels
    // in the menu argument, which a child window takes as its identifier; 0 gives a popup no menu.
    HWND make(DWORD style, HWND parent = nullptr, int id = 0, const char* text = "") {
        HWND w = CreateWindow(className, text, style, 10, 10, 100, 50, parent, (HMENU)(UINT_PTR)id,
                              GetModuleHandle(nullptr), nullptr);
        // Only windows without a parent or owner are kept, since destroying a window also destroys
        // its children and the windows it owns.
        if (w && !parent)
            made.push_back(w);
        return w;
    }
    // The position of each of the given windows in EnumWindows' order.
    static std::vector<size_t> order(std::initializer_list<HWND> windows) {
        // Smaller positions are nearer the top. A window that is not enumerated gets all.size(), a
        // position past the last. Windows of other programs may be in the list too, so tests
        // compare positions with each other and not with fixed numbers.
        std::vector<HWND> all;
        EnumWindows(Collect, (LPARAM)&all);
        std::vector<size_t> at;
        for (HWND w : windows)
            at.push_back((size_t)(std::find(all.begin(), all.end(), w) - all.begin()));
        return at;
    }
    std::vector<HWND> made;
};

TEST_F(Windows, EnumWindowsReportsTheTopOfTheOrderFirst) {
    HWND first = make(WS_POPUP | WS_VISIBLE);
    HWND second = make(WS_POPUP | WS_VISIBLE);
    auto at = order({first, second});
    EXPECT_LT(at[1], at[0]);
    // Creating a visible popup activates it, so the one made last is active.
    EXPECT_EQ(GetActiveWindow(), second);

    // Raising without SWP_NOACTIVATE also activates.
    ASSERT_TRUE(SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE));
    at = order({first, second});
    EXPECT_LT(at[0], at[1]);
    EXPECT_EQ(GetActiveWindow(), first);
    // The zeros passed for position and size must have been ignored because of SWP_NOMOVE and
    // SWP_NOSIZE: the window keeps the 10 and 100 that make() gave it.
    RECT r;
    GetWindowRect(first, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, 100);
}

// An owned window stays above its owner: raised, the owner comes to the top
// with its owned window above it.
TEST_F(Windows, AnOwnedWindowStaysAboveItsOwner) {
    HWND owner = make(WS_POPUP | WS_VISIBLE);
    HWND owned = make(WS_POPUP | WS_VISIBLE, owner);
    HWND other = make(WS_POPUP | WS_VISIBLE);
    auto at = order({owner, owned, other});
    // From the top: other, owned, owner. The owner starts at the bottom, so raising it has to move
    // both past other.
    ASSERT_TRUE(at[2] < at[1] && at[1] < at[0]);

    ASSERT_TRUE(SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE));
    at = order({owner, owned, other});
    EXPECT_LT(at[1], at[0]);
    EXPECT_LT(at[0], at[2]);
}

// A window given as insert-after puts the window just below it, top-level or
// child alike.
TEST_F(Windows, InsertAfterAWindowPlacesJustBelowIt) {
    HWND a = make(WS_POPUP | WS_VISIBLE);
    HWND b = make(WS_POPUP | WS_VISIBLE);
    HWND c = make(WS_POPUP | WS_VISIBLE);
    auto at = order({a, b, c});
    ASSERT_TRUE(at[2] < at[1] && at[1] < at[0]);
    // From c, b, a the order becomes c, a, b. SWP_NOACTIVATE keeps c the active window, as checked
    // below.
    ASSERT_TRUE(SetWindowPos(a, c, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE));
    at = order({a, b, c});
    EXPECT_EQ(at[0], at[2] + 1);
    EXPECT_EQ(at[1], at[0] + 1);
    EXPECT_EQ(GetActiveWindow(), c);

    HWND parent = make(WS_POPUP);
    HWND first = make(WS_CHILD | WS_VISIBLE, parent, 1);
    HWND second = make(WS_CHILD | WS_VISIBLE, parent, 2);
    HWND third = make(WS_CHILD | WS_VISIBLE, parent, 3);
    // New children go below their older siblings, the reverse of top-level windows, so the first
    // one made is on top.
    ASSERT_EQ(GetWindow(parent, GW_CHILD), first);
    // Turns first, second, third into first, third, second; the null after second shows that
    // nothing else follows.
    ASSERT_TRUE(SetWindowPos(third, first, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE));
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), third);
    EXPECT_EQ(GetWindow(third, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
}

// SetCapture of something that is not a window fails and changes nothing.
TEST_F(Windows, SetCaptureOfAGoneWindowKeepsTheCapture) {
    HWND w = make(WS_POPUP | WS_VISIBLE);
    HWND gone = make(WS_POPUP);
    ASSERT_TRUE(DestroyWindow(gone));
    // SetCapture returns the window that had the capture before, here none.
    EXPECT_EQ(SetCapture(w), nullptr);
    EXPECT_EQ(GetCapture(), w);
    // The null means failure here: w holds the capture, and a successful call would have returned
    // it.
    EXPECT_EQ(SetCapture(gone), nullptr);
    EXPECT_EQ(GetCapture(), w);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Windows, AClassNameIsRegisteredOnceWithoutRegardToCase) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = className;
    // SetUp has registered this name already, so even the same spelling is refused.
    EXPECT_EQ(RegisterClass(&wc), 0);
    wc.lpszClassName = "WINDOWSTESTCLASS";
    EXPECT_EQ(RegisterClass(&wc), 0);
    // Windows of the class can be made from either spelling.
    HWND w = CreateWindow("windowstestclass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                          GetModuleHandle(nullptr), nullptr);
    EXPECT_TRUE(w);
    // Made without make(), which uses the registered spelling, so it is listed by hand for
    // TearDown to destroy before the class goes.
    if (w)
        made.push_back(w);
}

// A class name is an atom: its letters compare without regard to case in the
// whole ANSI set, not in A to Z alone.
TEST_F(Windows, AClassNameIgnoresTheCaseOfAnsiLetters) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandle(nullptr);
    // The escape ends before the n, which is no hexadecimal digit; a letter from a to f there
    // would have to go in a separate literal.
    wc.lpszClassName = "Gr\xfcnKlasse"; // u-umlaut
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindow("GR\xdcNKLASSE", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                          GetModuleHandle(nullptr), nullptr);
    EXPECT_TRUE(w);
    // TearDown knows neither this window nor its class. The window has to go first, or
    // unregistering the class below would fail.
    if (w)
        DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("gr\xfcnklasse", GetModuleHandle(nullptr)));
}

TEST_F(Windows, ChildWindowsAreNotEnumerated) {
    // The parent is hidden and the child has WS_VISIBLE, so it is being top-level, not visibility,
    // that decides who is listed.
    HWND parent = make(WS_POPUP);
    HWND child = make(WS_CHILD | WS_VISIBLE, parent, 5);
    std::vector<HWND> all;
    EnumWindows(Collect, (LPARAM)&all);
    EXPECT_NE(std::find(all.begin(), all.end(), parent), all.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), child), all.end());
}

TEST_F(Windows, TextIsCutToTheCapacity) {
    HWND w = make(WS_POPUP, nullptr, 0, "Tessaly");
    // Exactly the 7 characters of "Tessaly" and the terminator.
    char buffer[8];
    EXPECT_EQ(GetWindowTextLength(w), 7);
    EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Tessaly");
    // The capacity counts the terminator but the result does not: 4 leaves room for 3 characters.
    EXPECT_EQ(GetWindowText(w, buffer, 4), 3);
    EXPECT_STREQ(buffer, "Tes");
    ASSERT_TRUE(SetWindowText(w, "Other"));
    GetWindowText(w, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Other");
}

TEST_F(Windows, TheSixteenBitIndexesNameTheInstanceTheParentAndTheId) {
    HWND parent = make(WS_POPUP);
    HWND child = make(WS_CHILD, parent, 1002);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 1002u);
    // The word is widened to the size of a pointer before it is taken as a handle and compared.
    EXPECT_EQ((HWND)(UINT_PTR)GetWindowWord(child, GWW_HWNDPARENT), parent);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(GetWindowLong(parent, GWL_STYLE) & WS_CHILD);

    // The instance of a window names its module's file.
    char own[MAX_PATH];
    char viaWindow[MAX_PATH];
    // A null module stands for the program itself, which gives the path to compare with.
    ASSERT_GT(GetModuleFileName(nullptr, own, sizeof own), 0u);
    HINSTANCE instance = (HINSTANCE)(UINT_PTR)GetWindowWord(parent, GWW_HINSTANCE);
    EXPECT_EQ(instance, GetModuleHandle(nullptr)); // it loads the program's resources
    ASSERT_GT(GetModuleFileName(instance, viaWindow, sizeof viaWindow), 0u);
    EXPECT_STREQ(viaWindow, own);
}

TEST(Pointer, ThePositionStaysOnTheScreen) {
    int cx = GetSystemMetrics(SM_CXSCREEN);
    int cy = GetSystemMetrics(SM_CYSCREEN);
    POINT p;
    // Each axis is limited by itself: x is moved up to 0 while y stays 5.
    ASSERT_TRUE(SetCursorPos(-10, 5));
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 5);
    SetCursorPos(cx + 50, cy + 50);
    GetCursorPos(&p);
    // Positions count from 0, so the last one is one less than the size: 639 on a screen 640 wide.
    EXPECT_EQ(p.x, cx - 1);
    EXPECT_EQ(p.y, cy - 1);
    // Puts the pointer back inside the screen, away from the corner.
    SetCursorPos(cx / 2, cy / 2);
}

// Each call returns the new count, and the pointer shows while it is 0 or more. The test expects
// to start at 0 and makes as many shows as hides, so it leaves the count as it found it.
TEST(Pointer, ShowCursorCountsHidesAndShows) {
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST(Pointer, SetCursorGivesBackThePreviousShape) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_TRUE(arrow);
    // Sets a known shape first, whose return value is not checked because the shape before it is
    // not known.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(nullptr), arrow);
    EXPECT_EQ(GetCursor(), nullptr);
}

} // namespace
