// Profile files on the stand-in: what only it can show - the journal of the
// writes, the replacement of a file whole when a write fails at any step, the
// files never leaving their drive, and the bad input it refuses.
#include <windows.h>

#include "standin/replace_file.h"
#include "session_fixture.h"
#include "standin/desktop.h"
#include "standin/failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using standin::Desktop;
using standin::ReplaceStep;
using testing::ElementsAre;
using testing::IsEmpty;

// Reads in binary so that tests compare each CR and LF as it is on disk. A file that cannot be
// opened gives an empty string, the same as an empty file, so a test for absence needs namesIn or
// fs::exists instead.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode keeps the "\r\n" of the test texts unchanged. The stream is a temporary, so the file
// is flushed and closed at the end of the statement, before the next one hands it to the code
// under test.
void put(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// directory_iterator gives entries in no set order, so the names are sorted for ElementsAre. It
// lists dot files too, so a leftover temporary file shows under whatever name it has.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A desktop of the default session (drive C with C:\WINDOWS) in a fresh folder.
class StandInProfile : public testing::Test {
protected:
    // desktop_ is a reference and must be bound here, so the desktop is already running when a
    // test body begins. A derived fixture can therefore choose the Windows directory only through
    // this argument.
    explicit StandInProfile(const char* windowsDirectory = "C:\\WINDOWS")
        : desktop_(start(session_, windowsDirectory)) {}

    // The host path of a DOS path on the desktop's drives.
    fs::path host(const std::string& dosPath) {
        // A path that is not on the drives throws, which fails the test at once instead of letting
        // it go on with an unusable host path.
        auto path = desktop_.drives().toHost(dosPath);
        if (!path)
            throw std::runtime_error("not on the drives: " + dosPath);
        return *path;
    }
    std::vector<std::string> writes() { return desktop_.journal().texts("profile-write"); }

    // Must stay the first member: folder_ and desktop_ are initialized from it, and members are
    // initialized in the order of their declaration.
    fixture::Session session_;
    const fs::path& folder_ = session_.folder();
    Desktop& desktop_;

private:
    static Desktop& start(fixture::Session& session, const char* windowsDirectory) {
        // The directory is set before session.start(), which starts the desktop from this
        // configuration.
        session.config.windowsDirectory = windowsDirectory;
        return session.start();
    }
};

// A null value deletes one key and a null key deletes the whole section; both are journalled as
// deletions. Bare names resolve to the Windows directory, and the journal gives the file's path in
// capitals whatever the caller's spelling, while section, key and value keep theirs.
TEST_F(StandInProfile, EachWriteIsRecordedInTheJournal) {
    EXPECT_TRUE(
        WritePrivateProfileString("boot", "scrnsave.exe", "C:\\WINDOWS\\tsly.scr", "system.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Screen Saver.Tessaly", "PWProtected", "0",
                                          "C:\\WINDOWS\\Control.ini"));
    EXPECT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", nullptr, "CONTROL.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Old", nullptr, nullptr, "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", "Q:\\X.INI")); // not done, not recorded
    EXPECT_THAT(writes(),
                ElementsAre("C:\\WINDOWS\\SYSTEM.INI [boot] scrnsave.exe=C:\\WINDOWS\\tsly.scr",
                            "C:\\WINDOWS\\CONTROL.INI [Screen Saver.Tessaly] PWProtected=0",
                            "C:\\WINDOWS\\CONTROL.INI [ScreenSaver] Password (deleted)",
                            "C:\\WINDOWS\\CONTROL.INI [Old] (deleted)"));
}

TEST_F(StandInProfile, AWriteIntoAReadOnlyFolderOrFileChangesNothing) {
    fs::create_directories(host("C:\\RO"));
    fs::path file = host("C:\\RO") / "SET.INI";
    const std::string old = "; keep me\r\n[A]\r\nk=old\r\n";
    put(file, old);

    // The folder is closed while the file itself stays writable: neither a changed SET.INI nor a
    // new NEW.INI may come of it.
    fs::permissions(file.parent_path(), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "new", "C:\\RO\\SET.INI"));
    EXPECT_FALSE(WritePrivateProfileString("A", "other", "new", "C:\\RO\\NEW.INI"));
    // The folder is opened again first, so that the next refusal can only come from the file's own
    // permissions.
    fs::permissions(file.parent_path(), fs::perms::owner_write, fs::perm_options::add);

    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    // Renaming a new file over a read-only one needs write permission on the folder only, so a
    // replacement by rename would succeed here unless the file's own permission is respected too.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "new", "C:\\RO\\SET.INI"));

    EXPECT_EQ(contentOf(file), old);
    EXPECT_THAT(namesIn(file.parent_path()), ElementsAre("SET.INI"));
    EXPECT_THAT(writes(), IsEmpty());
}

// The step passed to replaceFileWhole is the one that fails. Each round tries it twice, over an
// existing file and then with no file there.
TEST_F(StandInProfile, AReplacementThatFailsAtAnyStepLeavesTheOldFileWhole) {
    fs::path folder = host("C:\\WINDOWS");
    fs::path file = folder / "SYSTEM.INI";
    const std::string old = "[boot]\r\nshell=progman.exe\r\n";
    for (ReplaceStep step :
         {ReplaceStep::create, ReplaceStep::write, ReplaceStep::flush, ReplaceStep::rename}) {
        SCOPED_TRACE((int)step);
        // Written anew each round, because the round before ended with the file removed.
        put(file, old);
        EXPECT_FALSE(standin::replaceFileWhole(file, "[boot]\r\nshell=other.exe\r\n", step));
        EXPECT_EQ(contentOf(file), old);
        EXPECT_THAT(namesIn(folder), ElementsAre("SYSTEM.INI")); // no temporary file left

        // With no old file to keep, a failure must leave the folder empty: neither a partial
        // SYSTEM.INI nor a temporary file.
        fs::remove(file);
        EXPECT_FALSE(standin::replaceFileWhole(file, "[boot]\r\n", step));
        EXPECT_THAT(namesIn(folder), IsEmpty());
    }

    // Done, the new file keeps the old one's permissions.
    put(file, old);
    // This is mode 0640, which differs from the 0644 that a new file gets under the common umask
    // 022, so permissions that were not carried over would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(standin::replaceFileWhole(file, "[boot]\r\n"));
    EXPECT_EQ(contentOf(file), "[boot]\r\n");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_THAT(namesIn(folder), ElementsAre("SYSTEM.INI"));
}

TEST_F(StandInProfile, AFileNeverLeavesItsDrive) {
    fs::path outside = folder_ / "outside.ini"; // beside drive C's folder, not on it
    put(outside, "[A]\r\nk=outside\r\n");
    fs::create_symlink(outside, host("C:\\") / "LINK.INI");
    // LINKDIR leads to the folder that holds outside.ini, so one name below reaches an existing
    // file through it and another would create a new one.
    fs::create_directory_symlink(folder_, host("C:\\") / "LINKDIR");

    // The names climb above the root with dots, from a full path and from a bare name taken from
    // the Windows directory, or follow a link that lies on the drive but points off it.
    const char* names[] = {"C:\\..\\outside.ini",      "C:\\WINDOWS\\..\\..\\outside.ini",
                           "..\\..\\outside.ini",      "C:\\LINK.INI",
                           "C:\\LINKDIR\\outside.ini", "C:\\LINKDIR\\NEW.INI"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        char buffer[32];
        GetPrivateProfileString("A", "k", "none", buffer, sizeof buffer, name);
        // Getting the default back shows that the file was not read; a read that got through would
        // give "outside".
        EXPECT_STREQ(buffer, "none");
        EXPECT_FALSE(WritePrivateProfileString("A", "k", "inside", name));
    }
    EXPECT_EQ(contentOf(outside), "[A]\r\nk=outside\r\n");
    EXPECT_FALSE(fs::exists(folder_ / "NEW.INI"));
    EXPECT_THAT(writes(), IsEmpty());
}

// The platform writes these as they are, and the file then holds lines that the
// program never wrote, or entries that never read back; the stand-in does not
// model that and stops the program, saying so, without touching the file.
struct UnsafeWrite {
    const char* what;
    const char* section;
    // Null together with a null value asks for the deletion of the section, as in the last row of
    // the table.
    const char* key;
    const char* value;
};

// Written as it is, the first value would become three lines, k=x, [Injected] and z=1. The key a=b
// would give the line a=b=v, which reads back as the key a with the value b=v. The last row shows
// that a blank section name is refused for a deletion too.
const UnsafeWrite unsafeWrites[] = {
    {"a value with a line break", "A", "k", "x\r\n[Injected]\r\nz=1"},
    {"a value with a LF", "A", "k", "x\ny=2"},
    {"a value with a CR", "A", "k", "x\ry=2"},
    {"a key with a line break", "A", "k\r\nz", "v"},
    {"a key with =", "A", "a=b", "v"},
    {"a key that reads as a header", "A", "[k]", "v"},
    {"an empty key", "A", "", "v"},
    {"a key of blanks", "A", "  ", "v"},
    {"a section with a line break", "A]\r\n[B", "k", "v"},
    {"an empty section", "", "k", "v"},
    {"a section of blanks", "  ", nullptr, nullptr},
};

TEST_F(StandInProfile, NamesAndValuesThatWouldBreakTheFileAreRefusedLoudly) {
    fs::path file = host("C:\\WINDOWS") / "SET.INI";
    const std::string old = "[A]\r\nk=old\r\n";
    put(file, old);
    for (const UnsafeWrite& w : unsafeWrites) {
        SCOPED_TRACE(w.what);
        // An exception and not FALSE: FALSE is the answer to an ordinary failed write, which a
        // program may well ignore.
        EXPECT_THROW(WritePrivateProfileString(w.section, w.key, w.value, "SET.INI"),
                     standin::Failure);
        EXPECT_EQ(contentOf(file), old);
    }
    EXPECT_THAT(writes(), IsEmpty());
}

// A null key asks for the names of the section's keys, each ended by a zero, with one more zero
// after the last. The whole list here is "alpha", zero, "beta", zero, zero: 12 bytes.
TEST_F(StandInProfile, ATruncatedListOfKeysEndsWithTwoZeros) {
    put(host("C:\\WINDOWS") / "SET.INI", "[A]\r\nalpha=1\r\nbeta=2\r\n");
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // A size of 7 leaves 5 characters beside the two closing zeros, so the result is 5, the size
    // less 2. The eighth byte must keep its '#', which shows that nothing is written past the size
    // given.
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "", buffer, 7, "SET.INI"), 5u);
    // The s suffix makes a std::string that keeps the zeros inside the literal; a plain C string
    // would end at the first one.
    EXPECT_EQ(std::string(buffer, 8), "alpha\0\0#"s);
    std::memset(buffer, '#', sizeof buffer);
    // The smallest size that holds both zeros: no name fits, and the count is 0.
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "", buffer, 2, "SET.INI"), 0u);
    EXPECT_EQ(std::string(buffer, 3), "\0\0#"s);
}

TEST_F(StandInProfile, ADeletionRemovesEveryEntryOfTheNameNotOnlyTheFirst) {
    fs::path file = host("C:\\WINDOWS") / "DUP.INI";
    put(file, "[A]\r\nk=1\r\nx=0\r\nK=2\r\n[B]\r\nb=1\r\n[a]\r\nk=3\r\n");
    // Names match without regard to case, so k=1 and K=2 both go. The deletion of a key stays
    // within the first section of that name: k=3 in the later [a] remains.
    EXPECT_TRUE(WritePrivateProfileString("a", "k", nullptr, "DUP.INI"));
    EXPECT_EQ(contentOf(file), "[A]\r\nx=0\r\n[B]\r\nb=1\r\n[a]\r\nk=3\r\n");
    // The deletion of a section takes every section of the name, [A] and [a] alike, and leaves [B]
    // between them untouched.
    EXPECT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, "DUP.INI"));
    EXPECT_EQ(contentOf(file), "[B]\r\nb=1\r\n");
}

TEST_F(StandInProfile, CallsOutsideWindows31FailLoudly) {
    char buffer[16];
    EXPECT_THROW(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "X.INI"),
                 standin::Failure);
    EXPECT_THROW(GetPrivateProfileInt("A", nullptr, 0, "X.INI"), standin::Failure);
    EXPECT_THROW(WritePrivateProfileString(nullptr, nullptr, nullptr, "X.INI"), standin::Failure);
}

// The root already ends in a backslash, unlike C:\WINDOWS, so joining a file name to it is a case
// of its own.
class StandInProfileAtTheRoot : public StandInProfile {
protected:
    StandInProfileAtTheRoot() : StandInProfile("C:\\") {}
};

TEST_F(StandInProfileAtTheRoot, ABareNameIsInAWindowsDirectoryThatIsADrivesRoot) {
    EXPECT_TRUE(WritePrivateProfileString("boot", "scrnsave.exe", "C:\\tsly.scr", "system.ini"));
    // The file did not exist, so the write creates it with its section header. On the host it
    // keeps the caller's small letters, while the journal gives the path in capitals and with a
    // single backslash after the drive.
    EXPECT_EQ(contentOf(host("C:\\") / "system.ini"), "[boot]\r\nscrnsave.exe=C:\\tsly.scr\r\n");
    EXPECT_THAT(writes(), ElementsAre("C:\\SYSTEM.INI [boot] scrnsave.exe=C:\\tsly.scr"));
}

} // namespace
