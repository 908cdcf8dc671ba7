// The DOS run-time's remove and rename as the installer calls them (through
// win16.h): rename never replaces a file, and neither touches what it refuses.
// And OpenFile's test of a file (OF_EXIST), with which the installer finds
// names that nothing has and files that it may replace.
#include "conformance.h"

#include <win16.h>

#include <direct.h>
#include <errno.h>
#include <stdio.h>

#include <string>

namespace {

using conformance::fileExists;
using conformance::readFile;
using conformance::writeFile;

class DosFiles : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            conformance::freshFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(writeFile(path("OLD.TXT"), "old"));
        ASSERT_TRUE(writeFile(path("NEW.TXT"), "new"));
        ASSERT_EQ(_mkdir(path("SUB").c_str()), 0);
    }
    void TearDown() override {
        // The platform removes no read-only file.
        conformance::setReadOnly(path("LOCKED.TXT"), false);
        conformance::removeTree(folder_);
    }
    std::string path(const std::string& name) const { return folder_ + "\\" + name; }

    std::string folder_;
};

TEST_F(DosFiles, Remove) {
    errno = 0;
    EXPECT_EQ(remove(path("old.txt").c_str()), 0);
    EXPECT_EQ(errno, 0);
    EXPECT_FALSE(fileExists(path("OLD.TXT")));
    struct {
        const char* name;
        int error;
    } refused[] = {
        {"OLD.TXT", ENOENT},     // gone already
        {"NONE\\X.TXT", ENOENT}, // no such folder
        {"SUB", EACCES},         // a folder
    };
    for (const auto& r : refused) {
        errno = 0;
        EXPECT_EQ(remove(path(r.name).c_str()), -1) << r.name;
        EXPECT_EQ(errno, r.error) << r.name;
    }
    EXPECT_TRUE(conformance::folderExists(path("SUB")));
}

TEST_F(DosFiles, RenameNeverReplaces) {
    struct {
        const char* from;
        const char* to;
        int error;
    } refused[] = {
        {"NEW.TXT", "OLD.TXT", EACCES},     // a file of the new name exists
        {"NEW.TXT", "old.txt", EACCES},     // ... in other letters
        {"NEW.TXT", "SUB", EACCES},         // a folder of the new name exists
        {"NONE.TXT", "X.TXT", ENOENT},      // no such file
        {"NEW.TXT", "NONE\\X.TXT", ENOENT}, // no such folder
    };
    for (const auto& r : refused) {
        errno = 0;
        EXPECT_EQ(rename(path(r.from).c_str(), path(r.to).c_str()), -1) << r.from << " " << r.to;
        EXPECT_EQ(errno, r.error) << r.from << " " << r.to;
    }
    EXPECT_EQ(readFile(path("OLD.TXT")), "old");
    EXPECT_EQ(readFile(path("NEW.TXT")), "new");

    // Once the old file is removed, the new one takes its name.
    errno = 0;
    EXPECT_EQ(remove(path("OLD.TXT").c_str()), 0);
    EXPECT_EQ(rename(path("new.txt").c_str(), path("OLD.TXT").c_str()), 0);
    EXPECT_EQ(errno, 0);
    EXPECT_EQ(readFile(path("OLD.TXT")), "new");
    EXPECT_FALSE(fileExists(path("NEW.TXT")));
    // And moves into another folder of the drive.
    EXPECT_EQ(rename(path("OLD.TXT").c_str(), path("SUB\\MOVED.TXT").c_str()), 0);
    EXPECT_EQ(readFile(path("SUB\\MOVED.TXT")), "new");
}

// OpenFile with OF_EXIST opens the file as asked and closes it again: a file
// that is there, to read or to write; not a missing one (2, also in a missing
// folder) or a folder (5). The test changes nothing. (A read-only file to
// write: DOS and Windows refuse it with 5, as the stand-in does; Wine run as
// root opens it. The installer does not rely on it: such a file cannot be
// removed, on either platform, and its copy then puts the old file back.)
TEST_F(DosFiles, OpenFileTestsAFileAndKeepsNothingOpen) {
    ASSERT_TRUE(writeFile(path("LOCKED.TXT"), "locked"));
    ASSERT_TRUE(conformance::setReadOnly(path("LOCKED.TXT"), true));
    const UINT writing = OF_EXIST | OF_WRITE | OF_SHARE_EXCLUSIVE;
    struct {
        const char* name;
        UINT style;
        WORD error; // 0: found
    } cases[] = {
        {"OLD.TXT", OF_EXIST, 0},
        {"old.txt", writing, 0},
        {"LOCKED.TXT", OF_EXIST, 0},
        {"NONE.TXT", OF_EXIST, ERROR_FILE_NOT_FOUND},
        {"NONE.TXT", writing, ERROR_FILE_NOT_FOUND},
        {"NONE\\X.TXT", OF_EXIST, ERROR_FILE_NOT_FOUND},
        {"SUB", OF_EXIST, ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.style));
        OFSTRUCT of{};
        HFILE result = OpenFile(path(c.name).c_str(), &of, c.style);
        if (c.error) {
            EXPECT_EQ(result, HFILE_ERROR);
            EXPECT_EQ(of.nErrCode, c.error);
        } else {
            EXPECT_NE(result, HFILE_ERROR);
            EXPECT_EQ(lstrcmpi(of.szPathName, path(c.name).c_str()), 0) << of.szPathName;
        }
    }
    // Nothing stayed open: each file can be removed at once.
    EXPECT_EQ(remove(path("OLD.TXT").c_str()), 0);
    errno = 0;
    EXPECT_EQ(remove(path("LOCKED.TXT").c_str()), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(readFile(path("LOCKED.TXT")), "locked");
    EXPECT_FALSE(fileExists(path("NONE.TXT")));
}

} // namespace
