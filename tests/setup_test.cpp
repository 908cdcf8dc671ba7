// The installer as a person works it, on the stand-in: from the welcome
// dialog through the destination folder, the copying and the registration to
// the closing dialog, and each way out of it. Each run loads the module afresh.
#include "session_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using standin::Action;
using standin::Key;
using standin::KeyWith;
using standin::RunResult;
using standin::Type;
using standin::Wait;
using testing::ElementsAre;
using testing::IsEmpty;

const char setupFile[] = "A:\\SETUP.EXE";

std::string textOf(HWND hwnd) {
    char text[300] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// What a person sees in the window that waits for input: the installer's
// dialogs by their names, a message box by its text.
std::string seenIn(HWND window) {
    if (GetDlgItem(window, 1001))
        return "GETPATH";
    if (GetDlgItem(window, 1007))
        return "STATUS";
    std::string longest;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::string text = textOf(child);
        if (text == "This program will install the Tessaly screen saver on your system.")
            return "HELLOBOX";
        if (text == "Tessaly was successfully installed.")
            return "GOODINST";
        if (text == "Tessaly was not successfully installed.")
            return "BADINST";
        if (text.size() > longest.size())
            longest = text;
    }
    return "box: " + longest;
}

// Selects the whole text of the focused field and types over it.
std::vector<Action> retype(const std::string& text) {
    return {Key(VK_HOME), KeyWith(VK_END, true, false, false), Type(text)};
}

class Setup : public testing::Test {
protected:
    fixture::Session session;
    std::vector<std::string> seen; // the dialog or box at each wait for input

    void SetUp() override {
        session.file(setupFile, "setup");
        session.file("A:\\TSLY.EX_", "the saver");
        session.file("A:\\DEMO.PJ_", "the demo");
        session.file("C:\\WINDOWS\\SYSTEM.INI", "[boot]\r\nshell=progman.exe\r\n");
    }

    // Runs the installer; at each wait for input the person does the next
    // action, after the dialog that waits is noted.
    RunResult run(std::vector<Action> actions, const std::string& moduleFile = setupFile) {
        size_t next = 0;
        session.desktop().user().setCallback(
            [this, actions, next](const Wait& w) mutable -> std::optional<Action> {
                if (w.kind == Wait::Kind::PeekMessage)
                    return std::nullopt;
                seen.push_back(w.window ? seenIn(w.window) : "nothing");
                if (next < actions.size())
                    return actions[next++];
                return std::nullopt;
            });
        return session.desktop().runModule(SETUP_MODULE, moduleFile, "");
    }

    std::string profile(const char* file, const char* section, const char* key) {
        char value[300];
        GetPrivateProfileString(section, key, "(missing)", value, sizeof value, file);
        return value;
    }
};

// What was seen, each dialog once for as long as it stayed.
std::vector<std::string> inTurn(const std::vector<std::string>& seen) {
    std::vector<std::string> turns;
    for (const std::string& s : seen)
        if (turns.empty() || turns.back() != s)
            turns.push_back(s);
    return turns;
}

std::vector<Action> operator+(std::vector<Action> a, const std::vector<Action>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Setup, EnterAtOnceInstallsIntoTheProposedFolder) {
    session.start();
    RunResult r = run({Key(VK_RETURN), Key(VK_RETURN), Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(seen, ElementsAre("HELLOBOX", "GETPATH", "GOODINST"));

    EXPECT_EQ(session.read("C:\\tsly\\TSLY.EXE"), "the saver");
    EXPECT_EQ(session.read("C:\\tsly\\DEMO.exe"), "the demo");
    EXPECT_EQ(session.read("C:\\WINDOWS\\TSLY.scr"), "the saver");
    EXPECT_EQ(profile("system.ini", "boot", "scrnsave.exe"), "C:\\WINDOWS\\TSLY.SCR");
    EXPECT_EQ(profile("control.ini", "Screen Saver.Tessaly", "Program Path"), "C:\\TSLY\\DEMO.EXE");
    EXPECT_EQ(profile("control.ini", "Screen Saver.Tessaly", "PWProtected"), "0");
    // The files keep the names of the list (the folder in the normal form of
    // the destination, the programs NAME.exe, the saver's copy TSLY.scr).
    // The listing made the disk current; the end makes the Windows directory so.
    standin::DosDrives& drives = session.desktop().drives();
    EXPECT_EQ(drives.currentDrive(), 3);
    EXPECT_EQ(drives.currentDirectory('C'), "\\WINDOWS");
}

TEST_F(Setup, InvalidFoldersAreRefusedOneByOneAndNothingIsCopiedUntilAValidOne) {
    session.start();
    const std::string refused = "box: The specified path is invalid. Please enter another.";
    RunResult r =
        run(std::vector<Action>{Key(VK_RETURN)} + retype("C:\\TWO WORDS") +
            std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN)} + retype("A:\\TSLY") +
            std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN)} + retype("C:\\NOWHERE\\TSLY") +
            std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN)} + retype("C:\\SAVER") +
            std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    std::vector<std::string> boxes;
    for (const std::string& s : seen)
        if (s == refused)
            boxes.push_back(s);
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_EQ(seen.back(), "GOODINST");
    EXPECT_FALSE(session.exists("C:\\tsly"));
    EXPECT_FALSE(session.exists("C:\\NOWHERE"));
    EXPECT_EQ(session.read("C:\\saver\\TSLY.EXE"), "the saver");
    EXPECT_EQ(profile("control.ini", "Screen Saver.Tessaly", "Program Path"),
              "C:\\SAVER\\DEMO.EXE");
}

// Program Manager takes no part in whether Tessaly counts as installed: the
// profile entries are written and GOODINST shown whatever it does.
TEST_F(Setup, TheInstallationSucceedsWhateverProgramManagerDoes) {
    using standin::ProgramManagerMode;
    const struct {
        const char* name;
        ProgramManagerMode mode;
        std::vector<std::string> answers; // of CreateGroup, then AddItem
    } cases[] = {
        {"absent", ProgramManagerMode::absent, {}},
        {"answering", ProgramManagerMode::answers, {"accepted", "accepted"}},
        {"refusing", ProgramManagerMode::refuses, {"refused", "refused"}},
        {"too slow", ProgramManagerMode::slow, {"no answer", "no answer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::Session fresh;
        fresh.file(setupFile, "setup");
        fresh.file("A:\\TSLY.EX_", "the saver");
        fresh.config.programManager = c.mode;
        fresh.start();
        fresh.desktop().user().push({Key(VK_RETURN), Key(VK_RETURN), Key(VK_RETURN)});
        RunResult r = fresh.desktop().runModule(SETUP_MODULE, setupFile, "");
        ASSERT_TRUE(r.completed) << r.error;
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(fresh.read("C:\\tsly\\TSLY.EXE"), "the saver");
        char value[300];
        GetPrivateProfileString("boot", "scrnsave.exe", "", value, sizeof value, "system.ini");
        EXPECT_STREQ(value, "C:\\WINDOWS\\TSLY.SCR");
        std::vector<std::string> executes = fresh.desktop().journal().texts("dde-execute");
        ASSERT_EQ(executes.size(), c.answers.size());
        for (size_t i = 0; i < executes.size(); ++i) {
            EXPECT_THAT(executes[i],
                        testing::HasSubstr(i == 0 ? "[CreateGroup(Tessaly)]"
                                                  : "[AddItem(c:\\tsly\\TSLY.EXE, "
                                                    "\"Tessaly\", c:\\tsly\\TSLY.EXE)]"));
            EXPECT_THAT(executes[i], testing::HasSubstr(c.answers[i]));
        }
        // No warning was shown: the copying and the registration went through.
        EXPECT_THAT(fresh.desktop().journal().texts("message-box"), IsEmpty());
    }
}

// A folder whose files' paths LZOpenFile could not open is refused as an
// invalid one: the person stays in GETPATH and can choose another.
TEST_F(Setup, AFolderTooLongForTheFilesPathsIsRefusedInTheFolderDialog) {
    std::string parent = "C:";
    for (int i = 0; i < 12; ++i)
        parent += "\\AAAAAAAA";
    session.folder(parent);
    session.start();
    std::string longest = parent + "\\bbbbbbb"; // \TSLY.EXE after it: 127 characters
    std::string tooLong = parent + "\\bbbbbbbb";
    ASSERT_EQ(tooLong.size(), 119u);
    RunResult r = run(std::vector<Action>{Key(VK_RETURN)} + retype(tooLong) +
                      std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN)} + retype(longest) +
                      std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_THAT(inTurn(seen),
                ElementsAre("HELLOBOX", "GETPATH",
                            "box: The specified path is invalid. Please enter another.", "GETPATH",
                            "GOODINST"));
    EXPECT_TRUE(std::filesystem::is_empty(session.host(tooLong)));
    EXPECT_EQ(session.read(longest + "\\TSLY.EXE"), "the saver");
}

TEST_F(Setup, ExitAfterAnInvalidFolderCreatesNothing) {
    session.start();
    std::string systemBefore = session.read("C:\\WINDOWS\\SYSTEM.INI");
    RunResult r =
        run(std::vector<Action>{Key(VK_RETURN)} + retype("C:\\BAD NAME") +
            std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN), Key(VK_ESCAPE), Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(seen.back(), "BADINST");
    EXPECT_FALSE(session.exists("C:\\tsly"));
    EXPECT_FALSE(session.exists("C:\\BAD NAME"));
    EXPECT_FALSE(session.exists("C:\\WINDOWS\\CONTROL.INI"));
    EXPECT_EQ(session.read("C:\\WINDOWS\\SYSTEM.INI"), systemBefore);
}

// Each way to leave before anything is done ends in BADINST, and the
// program still ends with 0.
TEST_F(Setup, LeavingEarlyEndsNotInstalled) {
    const struct {
        const char* name;
        std::vector<Action> actions;
        std::vector<std::string> seen;
    } cases[] = {
        {"Esc in the welcome", {Key(VK_ESCAPE), Key(VK_RETURN)}, {"HELLOBOX", "BADINST"}},
        {"Exit in the welcome", {standin::Click("Exit"), Key(VK_ESCAPE)}, {"HELLOBOX", "BADINST"}},
        {"Esc in the folder",
         {Key(VK_RETURN), Key(VK_ESCAPE), standin::Click("Exit")},
         {"HELLOBOX", "GETPATH", "BADINST"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::Session fresh;
        fresh.file(setupFile, "setup");
        fresh.file("A:\\TSLY.EX_", "the saver");
        fresh.start();
        std::vector<std::string> seenHere;
        size_t next = 0;
        fresh.desktop().user().setCallback(
            [&, next](const Wait& w) mutable -> std::optional<Action> {
                if (w.kind == Wait::Kind::PeekMessage)
                    return std::nullopt;
                seenHere.push_back(seenIn(w.window));
                return next < c.actions.size() ? std::optional<Action>(c.actions[next++])
                                               : std::nullopt;
            });
        RunResult r = fresh.desktop().runModule(SETUP_MODULE, setupFile, "");
        ASSERT_TRUE(r.completed) << r.error;
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(seenHere, c.seen);
        EXPECT_FALSE(fresh.exists("C:\\tsly"));
    }
}

TEST_F(Setup, ACopyFailureOnTheLastEntryLeavesTheProgramsAndWritesNoEntry) {
    // The Windows directory cannot take the saver's copy: a folder stands
    // where its new content would be written.
    session.folder("C:\\WINDOWS\\TSLY.SC$");
    session.start();
    RunResult r = run({Key(VK_RETURN), Key(VK_RETURN), Key(VK_RETURN), Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_THAT(seen,
                ElementsAre("HELLOBOX", "GETPATH", "box: Error copying Tessaly files!", "BADINST"));
    EXPECT_EQ(session.read("C:\\tsly\\TSLY.EXE"), "the saver");
    EXPECT_EQ(session.read("C:\\tsly\\DEMO.exe"), "the demo");
    EXPECT_FALSE(session.exists("C:\\WINDOWS\\TSLY.scr"));
    EXPECT_EQ(profile("system.ini", "boot", "scrnsave.exe"), "(missing)");
    EXPECT_FALSE(session.exists("C:\\WINDOWS\\CONTROL.INI"));
    EXPECT_THAT(session.desktop().journal().texts("dde-execute"), IsEmpty());
}

TEST_F(Setup, TheDistributionFolderIsTheFolderOfTheRunningSetup) {
    session.file("C:\\DIST\\DISK1\\SETUP.EXE", "setup");
    session.file("C:\\DIST\\DISK1\\TSLY.EX_", "the saver from disk 1");
    session.start();
    RunResult r =
        run({Key(VK_RETURN), Key(VK_RETURN), Key(VK_RETURN)}, "C:\\DIST\\DISK1\\SETUP.EXE");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(seen.back(), "GOODINST");
    EXPECT_EQ(session.read("C:\\tsly\\TSLY.EXE"), "the saver from disk 1");
    // No program in that folder: the saver's copy is also the program.
    EXPECT_FALSE(session.exists("C:\\tsly\\DEMO.exe"));
    EXPECT_EQ(profile("control.ini", "Screen Saver.Tessaly", "Program Path"),
              "C:\\WINDOWS\\TSLY.SCR");
}

} // namespace
