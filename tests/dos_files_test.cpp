// The DOS run-time's remove and rename as the installer calls them (through
// win16.h): rename never replaces a file, and neither touches what it refuses.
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
    void TearDown() override { conformance::removeTree(folder_); }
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

} // namespace
