// The unlock gate as a user works it on the stand-in: the test is the saver's
// task (its module image carries the saver's resources), owns a full-screen
// window as the saver does, and asks PasswordGate while the scripted user
// types into the unlock dialog and answers the wrong-password notice.
#include "saver_steps.h"
#include "session_fixture.h"

#include "saver/host/host.h"
#include "saver/launcher/settings.h"
#include "saver/password/scramble.h"
#include "saver/password/unlock.h"
#include "saver/resources/resource.h"

#include "standin/gdi.h"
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
using standin::Window;
using testing::HasSubstr;
using testing::Not;

const char saverClass[] = "UnlockTestSaver";

using steps::Do;
using steps::encoded;
using steps::Look;
using steps::Step;

std::string textOf(HWND hwnd) {
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// The platform's dialogs that are open now.
int openDialogs(Desktop& d) {
    int n = 0;
    for (Window* w : d.windows().topLevel())
        if (w->cls->name == "#32770")
            ++n;
    return n;
}

class Unlock : public testing::Test {
protected:
    fixture::Session session;
    HWND saver = nullptr;
    int steps = 0; // how many steps the scripted user took

    // CONTROL.INI's [Screen Saver.Tessaly] and [ScreenSaver] sections.
    void control(const std::string& saverSection, const std::string& passwordSection = "") {
        session.file("C:\\WINDOWS\\CONTROL.INI", "[Screen Saver.Tessaly]\r\n" + saverSection +
                                                     "[ScreenSaver]\r\n" + passwordSection);
    }

    Desktop& start(int width = 640, int height = 480) {
        session.config.screenWidth = width;
        session.config.screenHeight = height;
        Desktop& d = session.start();
        d.adoptCaller("C:\\WINDOWS\\TSLY.SCR", &standin_module_image);
        ModuleInstance = GetModuleHandle(nullptr);
        LoadString(ModuleInstance, IDS_SAVERSECTION, SaverSection, sizeof SaverSection);
        LoadSettingStrings();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = ModuleInstance;
        wc.lpszClassName = saverClass;
        RegisterClass(&wc);
        saver = CreateWindowEx(WS_EX_TOPMOST, saverClass, "", WS_POPUP | WS_VISIBLE, 0, 0, width,
                               height, nullptr, nullptr, ModuleInstance, nullptr);
        return d;
    }

    // Asks the gate with the scripted user's steps; fails the test when the
    // stand-in stopped the run (a dialog that waited for more than the script).
    WORD gate(std::vector<Step> script, HWND window = nullptr) {
        size_t next = 0;
        session.desktop().user().setCallback(
            [this, script, next](const Wait& w) mutable -> std::optional<Action> {
                while (next < script.size()) {
                    ++steps;
                    if (auto action = script[next++](w))
                        return action;
                }
                return std::nullopt;
            });
        try {
            return PasswordGate(window ? window : saver);
        } catch (const standin::Failure& f) {
            ADD_FAILURE() << f.what();
            return 99;
        }
    }

    std::string journal() { return session.desktop().journal().text(); }
};

bool isNotice(HWND dialog) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    char cls[32] = "";
    GetClassName(owner, cls, sizeof cls);
    return std::string(cls) == "#32770";
}

// Protection off: the gate answers 1 at once and shows nothing.
class UnlockSwitchedOff : public Unlock, public testing::WithParamInterface<const char*> {};

TEST_P(UnlockSwitchedOff, TheSaverMayCloseAndNoDialogOpens) {
    control(GetParam(), "Password=" + encoded("Secret") + "\r\n");
    start();
    EXPECT_EQ(gate({}), 1);
    EXPECT_EQ(steps, 0) << "a dialog waited for the user";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockSwitchedOff,
                         testing::Values("", "PWProtected=0\r\n", "PWProtected=\r\n",
                                         "PWProtected=abc\r\n", "PWProtected=off\r\n"));

struct Attempt {
    const char* name;
    std::string stored; // the value of Password; "(none)": no such key
    std::vector<Action> typing;
    WORD answer;
    bool notice;
};

std::vector<Attempt> attempts() {
    const std::string twenty = "Abcdefghij0123456789";
    return {
        {"NoPasswordAndAnEmptyEntry", "(none)", {}, 1, false},
        {"NoPasswordAndSomethingTyped", "(none)", {standin::Type("Guess")}, 0, true},
        {"EmptyPasswordAndSomethingTyped", "", {standin::Type("Guess")}, 0, true},
        {"RightInItsOwnCase", encoded("Secret"), {standin::Type("Secret")}, 1, false},
        {"RightInSmallLetters", encoded("Secret"), {standin::Type("secret")}, 1, false},
        {"RightInCapitals", encoded("Secret"), {standin::Type("SECRET")}, 1, false},
        {"StoredInSmallLetters",
         "(lower)" + encoded("Secret"),
         {standin::Type("Secret")},
         1,
         false},
        {"OneLetterShort", encoded("Secret"), {standin::Type("Secre")}, 0, true},
        {"OneLetterMore", encoded("Secret"), {standin::Type("Secrets")}, 0, true},
        {"EmptyForAStoredPassword", encoded("Secret"), {}, 0, true},
        {"StoredLongerThanTwentyCountsItsFirstTwenty",
         encoded(twenty) + "TAIL",
         {standin::Type(twenty)},
         1,
         false},
        {"NoMoreThanTwentyCanBeTyped", encoded(twenty), {standin::Type(twenty + "XYZ")}, 1, false},
        {"NineteenOfTwenty", encoded(twenty), {standin::Type(twenty.substr(0, 19))}, 0, true},
    };
}

class UnlockAttempts : public Unlock, public testing::WithParamInterface<Attempt> {};

TEST_P(UnlockAttempts, OkWithWhatWasTyped) {
    const Attempt& a = GetParam();
    std::string stored = steps::storedText(a.stored);
    control("PWProtected=1\r\n", a.stored == "(none)" ? "" : "Password=" + stored + "\r\n");
    Desktop& d = start();
    std::string controlBefore = session.read("C:\\WINDOWS\\CONTROL.INI");

    bool noticeSeen = false;
    std::vector<Step> script;
    for (const Action& action : a.typing)
        script.push_back(Do(action));
    script.push_back(Do(standin::Key(VK_RETURN)));
    script.push_back(Look([&](HWND active) { noticeSeen = isNotice(active); }));
    script.push_back(Do(standin::Key(VK_RETURN))); // OK on the notice, if it is there

    EXPECT_EQ(gate(script), a.answer);
    EXPECT_EQ(noticeSeen, a.notice);
    EXPECT_EQ(openDialogs(d), 0);
    EXPECT_TRUE(IsWindowEnabled(saver));
    EXPECT_EQ(NoticeShown, 0);
    EXPECT_EQ(session.read("C:\\WINDOWS\\CONTROL.INI"), controlBefore);
    // The journal says that the user typed into the field, never what.
    if (!a.typing.empty()) {
        EXPECT_THAT(journal(), HasSubstr("password: typed into the password field"));
    }
    for (const Action& action : a.typing)
        EXPECT_EQ(journal().find(action.text), std::string::npos) << "the typed text is journaled";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockAttempts, testing::ValuesIn(attempts()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unlock, CancelAndEscapeKeepTheSaverWithoutTheNotice) {
    control("PWProtected=1\r\n", "Password=" + encoded("Secret") + "\r\n");
    Desktop& d = start();
    bool noticeSeen = false;
    auto notice = Look([&](HWND active) { noticeSeen = noticeSeen || isNotice(active); });
    EXPECT_EQ(gate({Do(standin::Type("Secret")), notice, Do(standin::Click("Cancel"))}), 0);
    EXPECT_EQ(gate({Do(standin::Type("Secret")), notice, Do(standin::Key(VK_ESCAPE))}), 0);
    EXPECT_FALSE(noticeSeen);
    EXPECT_EQ(openDialogs(d), 0);
}

// The unlock dialog opens centred whatever the screen, its size kept; the
// halves are truncated toward zero, so an odd pixel goes to the right and the
// bottom, and on a screen smaller than the dialog it reaches past every edge.
class UnlockScreens : public Unlock, public testing::WithParamInterface<SIZE> {};

TEST_P(UnlockScreens, TheUnlockDialogOpensCentred) {
    SIZE screen = GetParam();
    control("PWProtected=1\r\n");
    start(screen.cx, screen.cy);
    RECT r{}, client{};
    WORD answer = gate({Look([&](HWND active) {
                            GetWindowRect(active, &r);
                            GetClientRect(active, &client);
                        }),
                        Do(standin::Key(VK_ESCAPE))});
    EXPECT_EQ(answer, 0);
    int width = r.right - r.left, height = r.bottom - r.top;
    EXPECT_EQ(r.left, screen.cx / 2 - width / 2);
    EXPECT_EQ(r.top, screen.cy / 2 - height / 2);
    // 170 x 96 units of an 8-point dialog.
    EXPECT_EQ(client.right, 255);
    EXPECT_EQ(client.bottom, 144);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockScreens,
                         testing::Values(SIZE{640, 480}, SIZE{800, 600}, SIZE{1024, 768},
                                         SIZE{1023, 767}, SIZE{200, 150}),
                         [](const auto& info) {
                             return std::to_string(info.param.cx) + "x" +
                                    std::to_string(info.param.cy);
                         });

TEST_F(Unlock, TheUnlockDialogShowsItsTemplate) {
    control("PWProtected=1\r\n");
    start();
    auto look = [&](HWND dialog) {
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(textOf(dialog), "Tessaly");
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), saver);
        EXPECT_FALSE(IsWindowEnabled(saver));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_PASSWORD));
        EXPECT_EQ(SendDlgItemMessage(dialog, IDC_PASSWORD, EM_GETLIMITTEXT, 0, 0), 20);
        EXPECT_EQ(SendDlgItemMessage(dialog, IDC_PASSWORD, EM_GETPASSWORDCHAR, 0, 0), '*');
        EXPECT_EQ((HICON)SendDlgItemMessage(dialog, IDC_ALERTICON, STM_GETICON, 0, 0),
                  LoadIcon(nullptr, IDI_EXCLAMATION));
        EXPECT_EQ(textOf(GetDlgItem(dialog, IDC_PASSWORDLABEL)), "Password:");
        EXPECT_EQ(textOf(GetWindow(GetDlgItem(dialog, IDC_PASSWORDLABEL), GW_HWNDPREV)),
                  "The screen saver you are using is password protected.  You must type in the "
                  "screen saver password to turn off the screen saver.");
        EXPECT_EQ(GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND),
                  (UINT)(MF_DISABLED | MF_GRAYED));
    };
    EXPECT_EQ(gate({Look(look), Do(standin::Key(VK_ESCAPE))}), 0);
}

// The notice: at its template place, 8,16 units from the unlock dialog's
// client area, with the hand icon and its text of three lines.
TEST_F(Unlock, TheNoticeOpensAtItsTemplatePlaceOverTheUnlockDialog) {
    control("PWProtected=1\r\n");
    start(1024, 768);
    HWND unlock = nullptr;
    auto first = Look([&](HWND active) { unlock = active; });
    auto look = [&](HWND notice) {
        ASSERT_TRUE(isNotice(notice));
        EXPECT_EQ(GetWindow(notice, GW_OWNER), unlock);
        EXPECT_EQ(textOf(notice), "Tessaly");
        POINT unlockOrigin{0, 0}, noticeOrigin{0, 0};
        ClientToScreen(unlock, &unlockOrigin);
        ClientToScreen(notice, &noticeOrigin);
        EXPECT_EQ(noticeOrigin.x - unlockOrigin.x, 8 * 6 / 4);
        EXPECT_EQ(noticeOrigin.y - unlockOrigin.y, 16 * 12 / 8);
        RECT client;
        GetClientRect(notice, &client);
        EXPECT_EQ(client.right, 261); // 174 x 79 units, rounded to the nearest pixel
        EXPECT_EQ(client.bottom, 119);
        EXPECT_EQ((HICON)SendDlgItemMessage(notice, IDC_ALERTICON, STM_GETICON, 0, 0),
                  LoadIcon(nullptr, IDI_HAND));
        EXPECT_EQ(textOf(GetWindow(GetDlgItem(notice, IDC_ALERTICON), GW_HWNDNEXT)),
                  "Incorrect password;\n\nCheck your screen saver password and try again.");
        EXPECT_EQ(NoticeShown, 1);
        EXPECT_EQ(NoticeClosing, 0);
        EXPECT_FALSE(IsWindowEnabled(unlock));
    };
    WORD answer = gate({first, Do(standin::Type("Wrong")), Do(standin::Key(VK_RETURN)), Look(look),
                        Do(standin::Click("OK"))});
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(NoticeClosing, 1);
    EXPECT_FALSE(IsWindow(unlock));
}

// What the unlock dialog's procedure answers to the system commands, with the
// notice closed and open: a nonzero answer swallows the command.
TEST_F(Unlock, SystemCommandsAreSwallowedOrPassedOnAsTheNoticeIsClosedOrOpen) {
    struct Case {
        WPARAM command;
        bool swallowedWhileClosed;
        bool swallowedWhileOpen;
    };
    const Case cases[] = {{SC_NEXTWINDOW, true, false},     {SC_PREVWINDOW, true, false},
                          {SC_CLOSE, true, true},           {SC_TASKLIST, true, true},
                          {SC_HOTKEY, true, true},          {SC_SCREENSAVE, false, false},
                          {SC_MOVE, false, false},          {SC_CLOSE | 2, false, false},
                          {SC_NEXTWINDOW | 1, false, false}};
    control("PWProtected=1\r\n", "Password=" + encoded("Secret") + "\r\n");
    start();
    HWND unlock = nullptr;
    auto answers = [&](bool open) {
        for (const Case& c : cases)
            EXPECT_EQ(DLGGETPASSWORD(unlock, WM_SYSCOMMAND, c.command, 0) != 0,
                      open ? c.swallowedWhileOpen : c.swallowedWhileClosed)
                << std::hex << c.command << (open ? " with the notice open" : "");
    };
    EXPECT_EQ(
        gate({Look([&](HWND active) {
                  unlock = active;
                  answers(false);
                  // Sent, the swallowed commands change nothing.
                  for (WPARAM c : {SC_CLOSE, SC_TASKLIST, SC_HOTKEY, SC_NEXTWINDOW, SC_PREVWINDOW})
                      SendMessage(active, WM_SYSCOMMAND, c, 0);
                  EXPECT_TRUE(IsWindowVisible(active));
              }),
              Do(standin::KeyWith(VK_F4, false, false, true)),
              Look([&](HWND active) { EXPECT_EQ(active, unlock) << "Alt+F4 closed it"; }),
              Do(standin::Key(VK_RETURN)), Look([&](HWND) { answers(true); }),
              Do(standin::Key(VK_RETURN))}),
        0);
}

// Deactivation is refused while the notice is closed: the unlock dialog keeps
// its active look when another window takes the activation; with the notice
// open it shows itself inactive.
TEST_F(Unlock, DeactivationIsRefusedWhileTheNoticeIsClosed) {
    control("PWProtected=1\r\n", "Password=" + encoded("Secret") + "\r\n");
    Desktop& d = start();
    HWND other = d.mainWindowOf(d.startProgram("C:\\APPS\\OTHER.EXE", SW_SHOWNORMAL))->handle;
    HWND unlock = nullptr;
    auto looks = [&](HWND dialog) { return d.windows().find(dialog)->ncActive; };
    WORD answer = gate({Look([&](HWND active) {
                            unlock = active;
                            SetActiveWindow(other);
                            EXPECT_EQ(GetActiveWindow(), other);
                            EXPECT_TRUE(looks(unlock)) << "the unlock dialog looks inactive";
                            EXPECT_NE(DLGGETPASSWORD(unlock, WM_ACTIVATEAPP, FALSE, 0), FALSE);
                            EXPECT_EQ(DLGGETPASSWORD(unlock, WM_ACTIVATE, WA_ACTIVE, 0), FALSE);
                            SetActiveWindow(unlock);
                        }),
                        Do(standin::Key(VK_RETURN)), Look([&](HWND notice) {
                            EXPECT_TRUE(isNotice(notice));
                            EXPECT_FALSE(looks(unlock)) << "the unlock dialog looks active";
                            EXPECT_EQ(DLGGETPASSWORD(unlock, WM_NCACTIVATE, FALSE, 0), FALSE);
                            EXPECT_EQ(DLGGETPASSWORD(unlock, WM_ACTIVATEAPP, FALSE, 0), FALSE);
                        }),
                        Do(standin::Key(VK_ESCAPE))});
    EXPECT_EQ(answer, 0);
}

// The notice's own handling: it swallows the system commands that would switch
// away from it (a nonzero answer), but not its Close, which ends it; and it
// keeps its active look when another window takes the activation, until it is
// closing.
TEST_F(Unlock, TheNoticeKeepsTheUserButItsCloseEndsIt) {
    const struct {
        WPARAM command;
        bool swallowed;
    } cases[] = {{SC_NEXTWINDOW, true},  {SC_PREVWINDOW, true},      {SC_TASKLIST, true},
                 {SC_HOTKEY, true},      {SC_CLOSE, false},          {SC_MOVE, false},
                 {SC_SCREENSAVE, false}, {SC_NEXTWINDOW | 1, false}, {SC_TASKLIST | 2, false}};
    control("PWProtected=1\r\n", "Password=" + encoded("Secret") + "\r\n");
    Desktop& d = start();
    HWND other = d.mainWindowOf(d.startProgram("C:\\APPS\\OTHER.EXE", SW_SHOWNORMAL))->handle;
    HWND notice = nullptr;
    auto looksActive = [&](HWND w) { return d.windows().find(w)->ncActive; };
    auto look = [&](HWND active) {
        notice = active;
        ASSERT_TRUE(isNotice(notice));
        for (const auto& c : cases)
            EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_SYSCOMMAND, c.command, 0) != 0, c.swallowed)
                << std::hex << c.command;
        // Sent, the swallowed commands change nothing.
        for (WPARAM c : {SC_NEXTWINDOW, SC_PREVWINDOW, SC_TASKLIST, SC_HOTKEY})
            SendMessage(notice, WM_SYSCOMMAND, c, 0);
        EXPECT_TRUE(IsWindowVisible(notice));
        SetActiveWindow(other);
        EXPECT_EQ(GetActiveWindow(), other);
        EXPECT_TRUE(looksActive(notice)) << "the notice looks inactive";
        EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_NCACTIVATE, TRUE, 0), FALSE);
        SetActiveWindow(notice);
    };
    WORD answer = gate({Do(standin::Type("Wrong")), Do(standin::Key(VK_RETURN)), Look(look),
                        Do(standin::KeyWith(VK_F4, false, false, true))});
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(IsWindow(notice)) << "Alt+F4 left the notice open";
    EXPECT_EQ(NoticeClosing, 1);
    // Once closing, it looks inactive as any window does.
    EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_NCACTIVATE, FALSE, 0), FALSE);
}

// A wrong password and OK on the notice leave no dialog open; the next request
// opens a fresh unlock dialog, with an empty field, and the right password
// then opens the lock.
TEST_F(Unlock, EachAttemptGetsAFreshDialog) {
    control("PWProtected=1\r\n", "Password=" + encoded("Secret") + "\r\n");
    Desktop& d = start();
    WORD answer = gate(
        {Do(standin::Type("Wrong")), Do(standin::Key(VK_RETURN)), Do(standin::Key(VK_RETURN))});
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(openDialogs(d), 0);
    answer = gate({Look([&](HWND dialog) {
                       EXPECT_EQ(GetWindowTextLength(GetDlgItem(dialog, IDC_PASSWORD)), 0);
                       // The Close item is gray again in the fresh dialog.
                       EXPECT_EQ(GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND),
                                 (UINT)(MF_DISABLED | MF_GRAYED));
                   }),
                   Do(standin::Type("secret")), Do(standin::Key(VK_RETURN))});
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(openDialogs(d), 0);
}

// A saver window without an instance, which has no dialog templates: the
// unlock dialog cannot be made, and the gate keeps the saver.
TEST_F(Unlock, ADialogThatCannotBeMadeKeepsTheSaver) {
    control("PWProtected=1\r\n");
    Desktop& d = start();
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    EXPECT_EQ(gate({}, window), 0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(openDialogs(d), 0);
    EXPECT_TRUE(IsWindowEnabled(window));
}

// Screenshots of both dialogs as the stand-in shows them over the black
// saver window: the unlock dialog with a password typed (its field shows one
// star a character), then the notice over it. They are kept in the test's
// build folder (screenshots/).
TEST_F(Unlock, ScreenshotsOfTheUnlockDialogAndTheNotice) {
    control("PWProtected=1\r\n", "Password=" + encoded("Secret") + "\r\n");
    Desktop& d = start();
    std::filesystem::path folder = std::filesystem::path(TESTS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    standin::Screen unlockShot(1, 1), noticeShot(1, 1);
    RECT unlock{}, notice{}, field{};
    WORD answer = gate({Do(standin::Type("Wrong")), Look([&](HWND dialog) {
                            GetWindowRect(dialog, &unlock);
                            GetWindowRect(GetDlgItem(dialog, IDC_PASSWORD), &field);
                            d.screenshot(folder / "unlock-dialog.png");
                            unlockShot = d.gdi().compose();
                        }),
                        Do(standin::Key(VK_RETURN)), Look([&](HWND dialog) {
                            GetWindowRect(dialog, &notice);
                            d.screenshot(folder / "wrong-password-notice.png");
                            noticeShot = d.gdi().compose();
                        }),
                        Do(standin::Key(VK_RETURN))});
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "unlock-dialog.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "wrong-password-notice.png"));
    // The saver window is black around the dialog; the dialog is not.
    EXPECT_EQ(unlockShot.pixel(unlock.left - 5, unlock.top - 5), RGB(0, 0, 0));
    EXPECT_NE(unlockShot.pixel((unlock.left + unlock.right) / 2, unlock.bottom - 4), RGB(0, 0, 0));
    // The field's inside is white, with dark pixels where the stars stand.
    int dark = 0;
    for (int x = field.left + 2; x < field.right - 2; ++x)
        for (int y = field.top + 2; y < field.bottom - 2; ++y)
            dark += unlockShot.pixel(x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 0);
    // The notice stands over the unlock dialog, at its place.
    EXPECT_NE(noticeShot.pixel((notice.left + notice.right) / 2, notice.bottom - 4), RGB(0, 0, 0));
    EXPECT_THAT(d.journal().texts("screenshot"), testing::SizeIs(2));
}

} // namespace
