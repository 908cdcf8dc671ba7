// The message queue: what GetMessage and PeekMessage take with a window or a
// message-range filter, what they leave, and in which order posted messages,
// the quit message, input and WM_PAINT come out. Input is typed with
// keybd_event, so that it travels through the system input queue to the focus
// window as a person's key does.
#include "conformance.h"

#include <string>
#include <vector>

namespace {

// What a queue holds before a case: "post A 1" (WM_USER+1 posted to window A),
// "post - 2" (a message posted to the task itself), "key A" (a key, down and
// up, typed while A has the focus), "quit 3" (PostQuitMessage(3)), "paint A"
// (A's client area invalidated).
using Setup = std::vector<std::string>;

// One call: the window filter ("A", "B" or "" for none), the range, PM_REMOVE
// or PM_NOREMOVE, and what it returns, in the words of describe(): "none"
// when PeekMessage finds nothing.
struct Take {
    std::string window;
    UINT first;
    UINT last;
    UINT flags;
    std::string expect;
};

struct Case {
    const char* name;
    Setup setup;
    std::vector<Take> takes;
    // What is left afterwards, taken one by one without a filter.
    std::vector<std::string> rest;
};

const UINT U = WM_USER;

LRESULT CALLBACK QueueProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MessageQueue : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = QueueProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "QueueClass";
        ASSERT_NE(RegisterClass(&wc), 0);
        a_ = make(10);
        b_ = make(200);
        ASSERT_TRUE(a_ && b_);
        SetForegroundWindow(a_);
        SetActiveWindow(a_);
        SetFocus(a_);
        drain();
    }
    void TearDown() override {
        DestroyWindow(a_);
        DestroyWindow(b_);
        drain();
        UnregisterClass("QueueClass", GetModuleHandle(nullptr));
    }
    HWND make(int x) {
        return CreateWindowEx(0, "QueueClass", "", WS_POPUP | WS_VISIBLE, x, 10, 100, 100, nullptr,
                              nullptr, GetModuleHandle(nullptr), nullptr);
    }
    // Empties the queue: whatever showing and activating the windows left.
    static void drain() {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }
    HWND window(const std::string& name) const {
        return name == "A" ? a_ : name == "B" ? b_ : nullptr;
    }
    void queue(const std::string& item) {
        std::string what = item.substr(0, item.find(' '));
        std::string arg = item.substr(item.find(' ') + 1);
        if (what == "post") {
            ASSERT_TRUE(PostMessage(window(arg.substr(0, 1)), U + std::stoi(arg.substr(2)), 0, 0));
        } else if (what == "key") {
            ASSERT_EQ(window(arg), a_) << "keys are typed while A has the focus";
            keybd_event('K', 0, 0, 0);
            keybd_event('K', 0, KEYEVENTF_KEYUP, 0);
        } else if (what == "quit") {
            PostQuitMessage(std::stoi(arg));
        } else if (what == "paint") {
            ASSERT_TRUE(InvalidateRect(window(arg), nullptr, FALSE));
        } else {
            FAIL() << "no such queue item: " << item;
        }
    }
    std::string describe(const MSG& m) const {
        std::string who = m.hwnd == a_ ? "A" : m.hwnd == b_ ? "B" : m.hwnd ? "?" : "-";
        switch (m.message) {
        case WM_KEYDOWN:
            return who + " WM_KEYDOWN";
        case WM_KEYUP:
            return who + " WM_KEYUP";
        case WM_PAINT:
            return who + " WM_PAINT";
        case WM_QUIT:
            return who + " WM_QUIT " + std::to_string(m.wParam);
        }
        if (m.message > U && m.message < U + 100)
            return who + " WM_USER+" + std::to_string(m.message - U);
        return who + " message " + std::to_string(m.message);
    }
    // What one call returns; a WM_PAINT that it removes is validated, as
    // BeginPaint would.
    std::string take(const Take& t) {
        MSG m{};
        if (!PeekMessage(&m, window(t.window), t.first, t.last, t.flags))
            return "none";
        if (m.message == WM_PAINT && (t.flags & PM_REMOVE))
            ValidateRect(m.hwnd, nullptr);
        return describe(m);
    }

    HWND a_ = nullptr;
    HWND b_ = nullptr;
};

TEST_P(MessageQueue, TakesWhatMatchesAndLeavesTheRestInOrder) {
    const Case& c = GetParam();
    for (const std::string& item : c.setup)
        queue(item);
    for (size_t i = 0; i < c.takes.size(); ++i) {
        const Take& t = c.takes[i];
        EXPECT_EQ(take(t), t.expect) << "call " << i + 1 << ": filter \"" << t.window << "\" "
                                     << t.first << ".." << t.last << " flags " << t.flags;
    }
    std::vector<std::string> rest;
    for (std::string got; (got = take({"", 0, 0, PM_REMOVE, ""})) != "none";) {
        rest.push_back(got);
        ASSERT_LT(rest.size(), 20u) << "the queue does not empty";
    }
    EXPECT_EQ(rest, c.rest);
}

const UINT R = PM_REMOVE;
const UINT N = PM_NOREMOVE;

const Case cases[] = {
    // A key waits for A: looking for B's messages finds nothing and neither
    // takes nor loses the key (a filter once made this hang for ever).
    {"InputForAnotherWindowStays",
     {"key A"},
     {{"B", 0, 0, N, "none"}, {"B", 0, 0, N, "none"}, {"B", 0, 0, R, "none"}},
     {"A WM_KEYDOWN", "A WM_KEYUP"}},
    {"WindowFilterSkipsOtherWindowsPostedMessages",
     {"post B 1", "post A 2", "post - 3", "post B 4"},
     {{"A", 0, 0, R, "A WM_USER+2"}, {"A", 0, 0, R, "none"}},
     {"B WM_USER+1", "- WM_USER+3", "B WM_USER+4"}},
    {"RangeFilterTakesPostedAndInputOutOfTurn",
     {"post A 1", "key A", "post A 2"},
     {{"", WM_KEYUP, WM_KEYUP, R, "A WM_KEYUP"},
      {"", U + 2, U + 2, R, "A WM_USER+2"},
      {"", U + 5, U + 9, R, "none"}},
     {"A WM_USER+1", "A WM_KEYDOWN"}},
    {"NoRemoveLeavesTheMessageInPlace",
     {"post A 1", "key A"},
     {{"", 0, 0, N, "A WM_USER+1"},
      {"", 0, 0, N, "A WM_USER+1"},
      {"", 0, 0, R, "A WM_USER+1"},
      {"A", WM_KEYFIRST, WM_KEYLAST, N, "A WM_KEYDOWN"},
      {"A", WM_KEYFIRST, WM_KEYLAST, N, "A WM_KEYDOWN"},
      {"A", WM_KEYFIRST, WM_KEYLAST, R, "A WM_KEYDOWN"}},
     {"A WM_KEYUP"}},
    {"QuitComesAfterPostedBeforeInputAndPaint",
     {"paint A", "key A", "quit 3", "post A 1"},
     {},
     {"A WM_USER+1", "- WM_QUIT 3", "A WM_KEYDOWN", "A WM_KEYUP", "A WM_PAINT"}},
    {"QuitTakenWithARangeThatHoldsIt",
     {"quit 4", "key A"},
     {{"", WM_QUIT, WM_QUIT, N, "- WM_QUIT 4"}, {"", WM_QUIT, WM_QUIT, R, "- WM_QUIT 4"}},
     {"A WM_KEYDOWN", "A WM_KEYUP"}},
    {"QuitComesWhenNothingPostedMatchesTheFilter",
     {"post B 1", "quit 5", "post A 2"},
     {{"A", 0, 0, R, "A WM_USER+2"}, {"A", 0, 0, R, "- WM_QUIT 5"}},
     {"B WM_USER+1"}},
    // GetMessage takes WM_QUIT whatever the range, once nothing posted
    // matches the filter.
    {"QuitComesWithAnyRange",
     {"post A 1", "quit 6", "key A", "paint A"},
     {{"", WM_KEYFIRST, WM_KEYLAST, N, "- WM_QUIT 6"},
      {"", WM_PAINT, WM_PAINT, R, "- WM_QUIT 6"},
      {"", WM_KEYFIRST, WM_KEYLAST, R, "A WM_KEYDOWN"}},
     {"A WM_USER+1", "A WM_KEYUP", "A WM_PAINT"}},
    {"PaintComesLastAndOnlyForItsWindowAndRange",
     {"paint A", "post A 1"},
     {{"B", 0, 0, R, "none"},
      {"", U, U + 9, R, "A WM_USER+1"},
      {"", U, U + 9, R, "none"},
      {"A", WM_PAINT, WM_PAINT, N, "A WM_PAINT"}},
     {"A WM_PAINT"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageQueue, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// GetMessage with a filter takes the first matching message, however much
// input for other windows waits before it.
TEST_F(MessageQueue, GetMessageWithAFilterPassesOverOthersInput) {
    queue("key A");
    queue("post B 6");
    MSG m{};
    ASSERT_TRUE(GetMessage(&m, b_, 0, 0));
    EXPECT_EQ(describe(m), "B WM_USER+6");
    ASSERT_TRUE(GetMessage(&m, nullptr, WM_KEYUP, WM_KEYUP));
    EXPECT_EQ(describe(m), "A WM_KEYUP");
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(describe(m), "A WM_KEYDOWN");
}

} // namespace
