// The saver module's configure role, worked as a user works it: the roles of
// the command line, and the configuration dialog with its list of programs,
// Browse, OK and Cancel, through keys and clicks of the scripted user.
#include "session_fixture.h"
#include "window_spy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using standin::Action;
using standin::Desktop;
using standin::RunResult;
using standin::Wait;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const char exeFile[] = "C:\\TSLY\\TSLY.EXE";
const int programList = 1002;
const int folderLine = 1004;

// What the dialog shows at a moment.
struct Shown {
    std::vector<std::string> list;
    int selected = -2;
    std::string folder;
    HWND owner = nullptr;
    std::string caption;
};

Shown look(HWND dialog) {
    Shown s;
    int n = (int)SendDlgItemMessage(dialog, programList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[64] = "";
        SendDlgItemMessage(dialog, programList, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        s.list.push_back(text);
    }
    s.selected = (int)SendDlgItemMessage(dialog, programList, LB_GETCURSEL, 0, 0);
    char folder[260] = "";
    GetDlgItemText(dialog, folderLine, folder, sizeof folder);
    s.folder = folder;
    s.owner = GetParent(dialog);
    char caption[64] = "";
    GetWindowText(dialog, caption, sizeof caption);
    s.caption = caption;
    return s;
}

class Configure : public testing::Test {
protected:
    fixture::Session session;
    std::vector<Shown> shown; // what the dialog showed at each look
    std::string controlBefore, systemBefore;
    // Called with the dialog when it first waits for input, before any step.
    std::function<void(HWND)> atFirstWait;

    void SetUp() override {
        session.file(exeFile);
        session.file("C:\\APPS\\TSLY.EXE");
        session.file("C:\\APPS\\ALPHA.EXE");
        session.file("C:\\APPS\\BETA.EXE");
        session.file("C:\\APPS\\NOTES.TXT");
        session.file("C:\\WINDOWS\\SYSTEM.INI", "[boot]\r\nshell=progman.exe\r\n");
    }

    void control(const std::string& saverSection) {
        session.file("C:\\WINDOWS\\CONTROL.INI", "[Screen Saver.Tessaly]\r\n" + saverSection);
    }

    // Runs the module with the script; "look" in the script records what the
    // dialog shows at that moment.
    RunResult run(const std::vector<std::optional<Action>>& script,
                  const std::string& commandLine = "") {
        Desktop& d = session.desktop();
        controlBefore = session.read("C:\\WINDOWS\\CONTROL.INI");
        systemBefore = session.read("C:\\WINDOWS\\SYSTEM.INI");
        size_t next = 0;
        d.user().setCallback([&, script, next](const Wait& w) mutable -> std::optional<Action> {
            if (atFirstWait && w.kind == Wait::Kind::GetMessage && w.window) {
                atFirstWait(w.window);
                atFirstWait = nullptr;
            }
            while (next < script.size()) {
                const auto& step = script[next++];
                if (step)
                    return step;
                if (w.kind == Wait::Kind::GetMessage && w.window)
                    shown.push_back(look(w.window));
            }
            return std::nullopt;
        });
        return d.runModule(TSLY_MODULE, exeFile, commandLine);
    }

    std::string controlValue(const char* key) {
        char value[300];
        GetPrivateProfileString("Screen Saver.Tessaly", key, "(missing)", value, sizeof value,
                                "control.ini");
        return value;
    }
    std::string activeSaver() {
        char value[300];
        GetPrivateProfileString("boot", "scrnsave.exe", "(missing)", value, sizeof value,
                                "system.ini");
        return value;
    }
};

// The look step of a script.
const std::optional<Action> Look = std::nullopt;

TEST_F(Configure, ListsTheFolderOfTheProgramPathWithTheProgramSelected) {
    control("PWProtected=0\r\nProgram Path=C:\\APPS\\BETA.EXE\r\n");
    session.start();
    RunResult r = run({Look, standin::Key(VK_ESCAPE)});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Configure Tessaly");
    EXPECT_THAT(shown[0].list, ElementsAre("ALPHA", "BETA"));
    EXPECT_EQ(shown[0].selected, 1);
    EXPECT_EQ(shown[0].folder, "c:\\apps");
    EXPECT_EQ(shown[0].owner, nullptr);
}

TEST_F(Configure, AProgramNoLongerInItsFolderSelectsTheFirst) {
    control("Program Path=C:\\APPS\\GONE.EXE\r\n");
    session.start();
    ASSERT_TRUE(run({Look, standin::Key(VK_ESCAPE)}).completed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].list, ElementsAre("ALPHA", "BETA"));
    EXPECT_EQ(shown[0].selected, 0);
}

TEST_F(Configure, OkWritesTheSelectedProgramWithTheOldFolder) {
    control("PWProtected=1\r\nProgram Path=C:\\APPS\\BETA.EXE\r\n");
    session.start();
    // The list has the focus: Up selects ALPHA, Enter presses OK.
    RunResult r = run({standin::Key(VK_UP), Look, standin::Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].selected, 0);
    EXPECT_EQ(controlValue("Program Path"), "C:\\APPS\\ALPHA.exe");
    EXPECT_EQ(controlValue("PWProtected"), "0");
    EXPECT_EQ(activeSaver(), "C:\\WINDOWS\\tsly.scr");
    // The other entry of SYSTEM.INI is kept.
    EXPECT_THAT(session.read("C:\\WINDOWS\\SYSTEM.INI"), HasSubstr("shell=progman.exe"));
}

// OK when an entry cannot be written (the disk fills while its file is
// rewritten, or the file cannot be created): the entries before it are
// written, the file at fault is its old self byte for byte, and so is every
// one after it; the message says that the settings were not saved, and the
// dialog stays open with the selection, to be left with Cancel.
TEST_F(Configure, OkWhenASettingCannotBeWrittenSaysSoAndStaysOpen) {
    using standin::FileFault;
    const std::string controlOld = "[Screen Saver.Tessaly]\r\nPWProtected=1\r\nProgram "
                                   "Path=C:\\APPS\\BETA.EXE\r\n";
    const std::string controlFirst = "[Screen Saver.Tessaly]\r\nPWProtected=0\r\nProgram "
                                     "Path=C:\\APPS\\BETA.EXE\r\n";
    const std::string controlNew = "[Screen Saver.Tessaly]\r\nPWProtected=0\r\nProgram "
                                   "Path=C:\\APPS\\ALPHA.exe\r\n";
    const std::string systemOld = "[boot]\r\nshell=progman.exe\r\n";
    const struct {
        const char* name;
        FileFault fault;
        std::string control, system; // the files afterwards
        std::string faultLine;       // the journal's fault line, or ""
    } cases[] = {
        {"CONTROL.INI full at once",
         {FileFault::Kind::DiskFull, "C:\\WINDOWS\\CONTROL.INI", 0},
         controlOld,
         systemOld,
         "disk full: the new content of C:\\WINDOWS\\control.ini stopped after 0 of " +
             std::to_string(controlOld.size()) + " bytes"},
        {"CONTROL.INI full half-way through Program Path",
         {FileFault::Kind::DiskFull, "C:\\WINDOWS", controlFirst.size() + 30},
         controlFirst,
         systemOld,
         "disk full: the new content of C:\\WINDOWS\\control.ini stopped after 30 of " +
             std::to_string(controlNew.size()) + " bytes"},
        {"SYSTEM.INI full half-way",
         {FileFault::Kind::DiskFull, "C:\\WINDOWS\\SYSTEM.INI", 40},
         controlNew,
         systemOld,
         "disk full: the new content of C:\\WINDOWS\\system.ini stopped after 40 of 61 bytes"},
        {"CONTROL.INI cannot be created",
         {FileFault::Kind::CannotCreate, "C:\\WINDOWS\\CONTROL.INI", 0},
         controlOld,
         systemOld,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::Session fresh;
        fresh.file(exeFile);
        fresh.file("C:\\APPS\\ALPHA.EXE");
        fresh.file("C:\\APPS\\BETA.EXE");
        fresh.file("C:\\WINDOWS\\SYSTEM.INI", systemOld);
        fresh.file("C:\\WINDOWS\\CONTROL.INI", controlOld);
        fresh.config.faults.push_back(c.fault);
        Desktop& d = fresh.start();
        std::vector<std::string> seen;
        const std::vector<standin::Action> script = {standin::Key(VK_UP), standin::Key(VK_RETURN),
                                                     standin::Key(VK_RETURN),
                                                     standin::Key(VK_ESCAPE)};
        size_t next = 0;
        d.user().setCallback([&](const Wait& w) -> std::optional<Action> {
            char caption[64] = "";
            GetWindowText(w.window, caption, sizeof caption);
            seen.push_back(caption);
            if (w.kind == Wait::Kind::GetMessage && next == 3)
                shown.push_back(look(w.window));
            return next < script.size() ? std::optional<Action>(script[next++]) : std::nullopt;
        });
        RunResult r = d.runModule(TSLY_MODULE, exeFile, "");
        ASSERT_TRUE(r.completed) << r.error;
        EXPECT_THAT(d.journal().texts("message-box"),
                    ElementsAre("caption \"Tessaly\", text \"The settings could not be "
                                "saved.\", type 0x0010, answer OK"));
        // The box over the dialog, then the dialog again, still selecting ALPHA.
        EXPECT_THAT(seen, ElementsAre("Configure Tessaly", "Configure Tessaly", "Tessaly",
                                      "Configure Tessaly"));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].selected, 0);
        shown.clear();
        EXPECT_EQ(fresh.read("C:\\WINDOWS\\CONTROL.INI"), c.control);
        EXPECT_EQ(fresh.read("C:\\WINDOWS\\SYSTEM.INI"), c.system);
        if (!c.faultLine.empty()) {
            EXPECT_THAT(d.journal().texts("fault"), ElementsAre(c.faultLine));
        } else {
            EXPECT_THAT(d.journal().texts("fault"), IsEmpty());
        }
    }
}

// A profile file written in place, as the platform writes it, that a full disk
// stops: the dialog's guarantee is that the person is told (a message over the
// dialog) and that the dialog stays open with the selection, for another OK or
// Cancel. What the file holds then (the first bytes of its new text) is the
// platform's doing, and not looked at.
struct InPlaceCase {
    const char* name;
    const char* path; // the fault's file or folder
    uint64_t room;
};

void PrintTo(const InPlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigureProfileInPlace : public Configure,
                                public testing::WithParamInterface<InPlaceCase> {};

TEST_P(ConfigureProfileInPlace, OkSaysSoAndTheDialogStays) {
    const InPlaceCase& c = GetParam();
    control("PWProtected=1\r\nProgram Path=C:\\APPS\\BETA.EXE\r\n");
    standin::FileFault fault;
    fault.kind = standin::FileFault::Kind::DiskFullInPlace;
    fault.path = c.path;
    fault.bytes = c.room;
    session.config.faults.push_back(fault);
    session.start();
    // Up selects ALPHA, Enter presses OK, Enter takes the message's OK.
    RunResult r = run({standin::Key(VK_UP), standin::Key(VK_RETURN), standin::Key(VK_RETURN), Look,
                       standin::Key(VK_ESCAPE)});
    ASSERT_TRUE(r.completed) << r.error;
    auto& journal = session.desktop().journal();
    EXPECT_THAT(journal.texts("message-box"),
                ElementsAre(testing::AllOf(testing::StartsWith("caption \"Tessaly\", text \""),
                                           HasSubstr("type 0x0010, answer OK"))));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Configure Tessaly");
    EXPECT_EQ(shown[0].selected, 0);
    EXPECT_THAT(journal.texts("fault"), testing::Contains(HasSubstr("written in place")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConfigureProfileInPlace,
    testing::Values(InPlaceCase{"ControlIniAtOnce", "C:\\WINDOWS\\CONTROL.INI", 0},
                    // PWProtected's write takes its 71 bytes, Program Path's stops.
                    InPlaceCase{"ControlIniHalfWay", "C:\\WINDOWS", 100},
                    InPlaceCase{"SystemIniHalfWay", "C:\\WINDOWS\\SYSTEM.INI", 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Configure, ClickingOkWorksAsEnterDoes) {
    control("Program Path=C:\\APPS\\BETA.EXE\r\n");
    session.start();
    ASSERT_TRUE(run({standin::Click("OK")}).completed);
    EXPECT_EQ(controlValue("Program Path"), "C:\\APPS\\BETA.exe");
}

// F1 in the dialog, with a spy in front of the program list (which has the
// focus) and of the dialog: what reached them, and what changed.
struct F1Seen {
    int listGotF1 = 0;
    int dialogToldForHelp = 0;
};

// Every message number that RegisterWindowMessage gives is taken: the next
// name that asks for one gets none.
void takeEveryRegisteredMessage() {
    for (int i = 0; RegisterWindowMessage(("Taken " + std::to_string(i)).c_str()); ++i)
        ASSERT_LT(i, 0x10000) << "RegisterWindowMessage never runs out";
}

class ConfigureF1 : public Configure {
protected:
    F1Seen pressF1() {
        control("Program Path=C:\\APPS\\BETA.EXE\r\n");
        UINT helpMessage = RegisterWindowMessage("Screen Saver.Tessaly");
        spy::WindowSpy list, dialog;
        atFirstWait = [&](HWND d) {
            list.watch(GetDlgItem(d, programList));
            dialog.watch(d);
        };
        RunResult r = run({standin::Key(VK_F1), Look, standin::Key(VK_ESCAPE)});
        EXPECT_TRUE(r.completed) << r.error;
        EXPECT_EQ(shown.size(), 1u);
        if (!shown.empty()) {
            EXPECT_EQ(shown[0].selected, 1);
        }
        auto& journal = session.desktop().journal();
        EXPECT_THAT(journal.texts("help"), IsEmpty());
        EXPECT_THAT(journal.texts("message-box"), IsEmpty());
        EXPECT_EQ(session.read("C:\\WINDOWS\\CONTROL.INI"), controlBefore);
        // The hook, where one was installed, is gone when the module ends.
        EXPECT_THAT(journal.texts("leak"), IsEmpty());
        return {list.count(WM_KEYDOWN, VK_F1), helpMessage ? dialog.count(helpMessage) : 0};
    }
};

// The module's entry installs the help hook for the whole run: it takes F1
// from the dialog's loop before the list gets it and tells the dialog, which
// ignores the help message, so nothing more happens.
TEST_F(ConfigureF1, IsTakenByTheModulesHookAndChangesNothing) {
    session.start();
    F1Seen seen = pressF1();
    EXPECT_EQ(seen.listGotF1, 0);
    EXPECT_EQ(seen.dialogToldForHelp, 1);
}

// When the platform gives no help message, the entry installs no hook, and F1
// is an ordinary key that the list gets (and ignores).
TEST_F(ConfigureF1, WithoutAHelpMessageNoHookIsInstalledAndTheListGetsF1) {
    session.start();
    takeEveryRegisteredMessage();
    F1Seen seen = pressF1();
    EXPECT_EQ(seen.listGotF1, 1);
}

TEST_F(Configure, ARootWindowsDirectoryGetsOneBackslash) {
    session.config.windowsDirectory = "C:\\";
    session.file("C:\\CONTROL.INI",
                 "[Screen Saver.Tessaly]\r\nProgram Path=C:\\APPS\\BETA.EXE\r\n");
    session.file("C:\\SYSTEM.INI", "");
    session.start();
    ASSERT_TRUE(run({standin::Key(VK_RETURN)}).completed);
    EXPECT_EQ(activeSaver(), "C:\\tsly.scr");
}

TEST_F(Configure, BrowseListsTheChosenFolderAndSelectsItsFirstProgram) {
    control("Program Path=C:\\APPS\\BETA.EXE\r\n");
    session.file("C:\\OTHER\\TSLY.EXE");
    session.file("C:\\OTHER\\GAMMA.EXE");
    session.file("C:\\OTHER\\DELTA.EXE");
    session.start();
    RunResult r = run({standin::Click("Browse..."), standin::Pick("C:\\OTHER\\TSLY.EXE"), Look,
                       standin::Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].list, ElementsAre("DELTA", "GAMMA"));
    EXPECT_EQ(shown[0].selected, 0);
    EXPECT_EQ(shown[0].folder, "c:\\other");
    EXPECT_EQ(controlValue("Program Path"), "c:\\other\\DELTA.exe");
    auto opened = session.desktop().journal().texts("open-file");
    ASSERT_FALSE(opened.empty());
    EXPECT_THAT(opened[0], HasSubstr("Select Tessaly Directory"));
}

TEST_F(Configure, BrowseIntoAFolderWithOnlyTheSaverWritesTheSaversOwnPath) {
    control("Program Path=C:\\APPS\\BETA.EXE\r\n");
    session.file("C:\\ONLY\\TSLY.EXE");
    session.start();
    RunResult r = run({standin::Click("Browse..."), standin::Pick("C:\\ONLY\\TSLY.EXE"), Look,
                       standin::Click("OK")});
    ASSERT_TRUE(r.completed) << r.error;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].list, IsEmpty());
    EXPECT_EQ(controlValue("Program Path"), "c:\\only\\tsly.exe");
}

TEST_F(Configure, BrowseToAnotherProgramSelectsIt) {
    control("Program Path=C:\\APPS\\BETA.EXE\r\n");
    session.file("C:\\OTHER\\TSLY.EXE");
    session.file("C:\\OTHER\\GAMMA.EXE");
    session.file("C:\\OTHER\\DELTA.EXE");
    session.start();
    ASSERT_TRUE(run({standin::Click("Browse..."), standin::Pick("C:\\OTHER\\GAMMA.EXE"), Look,
                     standin::Key(VK_RETURN)})
                    .completed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].selected, 1);
    EXPECT_EQ(controlValue("Program Path"), "c:\\other\\GAMMA.exe");
}

TEST_F(Configure, CancelAfterBrowseWritesNothing) {
    control("PWProtected=1\r\nProgram Path=C:\\APPS\\BETA.EXE\r\n");
    session.file("C:\\OTHER\\TSLY.EXE");
    session.file("C:\\OTHER\\GAMMA.EXE");
    session.start();
    RunResult r = run({standin::Click("Browse..."), standin::Pick("C:\\OTHER\\TSLY.EXE"),
                       standin::Click("Cancel")});
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(session.read("C:\\WINDOWS\\CONTROL.INI"), controlBefore);
    EXPECT_EQ(session.read("C:\\WINDOWS\\SYSTEM.INI"), systemBefore);
    EXPECT_THAT(session.desktop().journal().texts("profile-write"), IsEmpty());
}

TEST_F(Configure, CancellingTheFileDialogChangesNothing) {
    control("Program Path=C:\\APPS\\BETA.EXE\r\n");
    session.start();
    ASSERT_TRUE(
        run({standin::Click("Browse..."), standin::PickCancel(), Look, standin::Key(VK_RETURN)})
            .completed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].list, ElementsAre("ALPHA", "BETA"));
    EXPECT_EQ(controlValue("Program Path"), "C:\\APPS\\BETA.exe");
}

struct UnlistedCase {
    const char* name;
    const char* control; // the saver's section
    const char* written; // Program Path after OK
};

class ConfigureUnlisted : public Configure, public testing::WithParamInterface<UnlistedCase> {};

TEST_P(ConfigureUnlisted, NothingIsListedAndOkKeepsTheProgramPath) {
    control(GetParam().control);
    session.start();
    RunResult r = run({Look, standin::Key(VK_RETURN)});
    ASSERT_TRUE(r.completed) << r.error;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].list, IsEmpty());
    EXPECT_EQ(shown[0].folder, "");
    EXPECT_EQ(controlValue("Program Path"), GetParam().written);
    EXPECT_EQ(controlValue("PWProtected"), "0");
    EXPECT_EQ(activeSaver(), "C:\\WINDOWS\\tsly.scr");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigureUnlisted,
    testing::Values(UnlistedCase{"Missing", "PWProtected=1\r\n", ""},
                    UnlistedCase{"Empty", "Program Path=\r\n", ""},
                    UnlistedCase{"NoFolder", "Program Path=BETA.EXE\r\n", "BETA.EXE"},
                    UnlistedCase{"FolderGone", "Program Path=C:\\GONE\\BETA.EXE\r\n",
                                 "C:\\GONE\\BETA.EXE"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoleCase {
    const char* commandLine;
    bool saver;
    bool owned;
};

class Roles : public Configure, public testing::WithParamInterface<RoleCase> {};

TEST_P(Roles, TheCommandLineChoosesTheRoleAndTheOwner) {
    const RoleCase& c = GetParam();
    control("Program Path=C:\\APPS\\BETA.EXE\r\n");
    session.config.programManager =
        standin::ProgramManagerMode::answers; // its window is active at the start
    Desktop& d = session.start();
    HWND active = GetActiveWindow();
    ASSERT_TRUE(active);
    RunResult r = run({Look, standin::Key(VK_ESCAPE)}, c.commandLine);
    ASSERT_TRUE(r.completed) << r.error;
    if (c.saver) {
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_THAT(shown, IsEmpty());
        EXPECT_THAT(d.journal().texts("shell-execute"), ElementsAre(HasSubstr("BETA.EXE")));
    } else {
        EXPECT_EQ(r.exitCode, 1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].owner, c.owned ? active : nullptr);
        EXPECT_THAT(d.journal().texts("shell-execute"), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Roles,
    testing::Values(RoleCase{"/s", true, false}, RoleCase{"-s", true, false},
                    RoleCase{"s", true, false}, RoleCase{"/S", true, false},
                    RoleCase{"-S", true, false}, RoleCase{"S", true, false},
                    RoleCase{"/c", false, true}, RoleCase{"-c", false, true},
                    RoleCase{"c", false, true}, RoleCase{"/C", false, true},
                    RoleCase{"-C", false, true}, RoleCase{"C", false, true},
                    RoleCase{" /s", false, false}, RoleCase{"/s ", false, false},
                    RoleCase{"/s 5", false, false}, RoleCase{" /c", false, false},
                    RoleCase{"/c ", false, false}, RoleCase{"/p", false, false},
                    RoleCase{"/a", false, false}, RoleCase{"", false, false}));

} // namespace

namespace {

// A DOS folder path of exactly the given length, of names of up to eight
// letters: "C:\AAAAAAAA\BBBBBBBB\...".
std::string folderOfLength(size_t length) {
    std::string folder = "C:";
    char letter = 'A';
    while (folder.size() < length) {
        size_t take = std::min<size_t>(9, length - folder.size());
        if (length - folder.size() - take == 1)
            --take; // a backslash with no name after it
        folder += '\\' + std::string(take - 1, letter);
        letter = letter == 'Z' ? 'A' : (char)(letter + 1);
    }
    return folder;
}

// The lengths at which the configuration dialog's fixed buffers (260 bytes)
// just hold what it puts after a folder, and one more: "*.exe" after the
// program's folder, the chosen entry and ".exe" after it, "\tsly.scr" after the
// Windows directory. What does not fit is left out, and nothing overflows.
struct Boundary {
    const char* name;
    size_t folder;  // the length of the program's folder
    size_t windows; // the length of the Windows directory
    bool listed;    // the folder's programs are listed
    bool written;   // OK writes the selected entry after the folder
                    // as the Program Path
    bool saver;     // OK makes Tessaly the active screen saver; when it
                    // cannot, OK says that the settings were not saved and
                    // the dialog stays open (the person then leaves it)
};

class ConfigureBoundary : public Configure, public testing::WithParamInterface<Boundary> {};

TEST_P(ConfigureBoundary, WhatDoesNotFitIsLeftOut) {
    const Boundary& b = GetParam();
    std::string folder = folderOfLength(b.folder);
    std::string windows = b.windows == 10 ? "C:\\WINDOWS" : folderOfLength(b.windows);
    ASSERT_EQ(folder.size(), b.folder);
    ASSERT_EQ(windows.size(), b.windows);
    std::string program = folder + "\\ALPHA.EXE";
    session.config.windowsDirectory = windows;
    session.file(program);
    session.file(windows + "\\CONTROL.INI",
                 "[Screen Saver.Tessaly]\r\nProgram Path=" + program + "\r\n");
    session.file(windows + "\\SYSTEM.INI", "");
    session.start();
    std::vector<std::optional<Action>> script = {Look, standin::Key(VK_RETURN)};
    if (!b.saver)
        script.insert(script.end(), {standin::Key(VK_RETURN), standin::Key(VK_ESCAPE)});
    RunResult r = run(script);
    ASSERT_TRUE(r.completed) << r.error;
    EXPECT_EQ(session.desktop().journal().texts("message-box").size(), b.saver ? 0u : 1u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].list,
              b.listed ? std::vector<std::string>{"ALPHA"} : std::vector<std::string>{});
    // Otherwise the Program Path stays as it was read: cut to the buffer.
    EXPECT_EQ(controlValue("Program Path"),
              b.written ? folder + "\\ALPHA.exe" : program.substr(0, 259));
    EXPECT_EQ(activeSaver(), b.saver ? windows + "\\tsly.scr" : "(missing)");
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigureBoundary,
                         testing::Values(Boundary{"PatternFits", 253, 10, true, false, true},
                                         Boundary{"PatternOneTooLong", 254, 10, false, false, true},
                                         Boundary{"EntryFits", 249, 10, true, true, true},
                                         Boundary{"EntryOneTooLong", 250, 10, true, false, true},
                                         Boundary{"SaverFileFits", 20, 250, true, true, true},
                                         Boundary{"SaverFileOneTooLong", 20, 251, true, true,
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
