// The help hook, as the modal loops of the platform's dialog boxes call it
// (CallMsgFilter), on windows of the test's own: F1 pressed in a dialog box
// is consumed and posts the help message to the nearest window that is not a
// child; everything else of a dialog box goes on to the next hook; messages
// of the other modal loops (menus, message boxes) are left alone.
#include "conformance.h"

#include <win16.h>

#include "saver/host/host.h"

#include <string>
#include <vector>

namespace {

// The hook installed before the help hook: it records what it is offered
// and answers what the test sets.
struct Offered {
    int code;
    UINT message;
};
std::vector<Offered> offered;
LRESULT nextAnswer;

LRESULT CALLBACK NextHook(int code, WPARAM, LPARAM lParam) {
    offered.push_back({code, ((LPMSG)lParam)->message});
    return nextAnswer;
}

enum Target { TOP, CONTROL, INNER, OWNED, NONE };

struct Case {
    const char* name;
    int code;
    UINT message;
    WPARAM key;
    Target window;  // the window of the message
    LRESULT next;   // what the next hook answers
    BOOL handled;   // what CallMsgFilter answers
    bool offeredOn; // whether the next hook was offered the message
    Target told;    // the window that gets the help message; NONE: none
};

const Case cases[] = {
    {"F1OnAControl", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, CONTROL, 0, TRUE, false, TOP},
    {"F1OnAControlInAControl", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, INNER, 0, TRUE, false, TOP},
    {"F1OnTheDialogItself", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, TOP, 0, TRUE, false, TOP},
    {"F1OnAnOwnedPopup", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, OWNED, 0, TRUE, false, OWNED},
    {"F1NamingNoWindow", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, NONE, 0, TRUE, false, NONE},
    {"F1Released", MSGF_DIALOGBOX, WM_KEYUP, VK_F1, CONTROL, 0, FALSE, true, NONE},
    {"F1ReleasedNextHandles", MSGF_DIALOGBOX, WM_KEYUP, VK_F1, CONTROL, 1, TRUE, true, NONE},
    {"F2", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F2, CONTROL, 0, FALSE, true, NONE},
    {"TheCharacterOfF1sCode", MSGF_DIALOGBOX, WM_CHAR, VK_F1, CONTROL, 0, FALSE, true, NONE},
    {"F1AsASystemKey", MSGF_DIALOGBOX, WM_SYSKEYDOWN, VK_F1, CONTROL, 1, TRUE, true, NONE},
    {"F1InAMenu", MSGF_MENU, WM_KEYDOWN, VK_F1, CONTROL, 1, FALSE, false, NONE},
    {"AKeyInAMenu", MSGF_MENU, WM_KEYDOWN, VK_F2, CONTROL, 1, FALSE, false, NONE},
    {"F1InAMessageBox", MSGF_MESSAGEBOX, WM_KEYDOWN, VK_F1, CONTROL, 1, FALSE, false, NONE},
    {"F1InAScrollBar", MSGF_SCROLLBAR, WM_KEYDOWN, VK_F1, CONTROL, 1, FALSE, false, NONE},
};

class HelpHook : public testing::TestWithParam<Case> {
protected:
    HWND top = nullptr, control = nullptr, inner = nullptr, owned = nullptr;

    void SetUp() override {
        offered.clear();
        HelpMessage = RegisterWindowMessage("Screen Saver.Tessaly");
        ASSERT_NE(HelpMessage, 0u);
        top = CreateWindow("BUTTON", "top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                           GetModuleHandle(nullptr), nullptr);
        control = CreateWindow("BUTTON", "control", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, top,
                               nullptr, GetModuleHandle(nullptr), nullptr);
        inner = CreateWindow("BUTTON", "inner", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, control,
                             nullptr, GetModuleHandle(nullptr), nullptr);
        owned = CreateWindow("BUTTON", "owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, top, nullptr,
                             GetModuleHandle(nullptr), nullptr);
        ASSERT_TRUE(top && control && inner && owned);
        SetWindowsHook(WH_MSGFILTER, NextHook);
        NextHelpHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
    }
    void TearDown() override {
        UnhookWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
        UnhookWindowsHook(WH_MSGFILTER, NextHook);
        DestroyWindow(owned);
        DestroyWindow(top);
    }

    HWND window(Target t) const {
        switch (t) {
        case TOP:
            return top;
        case CONTROL:
            return control;
        case INNER:
            return inner;
        case OWNED:
            return owned;
        case NONE:
            break;
        }
        return nullptr;
    }
};

TEST_P(HelpHook, F1InADialogBoxIsConsumedAndTellsTheDialog) {
    const Case& c = GetParam();
    nextAnswer = c.next;
    MSG msg{};
    msg.hwnd = window(c.window);
    msg.message = c.message;
    msg.wParam = c.key;
    EXPECT_EQ(CallMsgFilter(&msg, c.code) != FALSE, c.handled != FALSE);
    if (c.offeredOn) {
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0].code, c.code);
        EXPECT_EQ(offered[0].message, c.message);
    } else {
        EXPECT_EQ(offered.size(), 0u);
    }
    // The help message waits in the queue: the hook posts it, the loop that
    // called the hook fetches it later.
    MSG posted{};
    std::vector<HWND> told;
    while (PeekMessage(&posted, nullptr, HelpMessage, HelpMessage, PM_REMOVE)) {
        told.push_back(posted.hwnd);
        EXPECT_EQ(posted.wParam, 0u);
        EXPECT_EQ(posted.lParam, 0);
    }
    if (c.told == NONE)
        EXPECT_TRUE(told.empty());
    else
        EXPECT_EQ(told, std::vector<HWND>{window(c.told)});
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpHook, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
