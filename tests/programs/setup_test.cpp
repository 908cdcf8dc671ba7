// The installer as a person works it, on the stand-in: from the welcome
// dialog through the destination folder, the copying and the registration to
// the closing dialog, and each way out of it. Each run loads the module afresh.
#include "session_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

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

// A folder whose files' paths LZOpenFile could not open (with the longest
// name a program may have) is refused as an invalid one before anything is
// made or listed: the person stays in GETPATH, and a relative folder typed
// next is taken in the current directory, not in the disk's.
TEST_F(Setup, AFolderTooLongForTheFilesPathsIsRefusedBeforeItIsMade) {
    std::string parent = "C:";
    for (int i = 0; i < 12; ++i)
        parent += "\\AAAAAAAA";
    session.folder(parent);
    session.folder("C:\\WORK");
    session.file("A:\\ABCDEFGH.PJ_", "eight letters");
    session.config.currentDirectory = "C:\\WORK";
    session.start();
    std::string tooLong = parent + "\\bbbb"; // \ABCDEFGH.exe after it: 128 characters
    ASSERT_EQ(tooLong.size(), 115u);
    RunResult r = run(std::vector<Action>{Key(VK_RETURN)} + retype(tooLong) +
                      std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN)} + retype("TSLY") +
                      std::vector<Action>{Key(VK_RETURN), Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_THAT(inTurn(seen),
                ElementsAre("HELLOBOX", "GETPATH",
                            "box: The specified path is invalid. Please enter another.", "GETPATH",
                            "GOODINST"));
    EXPECT_FALSE(session.exists(tooLong));
    EXPECT_EQ(session.read("C:\\WORK\\tsly\\ABCDEFGH.exe"), "eight letters");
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
    // The Windows directory cannot take the saver's copy.
    session.config.faults.push_back(
        {standin::FileFault::Kind::CannotCreate, "C:\\WINDOWS\\TSLY.SCR", 0});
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

// A profile file written in place, as the platform writes it, that a full
// disk stops: the installer's guarantee is that the person is told - the
// warning, then "not successfully installed" - and that the installation goes
// no further (no Program Manager command). What the file holds afterwards (the
// first bytes of its new text) is the platform's doing, and not looked at.
struct InPlaceCase {
    const char* name;
    const char* path; // the fault's file or folder
    uint64_t room;
};

void PrintTo(const InPlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupProfileInPlace : public Setup, public testing::WithParamInterface<InPlaceCase> {};

TEST_P(SetupProfileInPlace, TheFailureIsToldAndTheInstallationGoesNoFurther) {
    const InPlaceCase& c = GetParam();
    session.file("C:\\WINDOWS\\CONTROL.INI", "[Screen Saver.Tessaly]\r\nPWProtected=1\r\n");
    standin::FileFault fault;
    fault.kind = standin::FileFault::Kind::DiskFullInPlace;
    fault.path = c.path;
    fault.bytes = c.room;
    session.config.faults.push_back(fault);
    session.config.programManager = standin::ProgramManagerMode::answers;
    session.start();
    RunResult r = run({Key(VK_RETURN), Key(VK_RETURN), Key(VK_RETURN), Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(inTurn(seen), ElementsAre("HELLOBOX", "GETPATH",
                                          "box: Error writing Tessaly settings!", "BADINST"));
    auto& journal = session.desktop().journal();
    EXPECT_THAT(journal.texts("dde-execute"), IsEmpty());
    EXPECT_THAT(journal.texts("fault"), testing::Contains(testing::HasSubstr("written in place")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SetupProfileInPlace,
    testing::Values(InPlaceCase{"SystemIniHalfWay", "C:\\WINDOWS\\SYSTEM.INI", 40},
                    InPlaceCase{"ControlIniAtOnce", "C:\\WINDOWS\\CONTROL.INI", 0},
                    InPlaceCase{"ControlIniHalfWay", "C:\\WINDOWS\\CONTROL.INI", 60},
                    // The saver's copy takes its 9 bytes of the folder's room first.
                    InPlaceCase{"WindowsDirectoryFills", "C:\\WINDOWS", 80}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Every file of the session's drives, by host path below the session's folder,
// with its content.
std::map<std::string, std::string> filesOf(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        files[std::filesystem::relative(entry.path(), root).generic_string()] = content.str();
    }
    return files;
}

// What the installation may write outside its folder (host paths below the
// session's folder): the saver's copy, the two profile files and Program
// Manager's groups. Everything else must stay as it was.
bool installWrites(const std::string& path) {
    return path.rfind("c/tsly/", 0) == 0 || path == "c/WINDOWS/TSLY.scr" ||
           path == "c/WINDOWS/SYSTEM.INI" || path == "c/WINDOWS/CONTROL.INI" ||
           path == "c/WINDOWS/PROGMAN.GRP";
}

const char systemOld[] = "[boot]\r\nshell=progman.exe\r\n";
const char systemNew[] = "[boot]\r\nshell=progman.exe\r\nSCRNSAVE.EXE=C:\\WINDOWS\\TSLY.SCR\r\n";
const char controlOld[] = "[Screen Saver.Tessaly]\r\nPWProtected=1\r\n";
const char controlNew[] =
    "[Screen Saver.Tessaly]\r\nPWProtected=0\r\nProgram Path=C:\\TSLY\\DEMO.EXE\r\n";
const char groupOnly[] = "; Program Manager's groups: each Item belongs to the Group above it.\r\n"
                         "Group \"Tessaly\"\r\n";
const char groupAndItem[] =
    "; Program Manager's groups: each Item belongs to the Group above it.\r\n"
    "Group \"Tessaly\"\r\n"
    "Item \"Tessaly\" \"c:\\tsly\\TSLY.EXE\" \"c:\\tsly\\TSLY.EXE\" 0\r\n";
const char absent[] = "(absent)";

// A fault injected into a whole installation (Enter at each dialog, Enter for
// each message box), what the person sees, and what is left: the installed
// files, the profile files (each the old one or a new one, byte for byte) and
// Program Manager's groups. Nothing else on the drives changes.
struct FaultCase {
    const char* name;
    std::function<void(fixture::Session&)> inject;
    std::vector<std::string> seen;
    std::string saver, demo, saverCopy; // C:\tsly\TSLY.EXE, C:\tsly\DEMO.exe, C:\WINDOWS\TSLY.scr
    std::string system, control, groups;
    std::vector<std::string> faults;  // the journal's "fault" lines
    std::vector<std::string> answers; // Program Manager's answers, in turn
};

standin::FileFault fileFault(standin::FileFault::Kind kind, const char* path, uint64_t n) {
    standin::FileFault f;
    f.kind = kind;
    f.path = path;
    f.bytes = n;
    return f;
}

std::function<void(fixture::Session&)> addFault(standin::FileFault::Kind kind, const char* path,
                                                uint64_t n = 0) {
    return [=](fixture::Session& s) { s.config.faults.push_back(fileFault(kind, path, n)); };
}

const std::vector<std::string> installed = {"HELLOBOX", "GETPATH", "GOODINST"};
const std::vector<std::string> copyFailed = {"HELLOBOX", "GETPATH",
                                             "box: Error copying Tessaly files!", "BADINST"};
const std::vector<std::string> settingsFailed = {"HELLOBOX", "GETPATH",
                                                 "box: Error writing Tessaly settings!", "BADINST"};
const std::vector<std::string> bothAccepted = {"accepted", "accepted"};

// A fault of Program Manager alone: the installation is whole whatever it
// does; only the group file and Program Manager's answers tell the cases apart.
FaultCase programManagerFault(const char* name, std::function<void(fixture::Session&)> inject,
                              std::string groups, std::vector<std::string> answers) {
    return FaultCase{name,        std::move(inject), installed,
                     "the saver", "the demo",        "the saver",
                     systemNew,   controlNew,        std::move(groups),
                     {},          std::move(answers)};
}

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SetupFault, ShowsWhatWentWrongAndLeavesOldOrNewFilesAndNothingElse) {
    using standin::FileFault;
    const FaultCase& c = GetParam();
    fixture::Session session;
    session.file(setupFile, "setup");
    session.file("A:\\TSLY.EX_", "the saver");
    session.file("A:\\DEMO.PJ_", "the demo");
    session.file("C:\\WINDOWS\\SYSTEM.INI", systemOld);
    session.file("C:\\WINDOWS\\CONTROL.INI", controlOld);
    session.file("C:\\WINDOWS\\WIN.INI", "[windows]\r\nload=\r\n");
    session.file("C:\\DOS\\COMMAND.COM", "command");
    session.config.programManager = standin::ProgramManagerMode::answers;
    c.inject(session);
    auto before = filesOf(session.host("C:\\").parent_path());
    session.start();
    std::vector<std::string> seen;
    session.desktop().user().setCallback([&](const Wait& w) -> std::optional<Action> {
        if (w.kind == Wait::Kind::PeekMessage)
            return std::nullopt;
        seen.push_back(w.window ? seenIn(w.window) : "nothing");
        return seen.size() < 8 ? std::optional<Action>(Key(VK_RETURN)) : std::nullopt;
    });
    RunResult r = session.desktop().runModule(SETUP_MODULE, setupFile, "");
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(inTurn(seen), c.seen);

    auto after = filesOf(session.host("C:\\").parent_path());
    auto left = [&](const std::string& path) {
        auto it = after.find(path);
        return it == after.end() ? std::string(absent) : it->second;
    };
    EXPECT_EQ(left("c/tsly/TSLY.EXE"), c.saver);
    EXPECT_EQ(left("c/tsly/DEMO.exe"), c.demo);
    EXPECT_EQ(left("c/WINDOWS/TSLY.scr"), c.saverCopy);
    EXPECT_EQ(left("c/WINDOWS/SYSTEM.INI"), c.system);
    EXPECT_EQ(left("c/WINDOWS/CONTROL.INI"), c.control);
    EXPECT_EQ(left("c/WINDOWS/PROGMAN.GRP"), c.groups);
    // Nothing beside the installed files (no half-copied TSLY.EX$), nothing
    // else changed.
    for (const auto& [path, content] : after) {
        if (path.rfind("c/tsly/", 0) == 0) {
            EXPECT_TRUE(path == "c/tsly/TSLY.EXE" || path == "c/tsly/DEMO.exe") << path;
        }
    }
    std::erase_if(before, [](const auto& file) { return installWrites(file.first); });
    std::erase_if(after, [](const auto& file) { return installWrites(file.first); });
    EXPECT_EQ(after, before);

    auto& journal = session.desktop().journal();
    EXPECT_EQ(journal.texts("fault"), c.faults);
    std::vector<std::string> answers;
    for (const std::string& e : journal.texts("dde-execute"))
        answers.push_back(e.find("-> accepted") != std::string::npos                   ? "accepted"
                          : e.find("-> no answer within 1000 ms") != std::string::npos ? "no answer"
                                                                                       : e);
    for (const std::string& e : journal.texts("dde-connect"))
        if (e.find("no server answers") != std::string::npos)
            answers.push_back("no server");
    EXPECT_EQ(answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SetupFault,
    testing::Values(
        FaultCase{"NoFault",
                  [](fixture::Session&) {},
                  installed,
                  "the saver",
                  "the demo",
                  "the saver",
                  systemNew,
                  controlNew,
                  groupAndItem,
                  {},
                  bothAccepted},
        // TSLY.EXE (9 bytes) fits, DEMO.exe stops after 3 of its 8.
        FaultCase{"DiskFullDuringTheCopy",
                  addFault(standin::FileFault::Kind::DiskFull, "C:\\TSLY", 12),
                  copyFailed,
                  "the saver",
                  absent,
                  absent,
                  systemOld,
                  controlOld,
                  absent,
                  {"disk full: the write to C:\\tsly\\DEMO.ex$ stopped after 3 bytes"},
                  {}},
        FaultCase{"DiskFullForTheSaversCopy",
                  addFault(standin::FileFault::Kind::DiskFull, "C:\\WINDOWS", 4),
                  copyFailed,
                  "the saver",
                  "the demo",
                  absent,
                  systemOld,
                  controlOld,
                  absent,
                  {"disk full: the write to C:\\WINDOWS\\TSLY.sc$ stopped after 4 bytes"},
                  {}},
        FaultCase{"FolderVanishesBeforeTheCopy",
                  addFault(standin::FileFault::Kind::FolderVanishes, "C:\\TSLY", 0),
                  copyFailed,
                  absent,
                  absent,
                  absent,
                  systemOld,
                  controlOld,
                  absent,
                  {"the folder C:\\TSLY vanished"},
                  {}},
        FaultCase{"FolderVanishesDuringTheCopy",
                  addFault(standin::FileFault::Kind::FolderVanishes, "C:\\TSLY", 1),
                  copyFailed,
                  absent,
                  absent,
                  absent,
                  systemOld,
                  controlOld,
                  absent,
                  {"the folder C:\\TSLY vanished"},
                  {}},
        // SYSTEM.INI's new content is 61 bytes: the write stops after 40.
        FaultCase{"SystemIniWriteStopsHalfWay",
                  addFault(standin::FileFault::Kind::DiskFull, "C:\\WINDOWS\\SYSTEM.INI", 40),
                  settingsFailed,
                  "the saver",
                  "the demo",
                  "the saver",
                  systemOld,
                  controlOld,
                  absent,
                  {"disk full: the new content of C:\\WINDOWS\\SYSTEM.INI stopped after 40 of 61 "
                   "bytes"},
                  {}},
        // Program Path, written first, makes the file 70 bytes: the disk stops
        // it after 60, and nothing else is written.
        FaultCase{"ControlIniWriteStopsHalfWay",
                  addFault(standin::FileFault::Kind::DiskFull, "C:\\WINDOWS\\CONTROL.INI", 60),
                  settingsFailed,
                  "the saver",
                  "the demo",
                  "the saver",
                  systemOld,
                  controlOld,
                  absent,
                  {"disk full: the new content of C:\\WINDOWS\\CONTROL.INI stopped after 60 of 70 "
                   "bytes"},
                  {}},
        programManagerFault("ProgramManagerEndsAfterCreateGroup",
                            [](fixture::Session& s) { s.config.programManagerEndsAfter = 1; },
                            groupOnly, {"accepted", "no server"}),
        // Program Manager's task ends in the middle of an execute, before it
        // answers: that execute's one command is not carried out, the
        // installer waits out its second and goes on as without Program
        // Manager.
        programManagerFault("ProgramManagerDiesInCreateGroup",
                            [](fixture::Session& s) { s.config.programManagerDiesIn = 1; }, absent,
                            {"no answer", "no server"}),
        programManagerFault("ProgramManagerDiesInAddItem",
                            [](fixture::Session& s) { s.config.programManagerDiesIn = 2; },
                            groupOnly, {"accepted", "no answer"}),
        programManagerFault("ProgramManagerHangs",
                            [](fixture::Session& s) { s.config.programManagerHangsAfter = 0; },
                            absent, {"no answer", "no answer"}),
        programManagerFault("ProgramManagerHangsAfterCreateGroup",
                            [](fixture::Session& s) { s.config.programManagerHangsAfter = 1; },
                            groupOnly, {"accepted", "no answer"})),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A whole installation on a session: at each wait for input the person does
// the next of the first actions, then presses Enter (twelve waits at most),
// and at a look without waiting (the copying's pump, between two files) does
// what the row asks at that look.
struct Worked {
    RunResult result;
    std::vector<std::string> seen;
};

using PeekStep = std::function<std::optional<Action>(int look)>;

// The distribution disk in A: (the installer, the saver and one program),
// and Program Manager running.
void putTheDisk(fixture::Session& session) {
    session.file(setupFile, "setup");
    session.file("A:\\TSLY.EX_", "the saver");
    session.file("A:\\DEMO.PJ_", "the demo");
    session.config.programManager = standin::ProgramManagerMode::answers;
}

Worked work(fixture::Session& session, PeekStep atPeek = nullptr, std::vector<Action> first = {}) {
    Worked w;
    int looks = 0;
    session.desktop().user().setCallback([&](const Wait& wait) -> std::optional<Action> {
        if (wait.kind == Wait::Kind::PeekMessage)
            return atPeek ? atPeek(++looks) : std::nullopt;
        w.seen.push_back(wait.window ? seenIn(wait.window) : "nothing");
        if (w.seen.size() <= first.size())
            return first[w.seen.size() - 1];
        return w.seen.size() < 12 ? std::optional<Action>(Key(VK_RETURN)) : std::nullopt;
    });
    w.result = session.desktop().runModule(SETUP_MODULE, setupFile, "");
    return w;
}

BOOL CALLBACK collectWindow(HWND hwnd, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

// Whether a top-level window lies above another: EnumWindows reports the top
// of the order first.
bool above(HWND upper, HWND lower) {
    std::vector<HWND> order;
    EnumWindows(collectWindow, (LPARAM)&order);
    auto at = [&](HWND w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
    return at(upper) < at(lower);
}

const char cancelled[] = "box: The copying was cancelled: Tessaly was not installed.";

// Whatever ends the copying from outside STATUS's Cancel button - Alt+F4 on
// STATUS, Alt+F4 on the background after a click on it (STATUS stays above
// it), the background window's end - stops it as Cancel does: the file under
// way is completed, nothing more is copied, no profile entry is written, no
// Program Manager command sent, and the program ends, with nothing left
// waiting.
TEST(SetupClosed, DuringTheCopyStopsItAsCancelAndTheProgramEnds) {
    const struct {
        const char* name;
        PeekStep atPeek;
        std::vector<std::string> seen;
        bool demoCopied; // the file after the look was copied too
    } cases[] = {
        {"Alt+F4 on STATUS",
         [](int look) -> std::optional<Action> {
             if (look != 1)
                 return std::nullopt;
             return KeyWith(VK_F4, false, false, true);
         },
         {"HELLOBOX", "GETPATH", cancelled, "BADINST"},
         false},
        {"a click on the background, then Alt+F4 on it",
         [](int look) -> std::optional<Action> {
             HWND background = FindWindow("SetupWClass", nullptr);
             HWND status = FindWindow(nullptr, "Tessaly Setup");
             if (look == 1)
                 return standin::ClickAt(5, 5);
             if (look == 2) {
                 EXPECT_EQ(GetActiveWindow(), background);
                 EXPECT_TRUE(above(status, background)) << "STATUS went below the background";
                 return KeyWith(VK_F4, false, false, true);
             }
             return std::nullopt;
         },
         {"HELLOBOX", "GETPATH", cancelled, "BADINST"},
         false},
        // Its end posts the quit message after this look has found nothing:
        // the pump takes it at its next look, after the next file.
        {"the background window ends",
         [](int look) -> std::optional<Action> {
             if (look == 1)
                 DestroyWindow(FindWindow("SetupWClass", nullptr));
             return std::nullopt;
         },
         {"HELLOBOX", "GETPATH"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::Session session;
        putTheDisk(session);
        session.start();
        Worked w = work(session, c.atPeek);
        ASSERT_TRUE(w.result.completed) << w.result.error;
        EXPECT_EQ(w.result.exitCode, 0);
        EXPECT_EQ(inTurn(w.seen), c.seen);
        EXPECT_EQ(session.read("C:\\tsly\\TSLY.EXE"), "the saver");
        EXPECT_EQ(session.exists("C:\\tsly\\DEMO.exe"), c.demoCopied);
        EXPECT_FALSE(session.exists("C:\\WINDOWS\\TSLY.scr"));
        auto& journal = session.desktop().journal();
        EXPECT_THAT(journal.texts("profile-write"), IsEmpty());
        EXPECT_THAT(journal.texts("dde-execute"), IsEmpty());
    }
}

// What the installer does where the machine is not the usual one, each as a
// whole installation with Enter at each dialog and box.
struct MachineCase {
    const char* name;
    std::function<void(fixture::Session&)> prepare; // before the start
    std::string folder;                             // typed in GETPATH; "": the proposed one
    std::vector<std::string> seen;
    std::function<void(fixture::Session&)> check;
};

void PrintTo(const MachineCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupOnAMachine : public testing::TestWithParam<MachineCase> {};

TEST_P(SetupOnAMachine, InstallsOrSaysWhyNot) {
    const MachineCase& c = GetParam();
    fixture::Session session;
    putTheDisk(session);
    c.prepare(session);
    session.start();
    std::vector<Action> typed;
    if (!c.folder.empty())
        typed = {Key(VK_RETURN), Key(VK_HOME), KeyWith(VK_END, true, false, false), Type(c.folder)};
    Worked w = work(session, nullptr, typed);
    ASSERT_TRUE(w.result.completed) << w.result.error;
    EXPECT_EQ(w.result.exitCode, 0);
    EXPECT_EQ(inTurn(w.seen), c.seen);
    c.check(session);
}

std::string profileIn(const char* file, const char* section, const char* key) {
    char value[300];
    GetPrivateProfileString(section, key, "(missing)", value, sizeof value, file);
    return value;
}

// A folder of the length, its last name "tsly" (made below C:\).
std::string folderOfLength(size_t length) {
    std::string folder = "C:";
    while (folder.size() + 5 < length) {
        size_t left = length - 5 - folder.size();
        folder += "\\" + std::string((left == 10 ? 5 : std::min<size_t>(9, left)) - 1, 'd');
    }
    return folder + "\\TSLY";
}

INSTANTIATE_TEST_SUITE_P(
    Machines, SetupOnAMachine,
    testing::Values(
        MachineCase{"TheRootAsTheDestination", [](fixture::Session&) {}, "C:\\", installed,
                    [](fixture::Session& s) {
                        EXPECT_EQ(s.read("C:\\TSLY.EXE"), "the saver");
                        EXPECT_EQ(s.read("C:\\DEMO.exe"), "the demo");
                        EXPECT_EQ(profileIn("control.ini", "Screen Saver.Tessaly", "Program Path"),
                                  "C:\\DEMO.EXE");
                        EXPECT_THAT(s.desktop().journal().texts("dde-execute"),
                                    testing::Contains(testing::HasSubstr(
                                        "[AddItem(c:\\TSLY.EXE, \"Tessaly\", c:\\TSLY.EXE)]\" -> "
                                        "accepted")));
                    }},
        // Its AddItem command, the folder twice, is longer than 256 bytes.
        MachineCase{"AFolderOf114Characters",
                    [](fixture::Session& s) { s.folder(folderOfLength(114).substr(0, 109)); },
                    folderOfLength(114), installed,
                    [](fixture::Session& s) {
                        std::string folder = folderOfLength(114);
                        for (char& ch : folder)
                            ch = (char)std::tolower((unsigned char)ch);
                        EXPECT_THAT(
                            s.read("C:\\WINDOWS\\PROGMAN.GRP"),
                            testing::HasSubstr("Item \"Tessaly\" \"" + folder + "\\TSLY.EXE\""));
                    }},
        MachineCase{"TheWindowsDirectoryAtTheRoot",
                    [](fixture::Session& s) { s.config.windowsDirectory = "C:\\"; }, "", installed,
                    [](fixture::Session& s) {
                        EXPECT_EQ(s.read("C:\\TSLY.scr"), "the saver");
                        EXPECT_EQ(profileIn("C:\\SYSTEM.INI", "boot", "SCRNSAVE.EXE"),
                                  "C:\\TSLY.SCR");
                        EXPECT_THAT(s.read("C:\\PROGMAN.GRP"),
                                    testing::HasSubstr("Item \"Tessaly\""));
                        EXPECT_EQ(s.desktop().drives().currentDrive(), 3);
                        EXPECT_EQ(s.desktop().drives().currentDirectory('C'), "\\");
                    }},
        MachineCase{"AWindowsDirectoryInLowerCase",
                    [](fixture::Session& s) { s.config.windowsDirectory = "c:\\windows"; }, "",
                    installed,
                    [](fixture::Session& s) {
                        // The end makes the Windows directory's drive current,
                        // not the distribution disk's.
                        EXPECT_EQ(s.desktop().drives().currentDrive(), 3);
                        EXPECT_EQ(s.desktop().drives().currentDirectory('C'), "\\windows");
                    }},
        MachineCase{"AWindowsDirectoryLongerThanItsBuffer",
                    [](fixture::Session& s) {
                        std::string folder = "C:";
                        while (folder.size() < 270)
                            folder += "\\WINDOWS1";
                        s.folder(folder);
                        s.config.windowsDirectory = folder;
                    },
                    "",
                    {"HELLOBOX", "box: Can't find Windows directory!", "BADINST"},
                    [](fixture::Session& s) {
                        EXPECT_FALSE(s.exists("C:\\tsly"));
                        EXPECT_FALSE(s.exists("A:\\TSLY.scr"));
                        EXPECT_THAT(s.desktop().journal().texts("profile-write"), IsEmpty());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults met by an installation over an earlier one, on a machine in daily
// use: Tessaly in C:\TSLY, the person's own screen saver active and a file of
// theirs named like a side copy (TSLY.EX~). Whatever the fault, every file of
// the earlier installation is the old one byte for byte or the new one whole,
// the person's file stays, nothing else is left beside the files, and the
// settings are the new ones only when Tessaly was installed.
const char oldSaver[] = "the old saver";
const char oldDemo[] = "the old demo";
const char mine[] = "the person's own";
const char systemMine[] = "[boot]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\MYSTIFY.SCR\r\n";
const char systemTessaly[] = "[boot]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\TSLY.SCR\r\n";
const char controlEarlier[] =
    "[Screen Saver.Tessaly]\r\nPWProtected=1\r\nProgram Path=C:\\TSLY\\PRISM.EXE\r\n";
const char controlAgain[] =
    "[Screen Saver.Tessaly]\r\nPWProtected=0\r\nProgram Path=C:\\TSLY\\DEMO.EXE\r\n";

struct OverCase {
    const char* name;
    std::function<void(fixture::Session&)> inject;
    PeekStep atPeek;
    std::vector<std::string> seen;
    std::string saver, demo, saverCopy; // C:\TSLY\TSLY.EXE, C:\TSLY\DEMO.EXE, C:\WINDOWS\TSLY.SCR
    std::string system, control;
    std::vector<std::string> sideFiles; // left in C:\TSLY besides the person's TSLY.EX~
};

void PrintTo(const OverCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupOver : public testing::TestWithParam<OverCase> {};

TEST_P(SetupOver, LeavesEachFileOldOrNewAndThePersonsSettingsUnlessInstalled) {
    const OverCase& c = GetParam();
    fixture::Session session;
    putTheDisk(session);
    session.file("C:\\TSLY\\TSLY.EXE", oldSaver);
    session.file("C:\\TSLY\\DEMO.EXE", oldDemo);
    session.file("C:\\TSLY\\TSLY.EX~", mine);
    session.file("C:\\WINDOWS\\TSLY.SCR", oldSaver);
    session.file("C:\\WINDOWS\\SYSTEM.INI", systemMine);
    session.file("C:\\WINDOWS\\CONTROL.INI", controlEarlier);
    c.inject(session);
    session.start();
    Worked w = work(session, c.atPeek);
    ASSERT_TRUE(w.result.completed) << w.result.error;
    EXPECT_EQ(w.result.exitCode, 0);
    EXPECT_EQ(inTurn(w.seen), c.seen);

    EXPECT_EQ(session.found("C:\\TSLY\\TSLY.EXE"), c.saver);
    EXPECT_EQ(session.found("C:\\TSLY\\DEMO.EXE"), c.demo);
    EXPECT_EQ(session.found("C:\\WINDOWS\\TSLY.SCR"), c.saverCopy);
    EXPECT_EQ(session.found("C:\\TSLY\\TSLY.EX~"), mine);
    EXPECT_EQ(session.found("C:\\WINDOWS\\SYSTEM.INI"), c.system);
    EXPECT_EQ(session.found("C:\\WINDOWS\\CONTROL.INI"), c.control);
    std::vector<std::string> sideFiles;
    for (const auto& entry : std::filesystem::directory_iterator(session.host("C:\\TSLY"))) {
        std::string name = entry.path().filename().string();
        for (char& ch : name)
            ch = (char)std::toupper((unsigned char)ch);
        if (name != "TSLY.EXE" && name != "DEMO.EXE" && name != "TSLY.EX~")
            sideFiles.push_back(name);
    }
    for (const auto& entry : std::filesystem::directory_iterator(session.host("C:\\WINDOWS"))) {
        std::string name = entry.path().filename().string();
        for (char& ch : name)
            ch = (char)std::toupper((unsigned char)ch);
        EXPECT_TRUE(name.rfind("TSLY.", 0) != 0 || name == "TSLY.SCR") << name << " was left";
    }
    EXPECT_EQ(sideFiles, c.sideFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SetupOver,
    testing::Values(
        OverCase{"NoFault",
                 [](fixture::Session&) {},
                 nullptr,
                 installed,
                 "the saver",
                 "the demo",
                 "the saver",
                 systemTessaly,
                 controlAgain,
                 {}},
        OverCase{"DiskFullDuringTheCopy",
                 addFault(standin::FileFault::Kind::DiskFull, "C:\\TSLY", 12),
                 nullptr,
                 copyFailed,
                 "the saver",
                 oldDemo,
                 oldSaver,
                 systemMine,
                 controlEarlier,
                 {}},
        OverCase{"AReadOnlyProgram",
                 [](fixture::Session& s) { s.makeReadOnly("C:\\TSLY\\DEMO.EXE"); },
                 nullptr,
                 copyFailed,
                 "the saver",
                 oldDemo,
                 oldSaver,
                 systemMine,
                 controlEarlier,
                 {}},
        OverCase{"TheRunningSaversCopy",
                 addFault(standin::FileFault::Kind::InUse, "C:\\WINDOWS\\TSLY.SCR"),
                 nullptr,
                 copyFailed,
                 "the saver",
                 "the demo",
                 oldSaver,
                 systemMine,
                 controlEarlier,
                 {}},
        OverCase{"ABadFloppy",
                 addFault(standin::FileFault::Kind::ReadFails, "A:\\DEMO.PJ_", 3),
                 nullptr,
                 copyFailed,
                 "the saver",
                 oldDemo,
                 oldSaver,
                 systemMine,
                 controlEarlier,
                 {}},
        // The old DEMO.EXE stepped aside and could not come back.
        OverCase{"TheOldFileCannotBePutBack",
                 addFault(standin::FileFault::Kind::CannotCreate, "C:\\TSLY\\DEMO.EXE"),
                 nullptr,
                 {"HELLOBOX", "GETPATH",
                  "box: Error copying Tessaly files! A file that was there before could not be "
                  "put back: it is kept as c:\\tsly\\DEMO.ex~.",
                  "BADINST"},
                 "the saver",
                 absent,
                 oldSaver,
                 systemMine,
                 controlEarlier,
                 {"DEMO.EX~"}},
        OverCase{"CancelAfterTheFirstFile",
                 [](fixture::Session&) {},
                 [](int look) -> std::optional<Action> {
                     return look == 1 ? std::optional<Action>(Key(VK_ESCAPE)) : std::nullopt;
                 },
                 {"HELLOBOX", "GETPATH", cancelled, "BADINST"},
                 "the saver",
                 oldDemo,
                 oldSaver,
                 systemMine,
                 controlEarlier,
                 {}},
        OverCase{"SystemIniRefused",
                 addFault(standin::FileFault::Kind::CannotCreate, "C:\\WINDOWS\\SYSTEM.INI"),
                 nullptr,
                 settingsFailed,
                 "the saver",
                 "the demo",
                 "the saver",
                 systemMine,
                 controlEarlier,
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
