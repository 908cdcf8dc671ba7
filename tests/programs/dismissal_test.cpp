// Input that ends the saver, through the scripted user's pointer and keys on
// the stand-in: a full-screen topmost test window whose procedure is
// SaverDefaultProc, the test being the saver's task (its module image carries
// the saver's resources), with the real unlock gate where CONTROL.INI asks for
// a password.
#include "saver_steps.h"
#include "session_fixture.h"

#include "saver/host/host.h"
#include "saver/launcher/settings.h"
#include "saver/password/scramble.h"
#include "saver/password/unlock.h"
#include "saver/resources/resource.h"

#include "standin/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

extern "C" const StandInModuleImage standin_module_image;

namespace {

using standin::Action;
using standin::Desktop;
using standin::Wait;
using standin::Window;
using testing::HasSubstr;

const char saverClass[] = "DismissalTestSaver";
int closes; // WM_CLOSE messages that reached the window

LRESULT CALLBACK TestSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE)
        ++closes;
    return SaverDefaultProc(hwnd, message, wParam, lParam);
}

using steps::Do;
using steps::encoded;
using steps::Look;
using steps::Step;

struct Outcome {
    bool closed = false;                   // the window was destroyed and the loop ended
    std::set<HWND> dialogs;                // the unlock dialogs seen
    POINT pointer{};                       // where the pointer ended
    std::vector<std::string> pointerMoves; // SetCursorPos, as the journal has them
};

class Dismissal : public testing::Test {
protected:
    fixture::Session session;
    HWND saver = nullptr;
    HWND other = nullptr; // another program's window

    void SetUp() override {
        MouseAnchorSet = FALSE;
        GateRunning = FALSE;
        closes = 0;
    }

    Desktop& start(bool protectedByPassword, bool setCursorPosMoves = false) {
        session.file("C:\\WINDOWS\\CONTROL.INI",
                     std::string("[Screen Saver.Tessaly]\r\nPWProtected=") +
                         (protectedByPassword ? "1" : "0") +
                         "\r\n[ScreenSaver]\r\nPassword=" + encoded("Secret") + "\r\n");
        session.config.setCursorPosMoves = setCursorPosMoves;
        Desktop& d = session.start();
        other = d.mainWindowOf(d.startProgram("C:\\APPS\\OTHER.EXE", SW_SHOWNORMAL))->handle;
        d.adoptCaller("C:\\WINDOWS\\TSLY.SCR", &standin_module_image);
        ModuleInstance = GetModuleHandle(nullptr);
        LoadString(ModuleInstance, IDS_SAVERSECTION, SaverSection, sizeof SaverSection);
        LoadSettingStrings();
        d.pointer().position = {320, 240};
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = TestSaverProc;
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.hInstance = ModuleInstance;
        wc.lpszClassName = saverClass;
        RegisterClass(&wc);
        saver = CreateWindowEx(WS_EX_TOPMOST, saverClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                               nullptr, nullptr, ModuleInstance, nullptr);
        SaverWindow = saver;
        return d;
    }

    // Runs the window's message loop while the scripted user takes the steps;
    // the run ends when the window is gone (the quit message) or the steps are
    // done and nothing more waits.
    Outcome run(std::vector<Step> script) {
        Desktop& d = session.desktop();
        Outcome out;
        size_t next = 0;
        d.journal().clear();
        d.user().setCallback([&](const Wait& w) -> std::optional<Action> {
            if (w.window && w.window != saver && GetWindow(w.window, GW_OWNER) == saver)
                out.dialogs.insert(w.window);
            while (next < script.size())
                if (auto action = script[next++](w))
                    return action;
            return std::nullopt;
        });
        try {
            MSG m;
            while (GetMessage(&m, nullptr, 0, 0)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
            out.closed = true;
        } catch (const standin::ScriptExhausted&) {
            EXPECT_EQ(next, script.size());
            // What the last steps posted is still handled.
            MSG m;
            while (!out.closed && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                out.closed = m.message == WM_QUIT;
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
        }
        d.user().setCallback(nullptr);
        GetCursorPos(&out.pointer);
        out.pointerMoves = d.journal().texts("pointer");
        return out;
    }

    void deactivate() { SetActiveWindow(other); }
    // Moves the pointer without a mouse move reaching the window.
    void slide(int x, int y) { session.desktop().pointer().position = {x, y}; }
};

struct InputCase {
    const char* name;
    std::vector<Action> actions;
    bool closes;
    POINT pointer; // where it ends; {-1, -1}: not looked at
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

Action click(int x, int y, Action::Button button = Action::Button::Left) {
    return standin::ClickAt(x, y, button);
}

std::vector<InputCase> inputCases() {
    using B = Action::Button;
    auto by = [](int dx, int dy) { return standin::MoveBy(dx, dy); };
    const POINT any{-1, -1};
    return {
        {"FirstMoveFarAway", {standin::MoveTo(5, 5)}, false, {5, 5}},
        {"TravelThree", {by(1, 0), by(2, 1)}, false, any},
        {"TravelFour", {by(1, 0), by(2, 2)}, true, any},
        {"ThreeOnePixelMoves", {by(1, 0), by(1, 0), by(1, 0), by(1, 0)}, false, any},
        {"FourOnePixelMoves", {by(1, 0), by(1, 0), by(1, 0), by(1, 0), by(1, 0)}, true, any},
        {"BackTowardTheAnchor", {by(1, 0), by(3, 0), by(-1, 0), by(0, 1)}, false, any},
        {"LetterKey", {standin::Key('A')}, true, any},
        {"LoneShift", {standin::KeyDown(VK_SHIFT)}, true, any},
        {"LoneAlt", {standin::Key(VK_MENU)}, true, any},
        {"SystemKeyF10", {standin::Key(VK_F10)}, true, any},
        {"KeyRelease", {standin::KeyUp('A')}, false, any},
        {"LeftPress", {click(100, 100)}, true, {101, 99}},
        {"RightPress", {click(100, 100, B::Right)}, true, {101, 99}},
        {"MiddlePress", {click(100, 100, B::Middle)}, true, {101, 99}},
        {"PressTopLeft", {click(0, 0)}, true, {1, 0}},
        {"PressTopRight", {click(639, 0)}, true, {639, 0}},
        {"PressBottomLeft", {click(0, 479)}, true, {1, 478}},
        {"PressBottomRight", {click(639, 479)}, true, {638, 478}},
        {"PressRightEdge", {click(639, 200)}, true, {639, 199}},
        {"PressBottomEdge", {click(300, 479)}, true, {301, 478}},
    };
}

class DismissalInput : public Dismissal,
                       public testing::WithParamInterface<std::tuple<InputCase, bool>> {};

// Whether SetCursorPos makes a mouse move or not, the outcome is the same.
TEST_P(DismissalInput, EndsTheSaverOrNot) {
    const InputCase& c = std::get<0>(GetParam());
    start(false, std::get<1>(GetParam()));
    std::vector<Step> script;
    for (const Action& a : c.actions)
        script.push_back(Do(a));
    Outcome out = run(script);
    EXPECT_EQ(out.closed, c.closes);
    EXPECT_EQ(closes, c.closes ? 1 : 0) << "WM_CLOSE is posted once";
    if (c.pointer.x >= 0) {
        EXPECT_EQ(out.pointer.x, c.pointer.x);
        EXPECT_EQ(out.pointer.y, c.pointer.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DismissalInput,
                         testing::Combine(testing::ValuesIn(inputCases()), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_SetCursorPosMoves" : "");
                         });

TEST_F(Dismissal, APressNudgesThePointerByTwoMovesOnTheScreen) {
    start(false);
    Outcome out = run({Do(click(639, 479))});
    // The first move took effect in neither coordinate: one left and one up.
    EXPECT_EQ(out.pointerMoves, (std::vector<std::string>{"moved to 639,479", "moved to 638,478"}));
}

// A deactivation counts as a mouse move; an activation does nothing.
struct ActivationCase {
    const char* name;
    bool moveFirst;   // a mouse move before the deactivation records the anchor
    int slide;        // then the pointer slides so far right, without a move message
    bool activateToo; // and the saver is activated again instead of deactivated
    bool closes;
};

void PrintTo(const ActivationCase& c, std::ostream* os) {
    *os << c.name;
}

class DismissalActivation : public Dismissal, public testing::WithParamInterface<ActivationCase> {};

TEST_P(DismissalActivation, DeactivationIsAMove) {
    const ActivationCase& c = GetParam();
    start(false);
    std::vector<Step> script;
    if (c.moveFirst)
        script.push_back(Do(standin::MoveBy(1, 0)));
    script.push_back(Look([&](HWND) {
        if (c.activateToo)
            deactivate(); // records the anchor, or measures 0
        POINT p;
        GetCursorPos(&p);
        slide(p.x + c.slide, p.y);
        if (c.activateToo)
            SetActiveWindow(saver);
        else
            deactivate();
    }));
    Outcome out = run(script);
    EXPECT_EQ(out.closed, c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DismissalActivation,
    testing::Values(ActivationCase{"BeforeAnyMove", false, 10, false, false},
                    ActivationCase{"ThreeFromTheAnchor", true, 3, false, false},
                    ActivationCase{"FourFromTheAnchor", true, 4, false, true},
                    ActivationCase{"ActivationFarAway", true, 10, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With the password asked: a key brings the unlock dialog; a wrong password
// keeps the window; the right one closes it.
TEST_F(Dismissal, AKeyBringsTheUnlockDialogAndOnlyTheRightPasswordCloses) {
    Desktop& d = start(true);
    std::filesystem::path shot =
        std::filesystem::path(TESTS_BINARY_DIR) / "screenshots" / "saver-window-unlock.png";
    std::filesystem::create_directories(shot.parent_path());
    Outcome out = run({Do(standin::Key('A')), Do(standin::Type("Wrong")),
                       Look([&](HWND) { d.screenshot(shot); }), Do(standin::Key(VK_RETURN)),
                       Do(standin::Key(VK_RETURN))});
    EXPECT_THAT(d.journal().lines(),
                testing::ElementsAre(HasSubstr("password: typed into the password field"),
                                     "screenshot: " + shot.string()));
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(out.dialogs.size(), 1u);
    EXPECT_FALSE(GateRunning);
    EXPECT_EQ(GetFocus(), saver);
    EXPECT_TRUE(IsWindowEnabled(saver));

    out = run({Do(standin::Key('B')), Do(standin::Type("secret")), Do(standin::Key(VK_RETURN))});
    EXPECT_TRUE(out.closed);
    EXPECT_EQ(out.dialogs.size(), 1u);
    EXPECT_EQ(closes, 1);
    EXPECT_THAT(session.desktop().journal().text(),
                HasSubstr("password: typed into the password field"));
    EXPECT_EQ(session.desktop().journal().text().find("secret"), std::string::npos);
}

// While the unlock dialog is open, input that reaches the saver window is
// answered 0 and opens no second dialog; a press still nudges the pointer.
TEST_F(Dismissal, InputWhileTheGateRunsOpensNoSecondDialog) {
    start(true);
    LRESULT press = -1, key = -1;
    POINT before{}, after{};
    Outcome out = run({Do(standin::MoveBy(1, 0)), Do(standin::Key('A')), Look([&](HWND unlock) {
                           GetCursorPos(&before);
                           press = SendMessage(saver, WM_LBUTTONDOWN, 0, 0);
                           key = SendMessage(saver, WM_KEYDOWN, 'A', 0);
                           GetCursorPos(&after);
                           slide(before.x + 50, before.y + 50);
                           deactivate(); // far from the anchor
                           SetActiveWindow(unlock);
                       }),
                       Do(standin::Key(VK_ESCAPE))});
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(out.dialogs.size(), 1u);
    EXPECT_EQ(press, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(after.x, before.x + 1);
    EXPECT_EQ(after.y, before.y - 1);
}

// A refusal after a mouse move forgets the anchor: the next move is a first
// one. After a key the anchor stays, and a move more than 3 from it asks again.
TEST_F(Dismissal, ARefusalAfterAMoveOrAfterAKey) {
    start(true);
    Outcome out = run({Do(standin::MoveBy(1, 0)), Do(standin::MoveBy(4, 0)),
                       Do(standin::Key(VK_ESCAPE)), Do(standin::MoveBy(30, 0))});
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(out.dialogs.size(), 1u) << "the move after the refusal is a first move";
    EXPECT_TRUE(MouseAnchorSet);

    out = run({Do(standin::Key('A')), Do(standin::Key(VK_ESCAPE)), Do(standin::MoveBy(4, 0)),
               Do(standin::Key(VK_ESCAPE))});
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(out.dialogs.size(), 2u) << "the move after the key's refusal asks again";
}

} // namespace
