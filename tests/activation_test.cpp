// Activation: what a visible top-level popup gets while it is created, and what
// happens when it closes itself from inside its own activation, as the saver
// does.
#include "conformance.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Names of the watched messages in order of arrival. All popups of a test write to this one log,
// so entries of two windows mix without a mark of whose they are.
std::vector<std::string> seen;
// Must be set before the popup is created, because the activation it acts on arrives inside
// CreateWindowEx.
bool closeOnActivate = false;

void record(UINT message, WPARAM wParam) {
    const char* name = nullptr;
    switch (message) {
    case WM_CREATE:
        name = "WM_CREATE";
        break;
    case WM_ACTIVATEAPP:
        name = "WM_ACTIVATEAPP";
        break;
    case WM_NCACTIVATE:
        name = "WM_NCACTIVATE";
        break;
    case WM_ACTIVATE:
        name = "WM_ACTIVATE";
        break;
    case WM_SETFOCUS:
        name = "WM_SETFOCUS";
        break;
    case WM_CLOSE:
        name = "WM_CLOSE";
        break;
    case WM_DESTROY:
        name = "WM_DESTROY";
        break;
    case WM_NCDESTROY:
        name = "WM_NCDESTROY";
        break;
    }
    // Unlisted messages are dropped, so the exact comparisons below don't depend on sizing or
    // painting messages.
    if (!name)
        return;
    std::string entry = name;
    // The low word alone tells activation: in WM_ACTIVATE the high word holds the minimized state.
    // An activation by mouse click (2) is logged as "(1)" too.
    if (message == WM_ACTIVATEAPP || message == WM_NCACTIVATE || message == WM_ACTIVATE)
        entry += LOWORD(wParam) ? "(1)" : "(0)";
    seen.push_back(entry);
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before anything nested is sent, so an outer message precedes those it causes:
    // "WM_ACTIVATE(1)" comes before "WM_CLOSE".
    record(message, wParam);
    // SendMessage runs the close to its end here: DefWindowProc destroys the window on WM_CLOSE,
    // so hwnd may be gone when this call returns. wParam is not tested, so losing the activation
    // sends a close as well.
    if (message == WM_ACTIVATE && closeOnActivate)
        SendMessage(hwnd, WM_CLOSE, 0, 0);
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Activation : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = PopupProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "ActivationPopup";
        ASSERT_NE(RegisterClass(&wc), 0);
        seen.clear();
        closeOnActivate = false;
    }
    void TearDown() override {
        MSG m;
        // Also removes the WM_QUIT that each destroyed popup posts; left in the queue, it would
        // reach the next test. The class can be unregistered only once its windows are destroyed.
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            ;
        UnregisterClass("ActivationPopup", GetModuleHandle(nullptr));
    }
    HWND makeTopmostPopup() {
        return CreateWindowEx(WS_EX_TOPMOST, "ActivationPopup", "", WS_POPUP | WS_VISIBLE, 0, 0,
                              200, 100, nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
    }
    static int count(const std::string& entry) {
        return (int)std::count(seen.begin(), seen.end(), entry);
    }
};

TEST_F(Activation, AVisiblePopupIsActivatedAndFocusedWhileItIsCreated) {
    HWND w = makeTopmostPopup();
    ASSERT_TRUE(w);
    EXPECT_EQ(seen, (std::vector<std::string>{"WM_CREATE", "WM_ACTIVATEAPP(1)", "WM_NCACTIVATE(1)",
                                              "WM_ACTIVATE(1)", "WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);
    DestroyWindow(w);
}

TEST_F(Activation, APopupClosingItselfFromItsActivationIsDeactivatedThenDestroyedOnce) {
    closeOnActivate = true;
    HWND w = makeTopmostPopup();
    // The handle comes back although the window is gone already.
    EXPECT_TRUE(w);
    EXPECT_FALSE(IsWindow(w));
    // Guards the slice of the first five entries below against running past the end of a short
    // log.
    ASSERT_GE(seen.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"WM_CREATE", "WM_ACTIVATEAPP(1)", "WM_NCACTIVATE(1)",
                                        "WM_ACTIVATE(1)", "WM_CLOSE"}));
    // Deactivated before its destruction: the window still gets both messages.
    auto destroy = std::find(seen.begin(), seen.end(), "WM_DESTROY");
    ASSERT_NE(destroy, seen.end());
    auto ncInactive = std::find(seen.begin(), seen.end(), "WM_NCACTIVATE(0)");
    auto inactive = std::find(seen.begin(), seen.end(), "WM_ACTIVATE(0)");
    // find gives the first occurrence, or end() when there is none. A missing deactivation
    // therefore fails one of these two comparisons, as end() is not less than any position.
    EXPECT_LT(ncInactive, inactive);
    EXPECT_LT(inactive, destroy);
    EXPECT_EQ(count("WM_DESTROY"), 1);
    EXPECT_EQ(count("WM_NCDESTROY"), 1);
    EXPECT_EQ(seen.back(), "WM_NCDESTROY");
    // Each deactivation sends another close to a window already closing. The
    // stand-in deactivates once; Wine deactivates again in each nested close,
    // some thirty levels deep, before it unwinds.
    EXPECT_GE(count("WM_ACTIVATE(0)"), 1);
    // True only in the native build, which alone is held to exactly one deactivation.
    if (WIN16_OR_WIN32(true, false)) {
        EXPECT_EQ(count("WM_ACTIVATE(0)"), 1);
    }
    // The loop finds the quit message at once.
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
}

TEST_F(Activation, ActivationPassesToTheNextWindowWhenTheActiveOneIsDestroyed) {
    HWND below = makeTopmostPopup();
    HWND above = makeTopmostPopup();
    ASSERT_EQ(GetActiveWindow(), above);
    // Drops the entries of both creations, including the deactivation of the lower popup when the
    // upper one appeared.
    seen.clear();
    DestroyWindow(above);
    EXPECT_EQ(GetActiveWindow(), below);
    EXPECT_EQ(seen.front(), "WM_NCACTIVATE(0)");
    DestroyWindow(below);
}

} // namespace
