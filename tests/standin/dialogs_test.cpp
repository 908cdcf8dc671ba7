// Dialogs as the scripted user works them on the simulated desktop: a modal
// dialog through keys and clicks, the message-filter hook in a dialog's loop,
// message boxes, DlgDirList on the DOS drives, and the file-open dialog.
#include <windows.h>

#include <commdlg.h>

#include "dialog_template.h"
#include "session_fixture.h"
#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using conformance::DialogTemplateBuilder;
using standin::Action;
using standin::Desktop;
using testing::ElementsAre;
using testing::HasSubstr;

using fixture::TempFolder;

// A desktop of its own for each test, without Program Manager.
class OnDesktop : public testing::Test {
protected:
    // Starts from the default configuration rooted in the test's temporary folder and only then
    // turns Program Manager off. No task exists yet: a test either lets desktop->run() start a
    // program or calls beTask() first.
    OnDesktop() {
        standin::SessionConfig session = standin::SessionConfig::makeDefault(folder.path());
        session.programManager = standin::ProgramManagerMode::absent;
        desktop = std::make_unique<Desktop>(session);
    }
    // Makes the test itself a task, to call the API as a program does.
    void beTask() { desktop->adoptCaller("C:\\TEST\\TEST.EXE"); }
    // Drive C is the host folder "c" inside the temporary folder, so "APPS/TSLY.EXE" here is
    // C:\APPS\TSLY.EXE to the API. Relative paths use forward slashes.
    fs::path host(const std::string& relative) { return folder.path() / "c" / relative; }
    // The parent folders come first because an ofstream creates no folders. The file holds a
    // single byte, as only its name and attributes matter to these tests.
    void makeFile(const std::string& relative) {
        fs::create_directories(host(relative).parent_path());
        std::ofstream(host(relative)) << "x";
    }
    // Reads the entries in the order the list box shows them, so a comparison with the result also
    // checks sorting. LB_GETTEXT takes no buffer size, so an entry must fit in 63 characters and
    // the terminator.
    std::vector<std::string> texts(HWND list) {
        std::vector<std::string> out;
        for (LRESULT i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[64];
            SendMessage(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            out.push_back(text);
        }
        return out;
    }

    // The order of these two members matters: the constructor passes the folder's path to the
    // desktop, and on destruction the desktop goes before the folder it works in.
    TempFolder folder;
    std::unique_ptr<Desktop> desktop;
};

// ---------------------------------------------------------------------------
// A modal dialog worked by keys and clicks: a program that opens it over a
// window of its own.

constexpr int nameId = 101;
// The script of KeysAndClicksWorkIt also names this control, as "#102"; both have to change
// together.
constexpr int listId = 102;

// What the dialog procedure and WorkedMain saw, kept in a global because a window callback has no
// other way to hand it to the test. Each flag starts as the opposite of what the test expects, so
// a step that never ran fails its check.
struct Worked {
    std::string name;
    std::string selected;
    bool ownerEnabledDuring = true;
    bool ownerEnabledAfter = false;
    bool ownerActiveAfter = false;
} worked;

// Ends the dialog on a button, Enter, Esc or a double click in the list, and records the typed
// name and the selection first, while the controls still exist.
INT_PTR CALLBACK WorkedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // Added out of order on purpose: LBS_SORT has to bring them to alpha, beta, gamma, which
        // is the order the scripts count on.
        for (const char* t : {"gamma", "alpha", "beta"})
            SendDlgItemMessage(dialog, listId, LB_ADDSTRING, 0, (LPARAM)t);
        // WM_INITDIALOG arrives before the dialog's loop takes any input, so this shows that the
        // owner is disabled before the user can act.
        worked.ownerEnabledDuring = IsWindowEnabled(GetParent(dialog));
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        // BN_CLICKED is 0, and the commands that Enter and Esc cause carry 0 there as well, so
        // they pass too. Without this test the edit field's change notification would end the
        // dialog at the first typed letter.
        if (code != BN_CLICKED && !(id == listId && code == LBN_DBLCLK))
            return TRUE; // the other notifications of the controls
        char text[64] = "";
        GetDlgItemText(dialog, nameId, text, sizeof text);
        worked.name = text;
        LRESULT selected = SendDlgItemMessage(dialog, listId, LB_GETCURSEL, 0, 0);
        // The buffer still holds the name read above. If it were not emptied, a list without a
        // selection (LB_ERR) would report that name as the selected entry.
        text[0] = '\0';
        if (selected != LB_ERR)
            SendDlgItemMessage(dialog, listId, LB_GETTEXT, (WPARAM)selected, (LPARAM)text);
        worked.selected = text;
        // 3 differs from IDOK (1) and IDCANCEL (2), so the exit code tells a double click in the
        // list from either button.
        EndDialog(dialog, id == listId ? 3 : id);
        return TRUE;
    }
    }
    return FALSE;
}

// Opens the dialog over a visible owner and looks at the owner again once the dialog has ended.
// The dialog's result becomes the program's exit code, which is how it reaches the test.
int WINAPI WorkedMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "WorkedOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("WorkedOwner", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                              nullptr, nullptr, instance, nullptr);
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 20, 160, 90,
                              "Worked");
    // The order of the controls is the Tab order: edit field, list, OK, Cancel. The static cannot
    // take the focus, so its mnemonic N passes it to the next control; the edit field must
    // therefore follow it directly.
    tpl.control(conformance::Static, SS_LEFT | WS_GROUP, 8, 8, 30, 8, -1, "&Name:")
        .control(conformance::Edit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 6, 110, 12, nameId)
        .control(conformance::ListBox, WS_BORDER | WS_TABSTOP | LBS_SORT | LBS_NOTIFY, 8, 24, 60,
                 40, listId)
        .control(conformance::Button, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 100, 24, 50, 14,
                 IDOK, "OK")
        .control(conformance::Button, BS_PUSHBUTTON | WS_TABSTOP, 100, 42, 50, 14, IDCANCEL,
                 "&Cancel");
    INT_PTR result = DialogBoxIndirectParam(instance, tpl.get(), owner, WorkedProc, 0);
    worked.ownerEnabledAfter = IsWindowEnabled(owner);
    worked.ownerActiveAfter = GetActiveWindow() == owner;
    return (int)result;
}

const StandInModuleImage workedImage = {"WORKED", WorkedMain, nullptr, 0, nullptr};

// One script and what it must leave behind. The result is the value given to EndDialog, seen as
// the exit code; an empty selected text means that no list entry was selected.
struct WorkedCase {
    const char* name;
    std::vector<Action> script;
    int result;
    const char* typed;
    const char* selected;
};

class ModalDialog : public OnDesktop {};

Action doubleClick(std::string target) {
    Action a = standin::Click(std::move(target));
    a.twice = true;
    return a;
}

// Each case runs the whole program afresh with its script queued beforehand, and the dialog's loop
// takes the actions as it waits for input.
TEST_F(ModalDialog, KeysAndClicksWorkIt) {
    // In the first case the arrows go alpha, beta, gamma and back up to beta. In the third, two
    // Tabs reach the list, which takes no text, so a plain C works as Cancel's mnemonic; in the
    // edit field it would be typed. In the fourth, Shift+Left twice selects "ly", "ix" replaces it
    // to give "Tessaix", and Home, Shift+Right, Delete remove the T, leaving "essaix".
    const WorkedCase cases[] = {
        // The first arrow key selects the caret's entry, the first.
        {"type, Tab to the list, arrows, click OK",
         {standin::Type("Tessaly"), standin::Key(VK_TAB), standin::Key(VK_DOWN),
          standin::Key(VK_DOWN), standin::Key(VK_DOWN), standin::Key(VK_UP), standin::Click("OK")},
         IDOK,
         "Tessaly",
         "beta"},
        {"Alt and a static's mnemonic go to the field after it; Enter presses OK",
         {standin::Key(VK_TAB), standin::KeyWith('N', false, false, true), standin::Type("Z"),
          standin::Key(VK_RETURN)},
         IDOK,
         "Z",
         ""},
        {"a button's mnemonic presses it",
         {standin::Key(VK_TAB), standin::Key(VK_TAB), standin::Key('C')},
         IDCANCEL,
         "",
         ""},
        {"Shift and a caret key select; typing replaces the selection",
         {standin::Type("Tessaly"), standin::KeyWith(VK_LEFT, true, false, false),
          standin::KeyWith(VK_LEFT, true, false, false), standin::Type("ix"), standin::Key(VK_HOME),
          standin::KeyWith(VK_RIGHT, true, false, false), standin::Key(VK_DELETE),
          standin::Click("OK")},
         IDOK,
         "essaix",
         ""},
        {"Esc", {standin::Key(VK_ESCAPE)}, IDCANCEL, "", ""},
        {"click Cancel", {standin::Click("Cancel")}, IDCANCEL, "", ""},
        // The list's middle line holds its third entry.
        {"a double click in the list", {doubleClick("#102")}, 3, "", "gamma"},
    };
    for (const auto& c : cases) {
        worked = Worked{};
        desktop->user().push(c.script);
        auto run = desktop->run(workedImage, "C:\\WORKED\\WORKED.EXE", "");
        // An assertion, not an expectation: after a broken run the queue may still hold actions,
        // which would spill into the next case.
        ASSERT_TRUE(run.completed) << c.name << ": " << run.error;
        EXPECT_EQ(run.exitCode, c.result) << c.name;
        EXPECT_EQ(worked.name, c.typed) << c.name;
        EXPECT_EQ(worked.selected, c.selected) << c.name;
        EXPECT_FALSE(worked.ownerEnabledDuring) << c.name << ": the owner is disabled";
        EXPECT_TRUE(worked.ownerEnabledAfter) << c.name << ": and enabled again";
        EXPECT_TRUE(worked.ownerActiveAfter) << c.name << ": and active again";
        // An empty queue shows that the dialog ended on the script's last action and not on an
        // earlier one.
        EXPECT_TRUE(desktop->user().empty()) << c.name;
    }
}

// The typing leaves the dialog open with nothing more to come. In a program started by run() the
// failure is reported in run.error, whereas tests that call the API themselves catch it as an
// exception.
TEST_F(ModalDialog, AScriptThatRunsDryNamesTheDialog) {
    desktop->user().push(standin::Type("abc"));
    auto run = desktop->run(workedImage, "C:\\WORKED\\WORKED.EXE", "");
    EXPECT_FALSE(run.completed);
    EXPECT_THAT(run.error, HasSubstr("\"Worked\""));
    EXPECT_THAT(run.error, HasSubstr("no action left"));
}

// ---------------------------------------------------------------------------
// The message-filter hook sees the messages of a dialog box's loop.

struct Hooked {
    std::vector<std::string> filtered; // "code:key:where" of each key press
    std::vector<UINT> editKeys;        // the keys that reached the edit field
    std::string text;
} hooked;

// The edit field's own window procedure, saved when HookedProc replaces it. RecordingEditProc
// needs it for every message, so it has to be set before the field gets any through the new
// procedure.
WNDPROC editProc = nullptr;

// Notes key presses that were really dispatched to the field, then passes everything on so that
// the field still edits normally. Comparing this record with HelpFilter's shows which keys were
// stopped on the way.
LRESULT CALLBACK RecordingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN)
        hooked.editKeys.push_back((UINT)wParam);
    return CallWindowProc(editProc, hwnd, message, wParam, lParam);
}

// Called by a modal loop with each message before it is dispatched; lParam points to that message.
// A nonzero result makes the loop drop the message, and zero lets it go on. The code tells whose
// loop it is: 0 is MSGF_DIALOGBOX, 1 is MSGF_MESSAGEBOX.
LRESULT CALLBACK HelpFilter(int code, WPARAM, LPARAM lParam) {
    const MSG* msg = (const MSG*)lParam;
    if (msg->message == WM_KEYDOWN) {
        char cls[16] = "";
        GetClassName(msg->hwnd, cls, sizeof cls);
        hooked.filtered.push_back(std::to_string(code) + ":" + std::to_string(msg->wParam) + ":" +
                                  cls);
        if (code == MSGF_DIALOGBOX && msg->wParam == VK_F1)
            return 1; // swallowed
    }
    return 0;
}

INT_PTR CALLBACK HookedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // SetWindowLongPtr returns the procedure it replaces. Doing this in WM_INITDIALOG puts the
        // recorder in place before the loop handles the first key.
        editProc = (WNDPROC)SetWindowLongPtr(GetDlgItem(dialog, nameId), GWLP_WNDPROC,
                                             (LONG_PTR)RecordingEditProc);
        return TRUE;
    case WM_COMMAND:
        // Compares the identifier and the notification code at once: Esc sends exactly 2. The edit
        // field's EN_CHANGE arrives as 0x03000065, its code above the identifier 101, and so does
        // not end the dialog.
        if (wParam == IDCANCEL) {
            char text[32];
            GetDlgItemText(dialog, nameId, text, sizeof text);
            hooked.text = text;
            EndDialog(dialog, 0);
        }
        return TRUE;
    }
    return FALSE;
}

// The hook is installed before the dialog and removed after the message box, so one filter sees
// the loops of both and its code argument has to tell them apart.
int WINAPI HookedMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HHOOK hook = SetWindowsHookEx(WH_MSGFILTER, HelpFilter, nullptr, 0);
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 120, 40, "Hooked");
    tpl.control(conformance::Edit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 100, 12, nameId);
    INT_PTR result = DialogBoxIndirectParam(instance, tpl.get(), nullptr, HookedProc, 0);
    MessageBox(nullptr, "Done", "Hooked", MB_OK);
    UnhookWindowsHookEx(hook);
    return (int)result;
}

const StandInModuleImage hookedImage = {"HOOKED", HookedMain, nullptr, 0, nullptr};

TEST_F(ModalDialog, TheMessageFilterHookSeesF1AimedAtAControlAndSwallowsIt) {
    hooked = Hooked{};
    // The dialog uses up the first three actions, since Esc ends it; Return is left for the
    // message box. As virtual key codes they are 112 for F1, 65 for 'A', 27 for Esc and 13 for
    // Return, which are the numbers expected in the filter's record.
    desktop->user().push({standin::Key(VK_F1), standin::Type("a"), standin::Key(VK_ESCAPE),
                          standin::Key(VK_RETURN)});
    auto run = desktop->run(hookedImage, "C:\\HOOKED\\HOOKED.EXE", "");
    ASSERT_TRUE(run.completed) << run.error;
    // Every key press of the dialog's loop, aimed at the edit field, then the
    // message box's (MSGF_MESSAGEBOX) aimed at its button.
    EXPECT_THAT(hooked.filtered,
                ElementsAre("0:112:Edit", "0:65:Edit", "0:27:Edit", "1:13:Button"));
    // F1 never reached the field; 'A' did; Esc went to the dialog.
    EXPECT_THAT(hooked.editKeys, ElementsAre('A'));
    EXPECT_EQ(hooked.text, "a");
}

// ---------------------------------------------------------------------------
// Static controls.

class Statics : public OnDesktop {};

// STM_SETICON returns the icon held before, so the sequence reads: none at first, none replaced,
// the new icon held, and the same icon handed back when it is cleared.
TEST_F(Statics, AnIconStaticHoldsTheIconItIsGiven) {
    beTask();
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 8, 16, 100, 60, "Icon");
    tpl.control(conformance::Static, SS_ICON, 3, 3, 18, 20, 108)
        .control(conformance::Static, SS_CENTER, 3, 30, 90, 8, 109, "Centred");
    // A modeless dialog, so the call returns at once and the test can send messages to the
    // controls itself without a script. The procedure returns 0 to leave every message to the
    // default handling.
    HWND dialog = CreateDialogIndirectParam(
        GetModuleHandle(nullptr), tpl.get(), nullptr,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    ASSERT_TRUE(dialog);
    HICON icon = LoadIcon(nullptr, IDI_EXCLAMATION);
    EXPECT_EQ(SendDlgItemMessage(dialog, 108, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 108, STM_SETICON, (WPARAM)icon, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 108, STM_GETICON, 0, 0), (LRESULT)icon);
    EXPECT_EQ(SendDlgItemMessage(dialog, 108, STM_SETICON, 0, 0), (LRESULT)icon);
    char text[16];
    GetDlgItemText(dialog, 109, text, sizeof text);
    EXPECT_STREQ(text, "Centred");
    EXPECT_EQ(SendDlgItemMessage(dialog, 109, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    // An icon that the module does not have shows none.
    DialogTemplateBuilder named(WS_POPUP | WS_CAPTION, 8, 16, 100, 60, "Named");
    // In a static with SS_ICON the text is the name of an icon resource, not a caption. The dialog
    // must still be created when that name is not found.
    named.control(conformance::Static, SS_ICON, 3, 3, 18, 20, 108, "NOSUCHICON");
    HWND other =
        CreateDialogIndirectParam(GetModuleHandle(nullptr), named.get(), nullptr, nullptr, 0);
    ASSERT_TRUE(other);
    EXPECT_EQ(SendDlgItemMessage(other, 108, STM_GETICON, 0, 0), 0);
}

// ---------------------------------------------------------------------------
// Message boxes.

class MessageBoxes : public OnDesktop {
protected:
    // The test becomes a task before it registers a class or creates a window. The owner is a
    // visible popup, so it can be the active window, and each box has to give activation back to
    // it.
    MessageBoxes() {
        beTask();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "BoxOwner";
        RegisterClass(&wc);
        owner = CreateWindow("BoxOwner", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                             nullptr, GetModuleHandle(nullptr), nullptr);
    }
    HWND owner = nullptr;
};

// One box and one answer. The action may spell the button in its own way, such as "cancel" or
// "&Ignore"; the journal gives the button's name without the ampersand and in its own case.
struct BoxCase {
    UINT type;
    Action action;
    int result;
    const char* answer; // as the journal names it
};

TEST_F(MessageBoxes, TheUserAnswersWithAButtonOrAKey) {
    // The less obvious answers: Enter presses the default button, which MB_DEFBUTTON2 moves from
    // Yes to No; Esc gives IDOK in a box with only OK; and the bare letter A works as the mnemonic
    // of Abort.
    const BoxCase cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, standin::Answer("OK"), IDOK, "OK"},
        {MB_OKCANCEL, standin::Answer("cancel"), IDCANCEL, "Cancel"},
        {MB_YESNOCANCEL | MB_ICONQUESTION, standin::Answer("No"), IDNO, "No"},
        {MB_ABORTRETRYIGNORE, standin::Answer("&Ignore"), IDIGNORE, "Ignore"},
        {MB_YESNO | MB_DEFBUTTON2, standin::Key(VK_RETURN), IDNO, "No"},
        {MB_YESNO, standin::Key(VK_RETURN), IDYES, "Yes"},
        {MB_OKCANCEL, standin::Key(VK_ESCAPE), IDCANCEL, "Cancel"},
        {MB_OK, standin::Key(VK_ESCAPE), IDOK, "OK"},
        {MB_RETRYCANCEL, standin::Click("Retry"), IDRETRY, "Retry"},
        {MB_ABORTRETRYIGNORE, standin::Key('A'), IDABORT, "Abort"},
    };
    for (const auto& c : cases) {
        desktop->journal().clear();
        bool ownerEnabled = true;
        std::string waitCaption;
        // MessageBox returns only after the answer, so this callback is the chance to see the
        // owner while the box is up. Returning nullopt leaves the answer to the queued action. It
        // refers to locals of this round and is therefore set again in each one.
        desktop->user().setCallback([&](const standin::Wait& wait) -> std::optional<Action> {
            ownerEnabled = IsWindowEnabled(owner);
            waitCaption = wait.kind == standin::Wait::Kind::MessageBox ? wait.caption : "?";
            return std::nullopt;
        });
        desktop->user().push(c.action);
        EXPECT_EQ(MessageBox(owner, "Go on?", "Question", c.type), c.result) << c.action.describe();
        EXPECT_FALSE(ownerEnabled);
        EXPECT_EQ(waitCaption, "Question");
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), owner);
        // Four hexadecimal digits, the prefix and the terminator take 7 of the 8 bytes. MB_YESNO |
        // MB_DEFBUTTON2, for example, gives 0x0104.
        char type[8];
        std::snprintf(type, sizeof type, "0x%04x", c.type);
        EXPECT_THAT(desktop->journal().lines("message-box"),
                    ElementsAre("message-box: caption \"Question\", text \"Go on?\", type " +
                                std::string(type) + ", answer " + c.answer));
    }
}

// The box is as large as its text in the font that the text is drawn in:
// every paragraph fits on its line, and every line in the box's height.
TEST_F(MessageBoxes, TheTextFitsInTheBox) {
    const char* const texts[] = {
        "Go on?",
        "Error copying Tessaly files!",
        "The settings could not be saved.",
        "Tessaly\n\nGo on?",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\nmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    };
    for (const char* text : texts) {
        RECT label{};
        HWND labelWindow = nullptr;
        // The box's windows are gone once MessageBox returns, so the label is measured here.
        // Matching the text as well as the class passes over the static that shows the icon. The
        // buffer limits the texts of this test to 127 characters.
        desktop->user().setCallback([&](const standin::Wait&) -> std::optional<Action> {
            HWND box = GetActiveWindow();
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                char name[16], shown[128];
                GetClassName(c, name, sizeof name);
                GetWindowText(c, shown, sizeof shown);
                if (lstrcmpi(name, "Static") == 0 && std::string(shown) == text) {
                    labelWindow = c;
                    GetClientRect(c, &label);
                }
            }
            return std::nullopt;
        });
        desktop->user().push(standin::Answer("OK"));
        HDC screen = GetDC(nullptr);
        EXPECT_EQ(MessageBox(owner, text, "Box", MB_OK | MB_ICONHAND), IDOK);
        // After the box has closed, this handle only tells that the label was found; without it
        // the empty rectangle would be compared.
        ASSERT_TRUE(labelWindow) << text;
        std::string all(text);
        int lines = 0;
        SIZE extent{};
        // Splits the text at line feeds and measures each piece. The counter goes up only when
        // another line follows, so it ends one below the number of lines: "Tessaly\n\nGo on?"
        // leaves 2 for three lines, hence the + 1 in the height check.
        for (size_t start = 0;; ++lines) {
            size_t end = all.find('\n', start);
            std::string line = all.substr(start, end == std::string::npos ? end : end - start);
            GetTextExtentPoint(screen, line.c_str(), (int)line.size(), &extent);
            // A client rectangle starts at 0, so its right edge is the label's width and its
            // bottom edge the height.
            EXPECT_LE(extent.cx, label.right)
                << '"' << line << "\" in a box " << label.right << " wide";
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        EXPECT_GE(label.bottom, (lines + 1) * extent.cy) << text;
        ReleaseDC(nullptr, screen);
    }
}

// The journal writes the line feed of the text as a backslash and an n, which keeps the box on one
// journal line. The type 0x0030 is MB_ICONEXCLAMATION alone, as MB_OK is 0.
TEST_F(MessageBoxes, ANullCaptionShowsError) {
    desktop->user().push(standin::Answer("OK"));
    EXPECT_EQ(MessageBox(nullptr, "The specified path is invalid.\nPlease enter another.", nullptr,
                         MB_OK | MB_ICONEXCLAMATION),
              IDOK);
    EXPECT_THAT(desktop->journal().lines("message-box"),
                ElementsAre("message-box: caption \"Error\", text \"The specified path is "
                            "invalid.\\nPlease enter another.\", type 0x0030, answer OK"));
}

// An answer that does not fit the box throws instead of being skipped, and the message lists the
// buttons there are, so that a wrong script can be corrected from the error alone.
TEST_F(MessageBoxes, AnAnswerNamingAMissingButtonStopsTheRun) {
    desktop->user().push(standin::Answer("Cancel"));
    try {
        MessageBox(owner, "Really?", "Question", MB_YESNO);
        FAIL() << "the answer was taken";
    } catch (const standin::Failure& f) {
        EXPECT_THAT(f.what(), HasSubstr("\"Cancel\""));
        EXPECT_THAT(f.what(), HasSubstr("has only the buttons Yes, No"));
    }
}

// Nothing is queued, so the box has no answer to take. This has an exception type of its own,
// ScriptExhausted, apart from the plain Failure that a wrong answer is caught as.
TEST_F(MessageBoxes, AScriptThatRunsDryNamesTheBox) {
    try {
        MessageBox(owner, "Really?", "Question", MB_YESNO);
        FAIL() << "no error";
    } catch (const standin::ScriptExhausted& f) {
        EXPECT_THAT(f.what(), HasSubstr("waits in a message box"));
        EXPECT_THAT(f.what(), HasSubstr("\"Question\""));
    }
}

// ---------------------------------------------------------------------------
// DlgDirList on the DOS drives.

class DirectoryList : public OnDesktop {
protected:
    // Fills C:\APPS with names that should be listed and names that should not: one starting with
    // a dot, one too long for 8.3 and one with a space. INNER.EXE is there to create SUBDIR. This
    // is SetUp and not a constructor because ASSERT_TRUE cannot be used in a constructor.
    void SetUp() override {
        beTask();
        for (const char* name : {"TSLY.EXE", "ALPHA.EXE", "beta.exe", "NOTES.TXT", "A.EXE",
                                 "AB.EXE", "RO.EXE", "SECRET.EXE", ".hidden.exe",
                                 "LongProgramName.exe", "two words.exe", "SUBDIR/INNER.EXE"})
            makeFile(std::string("APPS/") + name);
        // Removing the host's write permissions is what makes the file read-only to the DOS side.
        fs::permissions(host("APPS/RO.EXE"),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // Wine's record of DOS attributes: 0x2 is hidden.
        hiddenByAttribute =
            ::setxattr(host("APPS/SECRET.EXE").c_str(), "user.DOSATTRIB", "0x2", 3, 0) == 0;

        DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 8, 16, 160, 100, "Configure", "Helv", 8);
        tpl.control(conformance::Static, SS_LEFT, 8, 8, 116, 8, 1004)
            .control(conformance::ListBox, WS_BORDER | LBS_SORT | LBS_NOTIFY, 8, 20, 80, 70, 1002);
        dialog = CreateDialogIndirectParam(
            GetModuleHandle(nullptr), tpl.get(), nullptr,
            [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
        ASSERT_TRUE(dialog);
        list = GetDlgItem(dialog, 1002);
    }
    // The text of static 1004, where DlgDirList writes the folder it listed.
    std::string folderLine() {
        char text[MAX_PATH];
        GetDlgItemText(dialog, 1004, text, sizeof text);
        return text;
    }
    // The current drive is counted from 1, so 3 becomes 'C'. The directory comes with its leading
    // backslash, which gives results such as "C:\APPS".
    std::string currentDirectory() {
        auto& drives = desktop->drives();
        char letter = (char)('A' + drives.currentDrive() - 1);
        return std::string(1, letter) + ":" + drives.currentDirectory(letter);
    }

    // Whether the host's file system accepted the attribute. It can refuse extended attributes,
    // and then the test of hidden files is skipped.
    bool hiddenByAttribute = false;
    HWND dialog = nullptr;
    HWND list = nullptr;
};

// One call of DlgDirList. The call changes its pattern argument: writtenBack is what remains
// there, the file part in capitals without drive or folder.
struct DirCase {
    const char* pattern;
    UINT types;
    std::vector<std::string> names;
    const char* writtenBack;
};

TEST_F(DirectoryList, ListsTheMatchingShortNamesOfTheWantedTypes) {
    std::vector<std::string> exes = {"A.EXE", "AB.EXE", "ALPHA.EXE", "beta.exe", "TSLY.EXE"};
    // Takes the names by value, so the shared list stays as it is for the next case. It sorts with
    // standin::collate because a plain string comparison would put "beta.exe" after "TSLY.EXE",
    // unlike the list box.
    auto with = [](std::vector<std::string> names, std::initializer_list<const char*> more) {
        names.insert(names.end(), more.begin(), more.end());
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return standin::collate(a, b) < 0;
        });
        return names;
    };
    const DirCase cases[] = {
        // Ordinary and read-only files, matched without regard to case.
        {"C:\\APPS\\*.exe", DDL_READONLY, with(exes, {"RO.EXE"}), "*.EXE"},
        {"c:\\apps\\*.EXE", DDL_READONLY, with(exes, {"RO.EXE"}), "*.EXE"},
        // Plain read-write files only.
        {"C:\\APPS\\*.EXE", DDL_READWRITE, exes, "*.EXE"},
        // '?' also matches the end of a name, as under DOS.
        {"C:\\APPS\\A?.EXE", DDL_READONLY, {"A.EXE", "AB.EXE"}, "A?.EXE"},
        {"C:\\APPS\\*.*", DDL_READONLY, with(exes, {"RO.EXE", "NOTES.TXT"}), "*.*"},
        // A folder lists all its files.
        {"C:\\APPS", DDL_READONLY, with(exes, {"RO.EXE", "NOTES.TXT"}), "*.*"},
        // Subfolders when asked for, with the way up.
        {"C:\\APPS\\*.EXE", DDL_READONLY | DDL_DIRECTORY,
         with(exes, {"RO.EXE", "[..]", "[SUBDIR]"}), "*.EXE"},
    };
    for (const auto& c : cases) {
        // The previous case left C:\APPS current. Going back to the root makes the check below
        // prove that this very call changed the folder.
        desktop->drives().setCurrentDirectory('C', "\\");
        desktop->journal().clear();
        // This entry must be gone afterwards, which shows that the call empties the list before
        // filling it.
        SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "STALE");
        char pattern[MAX_PATH];
        std::snprintf(pattern, sizeof pattern, "%s", c.pattern);
        ASSERT_EQ(DlgDirList(dialog, pattern, 1002, 1004, c.types), 1) << c.pattern;
        EXPECT_EQ(texts(list), c.names) << c.pattern;
        EXPECT_STREQ(pattern, c.writtenBack) << c.pattern;
        EXPECT_EQ(folderLine(), "c:\\apps") << c.pattern;
        // The folder line is in small letters, but the current directory keeps the pattern's
        // spelling. Character 3 is the first one after "C:\", so it tells whether the case wrote
        // APPS or apps.
        EXPECT_EQ(currentDirectory(), std::string("C:\\") + (c.pattern[3] == 'A' ? "APPS" : "apps"))
            << c.pattern;
        EXPECT_TRUE(desktop->journal().entries().empty())
            << c.pattern << ": listing writes nothing";
    }
}

TEST_F(DirectoryList, HiddenFilesOnlyWhenAskedFor) {
    if (!hiddenByAttribute)
        GTEST_SKIP() << "the host's file system keeps no extended attributes";
    char pattern[MAX_PATH] = "C:\\APPS\\S*.EXE";
    ASSERT_EQ(DlgDirList(dialog, pattern, 1002, 1004, DDL_READONLY), 1);
    EXPECT_TRUE(texts(list).empty());
    // The pattern has to be written again, as the first call replaced it with its file part.
    std::snprintf(pattern, sizeof pattern, "C:\\APPS\\S*.EXE");
    ASSERT_EQ(DlgDirList(dialog, pattern, 1002, 1004, DDL_READONLY | DDL_HIDDEN), 1);
    EXPECT_THAT(texts(list), ElementsAre("SECRET.EXE"));
}

// The first call makes C:\APPS current, and the second, without a drive or folder, relies on that.
// Its 0 for the static means that no folder line is written. "two words.exe" also starts with t
// but is not listed.
TEST_F(DirectoryList, ARelativePatternListsTheCurrentFolder) {
    char pattern[MAX_PATH] = "C:\\APPS\\*.TXT";
    ASSERT_EQ(DlgDirList(dialog, pattern, 1002, 1004, DDL_READONLY), 1);
    char relative[MAX_PATH] = "t*.exe";
    ASSERT_EQ(DlgDirList(dialog, relative, 1002, 0, DDL_READONLY), 1);
    EXPECT_THAT(texts(list), ElementsAre("TSLY.EXE"));
    EXPECT_STREQ(relative, "T*.EXE");
}

TEST_F(DirectoryList, AFolderThatDoesNotExistFailsAndChangesNothing) {
    char pattern[MAX_PATH] = "C:\\APPS\\*.EXE";
    ASSERT_EQ(DlgDirList(dialog, pattern, 1002, 1004, DDL_READONLY), 1);
    auto before = texts(list);
    // A folder that is missing, a file where a folder is needed, a drive that is missing, and a
    // path that climbs above the root. The first call above provides the state that each refusal
    // must leave untouched.
    const char* refused[] = {"C:\\GONE\\*.EXE", "C:\\APPS\\TSLY.EXE", "Q:\\*.EXE",
                             "C:\\..\\..\\*.EXE"};
    for (const char* r : refused) {
        std::snprintf(pattern, sizeof pattern, "%s", r);
        EXPECT_EQ(DlgDirList(dialog, pattern, 1002, 1004, DDL_READONLY), 0) << r;
        EXPECT_STREQ(pattern, r);
        EXPECT_EQ(texts(list), before) << r;
        EXPECT_EQ(folderLine(), "c:\\apps") << r;
        EXPECT_EQ(currentDirectory(), "C:\\APPS") << r;
    }
}

TEST_F(DirectoryList, TheSelectionNamesAFileOrAFolder) {
    char pattern[MAX_PATH] = "C:\\APPS\\*.EXE";
    DlgDirList(dialog, pattern, 1002, 1004, DDL_READONLY | DDL_DIRECTORY | DDL_DRIVES);
    // LB_SELECTSTRING looks for an entry that begins with the text, and -1 starts at the top, so
    // "TSLY" finds "TSLY.EXE". DlgDirSelectEx returns TRUE for a folder or drive and strips the
    // brackets: "[SUBDIR]" becomes "SUBDIR\" and "[-c-]" becomes "c:".
    auto pick = [&](const char* text, const char* expected, BOOL folder) {
        SendMessage(list, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)text);
        char out[MAX_PATH];
        EXPECT_EQ(DlgDirSelectEx(dialog, out, sizeof out, 1002), folder) << text;
        EXPECT_STREQ(out, expected);
    };
    pick("TSLY", "TSLY.EXE", FALSE);
    pick("[SUBDIR]", "SUBDIR\\", TRUE);
    pick("[-c-]", "c:", TRUE);
}

// ---------------------------------------------------------------------------
// The file-open dialog.

class OpenFile : public OnDesktop {
protected:
    void SetUp() override {
        beTask();
        makeFile("APPS/TSLY.EXE");
        makeFile("APPS/BETA.EXE");
        std::memset(&ofn, 0, sizeof ofn);
        std::strcpy(file, "tsly.exe");
        ofn.lStructSize = sizeof ofn;
        // Pairs of description and pattern, each ended by a null, with an empty string after the
        // last pair. The literal's own terminator supplies that final null.
        ofn.lpstrFilter = "Tessaly\0tsly.exe\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = "C:\\WINDOWS";
        ofn.lpstrTitle = "Select Tessaly Directory";
        ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    }
    // The journal line up to the answer. Title, folder and filter repeat what SetUp puts in the
    // request, so a change there has to be made here as well.
    std::string entry(const std::string& what) {
        return "open-file: title \"Select Tessaly Directory\", folder C:\\WINDOWS, filter "
               "\"Tessaly\" \"tsly.exe\", " +
               what;
    }

    OPENFILENAME ofn;
    char file[260];
    char title[260] = "";
};

TEST_F(OpenFile, APickFillsTheRequest) {
    std::string asked;
    desktop->user().setCallback([&](const standin::Wait& wait) -> std::optional<Action> {
        if (wait.kind == standin::Wait::Kind::OpenFileDialog)
            asked = wait.caption;
        return std::nullopt;
    });
    desktop->user().push(standin::Pick("c:\\apps\\tsly.exe"));
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(asked, "Select Tessaly Directory");
    // The full path, spelled as on the drive.
    EXPECT_STREQ(file, "C:\\APPS\\TSLY.EXE");
    // Offsets count from 0 in "C:\APPS\TSLY.EXE": the name begins at 8, after the second
    // backslash, and the extension at 13, just after the dot.
    EXPECT_EQ(ofn.nFileOffset, 8);
    EXPECT_EQ(ofn.nFileExtension, 13);
    EXPECT_STREQ(title, "TSLY.EXE");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // The file's folder is the current one now.
    EXPECT_EQ(desktop->drives().currentDirectory('C'), "\\APPS");
    EXPECT_THAT(desktop->journal().lines("open-file"),
                ElementsAre(entry("picked C:\\APPS\\TSLY.EXE")));
}

// A cancelled dialog returns FALSE like a failed one; the extended error of 0 is what tells them
// apart.
TEST_F(OpenFile, CancelChangesNothing) {
    desktop->user().push(standin::PickCancel());
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "tsly.exe");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(desktop->drives().currentDirectory('C'), "\\");
    EXPECT_THAT(desktop->journal().lines("open-file"), ElementsAre(entry("cancelled")));
}

// One dialog with all the answers it takes. The file is what the buffer holds at the end, which is
// the initial "tsly.exe" when the user gives up.
struct PickCase {
    const char* name;
    DWORD flags;
    const char* initialFolder;
    std::vector<Action> picks;
    BOOL result;
    const char* file;
    std::vector<std::string> answers; // what the journal says of each answer
};

TEST_F(OpenFile, PicksThatTheFlagsRefuseAreAskedAgain) {
    // A refused pick leaves the dialog open, so the next action answers the same call; that is why
    // some cases end with a cancel. Picking a folder moves the dialog there, and the bare
    // "TSLY.EXE" after it is looked up in C:\APPS. OFN_PATHMUSTEXIST alone accepts a new file in a
    // folder that exists.
    const PickCase cases[] = {
        {"a missing file",
         OFN_FILEMUSTEXIST,
         nullptr,
         {standin::Pick("C:\\APPS\\MISSING.EXE"), standin::Pick("C:\\APPS\\BETA.EXE")},
         TRUE,
         "C:\\APPS\\BETA.EXE",
         {"refused C:\\APPS\\MISSING.EXE: the file does not exist", "picked C:\\APPS\\BETA.EXE"}},
        {"a missing folder",
         OFN_PATHMUSTEXIST,
         nullptr,
         {standin::Pick("C:\\NOPE\\X.EXE"), standin::PickCancel()},
         FALSE,
         "tsly.exe",
         {"refused C:\\NOPE\\X.EXE: the path does not exist", "cancelled"}},
        {"a new file where it may be",
         OFN_PATHMUSTEXIST,
         nullptr,
         {standin::Pick("C:\\APPS\\NEW.EXE")},
         TRUE,
         "C:\\APPS\\NEW.EXE",
         {"picked C:\\APPS\\NEW.EXE"}},
        {"a name in the dialog's folder",
         OFN_FILEMUSTEXIST,
         "C:\\APPS",
         {standin::Pick("beta.exe")},
         TRUE,
         "C:\\APPS\\BETA.EXE",
         {"picked C:\\APPS\\BETA.EXE"}},
        {"a folder opens it",
         OFN_FILEMUSTEXIST,
         nullptr,
         {standin::Pick("C:\\APPS"), standin::Pick("TSLY.EXE")},
         TRUE,
         "C:\\APPS\\TSLY.EXE",
         {"opened the folder C:\\APPS", "picked C:\\APPS\\TSLY.EXE"}},
        {"a path outside the drives",
         OFN_FILEMUSTEXIST,
         nullptr,
         {standin::Pick("C:\\..\\..\\ETC\\PASSWD"), standin::PickCancel()},
         FALSE,
         "tsly.exe",
         {"refused C:\\..\\..\\ETC\\PASSWD: not a valid file name", "cancelled"}},
    };
    for (const auto& c : cases) {
        desktop->journal().clear();
        // A successful pick has overwritten the buffer, and the cancelled cases expect to find the
        // initial name in it.
        std::strcpy(file, "tsly.exe");
        ofn.Flags = c.flags;
        ofn.lpstrInitialDir = c.initialFolder ? c.initialFolder : "C:\\WINDOWS";
        desktop->user().push(c.picks);
        EXPECT_EQ(GetOpenFileName(&ofn), c.result) << c.name;
        EXPECT_STREQ(file, c.file) << c.name;
        // Keeps what follows the last comma and blank of each entry, for example "cancelled". This
        // works as long as no answer contains a comma followed by a blank.
        std::vector<std::string> answers;
        for (const auto& text : desktop->journal().texts("open-file"))
            answers.push_back(text.substr(text.rfind(", ") + 2));
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_TRUE(desktop->user().empty()) << c.name;
    }
}

// "C:\APPS\TSLY.EXE" has 16 characters and needs 17 with its terminator. The needed size comes
// back as a WORD in the first two bytes of the buffer, and the third still holds the 'l' of the
// initial "tsly.exe".
TEST_F(OpenFile, AFileBufferTooSmallFailsWithTheSizeItNeeds) {
    ofn.nMaxFile = 8;
    desktop->user().push(standin::Pick("C:\\APPS\\TSLY.EXE"));
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)FNERR_BUFFERTOOSMALL);
    WORD needed;
    std::memcpy(&needed, file, sizeof needed);
    EXPECT_EQ(needed, 17);
    EXPECT_EQ(file[sizeof needed], 'l'); // nothing beyond the two bytes is written
}

// The size is checked before the dialog opens, so the queued pick is still pending afterwards.
TEST_F(OpenFile, AWrongStructureSizeIsRefusedWithoutAsking) {
    ofn.lStructSize = 12;
    desktop->user().push(standin::Pick("C:\\APPS\\TSLY.EXE"));
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)CDERR_STRUCTSIZE);
    EXPECT_EQ(desktop->user().pending(), 1u);
}

// A key is no answer to this dialog, not even Return. The failure comes out of GetOpenFileName as
// an exception and names the dialog by its title.
TEST_F(OpenFile, AnActionThatIsNoPickStopsTheRun) {
    desktop->user().push(standin::Key(VK_RETURN));
    try {
        GetOpenFileName(&ofn);
        FAIL() << "the key was taken";
    } catch (const standin::Failure& f) {
        EXPECT_THAT(f.what(),
                    HasSubstr("waits in the file-open dialog \"Select Tessaly Directory\""));
    }
}

} // namespace
