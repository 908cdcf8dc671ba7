// The check of the destination folder: ValidateDestPath on the platform's
// drives (natively the stand-in's drive C:, under Wine drive C: of the prefix),
// each case in a folder of its own below one folder that the test removes at
// the end. And, in one place, where the platform's own run-time underneath it
// differs from the DOS run-time of Windows 3.1.
#include "conformance.h"
#include "setup/install/validate.h"

#include <gmock/gmock.h>

#include <direct.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string lowerAZ(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return text;
}

// "{}" in a text stands for the case's folder, "{/}" for it with slashes.
std::string expand(const std::string& text, const std::string& folder) {
    std::string slashed = folder;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::string out = text;
    for (size_t at; (at = out.find("{/}")) != std::string::npos;)
        out.replace(at, 3, slashed);
    for (size_t at; (at = out.find("{}")) != std::string::npos;)
        out.replace(at, 2, folder);
    return out;
}

// What the normal form names after the call.
enum Afterwards { Nothing, Folder, File };

struct Case {
    const char* name;
    const char* folders; // made before the call, in order, below the case's folder (';' between)
    const char* file;    // a file made before the call, below the case's folder
    const char* current; // the current directory during the call ("" for the case's folder)
    const char* text;    // what the user typed
    int length;          // when not 0: the text names a folder whose full path has this many
                         // characters, in folders made below the case's folder; with the
                         // current directory "{long}", those folders are the current directory
    BOOL verdict;
    const char* normal; // the buffer after a valid verdict
    Afterwards afterwards;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case cases[] = {
    // The examples that the installer's rules give.
    {"NewFolder", "", "", "", "{}\\TSLY", 0, 1, "{}\\tsly", Folder},
    {"ExistingFolder", "TSLY", "", "", "{}\\TSLY", 0, 1, "{}\\tsly", Folder},
    {"TrailingBackslash", "", "", "", "{}\\tsly\\", 0, 1, "{}\\tsly", Folder},
    {"Slashes", "", "", "", "{/}/TSLY", 0, 1, "{}\\tsly", Folder},
    {"NameOfNineCharacters", "", "", "", "{}\\TOOLONGNM", 0, 0, "", Nothing},
    {"FourCharactersAfterTheDot", "", "", "", "{}\\TSLY.DIRX", 0, 0, "", Nothing},
    {"ThreeCharactersAfterTheDot", "", "", "", "{}\\TSLY.DIR", 0, 1, "{}\\tsly.dir", Folder},
    {"SpaceInTheName", "", "", "", "{}\\MY TSLY", 0, 0, "", Nothing},
    {"PlusInTheName", "", "", "", "{}\\TS+LY", 0, 0, "", Nothing},
    {"BracketsInTheName", "", "", "", "{}\\A[1]", 0, 0, "", Nothing},
    {"DotInTheName", "", "", "", "{}\\A.B.C", 0, 0, "", Nothing},
    {"CommaInTheExtension", "", "", "", "{}\\TSLY.D,R", 0, 0, "", Nothing},
    {"MissingParent", "", "", "", "{}\\NOPARENT\\TSLY", 0, 0, "", Nothing},
    {"DriveA", "", "", "", "A:\\TSLY", 0, 0, "", Nothing},
    {"DriveB", "", "", "", "b:\\setup", 0, 0, "", Nothing},
    {"RelativeToTheCurrentFolder", "WINDOWS", "", "{}\\WINDOWS", "TSLY", 0, 1, "{}\\windows\\tsly",
     Folder},
    {"EmptyTextIn83Folder", "CURDIR", "", "{}\\CURDIR", "", 0, 1, "{}\\curdir", Folder},
    {"TwoBackslashesInARow", "A;A\\B", "", "", "{}\\A\\\\B", 0, 0, "", Nothing},
    {"ExistingFile", "", "README", "", "{}\\README", 0, 1, "{}\\readme", File},
    {"ClimbAboveTheRoot", "", "", "", "C:\\..\\TSLY", 0, 0, "", Nothing},
    // Characters that no DOS name holds, in a folder above or in the name itself:
    // no folder is found or made by such a name.
    {"StarInAFolderAbove", "", "", "", "{}\\A*B\\TSLY", 0, 0, "", Nothing},
    {"QuestionMarkInAFolderAbove", "", "", "", "{}\\A?B\\TSLY", 0, 0, "", Nothing},
    {"LessThanInAFolderAbove", "", "", "", "{}\\A<B\\TSLY", 0, 0, "", Nothing},
    {"GreaterThanInAFolderAbove", "", "", "", "{}\\A>B\\TSLY", 0, 0, "", Nothing},
    {"BarInAFolderAbove", "", "", "", "{}\\A|B\\TSLY", 0, 0, "", Nothing},
    {"QuoteInAFolderAbove", "", "", "", "{}\\A\"B\\TSLY", 0, 0, "", Nothing},
    {"QuoteInTheName", "", "", "", "{}\\A\"B", 0, 0, "", Nothing},
    // The limits of the rules.
    {"EmptyTextInLongFolder", "LONGFOLDER", "", "{}\\LONGFOLDER", "", 0, 0, "", Nothing},
    {"EightAndThree", "", "", "", "{}\\TESSALY1.DIR", 0, 1, "{}\\tessaly1.dir", Folder},
    {"FoldersAboveAreNotJudged", "MY DIR.LONG", "", "", "{}\\MY DIR.LONG\\TSLY", 0, 1,
     "{}\\my dir.long\\tsly", Folder},
    {"DotsResolved", "", "", "", "{}\\SUB\\.\\..\\TSLY", 0, 1, "{}\\tsly", Folder},
    {"Root", "", "", "", "C:\\", 0, 1, "c:\\", Folder},
    {"UpFromTheCurrentFolder", "ELSE;ELSE\\WHERE", "", "{}\\ELSE\\WHERE", "..\\TSLY", 0, 1,
     "{}\\else\\tsly", Folder},
    {"DriveWithoutBackslash", "WINDOWS", "", "{}\\WINDOWS", "C:TSLY", 0, 1, "{}\\windows\\tsly",
     Folder},
    {"DriveThatDoesNotExist", "", "", "", "Q:\\TSLY", 0, 0, "", Nothing},
    // The longest folder whose file list's paths LZOpenFile opens: 114
    // characters and \ABCDEFGH.exe make 127. A longer one is refused before
    // it is made.
    {"Path114", "", "", "", "TSLY", 114, 1, "", Folder},
    {"Path115", "", "", "", "TSLY", 115, 0, "", Nothing},
    {"Path259", "", "", "", "TSLY", 259, 0, "", Nothing},
    {"Path260", "", "", "{long}", "TSLY", 260, 0, "", Nothing},
    // 259 characters with a name of one letter leave 256 for the folders above,
    // more than the run-time's _splitpath gives: refused, rather than made
    // under another name.
    {"Path259WithOneLetter", "", "", "", "X", 259, 0, "", Nothing},
};

class ValidateDestPathTest : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { base_ = conformance::freshFolder("validate"); }
    static void TearDownTestSuite() {
        _chdrive(3);
        _chdir("C:\\");
        conformance::removeTree(base_);
    }

    static std::string base_;
};

std::string ValidateDestPathTest::base_;

// Folders made below the folder, to a path of the given length.
std::string longFolder(const std::string& folder, int length) {
    std::string text = folder;
    int room = length - (int)text.size();
    while (room > 0) {
        // Names of up to 63 characters, never leaving a room of 1 behind.
        int name = room > 64 ? (room == 65 ? 62 : 63) : room - 1;
        if (name < 1) // room is 1: no name fits in it
            break;
        text += "\\" + std::string((size_t)name, 'd');
        room -= name + 1;
        EXPECT_EQ(_mkdir(text.c_str()), 0) << text;
    }
    EXPECT_EQ(room, 0) << "the folder's name leaves no way to a path of " << length;
    return text;
}

std::vector<std::string> difference(const std::vector<std::string>& a,
                                    const std::vector<std::string>& b) {
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

TEST_P(ValidateDestPathTest, Verdict) {
    const Case& c = GetParam();
    std::string folder = base_ + "\\" + c.name;
    ASSERT_EQ(_mkdir(folder.c_str()), 0) << folder;
    std::string made = c.folders;
    for (size_t start = 0; start < made.size();) {
        size_t end = std::min(made.find(';', start), made.size());
        std::string sub = folder + "\\" + made.substr(start, end - start);
        ASSERT_EQ(_mkdir(sub.c_str()), 0) << sub;
        start = end + 1;
    }
    if (*c.file) {
        ASSERT_TRUE(conformance::writeFile(folder + "\\" + c.file, "text"));
    }
    std::string text = expand(c.text, folder);
    std::string current = *c.current ? expand(c.current, folder) : folder;
    std::string full; // the full path of a long text
    if (c.length) {
        std::string parent = longFolder(folder, c.length - 1 - (int)strlen(c.text));
        full = parent + "\\" + c.text;
        ASSERT_EQ(full.size(), (size_t)c.length);
        if (std::string(c.current) == "{long}")
            current = parent;
        else
            text = full;
    }
    ASSERT_EQ(_chdrive(3), 0);
    ASSERT_EQ(_chdir(current.c_str()), 0) << current;

    const std::string watched[] = {folder, "C:\\", "A:\\", "B:\\"};
    std::vector<std::string> before[4], after[4];
    for (int i = 0; i < 4; ++i)
        before[i] = conformance::contentsOf(watched[i], i == 0);

    char buffer[_MAX_PATH];
    ASSERT_LT(text.size(), sizeof buffer);
    strcpy(buffer, text.c_str());
    BOOL verdict = ValidateDestPath(buffer);

    ASSERT_EQ(_chdir(folder.c_str()), 0);
    for (int i = 0; i < 4; ++i)
        after[i] = conformance::contentsOf(watched[i], i == 0);
    EXPECT_EQ(verdict, c.verdict) << text;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(difference(before[i], after[i]), std::vector<std::string>{}) << watched[i];
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(after[i], before[i]) << "something was made in " << watched[i];

    if (!c.verdict) {
        EXPECT_EQ(after[0], before[0]) << "an invalid verdict made something";
        return;
    }
    std::string normal = c.length ? lowerAZ(full) : lowerAZ(expand(c.normal, folder));
    EXPECT_EQ(buffer, normal);
    EXPECT_EQ(conformance::folderExists(normal), c.afterwards == Folder) << normal;
    EXPECT_TRUE(conformance::fileExists(normal)) << normal;
    // At most the folder itself is new.
    std::vector<std::string> added = difference(after[0], before[0]);
    std::string prefix = lowerAZ(folder) + "\\";
    if (normal.compare(0, prefix.size(), prefix) == 0) {
        EXPECT_THAT(added, testing::IsSubsetOf({normal.substr(prefix.size()) + "\\"}));
    } else {
        EXPECT_EQ(added, std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidateDestPathTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// The platform's own run-time, under the validation: where Win32's differs
// from the DOS run-time of Windows 3.1, the adaptation layer keeps the DOS
// rules for the system (win16.h).
TEST(RunTimeUnderneath, DiffersFromTheDosRunTime) {
    std::string folder = conformance::freshFolder("underneath");
    char buffer[_MAX_PATH];

    struct {
        const char* text;
        const char* full; // nullptr: _fullpath fails
    } paths[] = {
        {"C:\\..\\..", WIN16_OR_WIN32(nullptr, "C:\\")},
        {"C:\\A\\\\B", WIN16_OR_WIN32(nullptr, "C:\\A\\B")},
        {"C:\\TSLY\\", WIN16_OR_WIN32("C:\\TSLY", "C:\\TSLY\\")},
        {"Q:\\TSLY", WIN16_OR_WIN32(nullptr, "Q:\\TSLY")},
    };
    for (const auto& p : paths) {
        char* full = _fullpath(buffer, p.text, sizeof buffer);
        if (p.full) {
            EXPECT_STREQ(full, p.full) << p.text;
        } else {
            EXPECT_EQ(full, nullptr) << p.text << " gave " << buffer;
        }
    }

    // A folder or a file of the name exists already.
    ASSERT_TRUE(conformance::writeFile(folder + "\\FILE", "text"));
    for (const std::string& path : {folder, folder + "\\FILE"}) {
        errno = 0;
        EXPECT_EQ(_mkdir(path.c_str()), -1) << path;
        EXPECT_EQ(errno, WIN16_OR_WIN32(EACCES, EEXIST)) << path;
    }

    // A directory of 256 characters: Windows 3.1 cuts it at 255; Wine's
    // run-time leaves every part empty.
    std::string path = "c:\\" + std::string(254, 'a') + "\\x";
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(path.c_str(), drive, dir, name, ext);
    EXPECT_EQ(strlen(dir), WIN16_OR_WIN32(255u, 0u));
    EXPECT_STREQ(name, WIN16_OR_WIN32("x", ""));

    conformance::removeTree(folder);
}

} // namespace
