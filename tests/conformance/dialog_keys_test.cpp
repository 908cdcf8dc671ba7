// The keyboard interface of dialogs: Enter gives the default button's id
// (DM_GETDEFID, IDOK when the dialog names none), Esc gives IDCANCEL, Tab moves
// the focus through the tab stops and a push button with the focus is the
// default while it has it; the focus rule of WM_INITDIALOG; the default push
// button's id and style (DM_GETDEFID, DM_SETDEFID); the message-filter hook
// in a dialog box's loop; and the dialog base units, up to the largest template.
#include "conformance.h"
#include "dialog_template.h"

#include <win16.h>

#include <string>
#include <vector>

namespace {

using conformance::DialogTemplateBuilder;

constexpr int labelId = 100;
constexpr int editId = 101;
constexpr int sevenId = 7;
constexpr UINT giveUp = WM_APP + 1;

// The dialog of the key tests: a label, an edit field, and the buttons OK (1),
// Cancel (2) and Seven (7), any of which may be the default push button.
DialogTemplateBuilder keysTemplate(int defaultButton, DWORD sevenStyle = 0) {
    auto push = [&](int id) {
        return (DWORD)(id == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    };
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 8, 16, 160, 80,
                              "Keys");
    tpl.control(conformance::Static, SS_LEFT | WS_GROUP, 8, 8, 40, 8, labelId, "&Name:")
        .control(conformance::Edit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 6, 100, 12, editId,
                 "text")
        .control(conformance::Button, push(IDOK) | WS_TABSTOP | WS_GROUP, 8, 56, 40, 14, IDOK, "OK")
        .control(conformance::Button, push(IDCANCEL) | WS_TABSTOP, 56, 56, 40, 14, IDCANCEL,
                 "Cancel")
        .control(conformance::Button, push(sevenId) | WS_TABSTOP | sevenStyle, 104, 56, 40, 14,
                 sevenId, "Seven");
    return tpl;
}

struct KeysCase {
    const char* name;
    int defaultButton;
    DWORD sevenStyle;
    int setDefId; // sent in WM_INITDIALOG when nonzero
    std::vector<UINT> keys;
    INT_PTR expected; // the id of the WM_COMMAND that ended the dialog, or -2 for none
};

const KeysCase* running = nullptr;
bool commandFromControl = false;

// Posts the case's keys to itself from WM_INITDIALOG, then a message that
// ends the dialog with -2 if no key did; a command ends it with its id.
INT_PTR CALLBACK KeysProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (running->setDefId)
            SendMessage(dialog, DM_SETDEFID, (WPARAM)running->setDefId, 0);
        for (UINT key : running->keys)
            PostMessage(dialog, WM_KEYDOWN, key, 0);
        PostMessage(dialog, giveUp, 0, 0);
        return TRUE;
    case giveUp:
        EndDialog(dialog, -2);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return TRUE; // the edit field's notifications
        commandFromControl =
            HIWORD(wParam) == BN_CLICKED && (HWND)lParam == GetDlgItem(dialog, LOWORD(wParam));
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void flushQueue() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        ;
}

TEST(DialogKeys, EnterEscAndTabInAModalDialog) {
    const KeysCase cases[] = {
        {"Enter gives the default push button's id", IDOK, 0, 0, {VK_RETURN}, IDOK},
        {"... whichever button it is", sevenId, 0, 0, {VK_RETURN}, sevenId},
        {"Enter without a default push button gives IDOK", 0, 0, 0, {VK_RETURN}, IDOK},
        {"Esc gives IDCANCEL", IDOK, 0, 0, {VK_ESCAPE}, IDCANCEL},
        {"DM_SETDEFID names the default", IDOK, 0, IDCANCEL, {VK_RETURN}, IDCANCEL},
        {"... also an id without a control", IDOK, 0, 5, {VK_RETURN}, 5},
        {"Tab to a push button makes Enter press it",
         IDOK,
         0,
         0,
         {VK_TAB, VK_TAB, VK_RETURN},
         IDCANCEL},
        {"Tab on to the edit field gives Enter back to the default",
         IDOK,
         0,
         0,
         {VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_RETURN},
         IDOK},
        {"A disabled default button takes no Enter", sevenId, WS_DISABLED, 0, {VK_RETURN}, -2},
    };
    for (const auto& c : cases) {
        running = &c;
        commandFromControl = false;
        DialogTemplateBuilder tpl = keysTemplate(c.defaultButton, c.sevenStyle);
        INT_PTR result =
            DialogBoxIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr, KeysProc, 0);
        flushQueue();
        EXPECT_EQ(result, c.expected) << c.name;
        if (c.expected > 0 && c.expected != 5) {
            EXPECT_TRUE(commandFromControl) << c.name << ": WM_COMMAND names the button";
        }
    }
    running = nullptr;
}

// The message-filter hook, installed as Windows 3.1 installs it.
HHOOK nextFilter = nullptr;
std::vector<std::string> filtered;
std::vector<UINT> fieldKeys;
WNDPROC fieldProc = nullptr;

LRESULT CALLBACK F1Filter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = (const MSG*)lParam;
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN) {
        char cls[16] = "";
        GetClassName(msg->hwnd, cls, sizeof cls);
        filtered.push_back(std::to_string(msg->wParam) + " at " + cls);
        if (msg->wParam == VK_F1)
            return 1; // swallowed
    }
    return DefHookProc(code, wParam, lParam, &nextFilter);
}

LRESULT CALLBACK RecordingFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN)
        fieldKeys.push_back((UINT)wParam);
    return CallWindowProc(fieldProc, hwnd, message, wParam, lParam);
}

INT_PTR CALLBACK F1Proc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        HWND field = GetDlgItem(dialog, editId);
        fieldProc = (WNDPROC)SetWindowLongPtr(field, GWLP_WNDPROC, (LONG_PTR)RecordingFieldProc);
        PostMessage(field, WM_KEYDOWN, VK_F1, 0);
        PostMessage(field, WM_KEYDOWN, VK_HOME, 0);
        PostMessage(dialog, giveUp, 0, 0);
        return TRUE;
    }
    case giveUp:
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

TEST(DialogKeys, TheMessageFilterHookSeesF1AimedAtAControlAndSwallowsIt) {
    filtered.clear();
    fieldKeys.clear();
    nextFilter = SetWindowsHook(WH_MSGFILTER, F1Filter);
    DialogTemplateBuilder tpl = keysTemplate(IDOK);
    EXPECT_EQ(DialogBoxIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr, F1Proc, 0), 0);
    UnhookWindowsHook(WH_MSGFILTER, F1Filter);
    flushQueue();
    EXPECT_EQ(filtered, (std::vector<std::string>{"112 at Edit", "36 at Edit"}));
    EXPECT_EQ(fieldKeys, std::vector<UINT>{VK_HOME});
}

INT_PTR CALLBACK CloseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        PostMessage(dialog, giveUp, 0, 0);
        return TRUE;
    case giveUp:
        // Gives the command that Close posts the time to come first.
        if (wParam < 2)
            PostMessage(dialog, giveUp, wParam + 1, 0);
        else
            EndDialog(dialog, -2);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

TEST(DialogKeys, CloseOnTheSystemMenuIsCancel) {
    DialogTemplateBuilder tpl = keysTemplate(IDOK);
    EXPECT_EQ(DialogBoxIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr, CloseProc, 0),
              IDCANCEL);
    flushQueue();
}

TEST(DialogKeys, AMissingTemplateMakesNoDialog) {
    EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "NOSUCHDIALOG", nullptr, KeysProc, 0), -1);
    EXPECT_EQ(
        CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(4321), nullptr, KeysProc, 0),
        nullptr);
}

constexpr UINT askAnswer = WM_APP + 2;

// Answers askAnswer through DWLP_MSGRESULT, and WM_CTLCOLORDLG directly.
INT_PTR CALLBACK AnsweringProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case askAnswer:
        SetWindowLongPtr(dialog, DWLP_MSGRESULT, 42);
        return TRUE;
    case WM_CTLCOLORDLG:
        return 7;
    }
    return FALSE;
}

TEST(DialogKeys, DefDlgProcAnswersWithTheMessageResult) {
    HWND dialog = CreateDialogIndirectParam(GetModuleHandle(nullptr), keysTemplate(IDOK).get(),
                                            nullptr, AnsweringProc, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetWindowLongPtr(dialog, DWLP_DLGPROC), (LONG_PTR)AnsweringProc);
    EXPECT_EQ(SendMessage(dialog, askAnswer, 0, 0), 42);
    EXPECT_EQ(SendMessage(dialog, WM_CTLCOLORDLG, 0, 0), 7);
    // A message the procedure leaves alone gets the default answer.
    EXPECT_EQ(SendMessage(dialog, WM_GETTEXTLENGTH, 0, 0), 4); // "Keys"
    DestroyWindow(dialog);
    // EndDialog is for dialogs only.
    HWND plain = CreateWindow("Button", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandle(nullptr), nullptr);
    EXPECT_FALSE(EndDialog(plain, 1));
    DestroyWindow(plain);
}

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

HWND modeless(const DialogTemplateBuilder& tpl, DLGPROC proc = QuietProc) {
    return CreateDialogIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr, proc, 0);
}

DWORD buttonKind(HWND dialog, int id) {
    return (DWORD)GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & 0xF;
}

TEST(DialogKeys, TheDefaultIdComesFromTheTemplateAndMovesWithDmSetDefId) {
    HWND dialog = modeless(keysTemplate(sevenId));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(sevenId, DC_HASDEFID));
    EXPECT_EQ(buttonKind(dialog, sevenId), (DWORD)BS_DEFPUSHBUTTON);
    EXPECT_TRUE(SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    // The style of the default push button moves with it.
    EXPECT_EQ(buttonKind(dialog, IDCANCEL), (DWORD)BS_DEFPUSHBUTTON);
    EXPECT_EQ(buttonKind(dialog, sevenId), (DWORD)BS_PUSHBUTTON);
    DestroyWindow(dialog);

    dialog = modeless(keysTemplate(0));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    DestroyWindow(dialog);
}

INT_PTR CALLBACK FocusSecondButtonProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    return FALSE; // the procedure has set the focus itself
}

TEST(DialogKeys, InitDialogReturningTrueFocusesTheFirstTabStop) {
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 8, 16, 160, 80, "Focus");
    tpl.control(conformance::Static, SS_LEFT, 8, 8, 40, 8, labelId, "Label")
        .control(conformance::Edit, WS_BORDER | WS_TABSTOP | WS_DISABLED, 8, 20, 60, 12, 102)
        .control(conformance::Edit, WS_BORDER | WS_TABSTOP, 8, 36, 60, 12, editId, "abc")
        .control(conformance::Button, BS_PUSHBUTTON | WS_TABSTOP, 8, 56, 40, 14, IDCANCEL,
                 "Cancel");
    HWND dialog = modeless(tpl);
    ASSERT_TRUE(dialog);
    // The first enabled tab stop, with its text selected.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, editId));
    EXPECT_EQ(SendDlgItemMessage(dialog, editId, EM_GETSEL, 0, 0), MAKELONG(0, 3));
    DestroyWindow(dialog);

    dialog = modeless(tpl, FocusSecondButtonProc);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    DestroyWindow(dialog);
}

TEST(DialogKeys, TabStopsAndGroups) {
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 8, 16, 160, 100, "Order");
    tpl.control(conformance::Edit, WS_BORDER | WS_TABSTOP | WS_GROUP, 8, 8, 60, 12, 10)
        .control(conformance::Button, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 8, 24, 60, 10, 11,
                 "One")
        .control(conformance::Button, BS_AUTORADIOBUTTON, 8, 36, 60, 10, 12, "Two")
        .control(conformance::Button, BS_AUTORADIOBUTTON | WS_DISABLED, 8, 48, 60, 10, 13, "Three")
        .control(conformance::Button, BS_AUTORADIOBUTTON, 8, 60, 60, 10, 14, "Four")
        .control(conformance::Button, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 8, 76, 40, 14, IDOK,
                 "OK");
    HWND dialog = modeless(tpl);
    ASSERT_TRUE(dialog);
    auto item = [&](int id) { return GetDlgItem(dialog, id); };
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(10), FALSE), item(11));
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(11), FALSE), item(IDOK));
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDOK), FALSE), item(10)); // wraps
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(10), TRUE), item(IDOK));
    // A group runs from a WS_GROUP control to the next; disabled ones are passed.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(12), FALSE), item(14));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(14), FALSE), item(11)); // wraps in the group
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(11), TRUE), item(14));

    // Tab through IsDialogMessage moves the focus; an arrow key moves it (and
    // the check) along a group of radio buttons.
    SetFocus(item(10));
    MSG tab{item(10), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessage(dialog, &tab));
    EXPECT_EQ(GetFocus(), item(11));
    MSG down{item(11), WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessage(dialog, &down));
    EXPECT_EQ(GetFocus(), item(12));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 12), (UINT)BST_CHECKED);
    DestroyWindow(dialog);
}

TEST(DialogKeys, DialogBaseUnitsComeFromTheTemplateFont) {
    struct Font {
        const char* face;
        LONG x, y; // what 4 x 8 dialog units are in pixels
    };
    const Font fonts[] = {{"System", 6, 12},
                          {"Helv", 6, 12},
                          {"MS Sans Serif", 6, 12},
                          {nullptr, LOWORD(GetDialogBaseUnits()), HIWORD(GetDialogBaseUnits())}};
    for (const auto& f : fonts) {
        DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 8, 16, 131, 126, "Units", f.face, 8);
        HWND dialog = modeless(tpl);
        ASSERT_TRUE(dialog);
        RECT r{0, 0, 4, 8};
        EXPECT_TRUE(MapDialogRect(dialog, &r));
        EXPECT_EQ(r.right, f.x) << (f.face ? f.face : "no font");
        EXPECT_EQ(r.bottom, f.y) << (f.face ? f.face : "no font");
        RECT client;
        GetClientRect(dialog, &client);
        RECT size{0, 0, 131, 126};
        MapDialogRect(dialog, &size);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);
        DestroyWindow(dialog);
    }
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(7, 16));
}

// The largest template, 32767 x 32767 dialog units, makes a dialog and
// controls of their full size in pixels (nothing is cut to the screen),
// moved to the screen's top-left corner.
TEST(DialogKeys, TheLargestTemplateMakesADialogOfItsFullSize) {
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 0, 0, 32767, 32767, "Largest", "Helv", 8);
    tpl.control(conformance::Button, BS_PUSHBUTTON, 0, 0, 32767, 32767, IDOK, "OK")
        .control(conformance::Static, SS_LEFT, -32768, -32768, 32767, 32767, labelId, "Text");
    HWND dialog = modeless(tpl);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    RECT size{0, 0, 32767, 32767};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(size.right, 49151);
    RECT window, client, button, label;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    GetClientRect(GetDlgItem(dialog, IDOK), &button);
    GetClientRect(GetDlgItem(dialog, labelId), &label);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    for (const RECT& r : {client, button, label}) {
        EXPECT_EQ(r.right, size.right);
        EXPECT_EQ(r.bottom, size.bottom);
    }
    DestroyWindow(dialog);
}

} // namespace
