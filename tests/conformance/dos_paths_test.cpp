// The DOS run-time's path and directory functions as the system calls them
// (through win16.h): the same rules natively and on Windows, on drive C: in a
// folder of the test's own.
#include "conformance.h"

#include <win16.h>

#include <direct.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

namespace {

// Folds the 26 ASCII letters and leaves other bytes alone, whatever the locale, so "c:\é" becomes
// "C:\é". The tests pass both sides of a path comparison through it where the spelling of names
// may differ in case.
std::string upperAZ(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return text;
}

// The current directory is process-wide state, so each test builds its own surroundings and gives
// them up afterwards. Because CUR lies one level below the folder, a relative path and a path
// through ".." both have a known result.
class DosPaths : public testing::Test {
protected:
    // A folder with a subfolder CUR, which is the current directory of drive C:,
    // the current drive.
    void SetUp() override {
        // The order matters: CUR must exist before it can be entered. A failed ASSERT here skips
        // the test's body, but TearDown still runs.
        folder_ = conformance::freshFolder("paths");
        ASSERT_EQ(_mkdir((folder_ + "\\CUR").c_str()), 0);
        // Drives count from 1 for A:, so 3 is C:.
        ASSERT_EQ(_chdrive(3), 0);
        ASSERT_EQ(_chdir((folder_ + "\\CUR").c_str()), 0);
    }
    void TearDown() override {
        // Windows does not remove a directory that is a process's current one, so the test steps
        // out to the root first.
        _chdir("C:\\");
        conformance::removeTree(folder_);
    }

    // "{}" in a text stands for the folder, "{/}" for it with slashes.
    std::string expand(const std::string& text) const {
        // With the folder C:\T, "{/}/A" becomes "C:/T/A" and "{}\A" becomes "C:\T\A". Each search
        // starts again from the front after a replacement, so the loops end provided that the
        // folder's own path contains neither marker.
        std::string slashed = folder_;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        std::string out = text;
        for (size_t at; (at = out.find("{/}")) != std::string::npos;)
            out.replace(at, 3, slashed);
        for (size_t at; (at = out.find("{}")) != std::string::npos;)
            out.replace(at, 2, folder_);
        return out;
    }

    std::string folder_;
};

TEST_F(DosPaths, FullPath) {
    // A "." part disappears and ".." removes the part before it: in "{}\A\.\B\..\C" the ".." takes
    // B away, which leaves "{}\A\C". A trailing separator goes too, except at the root. Climbing
    // above the root, doubled separators, a network name and a drive that is missing or no letter
    // all fail.
    struct {
        const char* text;
        const char* full; // "{}" for the folder; nullptr when _fullpath fails
    } cases[] = {
        {"{}\\One\\Two", "{}\\One\\Two"},
        {"{}\\A\\.\\B\\..\\C", "{}\\A\\C"},
        {"{/}/A/B/", "{}\\A\\B"},
        {"{}\\A\\B\\..\\..", "{}"},
        {"C:\\", "C:\\"},
        {"C:\\.", "C:\\"},
        {"C:\\A\\..", "C:\\"},
        {"C:/", "C:\\"},
        {"", "{}\\CUR"},
        {".", "{}\\CUR"},
        {"X", "{}\\CUR\\X"},
        {"..\\Y", "{}\\Y"},
        {"C:", "{}\\CUR"},
        {"C:Z\\", "{}\\CUR\\Z"},
        {"\\TOP", "C:\\TOP"},
        {"C:\\..", nullptr},
        {"C:\\..\\A", nullptr},
        {"C:\\A\\..\\..", nullptr},
        {"C:\\A\\\\B", nullptr},
        {"C:\\A//B", nullptr},
        {"C:\\A\\\\", nullptr},
        {"\\\\SERVER\\SHARE", nullptr},
        {"Q:\\A", nullptr},
        {"q:A", nullptr},
        {"1:\\A", nullptr},
    };
    for (const auto& c : cases) {
        std::string text = expand(c.text);
        char buffer[_MAX_PATH];
        // A successful call need not clear errno, so a value left by an earlier case could
        // otherwise satisfy the ENOENT check.
        errno = 0;
        char* full = _fullpath(buffer, text.c_str(), sizeof buffer);
        if (c.full) {
            // Success returns the caller's own buffer. This is an ASSERT because a null result
            // would be turned into a string below.
            ASSERT_EQ(full, buffer) << text;
            // The drive letter in upper case, the names as written (on Windows
            // the current directory's names are as they are on the disk).
            EXPECT_EQ(upperAZ(full), upperAZ(expand(c.full))) << text;
            // The comparison above ignores case, so the drive letter is checked again by itself:
            // "C:\A" passes here, "c:\A" does not.
            EXPECT_EQ(full[0], upperAZ(expand(c.full))[0]) << text;
        } else {
            EXPECT_EQ(full, nullptr) << text << " gave " << buffer;
            EXPECT_EQ(errno, ENOENT) << text;
        }
    }
}

TEST_F(DosPaths, FullPathThatDoesNotFit) {
    char buffer[_MAX_PATH];
    // The result and its terminator must fit; the text itself may be longer.
    struct {
        // "C:\" and 256 letters make 259 characters, 260 with the terminator, which just fits; one
        // letter more does not. The third text has 266 characters but shrinks to the same 259, so
        // the limit applies to the result. "C:\ABC" needs 7 bytes.
        std::string text;
        size_t limit;
        bool fits;
    } cases[] = {
        {"C:\\" + std::string(256, 'a'), 260, true},
        {"C:\\" + std::string(257, 'a'), 260, false},
        {"C:\\" + std::string(256, 'a') + "\\.\\b\\..", 260, true},
        {"C:\\ABC", 7, true},
        {"C:\\ABC", 6, false},
        {"C:\\ABC", 0, false},
    };
    for (const auto& c : cases) {
        errno = 0;
        char* full = _fullpath(buffer, c.text.c_str(), c.limit);
        EXPECT_EQ(full != nullptr, c.fits) << c.text.size() << " characters, limit " << c.limit;
        if (!c.fits) {
            EXPECT_EQ(errno, ERANGE);
        }
    }
    // Without a buffer, one of _MAX_PATH bytes is allocated.
    char* full = _fullpath(nullptr, "C:\\A", 0);
    // The limit of 0 is no obstacle here, although with a caller's buffer it gives ERANGE above.
    ASSERT_NE(full, nullptr);
    EXPECT_STREQ(full, "C:\\A");
    // The allocated result belongs to the caller, who releases it with free.
    free(full);
}

TEST(DosPathParts, SplitPath) {
    // The extension starts at the last dot after the last separator: "c:\a.b\c.d.e" gives the name
    // "c.d" and the extension ".e", while the dot in the folder does not count. Separators stay
    // with the directory as written, and the four parts joined give the path again.
    struct {
        const char* path;
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"c:\\a.b\\c.d.e", "c:", "\\a.b\\", "c.d", ".e"},
        {"c:\\tsly", "c:", "\\", "tsly", ""},
        {"c:\\", "c:", "\\", "", ""},
        {"c:tsly", "c:", "", "tsly", ""},
        {"tsly.dir", "", "", "tsly", ".dir"},
        {"a/b\\c.x", "", "a/b\\", "c", ".x"},
        {"\\a.b\\c", "", "\\a.b\\", "c", ""},
        {".\\x.", "", ".\\", "x", "."},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // _splitpath is told no sizes, so each buffer has the run-time's maximum for its part.
        char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, name, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
}

TEST(DosPathParts, MakePath) {
    // Punctuation is added where it is missing: "c", "\x", "n", "e" gain a colon, a backslash and
    // a dot to become "c:\x\n.e". A slash already at the end of the directory counts as its
    // separator. Null and empty parts add nothing.
    struct {
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
        const char* path;
    } cases[] = {
        {"c:", "\\tsly\\", nullptr, nullptr, "c:\\tsly\\"},
        {"c", "\\x", "n", "e", "c:\\x\\n.e"},
        {"", "a/", "n", ".e", "a/n.e"},
        {nullptr, nullptr, "n", nullptr, "n"},
        {"c:", "", "", "", "c:"},
    };
    for (const auto& c : cases) {
        char path[_MAX_PATH];
        _makepath(path, c.drive, c.dir, c.name, c.ext);
        EXPECT_STREQ(path, c.path);
    }
}

TEST(DosPathParts, CaseChangesTheLettersAToZOnly) {
    // "@" and "[" are the neighbours of A to Z, "`" and "{" those of a to z, so a range that is
    // one too wide shows. The two bytes above 0x7F must stay. The texts are arrays because the
    // functions change them in place.
    char lower[] = "AbZ@[`{\xC9\xE9";
    EXPECT_STREQ(_strlwr(lower), "abz@[`{\xC9\xE9");
    char upper[] = "aBz@[`{\xC9\xE9";
    EXPECT_STREQ(_strupr(upper), "ABZ@[`{\xC9\xE9");
}

TEST_F(DosPaths, MakeFolder) {
    // The file serves twice: as a name already taken, and as a parent that is no folder.
    ASSERT_TRUE(conformance::writeFile(folder_ + "\\FILE", "text"));
    // The cases run in order on the same disk: the first makes NEW, so the next two meet it, one
    // of them in another case. The literals with control characters are split because a hex escape
    // would take the following B as another digit.
    struct {
        const char* path;
        int errorNumber; // 0: made
    } cases[] = {
        {"{}\\NEW", 0},
        {"{}\\NEW", EACCES},
        {"{}\\new", EACCES},
        {"{}\\FILE", EACCES},
        {"C:\\", EACCES},
        {"{}\\MISSING\\NEW", ENOENT},
        {"{}\\FILE\\NEW", ENOENT},
        {"Q:\\NEW", ENOENT},
        // A name that no DOS name can be: a character of * ? < > | " or a
        // control character.
        {"{}\\A|B", ENOENT},
        {"{}\\A\x01"
         "B",
         ENOENT},
        {"{}\\A\x1F"
         "B",
         ENOENT},
        {"RELATIVE", 0},
    };
    for (const auto& c : cases) {
        std::string path = expand(c.path);
        errno = 0;
        int result = _mkdir(path.c_str());
        EXPECT_EQ(result, c.errorNumber ? -1 : 0) << path;
        // For a success this expects errno to be still the 0 set before the call.
        EXPECT_EQ(errno, c.errorNumber) << path;
    }
    EXPECT_TRUE(conformance::folderExists(folder_ + "\\NEW"));
    // The relative name was resolved against the current directory, CUR.
    EXPECT_TRUE(conformance::folderExists(folder_ + "\\CUR\\RELATIVE"));
    EXPECT_FALSE(conformance::fileExists(folder_ + "\\MISSING"));
}

TEST_F(DosPaths, CurrentDriveAndDirectory) {
    EXPECT_EQ(_getdrive(), 3);
    char buffer[_MAX_PATH];
    ASSERT_EQ(_getcwd(buffer, sizeof buffer), buffer);
    EXPECT_EQ(upperAZ(buffer), upperAZ(folder_ + "\\CUR"));
    errno = 0;
    // Three bytes cannot hold even "C:\" with its terminator.
    EXPECT_EQ(_getcwd(buffer, 3), nullptr);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(_chdrive(17), -1); // Q: does not exist
    // A refused change leaves the current drive as it was.
    EXPECT_EQ(_getdrive(), 3);
    errno = 0;
    EXPECT_EQ(_chdir((folder_ + "\\MISSING").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
    ASSERT_EQ(_chdir(folder_.c_str()), 0);
    ASSERT_EQ(_getcwd(buffer, sizeof buffer), buffer);
    EXPECT_EQ(upperAZ(buffer), upperAZ(folder_));
}

} // namespace
