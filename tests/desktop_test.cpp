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

namespace {

using standin::Action;
using standin::Desktop;
using standin::ScriptedUser;
using testing::ElementsAre;
using testing::HasSubstr;

using fixture::TempFolder;

// The descriptions show how parse tidies a script: key names come back in lower case, the comma of
// "move 5,6" becomes a space, and typed text, captions and paths keep their letters. The comment
// line and the blank line yield no action, so the 16 lines make 14 actions.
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
    // The number in a script counts from 1 and says at which peek the action comes, so "peek 3" is
    // stored as 2 peeks that pass before it.
    EXPECT_EQ(actions[13].peeksBefore, 2);
    EXPECT_EQ(actions[1].vk, (UINT)VK_TAB);
    EXPECT_TRUE(actions[1].shift);
}

TEST(ScriptFormat, AnErrorNamesItsLine) {
    try {
        ScriptedUser::parse("key Down\nkey Sideways\n");
        // FAIL leaves the test at once. Only standin::Failure is caught below, so an exception of
        // another type fails the test too.
        FAIL() << "no error";
    } catch (const standin::Failure& f) {
        EXPECT_THAT(f.what(), HasSubstr("script line 2"));
        EXPECT_THAT(f.what(), HasSubstr("Sideways"));
    }
}

// A program whose message loop waits for input that never comes.
LRESULT CALLBACK WaitingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The 3 can be followed to the end of the run: it becomes the wParam of WM_QUIT, then
    // WaitingMain's return value, then the exit code that the tests and the journal's exit line
    // show.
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
    // The error of a dry script quotes this window title, so the runner tests depend on its
    // wording.
    CreateWindow("Waiting", "Waiting Window", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                 nullptr, instance, nullptr);
    MSG m;
    // GetMessage gives 0 for WM_QUIT alone, which ends the loop. Until then it waits here for
    // input, and this is where a script without actions leaves the program.
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return (int)m.wParam;
}

const StandInModuleImage waitingImage = {"WAITING", WaitingMain, nullptr, 0};

TEST(Runner, AScriptThatRunsDryStopsTheRunAndNamesTheWaitingWindow) {
    TempFolder folder;
    Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    // Nothing was pushed to the user, so the script is already empty when the program first waits.
    // The run comes back with completed false and an error text instead of hanging or throwing.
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
    // The key must be queued before run, which returns only when the program has ended or was
    // stopped. DefWindowProc turns Alt+F4 into a close, the window is destroyed, and WaitingProc's
    // WM_DESTROY posts the quit code 3.
    desktop.user().push(standin::KeyWith(VK_F4, false, false, true)); // Alt+F4 closes
    auto result = desktop.run(waitingImage, "C:\\WAIT\\WAITING.EXE", "");
    EXPECT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_THAT(desktop.journal().lines("exit"), ElementsAre("exit: C:\\WAIT\\WAITING.EXE 3"));
}

TEST(Runner, ASecondDesktopInOneProcessIsRefused) {
    TempFolder folder;
    Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    // The first desktop is still alive while the second is constructed, so the test covers two at
    // the same time, not one after the other.
    EXPECT_THROW(Desktop(standin::SessionConfig::makeDefault(folder.path())), standin::Failure);
}

} // namespace
