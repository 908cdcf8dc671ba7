// Messages: what SendMessage and PostMessage do, in which order a window gets
// them, and what a window may do to itself from inside one.
#include "conformance.h"
#include "message_log.h"

#include <string>
#include <vector>

namespace {

using conformance::Msg;
using conformance::posted;
using conformance::sent;
using Table = std::vector<Msg>;

// Shared by the window procedure and the tests, since the procedure gets no pointer to the
// fixture. Messages outside this set, such as WM_CREATE, are dropped, so the expected tables need
// no rows for them.
conformance::MessageLog messages({WM_DESTROY, WM_NCDESTROY, WM_USER, WM_USER + 1, WM_USER + 2});
// The window that destroys itself on WM_USER; null turns this off, as no message here arrives with
// a null window.
HWND destroyOnMessage = nullptr;
HWND sendNestedTo = nullptr;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before acting on it, so that a message's row comes ahead of the rows of whatever it
    // causes.
    messages.record(hwnd, message, wParam);
    if (message == WM_USER + 1 && hwnd == sendNestedTo)
        SendMessage(hwnd, WM_USER + 2, 5, 0);
    if (message == WM_USER && hwnd == destroyOnMessage) {
        DestroyWindow(hwnd);
        messages.write("after DestroyWindow");
        // The default processing of a message whose window is gone does no harm.
        DefWindowProc(hwnd, message, wParam, lParam);
        // 42 tells this path from DefWindowProc, which returns 0 for WM_USER.
        return 42;
    }
    if (message == WM_USER + 1)
        messages.write("end WM_USER+1");
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Messages : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "RecordingClass";
        ASSERT_NE(RegisterClass(&wc), 0);
        // A new log rather than clear(), which would keep the window names given by the previous
        // test.
        messages =
            conformance::MessageLog({WM_DESTROY, WM_NCDESTROY, WM_USER, WM_USER + 1, WM_USER + 2});
        destroyOnMessage = nullptr;
        sendNestedTo = nullptr;
    }
    void TearDown() override {
        MSG m;
        // Removes leftovers without dispatching them. The queue belongs to the thread, so a
        // message left here would reach the next test.
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            ;
        UnregisterClass("RecordingClass", GetModuleHandle(nullptr));
    }
    // Without WS_VISIBLE the window is not shown or activated. Each test destroys its windows
    // itself, because UnregisterClass fails while one of the class exists.
    HWND make(HWND parent = nullptr) {
        return CreateWindowEx(0, "RecordingClass", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10,
                              parent, nullptr, GetModuleHandle(nullptr), nullptr);
    }
};

TEST_F(Messages, SendCallsAtOncePostWaitsForTheLoop) {
    HWND w = make();
    ASSERT_TRUE(w);
    ASSERT_TRUE(PostMessage(w, WM_USER, 1, 0));
    SendMessage(w, WM_USER, 2, 0);
    EXPECT_EQ(messages.seen(), (Table{{WM_USER, sent, 2}}));
    MSG m;
    ASSERT_TRUE(GetMessage(&m, w, 0, 0));
    EXPECT_EQ(m.message, (UINT)WM_USER);
    EXPECT_EQ(m.wParam, 1u);
    // Dispatched through the log, which marks the call as posted; a plain DispatchMessage would be
    // recorded as sent.
    messages.dispatch(m);
    EXPECT_EQ(messages.seen(), (Table{{WM_USER, sent, 2}, {WM_USER, posted, 1}}));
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
    // wParam 4 is recorded first, then the nested send records 5 and returns, and only then is the
    // note written. A deferred nested message would put the note before 5.
    SendMessage(w, WM_USER + 1, 4, 0);
    EXPECT_EQ(messages.seen(),
              (Table{{WM_USER + 1, sent, 4}, {WM_USER + 2, sent, 5}, Msg("end WM_USER+1")}));
    DestroyWindow(w);
}

TEST_F(Messages, WindowDestroyedFromInsideItsOwnMessage) {
    HWND w = make();
    destroyOnMessage = w;
    EXPECT_EQ(SendMessage(w, WM_USER, 3, 0), 42);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(messages.seen(), (Table{{WM_USER, sent, 3},
                                      {WM_DESTROY, sent},
                                      {WM_NCDESTROY, sent},
                                      Msg("after DestroyWindow")}));
    // Messages to the destroyed window go nowhere.
    EXPECT_EQ(SendMessage(w, WM_USER, 4, 0), 0);
    EXPECT_FALSE(PostMessage(w, WM_USER, 5, 0));
    EXPECT_FALSE(DestroyWindow(w));
}

TEST_F(Messages, DestroyReachesTheParentFirstAndTheChildLast) {
    HWND parent = make();
    HWND child = make(parent);
    ASSERT_TRUE(child);
    messages.name(parent, "parent");
    messages.name(child, "child");
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(child));
    // The names matter here: a row without a window matches either one, so a swapped order would
    // go unnoticed.
    EXPECT_EQ(messages.seen(), (Table{{WM_DESTROY, sent, "parent"},
                                      {WM_DESTROY, sent, "child"},
                                      {WM_NCDESTROY, sent, "child"},
                                      {WM_NCDESTROY, sent, "parent"}}));
}

TEST_F(Messages, QuitEndsTheLoopWithItsCode) {
    HWND w = make();
    PostMessage(w, WM_USER, 1, 0);
    PostQuitMessage(7);
    MSG m;
    int dispatched = 0;
    // GetMessage returns 0 for WM_QUIT, which ends the loop with that message still in m, its
    // wParam being the exit code 7.
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++dispatched;
    }
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_GE(dispatched, 1);
    DestroyWindow(w);
}

TEST(RegisteredMessages, SameNameSameNumberWithoutRegardToCase) {
    UINT a = RegisterWindowMessage("Tessaly Conformance Message");
    UINT b = RegisterWindowMessage("TESSALY CONFORMANCE MESSAGE");
    UINT c = RegisterWindowMessage("Tessaly Other Message");
    // Registered messages lie in 0xC000 to 0xFFFF; a failed registration gives 0, so the lower
    // bound catches that too.
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GE(c, 0xC000u);
}

} // namespace
