// The saver module as the platform runs it: the role chosen by the command line,
// and, in the saver role, the launch or the raise of the chosen program. Each
// run loads the module afresh, as each run of the program starts afresh.
#include "session_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using standin::Desktop;
using standin::RunResult;
using standin::Window;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Every run in this file passes this as the module's own file name. The second-instance test also
// lists it among the running programs, so that a copy of the saver is already there when the run
// begins.
const char saverFile[] = "C:\\WINDOWS\\TSLY.SCR";

// Each test first fills the session with files and settings, then calls session.start(), then
// run(), and last reads the journal. The journal belongs to the session and not to a run, so a
// test that runs the saver twice finds the entries of both runs in order.
class Saver : public testing::Test {
protected:
    fixture::Session session;

    // Writes CONTROL.INI with the password check off and the value just as given, so "" leaves the
    // key present but empty. A test that needs other entries writes the file itself instead.
    void programPath(const std::string& value) {
        session.file("C:\\WINDOWS\\CONTROL.INI",
                     "[Screen Saver.Tessaly]\r\nPWProtected=0\r\nProgram Path=" + value + "\r\n");
    }

    RunResult run(const std::string& commandLine) {
        return session.desktop().runModule(TSLY_MODULE, saverFile, commandLine);
    }

    std::vector<std::string> journal(const char* kind) {
        return session.desktop().journal().texts(kind);
    }

    // The tasks of a program file that run now.
    int running(const std::string& moduleFile) {
        int n = 0;
        // The list can still hold tasks that have ended, so these are skipped. The file name is
        // compared exactly, letter case included, so callers give it in the capitals the program
        // was started with.
        for (const auto& t : session.desktop().tasks())
            if (!t->ended && t->moduleFile == moduleFile)
                ++n;
        return n;
    }
};

TEST_F(Saver, StartsTheProgramMaximizedWhenItIsNotRunning) {
    session.file("C:\\APPS\\BETA.EXE");
    programPath("C:\\APPS\\BETA.EXE");
    Desktop& d = session.start();
    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    // ElementsAre with a single matcher also demands that there was exactly one launch. The 3
    // after "show" is SW_SHOWMAXIMIZED, and both parameters and directory must be empty.
    EXPECT_THAT(journal("shell-execute"),
                ElementsAre(AllOf(StartsWith("\"C:\\APPS\\BETA.EXE\" parameters \"\" directory "
                                             "\"\" show 3 -> started C:\\APPS\\BETA.EXE"),
                                  HasSubstr("maximized"))));
    EXPECT_EQ(running("C:\\APPS\\BETA.EXE"), 1);
    Window* active = d.windows().active();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->task->moduleFile, "C:\\APPS\\BETA.EXE");
    EXPECT_TRUE(active->style & WS_MAXIMIZE);
    // Starting and raising exclude each other: a run that launches the program must not also raise
    // a window.
    EXPECT_THAT(journal("raise"), IsEmpty());
}

// The saver window closes on the activation that comes with its creation,
// before any input can reach it: the password is never asked.
TEST_F(Saver, WithAPasswordAskedTheProgramStillStartsAndNoDialogOpens) {
    session.file("C:\\APPS\\BETA.EXE");
    // Written here in full because programPath() would set PWProtected to 0, and this test needs
    // the check on and a stored password.
    session.file("C:\\WINDOWS\\CONTROL.INI",
                 "[Screen Saver.Tessaly]\r\nPWProtected=1\r\nProgram Path=C:\\APPS\\BETA.EXE\r\n"
                 "[ScreenSaver]\r\nPassword=SECREQ\r\n");
    Desktop& d = session.start();
    bool waited = false;
    // The callback takes no action and only notes that it was called. Any wait for input during
    // the run, a password dialog's included, would therefore show in the flag.
    d.user().setCallback([&](const standin::Wait&) {
        waited = true;
        return std::optional<standin::Action>();
    });
    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(waited) << "something waited for the user";
    EXPECT_THAT(journal("shell-execute"), ElementsAre(HasSubstr("started C:\\APPS\\BETA.EXE")));
    EXPECT_THAT(journal("password"), IsEmpty());
}

TEST_F(Saver, RaisesTheRunningProgramAndStartsNothing) {
    session.file("C:\\APPS\\BETA.EXE");
    programPath("C:\\APPS\\BETA.EXE");
    Desktop& d = session.start();
    // Started minimized on purpose: a saver that restored the window while raising it would fail
    // the WS_MINIMIZE check below.
    standin::Task& beta = d.startProgram("C:\\APPS\\BETA.EXE", SW_SHOWMINIMIZED);
    d.startProgram("C:\\APPS\\OTHER.EXE", SW_SHOWNORMAL); // on top of it
    Window* betaWindow = d.mainWindowOf(beta);
    // A copy taken before the run, since betaWindow points to the live window and would show only
    // its later place.
    RECT before = betaWindow->rect;

    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(journal("shell-execute"), IsEmpty());
    EXPECT_EQ(running("C:\\APPS\\BETA.EXE"), 1);
    EXPECT_THAT(journal("raise"),
                ElementsAre(AllOf(HasSubstr(standin::handleText(betaWindow->handle)),
                                  HasSubstr("to the top"))));
    // At the top and active, in the state and place it had.
    EXPECT_EQ(d.windows().topLevel().front(), betaWindow);
    EXPECT_EQ(d.windows().active(), betaWindow);
    EXPECT_TRUE(betaWindow->style & WS_MINIMIZE);
    EXPECT_EQ(betaWindow->rect.left, before.left);
    EXPECT_EQ(betaWindow->rect.right, before.right);
}

TEST_F(Saver, WithTwoWindowsOfTheProgramOnlyTheFirstInTheOrderIsRaised) {
    session.file("C:\\APPS\\BETA.EXE");
    programPath("C:\\APPS\\BETA.EXE");
    Desktop& d = session.start();
    d.startProgram("C:\\APPS\\BETA.EXE", SW_SHOWNORMAL);
    standin::Task& second = d.startProgram("C:\\APPS\\BETA.EXE", SW_SHOWNORMAL);
    d.startProgram("C:\\APPS\\OTHER.EXE", SW_SHOWNORMAL);
    // The program started later lies above the one started earlier, and OTHER.EXE covers both.
    // Going down from the top, the second BETA window is the first match, and the single expected
    // entry fails the test if the other is raised too.
    Window* expected = d.mainWindowOf(second); // the higher of the two

    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_THAT(journal("raise"), ElementsAre(HasSubstr(standin::handleText(expected->handle))));
}

// A window whose instance names no module (GetModuleFileName fails and leaves
// an empty name) matches nothing, not even an empty Program Path.
TEST_F(Saver, AWindowWhoseModuleFileCannotBeNamedMatchesNothing) {
    // With an empty path, a plain comparison would find the ghost's empty module name equal to it
    // and raise that window. The expected result is a launch attempt with the empty path.
    programPath("");
    Desktop& d = session.start();
    HWND ghost = d.windows().create(0, "StandInProgram", "GHOST", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                    100, nullptr, nullptr, (HINSTANCE)(UINT_PTR)0x7777, nullptr);
    ASSERT_TRUE(ghost);
    d.windows().show(*d.windows().find(ghost), SW_SHOWNORMAL);
    char name[16] = "unchanged";
    // Makes sure of the precondition: if this instance value did name a module, the test would
    // prove nothing.
    ASSERT_EQ(GetModuleFileName((HMODULE)(UINT_PTR)0x7777, name, sizeof name), 0u);

    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(journal("raise"), IsEmpty());
    EXPECT_THAT(journal("shell-execute"), ElementsAre(StartsWith("\"\" parameters")));
}

struct NameCase {
    const char* running;
    const char* programPath;
    // True expects one raise and no launch, false one launch and no raise.
    bool found;
};

class SaverNames : public Saver, public testing::WithParamInterface<NameCase> {};

TEST_P(SaverNames, ComparesModuleNamesFoldingOnlyAToZ) {
    const NameCase& c = GetParam();
    programPath(c.programPath);
    Desktop& d = session.start();
    // No file is set up for the program, because only the number of launch attempts is checked,
    // not whether one succeeds.
    d.startProgram(c.running, SW_SHOWNORMAL);
    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(journal("raise").size(), c.found ? 1u : 0u);
    EXPECT_EQ(journal("shell-execute").size(), c.found ? 0u : 1u);
}

// The two accented letters differ by 0x20, just as A and a do, so folding by that bit alone would
// wrongly match them. The last two cases are one character short and one too long, so a match on
// the beginning is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaverNames,
    testing::Values(NameCase{"C:\\APPS\\BETA.EXE", "c:\\apps\\beta.exe", true},
                    NameCase{"C:\\APPS\\BETA.EXE", "C:\\APPS\\BETA.EXE", true},
                    // \xC9 is E with acute accent, \xE9 its small letter.
                    NameCase{"C:\\APPS\\CAF\xC9.EXE", "C:\\APPS\\CAF\xE9.EXE", false},
                    NameCase{"C:\\APPS\\CAF\xC9.EXE", "c:\\apps\\caf\xC9.exe", true},
                    NameCase{"C:\\APPS\\BETA.EXE", "C:\\APPS\\BETA.EX", false},
                    NameCase{"C:\\APPS\\BETA.EXE", "C:\\APPS\\BETA.EXEX", false}));

struct PathCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* control; // CONTROL.INI's content; null: no file
    // The path expected between the quotes of the launch entry; "" where no path can be read.
    const char* launched;
};

class SaverPaths : public Saver, public testing::WithParamInterface<PathCase> {};

TEST_P(SaverPaths, AFailedLaunchStillEndsTheSaverQuietly) {
    const PathCase& c = GetParam();
    if (c.control)
        session.file("C:\\WINDOWS\\CONTROL.INI", c.control);
    session.start();
    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    auto launches = journal("shell-execute");
    // Must stop the test on failure, because the next lines read launches[0].
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_THAT(launches[0], StartsWith(std::string("\"") + c.launched + "\" parameters"));
    EXPECT_THAT(launches[0], testing::Not(HasSubstr("started")));
    // The pointer must come back even when nothing was started: its display count goes from 0 to
    // -1 and returns to 0.
    EXPECT_THAT(journal("pointer"), ElementsAre("hide, count -1", "show, count 0"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaverPaths,
    testing::Values(PathCase{"NoControlIni", nullptr, ""},
                    PathCase{"NoSection", "[Other]\r\nProgram Path=C:\\X.EXE\r\n", ""},
                    PathCase{"Empty", "[Screen Saver.Tessaly]\r\nProgram Path=\r\n", ""},
                    PathCase{"Missing",
                             "[Screen Saver.Tessaly]\r\nProgram Path=C:\\NO\\SUCH.EXE\r\n",
                             "C:\\NO\\SUCH.EXE"},
                    PathCase{"NoFolder", "[Screen Saver.Tessaly]\r\nProgram Path=NOSUCH.EXE\r\n",
                             "NOSUCH.EXE"}),
    [](const auto& info) { return std::string(info.param.name); });

// The launch entry must name the full path of the file in the Windows directory, though the
// setting gives neither a folder nor capitals.
TEST_F(Saver, AProgramPathWithoutFolderIsLookedForAsThePlatformDoes) {
    session.file("C:\\WINDOWS\\CLOCK.EXE");
    programPath("clock.exe");
    session.start();
    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_THAT(journal("shell-execute"), ElementsAre(HasSubstr("started C:\\WINDOWS\\CLOCK.EXE")));
}

TEST_F(Saver, AProgramPathOf300CharactersIsReadAsItsFirst259) {
    // Three characters and 297 letters make 300. What remains is "C:\" and 256 letters, 259 in
    // all, which with the ending null fill 260 bytes.
    std::string path = "C:\\" + std::string(297, 'A');
    programPath(path);
    session.start();
    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    auto launches = journal("shell-execute");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_THAT(launches[0], StartsWith("\"" + path.substr(0, 259) + "\" parameters"));
}

TEST_F(Saver, ThePointerIsHiddenOnceAndShownOnceWhetherStartedOrRaised) {
    session.file("C:\\APPS\\BETA.EXE");
    programPath("C:\\APPS\\BETA.EXE");
    session.start();
    ASSERT_TRUE(run("/s").completed); // started
    // The program started by the first run is still running on the same desktop, so this run finds
    // its window and raises it.
    ASSERT_TRUE(run("/s").completed); // raised
    EXPECT_THAT(journal("pointer"),
                ElementsAre("hide, count -1", "show, count 0", "hide, count -1", "show, count 0"));
    EXPECT_THAT(journal("shell-execute"), ElementsAre(HasSubstr("started")));
    EXPECT_EQ(journal("raise").size(), 1u);
}

TEST_F(Saver, ASecondInstanceInTheSaverRoleMakesNoWindowAndEndsWithZero) {
    session.file("C:\\APPS\\BETA.EXE");
    programPath("C:\\APPS\\BETA.EXE");
    // Has to be set before session.start(), like the files.
    session.config.running.push_back(saverFile); // the saver runs already
    session.start();
    RunResult r = run("/s");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(journal("shell-execute"), IsEmpty());
    EXPECT_THAT(journal("pointer"), IsEmpty());
}

TEST_F(Saver, PenWindowsIsRegisteredOnlyWhereItIsLoaded) {
    programPath("");
    session.config.penWindows = true;
    session.start();
    ASSERT_TRUE(run("/s").completed);
    // The second argument is 1 to register and 0 to withdraw, so the order checked here is
    // registration first and withdrawal at the end of the run.
    EXPECT_THAT(journal("pen-windows"),
                ElementsAre("RegisterPenApp(1, 1)", "RegisterPenApp(1, 0)"));
}

TEST_F(Saver, WithoutPenWindowsNothingIsRegistered) {
    programPath("");
    session.start();
    ASSERT_TRUE(run("/s").completed);
    EXPECT_THAT(journal("pen-windows"), IsEmpty());
}

TEST_F(Saver, EveryProcedureInstanceIsFreed) {
    programPath("");
    session.start();
    ASSERT_TRUE(run("/s").completed);
    EXPECT_THAT(journal("leak"), IsEmpty());
}

} // namespace

namespace {

// The stand-in knows nothing of the saver: the saver's build says where it
// lives on the default desktop.
TEST(SaverModule, SaysWhereItLivesOnTheDefaultDesktop) {
    // Loads the module directly, with no session or desktop, since only what its image states
    // about itself is read.
    standin::LoadedModule module(TSLY_MODULE);
    ASSERT_NE(module.image().defaultFile, nullptr);
    // This is the installed program's name, unlike the .SCR name in the Windows directory that the
    // runs above pass.
    EXPECT_STREQ(module.image().defaultFile, "C:\\TSLY\\TSLY.EXE");
    EXPECT_STREQ(module.image().name, "TSLY");
}

} // namespace
