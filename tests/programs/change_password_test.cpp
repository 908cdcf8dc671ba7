// The change-password dialog as a user works it on the stand-in: the test is
// the saver's task (its module image carries the saver's resources), installs
// the help hook as the module's entry does, and opens the dialog modally with
// the module's instance, as the dialog's caller does, while the scripted user
// types, clicks and answers the message boxes.
#include "saver_steps.h"
#include "session_fixture.h"
#include "window_spy.h"

#include "saver/host/host.h"
#include "saver/launcher/settings.h"
#include "saver/password/dialogs.h"
#include "saver/password/scramble.h"
#include "saver/password/unlock.h"
#include "saver/resources/resource.h"

#include "standin/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

extern "C" const StandInModuleImage standin_module_image;

namespace {

using standin::Action;
using standin::Desktop;
using standin::Wait;
using testing::ElementsAre;
using testing::IsEmpty;

using steps::Do;
using steps::encoded;
using steps::Look;
using steps::Step;

std::string fieldText(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// What the dialog shows at a moment: which controls are enabled, the default
// button, the focus and the three fields' texts.
struct View {
    bool oldField = false, oldLabel = false, newField = false, newLabel = false,
         retypeField = false, retypeLabel = false, ok = false;
    int defaultId = 0;
    int focus = 0;
    std::string oldText, newText, retyped;
};

View viewOf(HWND dialog) {
    auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; };
    View v;
    v.oldField = enabled(IDC_OLDPASSWORD);
    v.oldLabel = enabled(IDC_OLDLABEL);
    v.newField = enabled(IDC_NEWPASSWORD);
    v.newLabel = enabled(IDC_NEWLABEL);
    v.retypeField = enabled(IDC_RETYPE);
    v.retypeLabel = enabled(IDC_RETYPELABEL);
    v.ok = enabled(IDOK);
    v.defaultId = LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0));
    HWND focus = GetFocus();
    v.focus = focus && GetParent(focus) == dialog ? GetDlgCtrlID(focus) : 0;
    v.oldText = fieldText(dialog, IDC_OLDPASSWORD);
    v.newText = fieldText(dialog, IDC_NEWPASSWORD);
    v.retyped = fieldText(dialog, IDC_RETYPE);
    return v;
}

const char mismatchText[] =
    "The values for New Password and Retype New Password do not match.\\n\\nTry again.";
const char badOldText[] = "The value for Old Password is not correct.\\n\\nCheck your "
                          "screen-saver password, and then try again.";
const char noHelpText[] = "Not enough memory to start Help.\\n\\nQuit one or more applications "
                          "to increase available memory, and then try again.";

const char cantSaveText[] = "The settings could not be saved.";

std::string box(const std::string& caption, const std::string& text, const char* type) {
    return "caption \"" + caption + "\", text \"" + text + "\", type " + type + ", answer OK";
}

class ChangePassword : public testing::Test {
protected:
    fixture::Session session;

    // CONTROL.INI with the Password entry given ("(none)": no such entry).
    void stored(const std::string& password) {
        session.file("C:\\WINDOWS\\CONTROL.INI",
                     "[Screen Saver.Tessaly]\r\nPWProtected=1\r\n[ScreenSaver]\r\n" +
                         (password == "(none)" ? "" : "Password=" + password + "\r\n"));
    }

    // The desktop, the saver's texts, and the help hook, as the module's entry
    // installs it; the module-wide state of a fresh instance.
    Desktop& start() {
        Desktop& d = session.start();
        d.adoptCaller("C:\\WINDOWS\\TSLY.SCR", &standin_module_image);
        ModuleInstance = GetModuleHandle(nullptr);
        LoadString(ModuleInstance, IDS_SAVERSECTION, SaverSection, sizeof SaverSection);
        LoadSettingStrings();
        HelpStarted = 0;
        HelpMessage = RegisterWindowMessage(SaverSection);
        NextHelpHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
        return d;
    }

    void setScript(std::vector<Step> script) {
        session.desktop().user().setCallback(steps::play(std::move(script)));
    }

    // Opens the dialog with the scripted user's steps; its result, or 99 when
    // the stand-in stopped the run.
    INT_PTR open(std::vector<Step> script) {
        setScript(std::move(script));
        try {
            return DialogBox(ModuleInstance, MAKEINTRESOURCE(IDD_CHANGEPASSWORD), nullptr,
                             DLGCHANGEPASSWORD);
        } catch (const standin::Failure& f) {
            ADD_FAILURE() << f.what();
            return 99;
        }
    }

    // Opens the dialog, types the three fields and presses Return; the
    // message box that answers is taken with OK, the dialog as it then stands
    // goes into after, and Escape leaves it. The dialog's result.
    INT_PTR openAndRefuse(const std::string& oldText, const std::string& newText,
                          const std::string& retyped, View& after) {
        return open({Do(standin::Type(oldText)), Do(standin::Key(VK_TAB)),
                     Do(standin::Type(newText)), Do(standin::Key(VK_TAB)),
                     Do(standin::Type(retyped)), Do(standin::Key(VK_RETURN)),
                     Do(standin::Answer("OK")), Look([&](HWND d) { after = viewOf(d); }),
                     Do(standin::Key(VK_ESCAPE))});
    }

    std::string control() { return session.read("C:\\WINDOWS\\CONTROL.INI"); }
    std::vector<std::string> journal(const char* kind) {
        return session.desktop().journal().texts(kind);
    }
};

// No password stored, or an empty one: set mode.
class SetMode : public ChangePassword, public testing::WithParamInterface<const char*> {};

TEST_P(SetMode, OpensWithTheOldFieldOffAndCancelTheDefaultAndEnterCancels) {
    stored(GetParam());
    start();
    std::string before = control();
    View v;
    EXPECT_EQ(open({Look([&](HWND d) { v = viewOf(d); }), Do(standin::Key(VK_RETURN))}), 0);
    EXPECT_FALSE(v.oldField);
    EXPECT_FALSE(v.oldLabel);
    EXPECT_TRUE(v.newField && v.newLabel && v.retypeField && v.retypeLabel);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.defaultId, IDCANCEL);
    EXPECT_EQ(v.focus, IDC_NEWPASSWORD);
    EXPECT_EQ(control(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetMode, testing::Values("(none)", ""));

TEST_F(ChangePassword, SetModeOkFollowsTheNewField) {
    stored("(none)");
    start();
    View typed, emptied;
    EXPECT_EQ(open({Do(standin::Type("a")), Look([&](HWND d) { typed = viewOf(d); }),
                    Do(standin::Key(VK_BACK)), Look([&](HWND d) { emptied = viewOf(d); }),
                    Do(standin::Key(VK_ESCAPE))}),
              0);
    EXPECT_TRUE(typed.ok);
    EXPECT_EQ(typed.defaultId, IDOK);
    EXPECT_FALSE(emptied.ok);
    EXPECT_EQ(emptied.defaultId, IDCANCEL);
}

TEST_F(ChangePassword, ChangeModeOpensWithTheNewFieldsOffUntilTheOldFieldHoldsText) {
    stored(encoded("Secret"));
    start();
    std::string before = control();
    View opened, typed, emptied;
    EXPECT_EQ(open({Look([&](HWND d) { opened = viewOf(d); }), Do(standin::Type("x")),
                    Look([&](HWND d) { typed = viewOf(d); }), Do(standin::Key(VK_BACK)),
                    Look([&](HWND d) { emptied = viewOf(d); }), Do(standin::Click("Cancel"))}),
              0);
    EXPECT_TRUE(opened.oldField && opened.oldLabel && opened.ok);
    EXPECT_FALSE(opened.newField || opened.newLabel || opened.retypeField || opened.retypeLabel);
    EXPECT_EQ(opened.focus, IDC_OLDPASSWORD);
    EXPECT_EQ(opened.defaultId, IDOK);
    EXPECT_TRUE(typed.newField && typed.newLabel && typed.retypeField && typed.retypeLabel);
    EXPECT_FALSE(emptied.newField || emptied.newLabel || emptied.retypeField ||
                 emptied.retypeLabel);
    EXPECT_EQ(control(), before);
    EXPECT_THAT(journal("help"), IsEmpty());
}

// OK with what the user typed into the three fields: the password written.
struct Entry {
    const char* name;
    std::string stored; // the Password entry; "(none)": no such entry
    std::string oldText, newText, retyped;
    std::string written; // the stored value afterwards
};

std::vector<Entry> entries() {
    const std::string twenty = "Abcdefghij0123456789";
    return {
        {"SetModeNewAndRetypedInOtherCase", "(none)", "", "Secret", "SECRET", encoded("SECRET")},
        {"ChangeModeOldInSmallLetters", encoded("Secret"), "secret", "Next", "next",
         encoded("NEXT")},
        {"ChangeModeOldInCapitals", encoded("Secret"), "SECRET", "Next", "Next", encoded("Next")},
        {"StoredInSmallLetters", "(lower)" + encoded("Secret"), "Secret", "Next", "Next",
         encoded("Next")},
        {"ChangeModeEmptyNewPassword", encoded("Secret"), "Secret", "", "", ""},
        {"TwentyCharactersPerField", encoded(twenty), twenty + "XYZ", "New" + twenty,
         "new" + twenty + "Q", encoded(("New" + twenty).substr(0, 20))},
    };
}

class Entries : public ChangePassword, public testing::WithParamInterface<Entry> {};

TEST_P(Entries, OkWritesTheStoredFormAndEndsWithOne) {
    const Entry& e = GetParam();
    std::string value = steps::storedText(e.stored);
    stored(e.stored == "(none)" ? "(none)" : value);
    start();
    std::vector<Step> script;
    if (!e.oldText.empty())
        script.push_back(Do(standin::Type(e.oldText)));
    script.push_back(Do(standin::Key(VK_TAB)));
    if (e.oldText.empty()) // in set mode the focus starts in the new field
        script.pop_back();
    if (!e.newText.empty())
        script.push_back(Do(standin::Type(e.newText)));
    script.push_back(Do(standin::Key(VK_TAB)));
    if (!e.retyped.empty())
        script.push_back(Do(standin::Type(e.retyped)));
    script.push_back(Do(standin::Click("OK")));
    EXPECT_EQ(open(script), 1);
    EXPECT_THAT(control(), testing::HasSubstr("[ScreenSaver]\r\nPassword=" + e.written + "\r\n"));
    EXPECT_THAT(control(), testing::HasSubstr("PWProtected=1\r\n"));
    EXPECT_THAT(journal("message-box"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Entries, testing::ValuesIn(entries()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangePassword, EachFieldTakesTwentyCharacters) {
    const std::string typed = "Abcdefghij0123456789XYZ";
    stored(encoded("Secret"));
    start();
    View v;
    EXPECT_EQ(open({Do(standin::Type(typed)), Do(standin::Key(VK_TAB)), Do(standin::Type(typed)),
                    Do(standin::Key(VK_TAB)), Do(standin::Type(typed)),
                    Look([&](HWND d) { v = viewOf(d); }), Do(standin::Key(VK_ESCAPE))}),
              0);
    EXPECT_EQ(v.oldText, typed.substr(0, 20));
    EXPECT_EQ(v.newText, typed.substr(0, 20));
    EXPECT_EQ(v.retyped, typed.substr(0, 20));
}

TEST_F(ChangePassword, AnEmptyNewPasswordLeavesTheNextOpeningInSetMode) {
    stored(encoded("Secret"));
    start();
    EXPECT_EQ(open({Do(standin::Type("Secret")), Do(standin::Key(VK_RETURN))}), 1);
    View v;
    EXPECT_EQ(open({Look([&](HWND d) { v = viewOf(d); }), Do(standin::Key(VK_ESCAPE))}), 0);
    EXPECT_FALSE(v.oldField);
    EXPECT_EQ(v.defaultId, IDCANCEL);
}

TEST_F(ChangePassword, AWrongOldPasswordEmptiesAllThreeFields) {
    stored(encoded("Secret"));
    start();
    std::string before = control();
    View shown, after;
    EXPECT_EQ(open({Do(standin::Type("Wrong")), Do(standin::Key(VK_TAB)), Do(standin::Type("New")),
                    Do(standin::Key(VK_TAB)), Do(standin::Type("New")), Do(standin::Click("OK")),
                    Do(standin::Answer("OK")), Look([&](HWND d) { after = viewOf(d); }),
                    Do(standin::Key(VK_ESCAPE))}),
              0);
    EXPECT_THAT(journal("message-box"), ElementsAre(box("Change Password", badOldText, "0x0010")));
    EXPECT_EQ(after.oldText, "");
    EXPECT_EQ(after.newText, "");
    EXPECT_EQ(after.retyped, "");
    EXPECT_EQ(after.focus, IDC_OLDPASSWORD);
    // The old field is empty: its handler has turned the new fields off again.
    EXPECT_FALSE(after.newField || after.retypeField);
    EXPECT_EQ(control(), before);
}

// A new password that cannot be written (the disk fills while CONTROL.INI is
// rewritten, or the file cannot be created) is not taken: the message says
// so, the dialog stays open with what was typed, and CONTROL.INI is its old
// self, byte for byte, the old password still the one that opens.
struct WriteFault {
    const char* name;
    standin::FileFault fault;
    bool diskFull; // journaled as a fault when it strikes
};

void PrintTo(const WriteFault& c, std::ostream* out) {
    *out << c.name;
}

class PasswordWriteFault : public ChangePassword, public testing::WithParamInterface<WriteFault> {};

TEST_P(PasswordWriteFault, IsNotTakenAndTheDialogStays) {
    const WriteFault& c = GetParam();
    session.config.faults = {c.fault};
    stored(encoded("Secret"));
    start();
    std::string before = control();
    View after;
    EXPECT_EQ(openAndRefuse("Secret", "New", "New", after), 0);
    EXPECT_THAT(journal("message-box"),
                ElementsAre(box("Change Password", cantSaveText, "0x0010")));
    EXPECT_EQ(after.oldText, "Secret");
    EXPECT_EQ(after.newText, "New");
    EXPECT_EQ(after.retyped, "New");
    EXPECT_EQ(control(), before);
    EXPECT_EQ(journal("fault").size(), c.diskFull ? 1u : 0u);
    EXPECT_THAT(journal("profile-write"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PasswordWriteFault,
    testing::Values(
        WriteFault{"FullAtOnce",
                   {standin::FileFault::Kind::DiskFull, "C:\\WINDOWS\\CONTROL.INI", 0},
                   true},
        WriteFault{"FullHalfWay", {standin::FileFault::Kind::DiskFull, "C:\\WINDOWS", 30}, true},
        WriteFault{"CannotBeCreated",
                   {standin::FileFault::Kind::CannotCreate, "C:\\WINDOWS\\CONTROL.INI", 0},
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// A new password that the disk stops while CONTROL.INI is written in place,
// as the platform writes it: the dialog's guarantee is that the person is told
// (the message, captioned "Change Password") and that the dialog stays open
// with what was typed; it does not end as if the password were written. What
// CONTROL.INI holds then (the first bytes of its new text) is the platform's
// doing, and not looked at.
class PasswordWrittenInPlace : public ChangePassword,
                               public testing::WithParamInterface<uint64_t> {};

TEST_P(PasswordWrittenInPlace, IsToldAndTheDialogStays) {
    standin::FileFault fault;
    fault.kind = standin::FileFault::Kind::DiskFullInPlace;
    fault.path = "C:\\WINDOWS\\CONTROL.INI";
    fault.bytes = GetParam();
    session.config.faults = {fault};
    stored(encoded("Secret"));
    start();
    View after;
    EXPECT_EQ(openAndRefuse("Secret", "New", "New", after), 0);
    EXPECT_THAT(
        journal("message-box"),
        ElementsAre(testing::AllOf(testing::StartsWith("caption \"Change Password\", text \""),
                                   testing::HasSubstr("type 0x0010, answer OK"))));
    EXPECT_EQ(after.oldText, "Secret");
    EXPECT_EQ(after.newText, "New");
    EXPECT_EQ(after.retyped, "New");
    EXPECT_THAT(journal("fault"), ElementsAre(testing::HasSubstr("written in place")));
    EXPECT_THAT(journal("profile-write"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, PasswordWrittenInPlace, testing::Values(0u, 30u));

TEST_F(ChangePassword, AMismatchEmptiesTheNewFieldsAndKeepsTheOld) {
    stored(encoded("Secret"));
    start();
    std::string before = control();
    View after;
    EXPECT_EQ(openAndRefuse("Secret", "One", "Two", after), 0);
    EXPECT_THAT(journal("message-box"),
                ElementsAre(box("Change Password", mismatchText, "0x0010")));
    EXPECT_EQ(after.oldText, "Secret");
    EXPECT_EQ(after.newText, "");
    EXPECT_EQ(after.retyped, "");
    EXPECT_EQ(after.focus, IDC_NEWPASSWORD);
    EXPECT_EQ(control(), before);
}

// In set mode too: the new and retyped texts that differ are refused, both
// fields emptied, the focus in the new one, and OK is off again with Cancel
// the default, as the emptied new field asks.
TEST_F(ChangePassword, ASetModeMismatchEmptiesTheNewFieldsAndTurnsOkOff) {
    stored("(none)");
    start();
    std::string before = control();
    View after;
    EXPECT_EQ(open({Do(standin::Type("One")), Do(standin::Key(VK_TAB)), Do(standin::Type("Two")),
                    Do(standin::Key(VK_RETURN)), Do(standin::Answer("OK")),
                    Look([&](HWND d) { after = viewOf(d); }), Do(standin::Key(VK_RETURN))}),
              0);
    EXPECT_THAT(journal("message-box"),
                ElementsAre(box("Change Password", mismatchText, "0x0010")));
    EXPECT_EQ(after.newText, "");
    EXPECT_EQ(after.retyped, "");
    EXPECT_EQ(after.focus, IDC_NEWPASSWORD);
    EXPECT_FALSE(after.ok);
    EXPECT_EQ(after.defaultId, IDCANCEL);
    EXPECT_FALSE(after.oldField || after.oldLabel);
    EXPECT_EQ(control(), before);
}

// Template 2000 as the dialog shows it: its caption and size, and each control
// in the template's order with its class, text, place and size (dialog units
// in the dialog's font) and styles.
TEST_F(ChangePassword, TheDialogShowsItsTemplate) {
    struct Control {
        int id;
        const char* cls;
        const char* text;
        RECT units; // left, top, right, bottom
        DWORD styles;
    };
    const DWORD field = ES_PASSWORD | WS_BORDER | WS_TABSTOP;
    const Control controls[] = {
        {IDC_OLDLABEL, "Static", "&Old Password:", {4, 3, 84, 17}, SS_LEFT | WS_GROUP},
        {IDC_OLDPASSWORD, "Edit", "", {84, 3, 164, 17}, field},
        {IDC_NEWLABEL, "Static", "&New Password:", {4, 21, 84, 35}, SS_LEFT | WS_GROUP},
        {IDC_NEWPASSWORD, "Edit", "", {84, 21, 164, 35}, field},
        {IDC_RETYPELABEL, "Static", "&Retype New Password:", {4, 39, 84, 53}, SS_LEFT | WS_GROUP},
        {IDC_RETYPE, "Edit", "", {84, 39, 164, 53}, field},
        {IDOK, "Button", "OK", {4, 59, 44, 73}, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {IDC_HELPBUTTON, "Button", "&Help", {64, 59, 104, 73}, BS_PUSHBUTTON | WS_TABSTOP},
        {IDCANCEL, "Button", "Cancel", {124, 59, 164, 73}, BS_PUSHBUTTON | WS_TABSTOP},
    };
    stored(encoded("Secret")); // change mode: OK stays the default button
    start();
    auto look = [&](HWND dialog) {
        char text[64] = "";
        GetWindowText(dialog, text, sizeof text);
        EXPECT_STREQ(text, "Change Password");
        RECT size{0, 0, 174, 79}, client;
        MapDialogRect(dialog, &size);
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);
        HWND child = GetWindow(dialog, GW_CHILD);
        for (const Control& c : controls) {
            SCOPED_TRACE(c.text[0] ? c.text : c.cls);
            ASSERT_TRUE(child);
            EXPECT_EQ(GetDlgCtrlID(child), c.id);
            char cls[32] = "";
            GetClassName(child, cls, sizeof cls);
            EXPECT_EQ(lstrcmpi(cls, c.cls), 0) << cls;
            GetWindowText(child, text, sizeof text);
            EXPECT_STREQ(text, c.text);
            RECT expected = c.units, placed;
            MapDialogRect(dialog, &expected);
            GetWindowRect(child, &placed);
            ScreenToClient(dialog, (LPPOINT)&placed.left);
            ScreenToClient(dialog, (LPPOINT)&placed.right);
            EXPECT_EQ(placed.left, expected.left);
            EXPECT_EQ(placed.top, expected.top);
            EXPECT_EQ(placed.right, expected.right);
            EXPECT_EQ(placed.bottom, expected.bottom);
            DWORD style = (DWORD)GetWindowLong(child, GWL_STYLE);
            EXPECT_EQ(style & c.styles, c.styles) << std::hex << style;
            if (c.styles & ES_PASSWORD) {
                EXPECT_FALSE(style & ES_AUTOHSCROLL) << "a password field does not scroll";
            }
            EXPECT_TRUE(style & WS_VISIBLE);
            child = GetWindow(child, GW_HWNDNEXT);
        }
        EXPECT_FALSE(child) << "a control more than the template's";
    };
    EXPECT_EQ(open({Look(look), Do(standin::Key(VK_ESCAPE))}), 0);
}

// The Help button, and F1 wherever the focus is, ask for help at context 9000;
// closing the dialog after help started closes help, also in a later opening.
struct HelpWay {
    const char* name;
    std::vector<Action> actions;
};

class HelpWays : public ChangePassword, public testing::WithParamInterface<HelpWay> {};

TEST_P(HelpWays, OpenHelpAtItsContextAndCloseItWithTheDialog) {
    stored(encoded("Secret"));
    Desktop& d = start();
    std::vector<Step> script;
    for (const Action& a : GetParam().actions)
        script.push_back(Do(a));
    script.push_back(Do(standin::Key(VK_ESCAPE)));
    EXPECT_EQ(open(script), 0);
    EXPECT_THAT(journal("help"), ElementsAre("control.hlp context 9000", "control.hlp quit"));
    EXPECT_THAT(journal("message-box"), IsEmpty());

    // A later opening, help not asked again: closing it still closes help.
    d.journal().clear();
    EXPECT_EQ(open({Do(standin::Type("Secret")), Do(standin::Key(VK_RETURN))}), 1);
    EXPECT_THAT(journal("help"), ElementsAre("control.hlp quit"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpWays,
                         testing::Values(HelpWay{"HelpButton", {standin::Click("Help")}},
                                         HelpWay{"F1InTheOldField",
                                                 {standin::Type("Sec"), standin::Key(VK_F1)}},
                                         HelpWay{"F1OnTheCancelButton",
                                                 {standin::Key(VK_TAB), standin::Key(VK_TAB),
                                                  standin::Key(VK_TAB), standin::Key(VK_F1)}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The help hook takes F1 from the dialog's loop before the field gets it:
// the field gets the keys typed, not F1, and the dialog asks for help.
TEST_F(ChangePassword, F1IsTakenByTheHookBeforeTheField) {
    stored(encoded("Secret"));
    start();
    spy::WindowSpy field;
    EXPECT_EQ(open({Look([&](HWND d) { field.watch(GetDlgItem(d, IDC_OLDPASSWORD)); }),
                    Do(standin::Type("ab")), Do(standin::Key(VK_F1)), Do(standin::Key(VK_ESCAPE))}),
              0);
    EXPECT_EQ(field.count(WM_KEYDOWN, 'A'), 1);
    EXPECT_EQ(field.count(WM_KEYDOWN, 'B'), 1);
    EXPECT_EQ(field.count(WM_KEYDOWN, VK_F1), 0);
    EXPECT_THAT(journal("help"), ElementsAre("control.hlp context 9000", "control.hlp quit"));
}

TEST_F(ChangePassword, HelpThatDoesNotStartShowsTheMessageAndIsNotClosed) {
    session.config.helpStarts = false;
    stored("(none)");
    start();
    EXPECT_EQ(
        open({Do(standin::Click("Help")), Do(standin::Answer("OK")), Do(standin::Key(VK_F1)),
              Do(standin::Answer("OK")), Do(standin::Type("Secret")), Do(standin::Key(VK_TAB)),
              Do(standin::Type("Secret")), Do(standin::Key(VK_RETURN))}),
        1);
    EXPECT_THAT(journal("message-box"), ElementsAre(box("Tessaly", noHelpText, "0x0000"),
                                                    box("Tessaly", noHelpText, "0x0000")));
    EXPECT_THAT(journal("help"), ElementsAre("control.hlp context 9000: not started",
                                             "control.hlp context 9000: not started"));
}

// F1 in the unlock dialog: the hook takes it, and the unlock dialog ignores
// the help message; the typing goes on.
TEST_F(ChangePassword, F1InTheUnlockDialogChangesNothing) {
    stored(encoded("Secret"));
    start();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = ModuleInstance;
    wc.lpszClassName = "ChangePasswordTestSaver";
    RegisterClass(&wc);
    HWND saver = CreateWindowEx(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                640, 480, nullptr, nullptr, ModuleInstance, nullptr);
    setScript({Do(standin::Type("Sec")), Do(standin::Key(VK_F1)), Do(standin::Type("ret")),
               Do(standin::Key(VK_RETURN))});
    EXPECT_EQ(PasswordGate(saver), 1);
    EXPECT_THAT(journal("help"), IsEmpty());
    EXPECT_THAT(journal("message-box"), IsEmpty());
}

// What the change-password dialog writes, the unlock dialog accepts.
TEST_F(ChangePassword, TheUnlockDialogAcceptsTheNewPassword) {
    stored(encoded("Secret"));
    start();
    EXPECT_EQ(
        open({Do(standin::Type("secret")), Do(standin::Key(VK_TAB)), Do(standin::Type("Tessaly")),
              Do(standin::Key(VK_TAB)), Do(standin::Type("tessaly")), Do(standin::Key(VK_RETURN))}),
        1);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = ModuleInstance;
    wc.lpszClassName = "ChangePasswordTestSaver";
    RegisterClass(&wc);
    HWND saver = CreateWindowEx(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                640, 480, nullptr, nullptr, ModuleInstance, nullptr);
    setScript({Do(standin::Type("TESSALY")), Do(standin::Key(VK_RETURN))});
    EXPECT_EQ(PasswordGate(saver), 1);
    setScript(
        {Do(standin::Type("Secret")), Do(standin::Key(VK_RETURN)), Do(standin::Key(VK_RETURN))});
    EXPECT_EQ(PasswordGate(saver), 0);
}

} // namespace
