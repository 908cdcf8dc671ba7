// The simulated desktop itself: the scripted user's format, a script that runs
// dry, the runner, and the journal.
#include <windows.h>

#include "session_fixture.h"
#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using standin::Action;
using standin::Desktop;
using standin::ScriptedUser;
using testing::ElementsAre;
using testing::HasSubstr;

using fixture::TempFolder;

TEST(ScriptFormat, ParsesEveryKindOfAction) {
    auto actions = ScriptedUser::parse("# a comment\n"
                                       "key Down\n"
                                       "key shift+Tab\n"
                                       "keydown F1\n"
                                       "type Hello World\n"
                                       "click &OK\n"
                                       "click #1002\n"
                                       "rclick 10 20\n"
                                       "move 5,6\n"
                                       "moveby -1 2\n"
                                       "\n"
                                       "pick C:\\APPS\\TSLY.EXE\n"
                                       "pick-cancel\n"
                                       "answer OK\n"
                                       "peek click Cancel\n"
                                       "peek 3 key Escape\n");
    std::vector<std::string> described;
    for (const auto& a : actions)
        described.push_back(a.describe());
    EXPECT_THAT(described,
                ElementsAre("key down", "key shift+tab", "keydown f1", "type Hello World",
                            "click &OK", "click #1002", "rclick 10 20", "move 5 6", "moveby -1 2",
                            "pick C:\\APPS\\TSLY.EXE", "pick-cancel", "answer OK",
                            "peek click Cancel", "peek 3 key escape"));
    EXPECT_EQ(actions[13].peeksBefore, 2);
    EXPECT_EQ(actions[1].vk, (UINT)VK_TAB);
    EXPECT_TRUE(actions[1].shift);
}

TEST(ScriptFormat, AnErrorNamesItsLine) {
    try {
        ScriptedUser::parse("key Down\nkey Sideways\n");
        FAIL() << "no error";
    } catch (const standin::Failure& f) {
        EXPECT_THAT(f.what(), HasSubstr("script line 2"));
        EXPECT_THAT(f.what(), HasSubstr("Sideways"));
    }
}

// The text of a fixture that a fuzz target found a fault with.
std::string fuzzFixture(const std::string& name) {
    std::ifstream in(std::string(FUZZ_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        ADD_FAILURE() << "cannot read the fixture " << name;
    return text.str();
}

// "peek" inside a peek was read by recursing once per "peek": a long line of
// them overflowed the stack. A peek is given once, with its count.
TEST(ScriptFormat, APeekInsideAPeekIsAnError) {
    for (const std::string& text :
         {std::string("peek peek key a\n"), std::string("peek 2 peek 3 key a\n"),
          std::string("key a\npeek\tPEEK key a\n"), fuzzFixture("script-nested-peek.txt")}) {
        try {
            ScriptedUser::parse(text);
            ADD_FAILURE() << "no error for " << text.substr(0, 40);
        } catch (const standin::Failure& f) {
            EXPECT_THAT(f.what(), HasSubstr("a peek inside a peek"));
        }
    }
    auto actions = ScriptedUser::parse("peek 2 type peek\n");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].describe(), "peek 2 type peek");
}

// The session format read from text: what is wrong comes back as text, with
// the line's number, and the configuration is left as it was.
TEST(SessionFormat, ParseAnswersWhatIsWrongWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "the session maps no drive"},
        {"; only a comment\n[Session]\n", "the session maps no drive"},
        {"[Session\n[Drives]\nC=c\n", "1: section header without its ]"},
        {"[Drives]\nC=c\n[Session]\nScreen=640x480x\n", "4: Screen must read WIDTHxHEIGHT"},
        {"[Session]\nScreen=0x480\n", "2: Screen must read"},
        {"[Session]\nScreen=4097x480\n", "2: Screen must read"},
        {"[Session]\nScreen=99999999999x1\n", "2: Screen must read"},
        {"[Session]\nScreen=x\n", "2: Screen must read"},
        {"[Session]\nScreenshot=\n", "2: Screenshot names no file"},
        {"[Drives]\r\nCC=c\r\n", "2: a drive is one letter"},
        {"[Drives]\nC=c\nnothing\n", "3: a line without ="},
        {"[Nowhere]\nx=1\n", "2: unknown section [NOWHERE]"},
        {"[Faults]\nDiskFull=C:\\TSLY\n", "2: a fault reads"},
        // A byte-order mark is no part of the format.
        {"\xEF\xBB\xBF[Session]\n", "1: a line without ="},
    };
    for (const auto& [text, error] : cases) {
        standin::SessionConfig config;
        config.screenWidth = 123;
        EXPECT_THAT(standin::SessionConfig::parse(text, "/s", config), testing::StartsWith(error))
            << text;
        EXPECT_EQ(config.screenWidth, 123) << text;
    }

    standin::SessionConfig config;
    EXPECT_EQ(standin::SessionConfig::parse(
                  "; a comment\r\n[Session]\r\nScreen=800x600\r\n[Drives]\r\nc=c", "/s", config),
              "");
    EXPECT_EQ(config.screenWidth, 800);
    EXPECT_EQ(config.screenHeight, 600);
    EXPECT_EQ(config.drives.at('C'), std::filesystem::path("/s/c"));
}

// A program whose message loop waits for input that never comes.
LRESULT CALLBACK WaitingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        PostQuitMessage(3);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WaitingMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = WaitingProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Waiting";
    RegisterClass(&wc);
    CreateWindow("Waiting", "Waiting Window", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                 nullptr, instance, nullptr);
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return (int)m.wParam;
}

const StandInModuleImage waitingImage = {"WAITING", WaitingMain, nullptr, 0, nullptr};

TEST(Runner, AScriptThatRunsDryStopsTheRunAndNamesTheWaitingWindow) {
    TempFolder folder;
    Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    auto result = desktop.run(waitingImage, "C:\\WAIT\\WAITING.EXE", "");
    EXPECT_FALSE(result.completed);
    EXPECT_THAT(result.error, HasSubstr("C:\\WAIT\\WAITING.EXE"));
    EXPECT_THAT(result.error, HasSubstr("\"Waiting Window\""));
    EXPECT_THAT(result.error, HasSubstr("no action left"));
    // The task's window went with it.
    EXPECT_EQ(desktop.windows().active()->task->moduleFile, "C:\\WINDOWS\\PROGMAN.EXE");
}

TEST(Runner, KeysFromTheScriptReachTheProgram) {
    TempFolder folder;
    Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    desktop.user().push(standin::KeyWith(VK_F4, false, false, true)); // Alt+F4 closes
    auto result = desktop.run(waitingImage, "C:\\WAIT\\WAITING.EXE", "");
    EXPECT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_THAT(desktop.journal().lines("exit"), ElementsAre("exit: C:\\WAIT\\WAITING.EXE 3"));
}

LRESULT CALLBACK NoHook(int, WPARAM, LPARAM) {
    return 0;
}

// A program that installs a message-filter hook twice and removes one.
int WINAPI HookingMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    SetWindowsHook(WH_MSGFILTER, NoHook);
    SetWindowsHookEx(WH_MSGFILTER, NoHook, nullptr, 0);
    UnhookWindowsHook(WH_MSGFILTER, NoHook);
    return 0;
}

// What a task leaves for the platform to take back when it ends is a leak:
// here the hook it did not remove.
TEST(Runner, AHookNotRemovedByTheEndOfTheTaskIsJournaledAsALeak) {
    TempFolder folder;
    Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    const StandInModuleImage hooking = {"HOOKING", HookingMain, nullptr, 0, nullptr};
    ASSERT_TRUE(desktop.run(hooking, "C:\\HOOK\\HOOKING.EXE", "").completed);
    EXPECT_THAT(desktop.journal().lines("leak"),
                ElementsAre("leak: 1 hook(s) of C:\\HOOK\\HOOKING.EXE never removed"));
}

TEST(Runner, ASecondDesktopInOneProcessIsRefused) {
    TempFolder folder;
    Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    EXPECT_THROW(Desktop(standin::SessionConfig::makeDefault(folder.path())), standin::Failure);
}

} // namespace

namespace {

struct Placement {
    const char* file;
    const char* host; // relative to the session's folder; null: refused
};

TEST(DefaultSession, PlacesAProgramWhereItsBuildSays) {
    const Placement cases[] = {
        {"A:\\SETUP.EXE", "a/SETUP.EXE"},
        {"C:\\DIR\\SUB\\PROG.EXE", "c/DIR/SUB/PROG.EXE"},
        {"b:\\PROG.EXE", "b/PROG.EXE"}, // a drive of its own, mapped for it
        {"PROG.EXE", nullptr},
        {"C:PROG.EXE", nullptr},
        {"C:\\", nullptr},
        {"C:\\DIR\\", nullptr},
        {"C:\\..\\PROG.EXE", nullptr},
        {"C:\\DIR\\\\PROG.EXE", nullptr},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        auto session = standin::SessionConfig::makeDefault(folder.path());
        if (!c.host) {
            EXPECT_THROW(session.placeProgram("PROG", c.file), standin::Failure);
            EXPECT_EQ(session.programFile("PROG"), "C:\\WINDOWS\\PROG.EXE");
            continue;
        }
        session.placeProgram("prog", c.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / c.host));
        EXPECT_EQ(session.programFile("PROG"), c.file);
        Desktop desktop(session);
        std::string dos(c.file);
        EXPECT_TRUE(desktop.drives().toHost(dos));
    }
}

// The default session and a program placed on it find C:\WINDOWS in one host
// folder, whatever the case in which each names it.
TEST(DefaultSession, PlacesAProgramInTheWindowsDirectoryThatItMade) {
    TempFolder folder;
    auto session = standin::SessionConfig::makeDefault(folder.path());
    session.placeProgram("prog", "c:\\windows\\PROG.EXE");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "c"))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("WINDOWS"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "c" / "WINDOWS" / "PROG.EXE"));
    EXPECT_EQ(session.hostPath("c:\\windows\\prog.exe"),
              std::filesystem::canonical(folder.path()) / "c" / "WINDOWS" / "PROG.EXE");
}

} // namespace

namespace {

// Input that the scripted user aims at a program with no code (a simulated
// program, here the active one) reaches nobody: the journal says so, once per
// key or click.
TEST(ScriptedUserAtTheQueue, InputForAProgramWithNoCodeIsJournaled) {
    fixture::Session session;
    Desktop& desktop = session.start();
    desktop.adoptCaller("C:\\TEST\\TEST.EXE");
    CreateWindowEx(0, "StandInProgram", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                   nullptr, nullptr);
    standin::Task& other = desktop.startProgram("C:\\APPS\\BETA.EXE", SW_SHOWNORMAL);
    ASSERT_EQ(desktop.windows().active()->task, &other);
    desktop.user().push(standin::Key('K'));
    const RECT& place = desktop.windows().active()->rect;
    desktop.user().push(
        standin::ClickAt((place.left + place.right) / 2, (place.top + place.bottom) / 2));
    MSG m;
    EXPECT_THROW(while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m),
                 standin::ScriptExhausted);
    auto lines = desktop.journal().lines("input");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("a key for window"));
    EXPECT_THAT(lines[1], HasSubstr("a click for window"));
    for (const std::string& line : lines)
        EXPECT_THAT(line, HasSubstr("of C:\\APPS\\BETA.EXE, a program with no code"));
}

} // namespace

namespace {

// What the stand-in does not model it refuses with the call's name, instead of
// doing something else quietly.
TEST(Unmodeled, SetWindowPosBehindWhatIsNoSiblingOfTheSameBandFailsLoudly) {
    fixture::Session session;
    Desktop& desktop = session.start();
    desktop.adoptCaller("C:\\TEST\\TEST.EXE");
    auto make = [](DWORD style, DWORD exStyle = 0, HWND parent = nullptr) {
        return CreateWindowEx(exStyle, "StandInProgram", "", style, 0, 0, 10, 10, parent, nullptr,
                              nullptr, nullptr);
    };
    HWND top = make(WS_POPUP);
    HWND topmost = make(WS_POPUP, WS_EX_TOPMOST);
    HWND child = make(WS_CHILD, 0, top);
    HWND other = make(WS_CHILD, 0, topmost);
    HWND gone = make(WS_POPUP);
    DestroyWindow(gone);
    const struct {
        HWND window, after;
        const char* why;
    } cases[] = {
        {top, topmost, "other band"},  {child, other, "not a sibling"},
        {top, child, "not a sibling"}, {top, top, "not a sibling"},
        {top, gone, "not a window"},
    };
    for (const auto& c : cases) {
        try {
            SetWindowPos(c.window, c.after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            ADD_FAILURE() << c.why << ": no failure";
        } catch (const standin::Failure& f) {
            EXPECT_THAT(f.what(), HasSubstr("SetWindowPos"));
            EXPECT_THAT(f.what(), HasSubstr(c.why));
        }
    }
}

} // namespace

namespace {

// A filtered wait asks the scripted user as any wait does, takes what matches,
// and leaves the rest queued; with no action left it stops the run instead of
// waiting for ever. A PeekMessage wait takes only actions marked peek.
TEST(ScriptedUserAtTheQueue, AFilteredWaitTakesOnlyItsOwnAndStopsWhenTheScriptRunsDry) {
    fixture::Session session;
    Desktop& desktop = session.start();
    desktop.adoptCaller("C:\\TEST\\TEST.EXE");
    auto make = [] {
        return CreateWindowEx(0, "StandInProgram", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                              nullptr, nullptr, nullptr);
    };
    HWND a = make();
    HWND b = make();
    SetActiveWindow(a);
    SetFocus(a);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&m);
    // A look without waiting takes a peek action: its key goes to A.
    desktop.user().push(standin::AtPeek(standin::Key('L')));
    EXPECT_FALSE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(desktop.user().empty());
    // It passes over a plain action.
    desktop.user().push(standin::Key('K'));
    EXPECT_FALSE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(desktop.user().pending(), 1u);
    // A wait for B takes it, and then has nothing left.
    EXPECT_THROW(GetMessage(&m, b, 0, 0), standin::ScriptExhausted);
    // Every key waits for A, in order.
    for (WPARAM key : {'L', 'K'}) {
        ASSERT_TRUE(PeekMessage(&m, a, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
        EXPECT_EQ(m.wParam, key);
    }
    for (WPARAM key : {'L', 'K'}) {
        ASSERT_TRUE(PeekMessage(&m, a, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, (UINT)WM_KEYUP);
        EXPECT_EQ(m.wParam, key);
    }
    EXPECT_TRUE(desktop.user().empty());
}

} // namespace

namespace {

// Each kind of name is compared by the platform's rule for it: file names fold
// only a to z, window texts and class names the whole ANSI set.
TEST(TextServices, EachKindOfNameHasItsRule) {
    const struct {
        const char* a;
        const char* b;
        bool fileNames;
        bool texts;
    } cases[] = {
        {"setup.exe", "SETUP.EXE", true, true},
        {"\xe4rger", "\xc4RGER", false, true}, // a-umlaut
        {"\xff", "\x9f", false, true},         // y-diaeresis
        {"a", "a ", false, false},
        {"[a]", "[A]", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(standin::equalFoldingAZ(c.a, c.b), c.fileNames);
        EXPECT_EQ(standin::equalFoldingAnsi(c.a, c.b), c.texts);
    }
    EXPECT_EQ(standin::trimBlanks(" \t x y\t "), "x y");
    EXPECT_EQ(standin::trimBlanksLeft(" \tx "), "x ");
    EXPECT_EQ(standin::upperAZ("a\xe4z"), "A\xe4Z");
    EXPECT_EQ(standin::upperAnsi("a\xe4z"), "A\xc4Z");
}

TEST(ScriptFormat, ReadsTheLinesOfADosTextFile) {
    auto actions = ScriptedUser::parse("key Down\r\n  type a b \r\n\r\n# note\r\nclick OK\r\n");
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[1].text, "a b");
    EXPECT_EQ(actions[2].text, "OK");
}

} // namespace
