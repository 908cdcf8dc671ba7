// The stand-in's DOS run-time on its drives, where Wine cannot show the rules:
// a second drive with a current directory of its own, removing folders, the
// journal, and drives that never lead outside their folders.
#include <direct.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "session_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class DosDrives : public testing::Test {
protected:
    // Drives C: and A: of the default session, and a folder beside them that
    // belongs to no drive.
    void SetUp() override {
        fs::create_directories(root_ / "outside");
        desktop_ = &session_.start();
    }

    std::string fullPath(const char* text) {
        char buffer[_MAX_PATH];
        return _fullpath(buffer, text, sizeof buffer) ? buffer : "(fails)";
    }
    std::string cwd() {
        char buffer[_MAX_PATH];
        return _getcwd(buffer, sizeof buffer) ? buffer : "(fails)";
    }
    std::vector<std::string> made() { return desktop_->journal().lines(); }

    fixture::Session session_;
    const fs::path& root_ = session_.folder();
    standin::Desktop* desktop_ = nullptr;
};

TEST_F(DosDrives, EachDriveKeepsItsCurrentDirectory) {
    ASSERT_EQ(_mkdir("A:\\SUB"), 0);
    ASSERT_EQ(_chdir("A:\\SUB"), 0);
    // Changing A:'s directory leaves the current drive as it was.
    EXPECT_EQ(_getdrive(), 3);
    EXPECT_EQ(cwd(), "C:\\");
    EXPECT_EQ(fullPath("A:X"), "A:\\SUB\\X");
    EXPECT_EQ(fullPath("X"), "C:\\X");

    ASSERT_EQ(_chdrive(1), 0);
    EXPECT_EQ(_getdrive(), 1);
    EXPECT_EQ(cwd(), "A:\\SUB");
    EXPECT_EQ(fullPath("X"), "A:\\SUB\\X");
    EXPECT_EQ(fullPath(""), "A:\\SUB");
    EXPECT_EQ(fullPath("\\X"), "A:\\X");
    EXPECT_EQ(fullPath("C:X"), "C:\\X");

    EXPECT_EQ(_chdrive(2), -1); // B: is not mapped
    EXPECT_EQ(_chdrive(0), -1);
    EXPECT_EQ(_chdrive(27), -1);
    EXPECT_EQ(_getdrive(), 1);
}

TEST_F(DosDrives, ChangeDirectoryErrors) {
    std::ofstream(root_ / "c" / "FILE.TXT") << "text";
    for (const char* path : {"C:\\MISSING", "C:\\FILE.TXT", "B:\\", "C:\\..", ""}) {
        errno = 0;
        EXPECT_EQ(_chdir(path), -1) << path;
        EXPECT_EQ(errno, ENOENT) << path;
    }
    EXPECT_EQ(cwd(), "C:\\");
    // Names are matched without regard to case; the directory keeps the case
    // in which it was written.
    ASSERT_EQ(_chdir("c:\\Windows"), 0);
    EXPECT_EQ(cwd(), "C:\\Windows");
}

TEST_F(DosDrives, RemoveFolder) {
    std::ofstream(root_ / "c" / "FILE.TXT") << "text";
    ASSERT_EQ(_mkdir("C:\\FULL"), 0);
    ASSERT_EQ(_mkdir("C:\\FULL\\IN"), 0);
    ASSERT_EQ(_mkdir("C:\\EMPTY"), 0);
    ASSERT_EQ(_chdir("C:\\WINDOWS"), 0);
    struct {
        const char* path;
        int errorNumber;
    } cases[] = {
        {"C:\\MISSING", ENOENT}, {"B:\\X", ENOENT},     {"C:\\FILE.TXT", EACCES},
        {"C:\\FULL", EACCES},    {"C:\\", EACCES},      {"C:\\WINDOWS", EACCES},
        {"c:\\empty", 0},        {"C:\\EMPTY", ENOENT},
    };
    for (const auto& c : cases) {
        errno = 0;
        EXPECT_EQ(_rmdir(c.path), c.errorNumber ? -1 : 0) << c.path;
        EXPECT_EQ(errno, c.errorNumber) << c.path;
    }
    EXPECT_FALSE(fs::exists(root_ / "c" / "EMPTY"));
    EXPECT_TRUE(fs::exists(root_ / "c" / "WINDOWS"));
    EXPECT_THAT(made(), ElementsAre("mkdir: C:\\FULL", "mkdir: C:\\FULL\\IN", "mkdir: C:\\EMPTY",
                                    "rmdir: C:\\empty"));
}

TEST_F(DosDrives, MadeFoldersAreJournaledAndMatchExistingNames) {
    fs::create_directories(root_ / "c" / "apps"); // lower case on the host
    errno = 0;
    EXPECT_EQ(_mkdir("C:\\APPS"), -1);
    EXPECT_EQ(errno, EACCES);
    ASSERT_EQ(_mkdir("c:\\apps\\Sub"), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "c" / "apps" / "Sub"));
    ASSERT_EQ(_mkdir("C:\\APPS\\.\\SUB\\..\\NEXT\\"), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "c" / "apps" / "NEXT"));
    EXPECT_THAT(made(), ElementsAre("mkdir: C:\\apps\\Sub", "mkdir: C:\\APPS\\NEXT"));
}

TEST_F(DosDrives, NothingLeadsOutsideTheDrive) {
    fs::create_directory_symlink(root_ / "outside", root_ / "c" / "link");
    const char* paths[] = {"C:\\LINK\\X", "C:\\..\\OUTSIDE\\X", "C:\\..\\..\\X", "C:\\LINK"};
    for (const char* path : paths) {
        errno = 0;
        EXPECT_EQ(_mkdir(path), -1) << path;
        EXPECT_EQ(errno, ENOENT) << path;
        EXPECT_EQ(_chdir(path), -1) << path;
        EXPECT_EQ(_rmdir(path), -1) << path;
    }
    EXPECT_TRUE(fs::is_empty(root_ / "outside"));
    EXPECT_TRUE(fs::exists(root_ / "outside"));
    EXPECT_THAT(made(), ElementsAre());
}

TEST_F(DosDrives, BuffersFromTheRunTime) {
    char* cwdCopy = _getcwd(nullptr, 0);
    ASSERT_NE(cwdCopy, nullptr);
    EXPECT_STREQ(cwdCopy, "C:\\");
    free(cwdCopy);
    char* full = _fullpath(nullptr, "WINDOWS", 0);
    ASSERT_NE(full, nullptr);
    EXPECT_STREQ(full, "C:\\WINDOWS");
    free(full);
    errno = 0;
    EXPECT_EQ(_fullpath(nullptr, ("C:\\" + std::string(257, 'a')).c_str(), 0), nullptr);
    EXPECT_EQ(errno, ERANGE);
}

TEST_F(DosDrives, SplitPathCutsEachPartToItsBuffer) {
    std::string path =
        "c:\\" + std::string(300, 'd') + "\\" + std::string(300, 'n') + "." + std::string(300, 'e');
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(path.c_str(), drive, dir, name, ext);
    EXPECT_STREQ(drive, "c:");
    EXPECT_EQ(strlen(dir), (size_t)_MAX_DIR - 1);
    EXPECT_EQ(strlen(name), (size_t)_MAX_FNAME - 1);
    EXPECT_EQ(strlen(ext), (size_t)_MAX_EXT - 1);
    EXPECT_EQ(ext[0], '.');
    // Parts not asked for are not written.
    _splitpath(path.c_str(), nullptr, nullptr, name, nullptr);
    EXPECT_EQ(strlen(name), (size_t)_MAX_FNAME - 1);
}

// Two host entries that fold to one DOS name are no DOS folder: which one a
// path meant would depend on the host's directory order, so the path fails
// loudly, naming both.
TEST_F(DosDrives, TwoHostNamesThatFoldToOneNameFailLoudly) {
    fs::create_directories(root_ / "c" / "TSLY");
    fs::create_directories(root_ / "c" / "tsly");
    for (const char* path : {"C:\\TSLY", "C:\\tsly\\TSLY.EXE", "C:\\Tsly\\NEW"}) {
        SCOPED_TRACE(path);
        try {
            desktop_->drives().toHost(path);
            ADD_FAILURE() << "no failure";
        } catch (const standin::Failure& f) {
            EXPECT_THAT(f.what(),
                        testing::HasSubstr((fs::canonical(root_) / "c" / "TSLY").string()));
            EXPECT_THAT(f.what(),
                        testing::HasSubstr((fs::canonical(root_) / "c" / "tsly").string()));
        }
    }
    // A path that does not go through them is found as before.
    EXPECT_TRUE(desktop_->drives().toHost("C:\\WINDOWS\\WIN.INI"));
}

} // namespace
