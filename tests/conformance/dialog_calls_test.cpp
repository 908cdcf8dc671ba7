// What a dialog does to itself while it initialises, as the saver's password
// dialogs do: its system menu (a copy of its own, Close grayed, the default
// restored), the system icons in an icon static, a move without repainting,
// showing itself, a limit posted to its field; and the order of windows and
// the focus when a dialog is owned by a topmost window and activated again.
#include "conformance.h"
#include "dialog_template.h"

namespace {

using conformance::DialogTemplateBuilder;

constexpr int fieldId = 107;
constexpr int iconId = 108;

INT_PTR CALLBACK PlainProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// Refuses its deactivation, as the unlock dialog does: the dialog manager then
// keeps no note of the control that had the focus.
INT_PTR CALLBACK RefusingProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    return message == WM_INITDIALOG || (message == WM_ACTIVATE && wParam == 0);
}

class DialogCalls : public testing::Test {
protected:
    void SetUp() override {
        DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 250, 175, 170,
                                  96, "Calls", "MS Sans Serif", 8);
        tpl.control(conformance::Edit, WS_BORDER | WS_TABSTOP | ES_PASSWORD, 71, 45, 80, 14,
                    fieldId)
            .control(conformance::Static, SS_ICON, 3, 3, 18, 20, iconId);
        dialog =
            CreateDialogIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr, PlainProc, 0);
        ASSERT_TRUE(dialog);
    }
    void TearDown() override {
        DestroyWindow(dialog);
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            ;
    }

    HWND dialog = nullptr;
};

// Whether an item is enabled (Win32 also marks Close as the menu's default).
UINT enabling(HMENU menu, UINT item) {
    return GetMenuState(menu, item, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED);
}

TEST_F(DialogCalls, TheSystemMenusCloseIsGrayedInTheCopyAndBackWithTheDefault) {
    HMENU menu = GetSystemMenu(dialog, FALSE);
    ASSERT_TRUE(menu);
    EXPECT_EQ(GetSystemMenu(dialog, FALSE), menu) << "one copy per window";
    EXPECT_EQ(enabling(menu, SC_CLOSE), (UINT)MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(enabling(menu, SC_CLOSE), (UINT)(MF_DISABLED | MF_GRAYED));
    // The previous state comes back; an item the menu does not have gives -1.
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_DISABLED | MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(menu, 0x1234, MF_BYCOMMAND), (UINT)-1);

    // Reverting gives no menu back and discards the copy: the next copy is the
    // default again, Close enabled.
    EXPECT_EQ(GetSystemMenu(dialog, TRUE), nullptr);
    HMENU fresh = GetSystemMenu(dialog, FALSE);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(enabling(fresh, SC_CLOSE), (UINT)MF_ENABLED);
}

TEST_F(DialogCalls, AWindowWithoutSystemMenuStyleHasNone) {
    HWND plain = CreateWindow("STATIC", "", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, nullptr, nullptr,
                              GetModuleHandle(nullptr), nullptr);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    DestroyWindow(plain);
}

TEST_F(DialogCalls, AnIconStaticTakesTheSystemIcons) {
    HICON exclamation = LoadIcon(nullptr, IDI_EXCLAMATION);
    HICON hand = LoadIcon(nullptr, IDI_HAND);
    ASSERT_TRUE(exclamation);
    ASSERT_TRUE(hand);
    EXPECT_NE(exclamation, hand);
    EXPECT_EQ(LoadIcon(nullptr, IDI_EXCLAMATION), exclamation) << "one handle for the run";
    EXPECT_EQ(SendDlgItemMessage(dialog, iconId, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, iconId, STM_SETICON, (WPARAM)exclamation, 0), 0);
    EXPECT_EQ((HICON)SendDlgItemMessage(dialog, iconId, STM_GETICON, 0, 0), exclamation);
    EXPECT_EQ((HICON)SendDlgItemMessage(dialog, iconId, STM_SETICON, (WPARAM)hand, 0), exclamation);
    EXPECT_EQ((HICON)SendDlgItemMessage(dialog, iconId, STM_GETICON, 0, 0), hand);
}

TEST_F(DialogCalls, MoveWindowPlacesTheFrameAndKeepsTheClientArea) {
    RECT before, after, client;
    GetWindowRect(dialog, &before);
    GetClientRect(dialog, &client);
    int width = before.right - before.left, height = before.bottom - before.top;
    ASSERT_TRUE(MoveWindow(dialog, -7, 13, width, height, FALSE));
    GetWindowRect(dialog, &after);
    EXPECT_EQ(after.left, -7);
    EXPECT_EQ(after.top, 13);
    EXPECT_EQ(after.right - after.left, width);
    EXPECT_EQ(after.bottom - after.top, height);
    RECT clientAfter;
    GetClientRect(dialog, &clientAfter);
    EXPECT_EQ(clientAfter.right, client.right);
    EXPECT_EQ(clientAfter.bottom, client.bottom);
}

TEST_F(DialogCalls, ShowWindowShowsAndActivatesTheHiddenDialog) {
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(ShowWindow(dialog, SW_SHOWNORMAL), FALSE) << "it was hidden";
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_NE(ShowWindow(dialog, SW_SHOWNORMAL), FALSE) << "it was shown";
}

TEST_F(DialogCalls, APostedLimitHoldsOnceTheLoopDeliversIt) {
    HWND field = GetDlgItem(dialog, fieldId);
    ASSERT_TRUE(PostMessage(field, EM_LIMITTEXT, 20, 0));
    EXPECT_EQ(SendMessage(field, EM_GETLIMITTEXT, 0, 0), 30000) << "not yet delivered";
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&m);
    EXPECT_EQ(SendMessage(field, EM_GETLIMITTEXT, 0, 0), 20);
    for (int i = 0; i < 25; ++i)
        SendMessage(field, WM_CHAR, 'a' + i, 0);
    char text[64];
    EXPECT_EQ(GetDlgItemText(dialog, fieldId, text, sizeof text), 20u);
    EXPECT_EQ(std::string(text), "abcdefghijklmnopqrst");
    EXPECT_EQ(SendMessage(field, EM_GETPASSWORDCHAR, 0, 0), '*');
}

// A dialog owned by a topmost window is topmost as well, so it shows above it.
TEST(OwnedDialogs, ADialogOwnedByATopmostWindowIsTopmostToo) {
    HWND owner = CreateWindowEx(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 10, 10, 50, 30, "Owned");
    HWND dialog =
        CreateDialogIndirectParam(GetModuleHandle(nullptr), tpl.get(), owner, PlainProc, 0);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
    HWND unowned =
        CreateDialogIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr, PlainProc, 0);
    EXPECT_FALSE(GetWindowLong(unowned, GWL_EXSTYLE) & WS_EX_TOPMOST);
    DestroyWindow(unowned);
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

// Activated again while the focus is elsewhere, a dialog that kept no note of
// its focus gives the focus to its first tab stop.
TEST(OwnedDialogs, AnActivatedDialogTakesTheFocusBack) {
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 120, 60, "Again");
    tpl.control(conformance::Edit, WS_BORDER | WS_TABSTOP, 4, 4, 80, 14, fieldId);
    HWND dialog =
        CreateDialogIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr, RefusingProc, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, fieldId));
    HWND other = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 200, 200, 50, 50, nullptr,
                              nullptr, GetModuleHandle(nullptr), nullptr);
    SetActiveWindow(other);
    SetFocus(other);
    EXPECT_EQ(GetFocus(), other);
    SetActiveWindow(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, fieldId));
    DestroyWindow(other);
    DestroyWindow(dialog);
}

} // namespace
