// The dialog controls other than the list box: the edit field (typing, the
// caret keys, the limit, passwords, a field that does not scroll, its
// notifications), buttons (BN_CLICKED, check boxes, the kind of push button),
// what each control answers to WM_GETDLGCODE, and the dialog item calls.
#include "conformance.h"
#include "dialog_template.h"

#include <string>
#include <vector>

namespace {

using conformance::DialogTemplateBuilder;

// GetDlgItem, item() and the recorded commands tell the controls apart by these ids alone, so each
// must be unique in the template. 999 must stay unused: DialogItemNumbers takes it for an id
// without a control.
constexpr int editId = 101;
constexpr int fixedId = 102;    // does not scroll
constexpr int passwordId = 103; // does not scroll either
constexpr int checkId = 104;
constexpr int radioId = 105;
constexpr int groupId = 106;
constexpr int labelId = 107;
constexpr int listId = 108;
constexpr int pushId = 109;

// Global because the dialog procedure is a free function that cannot reach the fixture. It
// outlives each test, so SetUp empties it; tests also clear it midway to drop the notifications of
// their own preparation.
std::vector<std::string> commands;

// Records WM_COMMAND as "id:code", noting when lParam is not the control.
INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is the control's id, the high word the notification code. EN_CHANGE
    // (0x0300) from control 101 is recorded as "101:768".
    if (message == WM_COMMAND) {
        bool fromControl = (HWND)lParam == GetDlgItem(dialog, LOWORD(wParam));
        commands.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)) +
                           (fromControl ? "" : " (lParam is not the control)"));
        return TRUE;
    }
    // FALSE leaves the message to the default dialog processing.
    return FALSE;
}

// Builds the entry RecordingProc makes when lParam is right. An entry with the remark about lParam
// never equals it, so comparing with note() also checks lParam.
std::string note(int id, int code) {
    return std::to_string(id) + ":" + std::to_string(code);
}

// Gives each test a new dialog and drives its controls with SendMessage. That returns only when
// the control has handled the message, so text and recorded commands can be checked at once,
// without a message loop.
class Controls : public testing::Test {
protected:
    void SetUp() override {
        commands.clear();
        // The fields are those of an unlock dialog: 80 x 14 units in an
        // 8-point dialog, bordered, without ES_AUTOHSCROLL.
        DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 250, 175, 220, 140, "Controls",
                                  "MS Sans Serif", 8);
        tpl.control(conformance::Edit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 80, 14,
                    editId)
            .control(conformance::Edit, WS_BORDER | WS_TABSTOP, 8, 26, 80, 14, fixedId)
            .control(conformance::Edit, WS_BORDER | WS_TABSTOP | ES_PASSWORD, 8, 44, 80, 14,
                     passwordId)
            .control(conformance::Button, BS_AUTOCHECKBOX | WS_TABSTOP, 100, 8, 60, 10, checkId,
                     "&Check")
            .control(conformance::Button, BS_AUTORADIOBUTTON | WS_TABSTOP, 100, 20, 60, 10, radioId,
                     "&Radio")
            .control(conformance::Button, BS_GROUPBOX, 100, 34, 60, 30, groupId, "Group")
            .control(conformance::Static, SS_LEFT, 100, 70, 60, 8, labelId, "Label")
            .control(conformance::ListBox, WS_BORDER, 8, 64, 60, 40, listId)
            .control(conformance::Button, BS_PUSHBUTTON | WS_TABSTOP, 100, 110, 40, 14, pushId,
                     "Push");
        // Modeless, so the call returns and the test can go on; a modal dialog would run its own
        // loop here. For the same reason TearDown ends it with DestroyWindow, not EndDialog.
        dialog = CreateDialogIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr,
                                           RecordingProc, 0);
        ASSERT_TRUE(dialog);
    }
    void TearDown() override { DestroyWindow(dialog); }

    HWND item(int id) { return GetDlgItem(dialog, id); }
    // Sends characters as WM_CHAR, Backspace ('\b') included. The cast to unsigned char keeps
    // codes above 127 from being sign-extended in wParam.
    void type(int id, const std::string& text) {
        for (char c : text)
            SendMessage(item(id), WM_CHAR, (unsigned char)c, 0);
    }
    // For keys that make no character, such as the arrows and Delete. No WM_CHAR follows, since
    // the message does not pass through TranslateMessage.
    void key(int id, UINT vk) { SendMessage(item(id), WM_KEYDOWN, vk, 0); }
    std::string text(int id) {
        char buffer[256];
        // Cuts the text to 255 characters and the terminating zero; a test with longer text needs
        // a larger buffer.
        GetDlgItemText(dialog, id, buffer, sizeof buffer);
        return buffer;
    }

    HWND dialog = nullptr;
};

TEST_F(Controls, TypingAndTheCaretKeysEditTheText) {
    type(editId, "Tessaly");
    EXPECT_EQ(text(editId), "Tessaly");
    type(editId, "\b\b");
    EXPECT_EQ(text(editId), "Tessa");
    key(editId, VK_HOME);
    type(editId, "X");
    EXPECT_EQ(text(editId), "XTessa");
    key(editId, VK_DELETE);
    EXPECT_EQ(text(editId), "Xessa");
    key(editId, VK_END);
    key(editId, VK_LEFT);
    // End and Left put the caret before the last letter, "Xess|a", so the hyphen goes in between.
    type(editId, "-");
    EXPECT_EQ(text(editId), "Xess-a");
    key(editId, VK_RIGHT);
    key(editId, VK_DELETE); // at the end: nothing to delete
    type(editId, "\r\t");   // Enter and Tab type nothing
    EXPECT_EQ(text(editId), "Xess-a");
    // A selection is replaced by what is typed.
    SendDlgItemMessage(dialog, editId, EM_SETSEL, 1, 4);
    // Positions 1 to 4 cover "ess" in "Xess-a"; the end position is not part of the selection.
    type(editId, "y");
    EXPECT_EQ(text(editId), "Xy-a");
    SendDlgItemMessage(dialog, editId, EM_SETSEL, 0, -1);
    // The range 0 to -1 selects everything. EM_GETSEL gives the start in the low word and the end
    // in the high word, here 4, the length of "Xy-a".
    EXPECT_EQ(SendDlgItemMessage(dialog, editId, EM_GETSEL, 0, 0), MAKELONG(0, 4));
    // With a selection, Backspace removes all of it, not one character.
    type(editId, "\b");
    EXPECT_EQ(text(editId), "");
}

TEST_F(Controls, EachChangeIsToldToTheParent) {
    type(editId, "ab");
    EXPECT_EQ(commands,
              (std::vector<std::string>{note(editId, EN_UPDATE), note(editId, EN_CHANGE),
                                        note(editId, EN_UPDATE), note(editId, EN_CHANGE)}));
    commands.clear();
    key(editId, VK_HOME); // moving the caret changes nothing
    EXPECT_TRUE(commands.empty());
    // Setting the text notifies once for the whole text, not once per character.
    SetDlgItemText(dialog, editId, "new");
    EXPECT_EQ(commands,
              (std::vector<std::string>{note(editId, EN_UPDATE), note(editId, EN_CHANGE)}));
}

TEST_F(Controls, TheLimitStopsTyping) {
    EXPECT_EQ(SendDlgItemMessage(dialog, editId, EM_GETLIMITTEXT, 0, 0), 30000);
    SendDlgItemMessage(dialog, editId, EM_LIMITTEXT, 5, 0);
    type(editId, "12345");
    commands.clear();
    type(editId, "6");
    EXPECT_EQ(text(editId), "12345");
    EXPECT_EQ(commands.front(), note(editId, EN_MAXTEXT));
    // Text set by the program is not held to the limit; text put in with
    // EM_REPLACESEL is cut to it.
    SetDlgItemText(dialog, editId, "abcdefghij");
    EXPECT_EQ(text(editId), "abcdefghij");
    SetDlgItemText(dialog, editId, "abc");
    SendDlgItemMessage(dialog, editId, EM_SETSEL, 3, 3);
    // The empty selection at 3 inserts at the end. With a limit of 5 and "abc" present there is
    // room for two characters, "XY".
    SendDlgItemMessage(dialog, editId, EM_REPLACESEL, 0, (LPARAM) "XYZW");
    EXPECT_EQ(text(editId), "abcXY");
    // A limit of 0 asks for the largest one the control allows.
    SendDlgItemMessage(dialog, editId, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, editId, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(Controls, AFieldThatDoesNotScrollTakesWhatItsWidthHolds) {
    struct Case {
        int id;
        char typed;
        size_t kept;
    };
    // Measured with the widths of the dialog font: 18 'a', 10 'W', and 27
    // password characters fill 80 units; a scrolling field takes all 40.
    const Case cases[] = {{fixedId, 'a', 18},
                          {fixedId, 'W', 10},
                          {passwordId, 'a', 27},
                          {passwordId, 'W', 27},
                          {editId, 'W', 40}};
    for (const auto& c : cases) {
        // Fields occur in several cases, and text left from the last one would use up the width.
        SetDlgItemText(dialog, c.id, "");
        // What counts is the width of the characters shown. A password field draws the same star
        // for 'a' and 'W', so it keeps 27 of either.
        type(c.id, std::string(40, c.typed));
        EXPECT_EQ(text(c.id).size(), c.kept) << "field " << c.id << " with " << c.typed;
    }
}

TEST_F(Controls, APasswordFieldShowsStarsAndGivesItsText) {
    EXPECT_EQ(SendDlgItemMessage(dialog, passwordId, EM_GETPASSWORDCHAR, 0, 0), '*');
    EXPECT_EQ(SendDlgItemMessage(dialog, editId, EM_GETPASSWORDCHAR, 0, 0), 0);
    type(passwordId, "Secret");
    EXPECT_EQ(text(passwordId), "Secret");
    EXPECT_EQ(GetWindowTextLength(item(passwordId)), 6);
}

TEST_F(Controls, ButtonsTellTheParentWhenClicked) {
    SendMessage(item(pushId), BM_CLICK, 0, 0);
    SendMessage(item(checkId), BM_CLICK, 0, 0);
    EXPECT_EQ(commands,
              (std::vector<std::string>{note(pushId, BN_CLICKED), note(checkId, BN_CLICKED)}));
    EXPECT_EQ(IsDlgButtonChecked(dialog, checkId), (UINT)BST_CHECKED);
    // The automatic check box changes its own state, so a second click clears it without help from
    // RecordingProc.
    SendMessage(item(checkId), BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, checkId), (UINT)BST_UNCHECKED);
    EXPECT_TRUE(CheckDlgButton(dialog, radioId, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, radioId), (UINT)BST_CHECKED);
}

TEST_F(Controls, BmSetStyleMakesAPushButtonTheDefaultOne) {
    EXPECT_EQ(SendMessage(item(pushId), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    SendMessage(item(pushId), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // The low four bits of the style hold the kind of button.
    EXPECT_EQ(GetWindowLong(item(pushId), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(item(pushId), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // Only the kind changes: the other styles stay.
    EXPECT_TRUE(GetWindowLong(item(pushId), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Controls, EachControlSaysWhatKeysItWants) {
    const std::pair<int, LRESULT> codes[] = {
        {editId, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
        {listId, DLGC_WANTCHARS | DLGC_WANTARROWS},
        {checkId, DLGC_BUTTON},
        {radioId, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {groupId, DLGC_STATIC},
        {labelId, DLGC_STATIC},
    };
    // The group box is of the button class, yet answers as a static control because it takes no
    // input.
    for (const auto& [id, code] : codes)
        EXPECT_EQ(SendMessage(item(id), WM_GETDLGCODE, 0, 0), code) << "control " << id;
}

TEST_F(Controls, DialogItemNumbers) {
    // TRUE has the value read as signed; with FALSE the same bits would give a large positive
    // number.
    EXPECT_TRUE(SetDlgItemInt(dialog, editId, (UINT)-42, TRUE));
    EXPECT_EQ(text(editId), "-42");
    BOOL translated = FALSE;
    EXPECT_EQ((int)GetDlgItemInt(dialog, editId, &translated, TRUE), -42);
    EXPECT_TRUE(translated);
    SetDlgItemInt(dialog, editId, 65535, FALSE);
    EXPECT_EQ(GetDlgItemInt(dialog, editId, &translated, FALSE), 65535u);
    EXPECT_TRUE(translated);
    const char* notNumbers[] = {"", "abc"};
    for (const char* t : notNumbers) {
        SetDlgItemText(dialog, editId, t);
        // Set to TRUE first, so that FALSE afterwards shows the call wrote it. The result 0 alone
        // could also be a valid number.
        translated = TRUE;
        EXPECT_EQ(GetDlgItemInt(dialog, editId, &translated, TRUE), 0u) << t;
        EXPECT_FALSE(translated) << t;
    }
    // No such item: nothing, and an empty text.
    char buffer[8] = "junk";
    EXPECT_EQ(GetDlgItemText(dialog, 999, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
}

} // namespace
