// Profile (INI) files: what GetPrivateProfileString, GetPrivateProfileInt and
// WritePrivateProfileString read, write and keep, malformed files included.
#include "conformance.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using conformance::fileExists;
using conformance::freshFolder;
using conformance::readFile;
using conformance::removeFile;
using conformance::writeFile;

// A fresh folder for each test, named after it.
std::string testFolder() {
    // Only the test's own name goes in, not its suite's, so two tests of one name in different
    // suites would ask for the same folder. GoogleTest knows a current test only while one runs,
    // so call this from a test body.
    return freshFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
}

// What a GetPrivateProfileString call gave: the text up to the count, and
// whether it kept inside the buffer's size and terminated the text there.
struct Got {
    // May hold zero bytes: a list of keys separates its names with them.
    std::string text;
    // The call's return value, which leaves out the terminating zero.
    DWORD count = 0;
    bool terminated = false;
    bool stayedInside = false;
};

// The call is told of size bytes, but the buffer has 32 more behind them, all filled with '#'.
// With size 8 the buffer is 40 bytes, and bytes 8 to 39 must still be '#' afterwards.
Got getString(const char* section, const char* key, const char* defaultValue, DWORD size,
              const std::string& file) {
    std::vector<char> buffer(size + 32, '#');
    Got got;
    got.count =
        GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, file.c_str());
    // Taken by count and not up to the first zero, so that a list of keys comes back whole. The
    // minimum keeps a count above size from pulling guard bytes into the text.
    got.text.assign(buffer.data(), std::min<size_t>(got.count, size));
    // The comparison with size comes first, so a count that is too large gives false instead of an
    // index past the buffer. With size 0 this can never be true.
    got.terminated = got.count < size && buffer[got.count] == '\0';
    got.stayedInside = std::string(buffer.begin() + size, buffer.end()) == std::string(32, '#');
    return got;
}

// The settings of both programs, as one program wrote them, with the odd lines
// that people and other programs leave in such files.
const char settings[] = "; settings of the test\r\n"
                        "[Boot]\r\n"
                        "SCRNSAVE.EXE=C:\\WINDOWS\\TSLY.SCR\r\n"
                        "shell=progman.exe\r\n"
                        "\r\n"
                        "[Screen Saver.Tessaly]\r\n"
                        "PWProtected=1\r\n"
                        "Program Path=C:\\TSLY\\ALPHA.EXE\r\n"
                        "  Spaced  =  two words  \r\n"
                        "Quoted=\"in quotes\"\r\n"
                        "Single='single'\r\n"
                        "Half=\"open\r\n"
                        "Blank=   \r\n"
                        "Empty=\r\n"
                        "; a comment=not a key\r\n"
                        "NoEquals\r\n"
                        "[Numbers]\r\n"
                        "Zero=0\r\n"
                        "Seven=7\r\n"
                        "Minus=-1\r\n"
                        "Plus=+7\r\n"
                        "DigitsThenText=12abc\r\n"
                        "Text=abc\r\n"
                        "Hex=0x10\r\n"
                        "Quoted=\"5\"\r\n"
                        "Blank=  \r\n"
                        "Wraps=4294967297\r\n"
                        "[Only Comments]\r\n"
                        "; nothing=here\r\n"
                        "[Empty]\r\n";

struct StringCase {
    const char* what;
    const char* section;
    const char* key;
    // May be null, which the last row expects to act as an empty default.
    const char* defaultValue;
    // Must be above 0, since the test demands a terminating zero inside the size.
    DWORD size;
    // Its length is also the count the call must return, so a text with a zero byte inside cannot
    // be expected here.
    const char* expected;
};

// The cut rows follow from "C:\TSLY\ALPHA.EXE" having 17 characters: size 18 holds them and the
// zero, size 17 leaves 16 characters, and size 8 leaves the 7 of "C:\TSLY". The rows for Blank and
// Empty pass "fallback" and expect "", which tells a key that is there without a value from a
// missing one.
const StringCase stringCases[] = {
    {"names as written", "Boot", "SCRNSAVE.EXE", "none", 260, "C:\\WINDOWS\\TSLY.SCR"},
    {"names in another case", "boot", "scrnsave.exe", "none", 260, "C:\\WINDOWS\\TSLY.SCR"},
    {"names in mixed case", "SCREEN saver.TESSALY", "program PATH", "none", 260,
     "C:\\TSLY\\ALPHA.EXE"},
    {"a missing key", "Boot", "Missing", "fallback", 260, "fallback"},
    {"a missing section", "Nowhere", "SCRNSAVE.EXE", "fallback", 260, "fallback"},
    {"a key of another section", "Boot", "PWProtected", "fallback", 260, "fallback"},
    {"a comment names no key", "Screen Saver.Tessaly", "a comment", "fallback", 260, "fallback"},
    {"a comment with = answers to its whole name", "Screen Saver.Tessaly", "; a comment", "none",
     260, "not a key"},
    {"a line without = is no key", "Screen Saver.Tessaly", "NoEquals", "fallback", 260, "fallback"},
    {"an empty key name", "Boot", "", "fallback", 260, "fallback"},
    {"blanks around the name and the value", "Screen Saver.Tessaly", "Spaced", "none", 260,
     "two words"},
    {"blanks around the asked names", " Screen Saver.Tessaly ", "  Spaced ", "none", 260,
     "two words"},
    {"double quotes around a value", "Screen Saver.Tessaly", "Quoted", "none", 260, "in quotes"},
    {"single quotes around a value", "Screen Saver.Tessaly", "Single", "none", 260, "single"},
    {"an unmatched quote", "Screen Saver.Tessaly", "Half", "none", 260, "\"open"},
    {"a value of blanks is empty, not missing", "Screen Saver.Tessaly", "Blank", "fallback", 260,
     ""},
    {"an empty value", "Screen Saver.Tessaly", "Empty", "fallback", 260, ""},
    {"a value cut to size - 1", "Screen Saver.Tessaly", "Program Path", "none", 8, "C:\\TSLY"},
    {"a value that just fits", "Screen Saver.Tessaly", "Program Path", "none", 18,
     "C:\\TSLY\\ALPHA.EXE"},
    {"a value one too long", "Screen Saver.Tessaly", "Program Path", "none", 17,
     "C:\\TSLY\\ALPHA.EX"},
    {"a size of 1", "Screen Saver.Tessaly", "Program Path", "none", 1, ""},
    {"the default cut to size - 1", "Boot", "Missing", "fallback", 4, "fal"},
    {"trailing blanks of the default", "Boot", "Missing", "fallback  ", 260, "fallback"},
    {"no default", "Boot", "Missing", nullptr, 260, ""},
};

TEST(ProfileRead, StringsAsThePlatformGivesThem) {
    std::string file = testFolder() + "\\SETTINGS.INI";
    // An assertion rather than an expectation, because without the file the rows below would only
    // report defaults.
    ASSERT_TRUE(writeFile(file, settings));
    for (const StringCase& c : stringCases) {
        SCOPED_TRACE(c.what);
        Got got = getString(c.section, c.key, c.defaultValue, c.size, file);
        EXPECT_EQ(got.text, c.expected);
        // For a cut value this is size - 1 and not the full length: "fallback" with size 4 must
        // return 3.
        EXPECT_EQ(got.count, std::strlen(c.expected));
        EXPECT_TRUE(got.terminated);
        EXPECT_TRUE(got.stayedInside);
    }
}

// Calls the function directly, because getString's check for a terminating zero cannot hold when
// there is no room for one.
TEST(ProfileRead, NothingIsWrittenIntoABufferOfSizeZero) {
    std::string file = testFolder() + "\\SETTINGS.INI";
    ASSERT_TRUE(writeFile(file, settings));
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(GetPrivateProfileString("Boot", "shell", "none", buffer, 0, file.c_str()), 0u);
    // The length is given because the untouched buffer has no terminating zero.
    EXPECT_EQ(std::string(buffer, 4), "####");
}

struct IntCase {
    // Looked up in [Numbers], and also the label of a failing row.
    const char* key;
    // Signed, while the result is unsigned: a default of -3 must come back as 4294967293.
    INT defaultValue;
    UINT expected;
};

// Text expects 0 and not the default 5, because the key is there even though its value has no
// digits. Wraps is 2 to the 32nd plus 1, so only its low 32 bits remain, which is 1.
const IntCase intCases[] = {
    {"Zero", 5, 0},
    {"Seven", 5, 7},
    {"SEVEN", 5, 7},
    {"Missing", 5, 5},
    {"Missing", -3, (UINT)-3},
    {"DigitsThenText", 5, 12},
    {"Text", 5, 0},
    {"Quoted", 5, 5},
    {"Wraps", 5, 1},
    // Windows 3.1 reads only the digits at the start of the value, and a value
    // without one as 0; Win32 also reads a sign and "0x", and an empty value
    // as missing.
    {"Minus", 5, WIN16_OR_WIN32(0u, 4294967295u)},
    {"Plus", 5, WIN16_OR_WIN32(0u, 7u)},
    {"Hex", 5, WIN16_OR_WIN32(0u, 16u)},
    {"Blank", 5, WIN16_OR_WIN32(0u, 5u)},
};

TEST(ProfileRead, NumbersAsThePlatformGivesThem) {
    std::string file = testFolder() + "\\SETTINGS.INI";
    ASSERT_TRUE(writeFile(file, settings));
    for (const IntCase& c : intCases) {
        SCOPED_TRACE(c.key);
        // The section is asked for in lower case while the file says [Numbers], so each row also
        // relies on section names matching without regard to case.
        EXPECT_EQ(GetPrivateProfileInt("numbers", c.key, c.defaultValue, file.c_str()), c.expected);
    }
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Tessaly", "pwprotected", 0, file.c_str()), 1u);
    // Seven is 7 in [Numbers], so a 7 here would mean that the key was found outside the section
    // asked for.
    EXPECT_EQ(GetPrivateProfileInt("Nowhere", "Seven", 5, file.c_str()), 5u);
}

TEST(ProfileRead, ANullKeyListsTheKeysOfTheSection) {
    std::string file = testFolder() + "\\SETTINGS.INI";
    ASSERT_TRUE(writeFile(file, settings));
    // The s suffix keeps the zeros inside the literal; a plain one would end after "PWProtected".
    // The comment line with "=" is left out of the list although it answers to its whole name when
    // asked, and so is the line without "=".
    const std::string all = "PWProtected\0Program Path\0Spaced\0Quoted\0Single\0Half\0Blank\0"
                            "Empty\0"s;

    Got got = getString("screen saver.tessaly", nullptr, "none", 260, file);
    EXPECT_EQ(got.text, all);
    // The count takes in the zero after the last name but not the second one that ends the list:
    // 63 here.
    EXPECT_EQ(got.count, all.size());
    EXPECT_TRUE(got.terminated); // the second zero that ends the list
    EXPECT_TRUE(got.stayedInside);

    // Too small: the last name that fits is cut, and the count is size - 2.
    got = getString("Screen Saver.Tessaly", nullptr, "none", 18, file);
    // "PWProtected" and its zero take 12 of the 18 bytes. Two are kept for the closing zeros, so 4
    // are left for the next name, "Prog".
    EXPECT_EQ(got.text, "PWProtected\0Prog"s);
    EXPECT_EQ(got.count, 16u);
    EXPECT_TRUE(got.terminated);
    EXPECT_TRUE(got.stayedInside);

    // A section without keys gives the default, as a missing one does.
    for (const char* section : {"Only Comments", "Empty", "Nowhere"}) {
        SCOPED_TRACE(section);
        // The commented-out "; nothing=here" does not count as a key, so its section gives the
        // default like the one with no lines at all.
        EXPECT_EQ(getString(section, nullptr, "fallback", 260, file).text, "fallback");
    }
}

TEST(ProfileRead, AMissingFileGivesTheDefaults) {
    std::string file = testFolder() + "\\MISSING.INI";
    EXPECT_EQ(getString("Boot", "shell", "fallback", 260, file).text, "fallback");
    EXPECT_EQ(getString("Boot", nullptr, "fallback", 260, file).text, "fallback");
    EXPECT_EQ(GetPrivateProfileInt("Boot", "shell", 9, file.c_str()), 9u);
    // Asking for values must not create the file as a side effect.
    EXPECT_FALSE(fileExists(file));
}

TEST(ProfileRead, FileNamesAreMatchedWithoutRegardToCase) {
    std::string folder = testFolder();
    // Written in a third spelling, so neither read below can succeed by an exact match of the file
    // name.
    ASSERT_TRUE(writeFile(folder + "\\Mixed.Ini", "[A]\r\nk=v\r\n"));
    EXPECT_EQ(getString("A", "k", "none", 260, folder + "\\MIXED.INI").text, "v");
    EXPECT_EQ(getString("A", "k", "none", 260, folder + "\\mixed.ini").text, "v");
}

// Files that no careful writer makes: each is read without harm, and its good
// lines still count.
struct MalformedCase {
    const char* what;
    // A std::string, so that a row can hold a zero byte; such a literal needs the s suffix or it
    // ends at that byte.
    std::string content;
    const char* section;
    const char* key;
    // Compared over the returned count, so the text can be the whole 100 KB value. "none" stands
    // for a key that is not found, as that is the default the test passes.
    std::string expected;
};

// Must stay above the table that uses it: objects of one source file are built in the order of
// their definitions, and the table's rows copy this text while they are built.
const std::string longValue(100 * 1024, 'x');

// Several contents appear twice, once asked for the damaged part and once for what follows it. The
// broken header shows both sides: y belongs to [A], the last section with a proper header, and
// asking for the section Broken finds nothing.
const std::vector<MalformedCase> malformedCases = {
    {"binary bytes", "[A]\r\nx=\x01\x02\xff\x81\r\nb=ok\r\nz\0z=1\r\nc=2\r\n"s, "A", "x",
     "\x01\x02\xff\x81"},
    {"binary bytes, the key after them", "[A]\r\nx=\x01\x02\xff\x81\r\nb=ok\r\nz\0z=1\r\nc=2\r\n"s,
     "A", "c", "2"},
    {"a line of 100 KB, the key after it", "[A]\r\nbig=" + longValue + "\r\nafter=1\r\n", "A",
     "after", "1"},
    {"a line of 100 KB, read whole", "[A]\r\nbig=" + longValue + "\r\nafter=1\r\n", "A", "big",
     longValue},
    {"no final newline", "[A]\r\na=1", "A", "a", "1"},
    {"a header without its ], the key after it stays in the section before",
     "[A]\r\nx=1\r\n[Broken\r\ny=2\r\n", "A", "y", "2"},
    {"a header without its ] names no section", "[A]\r\nx=1\r\n[Broken\r\ny=2\r\n", "Broken", "y",
     "none"},
    {"text after the ] of a header", "[Closed] trailing\r\nct=1\r\n", "Closed", "ct", "1"},
    {"line ends of LF alone", "[A]\nx=1\ny=2\n", "A", "y", "2"},
    {"line ends of CR alone", "[A]\rx=1\ry=2\r", "A", "y", "2"},
    {"tabs around the name and the value", "[A]\r\n\tt\t=\tv\t\r\n", "A", "t", "v"},
};

TEST(ProfileRead, MalformedFilesAreReadWithoutHarm) {
    std::string folder = testFolder();
    int n = 0;
    for (const MalformedCase& c : malformedCases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own file, BAD1.INI, BAD2.INI and so on, so no row reads what another
        // wrote.
        std::string file = folder + "\\BAD" + std::to_string(++n) + ".INI";
        ASSERT_TRUE(writeFile(file, c.content));
        // Sized from the longest value, with room for its terminating zero, so the row that reads
        // 100 KB is not cut.
        std::vector<char> buffer(longValue.size() + 16);
        DWORD count = GetPrivateProfileString(c.section, c.key, "none", buffer.data(),
                                              (DWORD)buffer.size(), file.c_str());
        EXPECT_EQ(std::string(buffer.data(), count), c.expected);
    }
}

// Writes: the file before (none when it is missing), the call, and the file
// after. Windows 3.1 changes only the lines it must; Wine writes the whole
// file anew in its own form (CR LF everywhere, no blank lines, no blanks
// around "=", nothing after the "]" of a header).
struct WriteCase {
    const char* what;
    // Null means that the file is not there before the call.
    const char* before;
    const char* section;
    // Null, together with a null value, deletes the whole section.
    const char* key;
    // Null deletes the key, while "" keeps the key with nothing after its "=".
    const char* value;
    // The complete file, compared byte for byte, line ends included.
    std::string after;
};

// A name already in the file keeps its spelling there and only the value changes, while a new
// section or key takes the caller's spelling. The row that writes the same value keeps a blank
// line and the blanks around "=" on both platforms, which shows that such a call does not rewrite
// the file.
const std::vector<WriteCase> writeCases = {
    {"creates the file, the section and the key", nullptr, "Boot", "scrnsave.exe",
     "C:\\WINDOWS\\tsly.scr", "[Boot]\r\nscrnsave.exe=C:\\WINDOWS\\tsly.scr\r\n"},
    {"replaces the value that the other program wrote in another case",
     "[BOOT]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\TSLY.SCR\r\n", "boot", "scrnsave.exe",
     "C:\\WINDOWS\\tsly.scr", "[BOOT]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\tsly.scr\r\n"},
    {"adds a key after the last line of its section", "; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
     "a", "New", "v",
     WIN16_OR_WIN32("; top\r\n[A]\r\nx=1\r\nNew=v\r\n\r\n[B]\r\ny=2\r\n",
                    "; top\r\n[A]\r\nx=1\r\nNew=v\r\n[B]\r\ny=2\r\n")},
    {"adds a key after a comment that ends its section",
     "[A]\r\nx=1\r\n;trailing comment\r\n[B]\r\ny=2\r\n", "A", "c", "3",
     "[A]\r\nx=1\r\n;trailing comment\r\nc=3\r\n[B]\r\ny=2\r\n"},
    {"adds a section at the end", "[A]\r\nx=1\r\n", "New", "k", "v",
     "[A]\r\nx=1\r\n[New]\r\nk=v\r\n"},
    {"keeps the lines around a change",
     "; comment\r\n[A]\r\n  first = 1 \r\nkey=old\r\n\r\nodd line\r\n[B] note\nlf=1\nlast=2", "A",
     "KEY", "new",
     WIN16_OR_WIN32(
         "; comment\r\n[A]\r\n  first = 1 \r\nkey=new\r\n\r\nodd line\r\n[B] note\nlf=1\nlast=2",
         "; comment\r\n[A]\r\nfirst=1\r\nkey=new\r\nodd line\r\n[B]\r\nlf=1\r\nlast=2\r\n")},
    {"a null value deletes the key", "[A]\r\nx=1\r\ny=2\r\n", "a", "X", nullptr, "[A]\r\ny=2\r\n"},
    {"a null key deletes the section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "a", nullptr, nullptr,
     "[B]\r\ny=2\r\n"},
    {"the same value leaves the file as it is", "[A]\r\n\r\nk = 1\r\n", "a", "K", "1",
     "[A]\r\n\r\nk = 1\r\n"},
    {"an empty value", "[A]\r\nk=1\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
    {"no final newline: a key added", "[A]\r\na=1", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
    {"no final newline: the last key replaced", "[A]\r\na=1", "A", "a", "2", "[A]\r\na=2\r\n"},
    {"no final newline: a section added", "[A]\r\na=1", "B", "b", "2",
     "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
    {"a header without its ]", "[A]\r\nx=1\r\n[Broken\r\ny=2\r\n", "A", "y", "3",
     "[A]\r\nx=1\r\n[Broken\r\ny=3\r\n"},
    {"line ends of CR alone", "[A]\rx=1\ry=2", "A", "x", "9",
     WIN16_OR_WIN32("[A]\rx=9\ry=2", "[A]\r\nx=9\r\ny=2\r\n")},
};

TEST(ProfileWrite, WritesAsThePlatformDoes) {
    std::string folder = testFolder();
    int n = 0;
    for (const WriteCase& c : writeCases) {
        SCOPED_TRACE(c.what);
        std::string file = folder + "\\W" + std::to_string(++n) + ".INI";
        if (c.before) {
            ASSERT_TRUE(writeFile(file, c.before));
        }
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()));
        EXPECT_EQ(readFile(file), c.after);
        // What was written reads back; what was deleted reads as missing.
        const char* readBack = c.key && c.value ? c.value : "none";
        // When the section was deleted, c.key is null and this asks for the list of its keys,
        // which must give the default "none" as well.
        EXPECT_EQ(getString(c.section, c.key, "none", 260, file).text, readBack);
    }
}

TEST(ProfileWrite, MalformedFilesLoseNoLineOnAWrite) {
    std::string folder = testFolder();
    std::string binary = folder + "\\BINARY.INI";
    // The s suffix carries the zero byte in the line of z into the file; the changed key b stands
    // before that line, so the rest must be carried over behind it.
    ASSERT_TRUE(writeFile(binary, "[A]\r\nx=\x01\x02\xff\x81\r\nb=ok\r\nz\0z=1\r\nc=2\r\n"s));
    EXPECT_TRUE(WritePrivateProfileString("A", "b", "new", binary.c_str()));
    // Wine drops the zero byte and what stands before it on its line.
    EXPECT_EQ(readFile(binary),
              WIN16_OR_WIN32("[A]\r\nx=\x01\x02\xff\x81\r\nb=new\r\nz\0z=1\r\nc=2\r\n"s,
                             "[A]\r\nx=\x01\x02\xff\x81\r\nb=new\r\nz=1\r\nc=2\r\n"s));

    std::string longLine = folder + "\\LONG.INI";
    std::string content = "[A]\r\nbig=" + longValue + "\r\nafter=1\r\n";
    ASSERT_TRUE(writeFile(longLine, content));
    EXPECT_TRUE(WritePrivateProfileString("a", "AFTER", "2", longLine.c_str()));
    // Compares the whole file, so a 100 KB line cut or split on its way through the write would
    // show. The key keeps the spelling "after" although the call says "AFTER".
    EXPECT_EQ(readFile(longLine), "[A]\r\nbig=" + longValue + "\r\nafter=2\r\n");
}

TEST(ProfileWrite, DeletingWhatIsMissingCreatesNothing) {
    std::string file = testFolder() + "\\NEVER.INI";
    // Deleting something that is not there counts as success, even without a file.
    EXPECT_TRUE(WritePrivateProfileString("A", "k", nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, file.c_str()));
    EXPECT_FALSE(fileExists(file));
}

TEST(ProfileWrite, WhatCannotBeWrittenReturnsFalseAndCreatesNothing) {
    std::string folder = testFolder();
    const std::string names[] = {
        folder + "\\MISSING\\X.INI", // a folder that does not exist
        "Q:\\TSLYPRF.INI",           // a drive that does not exist
        folder,                      // a folder, not a file
        "",                          // no name at all
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", name.c_str()));
        // Reading through the same unusable name falls back to the default.
        EXPECT_EQ(getString("A", "k", "none", 260, name).text, "none");
    }
    // The missing folder must not have been made on the way to the file.
    EXPECT_FALSE(fileExists(folder + "\\MISSING"));
}

// The two programs name SYSTEM.INI without a folder and in different cases; a
// test-specific name stands for it here.
TEST(ProfileWrite, ABareNameIsAFileInTheWindowsDirectory) {
    char windows[MAX_PATH];
    // A result of 0 means failure. Stopping here also keeps path from being empty, which
    // path.back() below needs.
    ASSERT_GT(GetWindowsDirectory(windows, sizeof windows), 0u);
    std::string path = windows;
    // A root such as "C:\" already ends in a backslash, while "C:\WINDOWS" does not.
    if (path.back() != '\\')
        path += '\\';
    path += "TSLYPRF.INI";
    // Clears what an interrupted run may have left, since the exact comparison below needs a new
    // file. The result is ignored because usually there is nothing to remove.
    removeFile(path);

    EXPECT_TRUE(
        WritePrivateProfileString("BOOT", "SCRNSAVE.EXE", "C:\\OLD\\TSLY.SCR", "TSLYPRF.INI"));
    EXPECT_TRUE(
        WritePrivateProfileString("boot", "scrnsave.exe", "C:\\WINDOWS\\tsly.scr", "tslyprf.ini"));
    // One section with one key proves that both spellings of the file name reached the same file.
    // The names are those of the first call and the value is that of the second.
    EXPECT_EQ(readFile(path), "[BOOT]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\tsly.scr\r\n");
    EXPECT_EQ(getString("Boot", "ScrnSave.Exe", "none", 260, "TslyPrf.Ini").text,
              "C:\\WINDOWS\\tsly.scr");

    // This file lies outside the test's own folders, so the test must remove it itself. The checks
    // since the first write are expectations, which let the test run on to this line after a
    // failure.
    EXPECT_TRUE(removeFile(path));
    EXPECT_FALSE(fileExists(path));
}

} // namespace
