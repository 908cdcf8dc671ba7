// The installer's registration on the stand-in, where the journal shows what
// went to Program Manager and the session chooses how Program Manager answers:
// the two commands in order, a Program Manager that is not running, refuses or
// answers too late, and the command that does not fit.
#include "session_fixture.h"

#include <ddeml.h>

#include "setup/install/filelist.h"
#include "setup/install/register.h"
#include "setup/shell/shell.h"
#include "standin/program_manager.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <functional>

extern "C" const StandInModuleImage standin_module_image; // setup.rc's resources

namespace {

using standin::ProgramManagerMode;
using testing::ElementsAre;
using testing::HasSubstr;

HDDEDATA CALLBACK callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

const char createGroup[] = "\"[CreateGroup(Tessaly)]\"";
const char addItem[] = "\"[AddItem(c:\\tsly\\TSLY.EXE, \"Tessaly\", c:\\tsly\\TSLY.EXE)]\"";

class RegistrationOnTheStandIn : public testing::Test {
protected:
    // The installer's task on a desktop whose Program Manager answers as
    // given, after a complete copy into the folder.
    void start(ProgramManagerMode mode, const std::string& destDir = "c:\\tsly",
               std::function<void(standin::SessionConfig&)> faults = nullptr) {
        session.reset(); // one desktop at a time
        session = std::make_unique<fixture::Session>();
        session->config.programManager = mode;
        if (faults)
            faults(session->config);
        session->file("C:\\WINDOWS\\CONTROL.INI", "[Screen Saver.Tessaly]\r\nPWProtected=1\r\n");
        // The files on the host, in the folder (the root's own backslash ends it).
        std::string folder = destDir.back() == '\\' ? destDir : destDir + "\\";
        session->file(folder + "TSLY.EXE", "saver");
        session->file(folder + "ALPHA.EXE", "program");
        session->file("C:\\WINDOWS\\TSLY.SCR", "saver");
        standin::Desktop& desktop = session->start();
        hInst = desktop.adoptCaller("A:\\SETUP.EXE", &standin_module_image).instance;
        std::strcpy(szDestDir, destDir.c_str());
        std::strcpy(szWinDir, "C:\\WINDOWS");
        std::strcpy(aszDest[0], (destDir + "\\TSLY.EXE").c_str());
        std::strcpy(aszDest[1], (destDir + "\\ALPHA.EXE").c_str());
        std::strcpy(aszDest[2], "C:\\WINDOWS\\TSLY.SCR");
        nFiles = 3;
        idInst = 0; // a new desktop: the instance of the last one ended with it
        ASSERT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&idInst, callback, APPCMD_CLIENTONLY, 0));
        desktop.journal().clear();
    }
    void TearDown() override { idInst = 0; }

    standin::Desktop& desktop() { return session->desktop(); }
    std::vector<std::string> journal(const char* kind) { return desktop().journal().texts(kind); }
    std::string read(const std::string& dosPath) { return session->read(dosPath); }
    std::string groupFile() { return read("C:\\WINDOWS\\PROGMAN.GRP"); }

    std::unique_ptr<fixture::Session> session;
};

TEST_F(RegistrationOnTheStandIn, TheEntriesThenTheTwoCommandsInOrder) {
    start(ProgramManagerMode::answers);
    WriteIniEntries();
    EXPECT_TRUE(CreateProgmanItems());
    std::vector<std::string> kinds;
    for (const auto& entry : desktop().journal().entries())
        kinds.push_back(entry.kind);
    EXPECT_THAT(kinds, ElementsAre("profile-write", "profile-write", "profile-write", "dde-connect",
                                   "progman", "dde-execute", "dde-disconnect", "dde-connect",
                                   "progman", "dde-execute", "dde-disconnect"))
        << desktop().journal().text();
    // The saver's settings first, the active screen saver last.
    auto writes = journal("profile-write");
    ASSERT_EQ(3u, writes.size());
    EXPECT_THAT(writes[0], HasSubstr("Program Path=c:\\tsly\\ALPHA.EXE"));
    EXPECT_THAT(writes[1], HasSubstr("PWProtected=0"));
    EXPECT_THAT(writes[2], HasSubstr("SYSTEM.INI [BOOT] SCRNSAVE.EXE=C:\\WINDOWS\\TSLY.SCR"));
    auto executes = journal("dde-execute");
    ASSERT_EQ(2u, executes.size());
    EXPECT_THAT(executes[0], HasSubstr(std::string(createGroup) + " -> accepted"));
    EXPECT_THAT(executes[1], HasSubstr(std::string(addItem) + " -> accepted"));
    EXPECT_THAT(journal("dde-connect")[0],
                HasSubstr("service \"PROGMAN\" topic \"PROGMAN\" -> conversation"));
    // PWProtected=1 became 0, in its place.
    EXPECT_EQ("[Screen Saver.Tessaly]\r\nPWProtected=0\r\nProgram Path=c:\\tsly\\ALPHA.EXE\r\n",
              read("C:\\WINDOWS\\CONTROL.INI"));
    EXPECT_EQ("; Program Manager's groups: each Item belongs to the Group above it.\r\n"
              "Group \"Tessaly\"\r\n"
              "Item \"Tessaly\" \"c:\\tsly\\TSLY.EXE\" \"c:\\tsly\\TSLY.EXE\" 0\r\n",
              groupFile());
}

TEST_F(RegistrationOnTheStandIn, InstallingAgainReplacesTheItem) {
    start(ProgramManagerMode::answers);
    EXPECT_TRUE(CreateProgmanItems());
    EXPECT_TRUE(CreateProgmanItems());
    standin::ProgramManager* pm = desktop().programManager();
    ASSERT_EQ(1u, pm->groups().size());
    EXPECT_EQ(1u, pm->groups()[0].items.size());
}

// How Program Manager answers, and what the installer's commands then leave.
struct ModeCase {
    ProgramManagerMode mode;
    const char* answer; // the journal's answer to each command
    bool carriedOut;    // whether the group file holds the item afterwards
};

TEST_F(RegistrationOnTheStandIn, AProgramManagerThatDoesNotTakeTheCommands) {
    const ModeCase cases[] = {
        {ProgramManagerMode::refuses, "-> refused (Program Manager refuses every command)", false},
        // Too late for the installer's second of waiting; it still carries them out.
        {ProgramManagerMode::slow, "-> no answer within 1000 ms", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((int)c.mode);
        start(c.mode);
        WriteIniEntries();
        EXPECT_FALSE(CreateProgmanItems());
        auto executes = journal("dde-execute");
        ASSERT_EQ(2u, executes.size());
        EXPECT_THAT(executes[0], HasSubstr(createGroup));
        EXPECT_THAT(executes[0], HasSubstr(c.answer));
        EXPECT_THAT(executes[1], HasSubstr(addItem));
        EXPECT_THAT(executes[1], HasSubstr(c.answer));
        EXPECT_EQ(c.carriedOut, groupFile().find("Item \"Tessaly\"") != std::string::npos);
        // The entries are written all the same.
        EXPECT_EQ(3u, journal("profile-write").size());
    }
}

// A Program Manager that ends, or hangs, between the two commands or in the
// middle of one: the group stays without its item (or is not made), the
// entries are written all the same, and the result is the item's.
TEST_F(RegistrationOnTheStandIn, AProgramManagerThatEndsOrHangsBetweenTheCommands) {
    const struct {
        const char* name;
        std::function<void(standin::SessionConfig&)> fault;
        const char* group; // the journal's answer to CreateGroup
        const char* item;  // what became of AddItem
        bool groupMade;
    } cases[] = {
        {"ends after CreateGroup", [](standin::SessionConfig& c) { c.programManagerEndsAfter = 1; },
         "-> accepted", "-> no server answers", true},
        {"hangs after CreateGroup",
         [](standin::SessionConfig& c) { c.programManagerHangsAfter = 1; }, "-> accepted",
         "-> no answer within 1000 ms (Program Manager hangs)", true},
        {"hangs from the start", [](standin::SessionConfig& c) { c.programManagerHangsAfter = 0; },
         "-> no answer within 1000 ms (Program Manager hangs)",
         "-> no answer within 1000 ms (Program Manager hangs)", false},
        {"dies in CreateGroup", [](standin::SessionConfig& c) { c.programManagerDiesIn = 1; },
         "-> no answer within 1000 ms (Program Manager ended before it answered)",
         "-> no server answers", false},
        {"dies in AddItem", [](standin::SessionConfig& c) { c.programManagerDiesIn = 2; },
         "-> accepted", "-> no answer within 1000 ms (Program Manager ended before it answered)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(ProgramManagerMode::answers, "c:\\tsly", c.fault);
        EXPECT_TRUE(WriteIniEntries());
        EXPECT_FALSE(CreateProgmanItems());
        EXPECT_EQ(3u, journal("profile-write").size());
        auto executes = journal("dde-execute");
        ASSERT_GE(executes.size(), 1u);
        EXPECT_THAT(executes[0], HasSubstr(std::string(createGroup) + " " + c.group));
        std::string item = executes.size() > 1 ? executes[1] : journal("dde-connect").back();
        EXPECT_THAT(item, HasSubstr(c.item));
        EXPECT_EQ(c.groupMade, session->exists("C:\\WINDOWS\\PROGMAN.GRP"));
        if (c.groupMade) {
            EXPECT_EQ("; Program Manager's groups: each Item belongs to the Group above it.\r\n"
                      "Group \"Tessaly\"\r\n",
                      groupFile());
        }
    }
}

// A profile write that fails: the entries written before it are put back as
// they were, SYSTEM.INI (written last) keeps the person's screen saver, and
// the result is 0. A disk too full to take even that leaves the entries
// before the failed one: never the password switched off.
TEST_F(RegistrationOnTheStandIn, AFailedEntryPutsBackTheEntriesWrittenBeforeIt) {
    using standin::FileFault;
    const char systemOld[] = "[boot]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\MYSTIFY.SCR\r\n";
    const char earlier[] =
        "[Screen Saver.Tessaly]\r\nPWProtected=1\r\nProgram Path=C:\\OLD\\X.EXE\r\n";
    const char absent[] = "(absent)";
    const struct {
        const char* name;
        const char* controlBefore;
        FileFault fault;
        const char* controlAfter;
    } cases[] = {
        {"SYSTEM.INI refused, over an earlier installation",
         earlier,
         {FileFault::Kind::CannotCreate, "C:\\WINDOWS\\SYSTEM.INI", 0},
         earlier},
        {"SYSTEM.INI refused, no CONTROL.INI before",
         absent,
         {FileFault::Kind::CannotCreate, "C:\\WINDOWS\\SYSTEM.INI", 0},
         ""},
        {"SYSTEM.INI refused, other sections only",
         "[Other]\r\nA=1\r\n",
         {FileFault::Kind::CannotCreate, "C:\\WINDOWS\\SYSTEM.INI", 0},
         "[Other]\r\nA=1\r\n"},
        {"SYSTEM.INI stops half-way",
         earlier,
         {FileFault::Kind::DiskFull, "C:\\WINDOWS\\SYSTEM.INI", 20},
         earlier},
        {"CONTROL.INI refused",
         earlier,
         {FileFault::Kind::CannotCreate, "C:\\WINDOWS\\CONTROL.INI", 0},
         earlier},
        // Program Path takes 70 bytes of the 100: PWProtected stops, and the
        // disk takes nothing more, so Program Path cannot be put back.
        {"the disk fills at PWProtected",
         earlier,
         {FileFault::Kind::DiskFull, "C:\\WINDOWS\\CONTROL.INI", 100},
         "[Screen Saver.Tessaly]\r\nPWProtected=1\r\nProgram Path=c:\\tsly\\ALPHA.EXE\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(ProgramManagerMode::answers, "c:\\tsly");
        session->file("C:\\WINDOWS\\SYSTEM.INI", systemOld);
        if (c.controlBefore == absent)
            std::filesystem::remove(session->host("C:\\WINDOWS\\CONTROL.INI"));
        else
            session->file("C:\\WINDOWS\\CONTROL.INI", c.controlBefore);
        desktop().files().addFault(c.fault);
        EXPECT_FALSE(WriteIniEntries());
        EXPECT_EQ(read("C:\\WINDOWS\\SYSTEM.INI"), systemOld);
        EXPECT_EQ(session->exists("C:\\WINDOWS\\CONTROL.INI") ? read("C:\\WINDOWS\\CONTROL.INI")
                                                              : absent,
                  c.controlAfter);
    }
}

TEST_F(RegistrationOnTheStandIn, ProgramManagerNotRunning) {
    start(ProgramManagerMode::absent);
    WriteIniEntries();
    EXPECT_FALSE(CreateProgmanItems());
    EXPECT_EQ(3u, journal("profile-write").size());
    EXPECT_THAT(journal("dde-connect"),
                ElementsAre(HasSubstr("-> no server answers"), HasSubstr("-> no server answers")));
    EXPECT_TRUE(journal("dde-execute").empty());
}

// The AddItem command for a folder: every folder that the destination check
// takes gets its item, a drive's root with one backslash; a folder too long
// for the command sends none.
TEST_F(RegistrationOnTheStandIn, TheItemOfEachFolderOrNoneWhenItWouldNotFit) {
    // The start, then a backslash and a name of up to eight letters at a
    // time, never a backslash alone at the end.
    auto folderOf = [](const std::string& start, size_t length) {
        std::string folder = start;
        while (folder.size() < length) {
            size_t left = length - folder.size();
            folder += "\\" + std::string((left == 10 ? 5 : std::min<size_t>(9, left)) - 1, 'd');
        }
        return folder;
    };
    const struct {
        const char* why;
        std::string folder;
        std::string item; // the AddItem command, or "" for none
    } cases[] = {
        {"the root", "c:\\", "[AddItem(c:\\TSLY.EXE, \"Tessaly\", c:\\TSLY.EXE)]"},
        {"114 characters", folderOf("c:", 114),
         "[AddItem(" + folderOf("c:", 114) + "\\TSLY.EXE, \"Tessaly\", " + folderOf("c:", 114) +
             "\\TSLY.EXE)]"},
        {"114 characters, quoted", folderOf("c:\\a,b", 114),
         "[AddItem(\"" + folderOf("c:\\a,b", 114) + "\\TSLY.EXE\", \"Tessaly\", \"" +
             folderOf("c:\\a,b", 114) + "\\TSLY.EXE\")]"},
        {"200 characters", folderOf("c:", 200), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.folder);
        start(ProgramManagerMode::answers, c.folder);
        EXPECT_EQ(CreateProgmanItems(), !c.item.empty());
        auto executes = journal("dde-execute");
        if (c.item.empty()) {
            EXPECT_THAT(executes, ElementsAre(HasSubstr(createGroup)));
        } else {
            ASSERT_EQ(2u, executes.size());
            EXPECT_THAT(executes[1], HasSubstr("\"" + c.item + "\" -> accepted"));
        }
    }
}

TEST_F(RegistrationOnTheStandIn, AFolderWithACommandCharacterIsQuoted) {
    start(ProgramManagerMode::answers, "c:\\a)b,c\\tsly");
    EXPECT_TRUE(CreateProgmanItems());
    auto executes = journal("dde-execute");
    ASSERT_EQ(2u, executes.size());
    EXPECT_THAT(executes[1], HasSubstr("\"[AddItem(\"c:\\a)b,c\\tsly\\TSLY.EXE\", \"Tessaly\", "
                                       "\"c:\\a)b,c\\tsly\\TSLY.EXE\")]\" -> accepted"));
}

TEST_F(RegistrationOnTheStandIn, WithoutADdemlInstanceNothingIsSent) {
    // DdeInitialize failed in WM_CREATE: idInst stayed 0.
    start(ProgramManagerMode::answers);
    DdeUninitialize(idInst);
    idInst = 0;
    EXPECT_FALSE(CreateProgmanItems());
    EXPECT_TRUE(journal("dde-connect").empty());
    EXPECT_TRUE(journal("dde-execute").empty());
}

} // namespace
