// The saver window's default message handling, on a window of its own: what it
// swallows, what it refuses, and what it leaves to the platform.
#include "conformance.h"

#include "saver/host/host.h"

// The one module-wide value that the default handling reads.
BOOL GateRunning;

namespace {

const char className[] = "SaverDefaultTest";

// Nothing is handled here, so each result a test sees comes from SaverDefaultProc itself.
LRESULT CALLBACK TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SaverDefaultProc(hwnd, message, wParam, lParam);
}

class SaverDefault : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = TestProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = className;
        ASSERT_NE(RegisterClass(&wc), 0);
        // Set before CreateWindow, whose creation messages already go through the procedure, and
        // again for each test, since a test may leave it TRUE.
        GateRunning = FALSE;
        window = CreateWindow(className, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                              GetModuleHandle(nullptr), nullptr);
        ASSERT_TRUE(window);
    }
    // The order matters: destroying the window posts WM_QUIT, which the loop takes off the
    // thread's queue so that the next test does not find it, and a class can be unregistered only
    // once its last window is gone.
    void TearDown() override {
        if (IsWindow(window))
            DestroyWindow(window);
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            ;
        UnregisterClass(className, GetModuleHandle(nullptr));
    }
    HWND window = nullptr;
};

struct SysCommandCase {
    WPARAM command;
    bool swallowed;
};

class SaverSysCommand : public SaverDefault, public testing::WithParamInterface<SysCommandCase> {};

// A swallowed command returns 0 and leaves the window standing. SC_CLOSE | 0x0002 is 0xF062, which
// is not equal to 0xF060, so it goes on to the platform, which masks the low four bits, reads
// 0xF060 and destroys the window.
TEST_P(SaverSysCommand, OnlyTheExactScreenSaveAndCloseCommandsAreSwallowed) {
    LRESULT result = SendMessage(window, WM_SYSCOMMAND, GetParam().command, 0);
    if (GetParam().swallowed) {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(IsWindow(window));
    } else {
        // The platform takes SC_CLOSE with other bits as a close.
        EXPECT_FALSE(IsWindow(window));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaverSysCommand,
                         testing::Values(SysCommandCase{SC_SCREENSAVE, true},
                                         SysCommandCase{SC_CLOSE, true},
                                         SysCommandCase{SC_CLOSE | 0x0002, false},
                                         SysCommandCase{SC_CLOSE | 0x000F, false}));

TEST_F(SaverDefault, DeactivationOfTheCaptionIsRefusedUnlessTheGateRuns) {
    EXPECT_EQ(SendMessage(window, WM_NCACTIVATE, FALSE, 0), 0);
    GateRunning = TRUE;
    EXPECT_NE(SendMessage(window, WM_NCACTIVATE, FALSE, 0), 0);
    // With the gate off again, only wParam differs from the first call, so activation passes where
    // deactivation was refused.
    GateRunning = FALSE;
    EXPECT_NE(SendMessage(window, WM_NCACTIVATE, TRUE, 0), 0);
}

TEST_F(SaverDefault, ThePointerHasNoShapeOverTheWindow) {
    // A visible shape first, so that the null cursor below must come from the message.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SendMessage(window, WM_SETCURSOR, (WPARAM)window, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(SaverDefault, DestructionPostsTheQuitMessageWithZero) {
    // WM_DESTROY is sent within this call, so the quit message can be peeked without waiting.
    DestroyWindow(window);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 0u);
}

} // namespace
