// Activation: what a visible top-level popup gets while it is created, and what
// happens when it closes itself from inside its own activation, as the saver
// does.
#include "conformance.h"
#include "message_log.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using conformance::Msg;
using conformance::sent;
using Table = std::vector<Msg>;

const std::set<UINT> watched = {WM_CREATE,   WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
                                WM_SETFOCUS, WM_CLOSE,       WM_DESTROY,    WM_NCDESTROY};
conformance::MessageLog messages(watched);
bool closeOnActivate = false;
bool refuseDeactivation = false;

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only whether it activates matters: the low word of wParam, as 1 or 0.
    bool flag = message == WM_ACTIVATEAPP || message == WM_NCACTIVATE || message == WM_ACTIVATE;
    messages.record(hwnd, message, flag ? (LOWORD(wParam) ? 1 : 0) : 0);
    if (message == WM_ACTIVATE && closeOnActivate)
        SendMessage(hwnd, WM_CLOSE, 0, 0);
    if (message == WM_NCACTIVATE && !wParam && refuseDeactivation)
        return 0;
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
        messages = conformance::MessageLog(watched);
        closeOnActivate = false;
        refuseDeactivation = false;
    }
    void TearDown() override {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            ;
        UnregisterClass("ActivationPopup", GetModuleHandle(nullptr));
    }
    HWND makeTopmostPopup() {
        return CreateWindowEx(WS_EX_TOPMOST, "ActivationPopup", "", WS_POPUP | WS_VISIBLE, 0, 0,
                              200, 100, nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
    }
};

TEST_F(Activation, AVisiblePopupIsActivatedAndFocusedWhileItIsCreated) {
    HWND w = makeTopmostPopup();
    ASSERT_TRUE(w);
    EXPECT_EQ(messages.seen(), (Table{{WM_CREATE, sent},
                                      {WM_ACTIVATEAPP, sent, 1},
                                      {WM_NCACTIVATE, sent, 1},
                                      {WM_ACTIVATE, sent, 1},
                                      {WM_SETFOCUS, sent}}));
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
    const Table& seen = messages.seen();
    ASSERT_GE(seen.size(), 8u);
    EXPECT_EQ(Table(seen.begin(), seen.begin() + 5), (Table{{WM_CREATE, sent},
                                                            {WM_ACTIVATEAPP, sent, 1},
                                                            {WM_NCACTIVATE, sent, 1},
                                                            {WM_ACTIVATE, sent, 1},
                                                            {WM_CLOSE, sent}}));
    // Deactivated before its destruction: the window still gets both messages.
    auto at = [&seen](const Msg& row) { return std::find(seen.begin(), seen.end(), row); };
    auto destroy = at({WM_DESTROY, sent});
    ASSERT_NE(destroy, seen.end());
    EXPECT_LT(at({WM_NCACTIVATE, sent, 0}), at({WM_ACTIVATE, sent, 0}));
    EXPECT_LT(at({WM_ACTIVATE, sent, 0}), destroy);
    EXPECT_EQ(messages.count({WM_DESTROY, sent}), 1);
    EXPECT_EQ(messages.count({WM_NCDESTROY, sent}), 1);
    EXPECT_EQ(seen.back(), Msg(WM_NCDESTROY, sent));
    // Each deactivation sends another close to a window already closing. The
    // stand-in deactivates once; Wine deactivates again in each nested close,
    // some thirty levels deep, before it unwinds.
    EXPECT_GE(messages.count({WM_ACTIVATE, sent, 0}), 1);
    if (WIN16_OR_WIN32(true, false)) {
        EXPECT_EQ(messages.count({WM_ACTIVATE, sent, 0}), 1);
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
    messages.clear();
    DestroyWindow(above);
    EXPECT_EQ(GetActiveWindow(), below);
    ASSERT_FALSE(messages.seen().empty());
    EXPECT_EQ(messages.seen().front(), Msg(WM_NCACTIVATE, sent, 0));
    DestroyWindow(below);
}

// Win32 documents that a window answering WM_NCACTIVATE(FALSE) with 0 prevents
// the change; Windows 3.1 and Wine keep only its active look, and the
// activation moves all the same. (The Windows build does not rely on either:
// platform/win32 lets the saver's window answer the default while it hands
// its activation over.)
TEST_F(Activation, AWindowRefusingToLookInactiveLosesTheActivationAllTheSame) {
    refuseDeactivation = true;
    HWND refusing = makeTopmostPopup();
    HWND other = CreateWindowEx(0, "ActivationPopup", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandle(nullptr), nullptr);
    ASSERT_EQ(GetActiveWindow(), refusing);
    messages.clear();
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(messages.count({WM_NCACTIVATE, sent, 0}), 1);
    EXPECT_EQ(messages.count({WM_ACTIVATE, sent, 0}), 1);
    DestroyWindow(other);
    DestroyWindow(refusing);
}

} // namespace
