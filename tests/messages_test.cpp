// Messages: what SendMessage and PostMessage do, in which order a window gets
// them, and what a window may do to itself from inside one.
#include "conformance.h"

#include <string>
#include <vector>

namespace {

// Shared log: the window procedure appends to it and the tests compare it whole, so one extra or
// misplaced entry fails them. A top-level window's message reads "WM_USER(2)", a child's
// "WM_DESTROY(child:0)".
std::vector<std::string> seen;
// Null switches the behaviour off, since no window has a null handle. A test sets it after
// creating its window.
HWND destroyOnMessage = nullptr;
HWND sendNestedTo = nullptr;

// An empty result keeps a message out of the log, so creation and other system messages don't
// disturb the exact comparisons.
std::string name(UINT message) {
    switch (message) {
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_NCDESTROY:
        return "WM_NCDESTROY";
    case WM_USER:
        return "WM_USER";
    case WM_USER + 1:
        return "WM_USER+1";
    case WM_USER + 2:
        return "WM_USER+2";
    }
    return "";
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string n = name(message);
    if (!n.empty()) {
        // Parent and child share this procedure, so the style bit is what tells their entries
        // apart.
        std::string who = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? "child:" : "";
        seen.push_back(n + "(" + who + std::to_string(wParam) + ")");
    }
    // Sent after the outer message is logged and before its "end" entry, so the log shows whether
    // the nested call ran in between.
    if (message == WM_USER + 1 && hwnd == sendNestedTo)
        SendMessage(hwnd, WM_USER + 2, 5, 0);
    if (message == WM_USER && hwnd == destroyOnMessage) {
        DestroyWindow(hwnd);
        seen.push_back("after DestroyWindow");
        // The default processing of a message whose window is gone does no harm.
        DefWindowProc(hwnd, message, wParam, lParam);
        // A value that default processing would not give, so the sender can tell that this result
        // survived the window's destruction.
        return 42;
    }
    if (message == WM_USER + 1)
        seen.push_back("end WM_USER+1");
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Messages : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "RecordingClass";
        // Registration fails if the class name is still taken, so each test relies on the previous
        // TearDown.
        ASSERT_NE(RegisterClass(&wc), 0);
        seen.clear();
        destroyOnMessage = nullptr;
        sendNestedTo = nullptr;
    }
    void TearDown() override {
        MSG m;
        // Empties the thread's queue, so that nothing left over, a quit message included, reaches
        // the next test.
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            ;
        // Succeeds only when no window of the class is left, which is why the tests destroy
        // theirs.
        UnregisterClass("RecordingClass", GetModuleHandle(nullptr));
    }
    HWND make(HWND parent = nullptr) {
        return CreateWindowEx(0, "RecordingClass", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10,
                              parent, nullptr, GetModuleHandle(nullptr), nullptr);
    }
};

TEST_F(Messages, SendCallsAtOncePostWaitsForTheLoop) {
    HWND w = make();
    ASSERT_TRUE(w);
    ASSERT_TRUE(PostMessage(w, WM_USER, 1, 0));
    // Sent second but logged first: the posted 1 stays in the queue until DispatchMessage hands it
    // to the procedure.
    SendMessage(w, WM_USER, 2, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"WM_USER(2)"});
    MSG m;
    ASSERT_TRUE(GetMessage(&m, w, 0, 0));
    EXPECT_EQ(m.message, (UINT)WM_USER);
    EXPECT_EQ(m.wParam, 1u);
    DispatchMessage(&m);
    EXPECT_EQ(seen, (std::vector<std::string>{"WM_USER(2)", "WM_USER(1)"}));
    DestroyWindow(w);
}

TEST_F(Messages, PostedMessagesKeepTheirOrder) {
    HWND w = make();
    for (WPARAM i = 1; i <= 3; ++i)
        PostMessage(w, WM_USER, i, 0);
    MSG m;
    for (WPARAM i = 1; i <= 3; ++i) {
        ASSERT_TRUE(GetMessage(&m, w, 0, 0));
        EXPECT_EQ(m.wParam, i);
    }
    DestroyWindow(w);
}

TEST_F(Messages, NestedSendRunsInsideTheOuterMessage) {
    HWND w = make();
    sendNestedTo = w;
    SendMessage(w, WM_USER + 1, 4, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"WM_USER+1(4)", "WM_USER+2(5)", "end WM_USER+1"}));
    DestroyWindow(w);
}

TEST_F(Messages, WindowDestroyedFromInsideItsOwnMessage) {
    HWND w = make();
    destroyOnMessage = w;
    EXPECT_EQ(SendMessage(w, WM_USER, 3, 0), 42);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(seen, (std::vector<std::string>{"WM_USER(3)", "WM_DESTROY(0)", "WM_NCDESTROY(0)",
                                              "after DestroyWindow"}));
    // Messages to the destroyed window go nowhere.
    EXPECT_EQ(SendMessage(w, WM_USER, 4, 0), 0);
    EXPECT_FALSE(PostMessage(w, WM_USER, 5, 0));
    EXPECT_FALSE(DestroyWindow(w));
}

// WM_DESTROY goes down from parent to child, WM_NCDESTROY comes back up; the child needs no
// DestroyWindow of its own.
TEST_F(Messages, DestroyReachesTheParentFirstAndTheChildLast) {
    HWND parent = make();
    HWND child = make(parent);
    ASSERT_TRUE(child);
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(seen, (std::vector<std::string>{"WM_DESTROY(0)", "WM_DESTROY(child:0)",
                                              "WM_NCDESTROY(child:0)", "WM_NCDESTROY(0)"}));
}

TEST_F(Messages, QuitEndsTheLoopWithItsCode) {
    HWND w = make();
    PostMessage(w, WM_USER, 1, 0);
    PostQuitMessage(7);
    MSG m;
    int dispatched = 0;
    // The quit message is delivered only after the posted messages, so WM_USER is still dispatched
    // although PostQuitMessage was called before the loop began.
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++dispatched;
    }
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    // A lower bound, because the system may queue messages of its own.
    EXPECT_GE(dispatched, 1);
    DestroyWindow(w);
}

TEST(RegisteredMessages, SameNameSameNumberWithoutRegardToCase) {
    UINT a = RegisterWindowMessage("Tessaly Conformance Message");
    UINT b = RegisterWindowMessage("TESSALY CONFORMANCE MESSAGE");
    UINT c = RegisterWindowMessage("Tessaly Other Message");
    // Registered messages get numbers from 0xC000 to 0xFFFF, clear of the WM_USER range.
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GE(c, 0xC000u);
}

} // namespace
