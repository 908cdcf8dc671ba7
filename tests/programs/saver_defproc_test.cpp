// The saver window's default message handling, on a window of its own: what it
// swallows, what it refuses, and what it leaves to the platform; and the rules
// by which input asks for the saver to end, with a password gate that the test
// answers itself and the platform's own pointer.
#include "conformance.h"

#include "saver/host/host.h"
#include "saver/password/unlock.h"

#include <functional>

namespace {

// The test's password gate: it counts its calls and gives the answer the test
// sets, after doing what the test asks while it "runs".
int gateCalls;
WORD gateAnswer;
std::function<void()> whileGateRuns;

} // namespace

WORD PasswordGate(HWND saverWindow) {
    ++gateCalls;
    EXPECT_EQ(saverWindow, SaverWindow);
    EXPECT_TRUE(GateRunning);
    if (whileGateRuns)
        whileGateRuns();
    return gateAnswer;
}

namespace {

const char className[] = "SaverDefaultTest";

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
        GateRunning = FALSE;
        MouseAnchorSet = FALSE;
        gateCalls = 0;
        gateAnswer = 1;
        whileGateRuns = nullptr;
        window = CreateWindow(className, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                              GetModuleHandle(nullptr), nullptr);
        ASSERT_TRUE(window);
        SaverWindow = window;
    }
    void TearDown() override {
        if (IsWindow(window))
            DestroyWindow(window);
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            ;
        UnregisterClass(className, GetModuleHandle(nullptr));
    }
    HWND window = nullptr;

    POINT pointer() {
        POINT p;
        GetCursorPos(&p);
        return p;
    }
    // A mouse move to a point: the rules read the pointer, not the message.
    LRESULT moveTo(int x, int y) {
        SetCursorPos(x, y);
        return SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(999, 999));
    }
    // How many WM_CLOSE messages wait for the window (taken from the queue).
    int closesPosted() {
        int n = 0;
        MSG m;
        while (PeekMessage(&m, window, WM_CLOSE, WM_CLOSE, PM_REMOVE))
            ++n;
        return n;
    }
};

struct SysCommandCase {
    WPARAM command;
    bool swallowed;
};

class SaverSysCommand : public SaverDefault, public testing::WithParamInterface<SysCommandCase> {};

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
    GateRunning = FALSE;
    EXPECT_NE(SendMessage(window, WM_NCACTIVATE, TRUE, 0), 0);
}

TEST_F(SaverDefault, ThePointerHasNoShapeOverTheWindow) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SendMessage(window, WM_SETCURSOR, (WPARAM)window, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(SaverDefault, DestructionPostsTheQuitMessageWithZero) {
    DestroyWindow(window);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 0u);
}

// Travel is the x and y distances from the anchor added: 3 keeps the saver,
// 4 asks for its end; the first move only records the anchor, however far.
struct TravelCase {
    const char* name;
    std::vector<POINT> moves; // the first records the anchor
    int gateCalls;
};

void PrintTo(const TravelCase& c, std::ostream* os) {
    *os << c.name;
}

class SaverTravel : public SaverDefault, public testing::WithParamInterface<TravelCase> {};

TEST_P(SaverTravel, MovesAskForTheEndFromATravelOfFour) {
    for (POINT p : GetParam().moves)
        moveTo(p.x, p.y);
    EXPECT_EQ(gateCalls, GetParam().gateCalls);
    EXPECT_EQ(closesPosted(), GetParam().gateCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaverTravel,
    testing::Values(
        TravelCase{"FirstMove", {{300, 300}}, 0},
        TravelCase{"TwoRightOneDown", {{300, 300}, {302, 301}}, 0},
        TravelCase{"TwoRightTwoDown", {{300, 300}, {302, 302}}, 1},
        TravelCase{"FourUpLeft", {{300, 300}, {298, 298}}, 1},
        TravelCase{"ThreeOnePixelMoves", {{300, 300}, {301, 300}, {302, 300}, {303, 300}}, 0},
        TravelCase{
            "FourOnePixelMoves", {{300, 300}, {301, 300}, {302, 300}, {303, 300}, {304, 300}}, 1},
        TravelCase{"BackTowardTheAnchor", {{300, 300}, {303, 300}, {301, 300}, {301, 302}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverDefault, ADeactivationCountsAsAMoveAndAnActivationAsNothing) {
    SetCursorPos(300, 300);
    SendMessage(window, WM_ACTIVATEAPP, FALSE, 0); // records the anchor
    EXPECT_TRUE(MouseAnchorSet);
    SetCursorPos(303, 300);
    SendMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(gateCalls, 0);
    SetCursorPos(310, 310);
    SendMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
    SendMessage(window, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(gateCalls, 0);
    SendMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(gateCalls, 1);
}

TEST_F(SaverDefault, KeyReleasesCharactersAndDoubleClicksAreNoInput) {
    SetCursorPos(300, 300);
    for (UINT message : {WM_KEYUP, WM_SYSKEYUP, WM_CHAR, WM_SYSCHAR, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                         WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK})
        SendMessage(window, message, 'A', 0);
    EXPECT_EQ(gateCalls, 0);
    EXPECT_EQ(pointer().x, 300);
    EXPECT_EQ(pointer().y, 300);
    SendMessage(window, WM_SYSKEYDOWN, VK_MENU, 1 << 29);
    EXPECT_EQ(gateCalls, 1);
}

// A press moves the pointer one right and one up, or, where the first move
// took effect in neither coordinate, one left and one up; on the screen.
struct NudgeCase {
    const char* name;
    int x, y;   // where the press finds the pointer; -1: the last pixel
    int dx, dy; // where the nudge leaves it, relative to there
};

void PrintTo(const NudgeCase& c, std::ostream* os) {
    *os << c.name;
}

class SaverNudge : public SaverDefault, public testing::WithParamInterface<NudgeCase> {};

TEST_P(SaverNudge, APressNudgesThePointerThenAsksForTheEnd) {
    const NudgeCase& c = GetParam();
    int right = GetSystemMetrics(SM_CXSCREEN) - 1, bottom = GetSystemMetrics(SM_CYSCREEN) - 1;
    int x = c.x < 0 ? right : c.x, y = c.y < 0 ? bottom : c.y;
    for (UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
        SetCursorPos(x, y);
        GateRunning = FALSE;
        SendMessage(window, press, 0, 0);
        EXPECT_EQ(pointer().x, x + c.dx) << std::hex << press;
        EXPECT_EQ(pointer().y, y + c.dy) << std::hex << press;
    }
    EXPECT_EQ(gateCalls, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaverNudge,
    testing::Values(NudgeCase{"Inside", 300, 200, 1, -1}, NudgeCase{"TopLeft", 0, 0, 1, 0},
                    NudgeCase{"Top", 300, 0, 1, 0}, NudgeCase{"TopRight", -1, 0, 0, 0},
                    NudgeCase{"Right", -1, 200, 0, -1}, NudgeCase{"BottomRight", -1, -1, -1, -1},
                    NudgeCase{"Bottom", 300, -1, 1, -1}, NudgeCase{"BottomLeft", 0, -1, 1, -1},
                    NudgeCase{"Left", 0, 200, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverDefault, WhileTheGateRunsInputIsAnsweredZeroAndAPressStillNudges) {
    SetCursorPos(300, 300);
    LRESULT duringKey = -1, duringPress = -1, duringMove = -1;
    whileGateRuns = [&] {
        duringKey = SendMessage(window, WM_KEYDOWN, 'A', 0);
        duringPress = SendMessage(window, WM_LBUTTONDOWN, 0, 0);
        SetCursorPos(400, 400);
        duringMove = SendMessage(window, WM_MOUSEMOVE, 0, 0);
    };
    gateAnswer = 0;
    SendMessage(window, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(gateCalls, 1) << "a second gate ran";
    EXPECT_EQ(duringKey, 0);
    EXPECT_EQ(duringPress, 0);
    EXPECT_EQ(duringMove, 0);
    EXPECT_FALSE(GateRunning);
}

TEST_F(SaverDefault, ARefusalAfterAMoveForgetsTheAnchorAfterAKeyKeepsIt) {
    gateAnswer = 0;
    moveTo(300, 300);
    moveTo(304, 300); // asks, refused
    EXPECT_EQ(gateCalls, 1);
    EXPECT_FALSE(MouseAnchorSet);
    moveTo(320, 300); // a new first move
    EXPECT_EQ(gateCalls, 1);
    EXPECT_EQ(MouseAnchor.x, 320);

    SendMessage(window, WM_KEYDOWN, 'A', 0); // asks, refused
    EXPECT_EQ(gateCalls, 2);
    EXPECT_TRUE(MouseAnchorSet);
    EXPECT_EQ(GetFocus(), window);
    moveTo(324, 300); // more than 3 from the kept anchor: asks at once
    EXPECT_EQ(gateCalls, 3);
    EXPECT_EQ(closesPosted(), 0);
}

TEST_F(SaverDefault, AnAllowedCloseIsPostedOnceAndLaterInputIsAnsweredZero) {
    EXPECT_EQ(SendMessage(window, WM_KEYDOWN, 'A', 0), 0);
    EXPECT_TRUE(GateRunning);
    SetCursorPos(300, 300);
    EXPECT_EQ(SendMessage(window, WM_LBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(SendMessage(window, WM_KEYDOWN, 'B', 0), 0);
    EXPECT_EQ(gateCalls, 1);
    EXPECT_EQ(closesPosted(), 1);
    EXPECT_TRUE(IsWindow(window)) << "closed by the posted message, not at once";
}

} // namespace
