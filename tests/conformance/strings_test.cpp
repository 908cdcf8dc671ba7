// Strings in the Windows ANSI character set: letter case, comparison, copying
// and formatting, as the system uses them. The same expectations hold for the
// platform's own calls (under Wine) and for the stand-in.
#include "conformance.h"

#ifndef _WIN32
#include "standin/failure.h"
#endif

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Letter case of code page 1252, for every byte but 0.
//
// The letters that pair an upper-case with a lower-case form, column by column.
// Z and z with caron (0x8E, 0x9E) and the euro sign (0x80) joined the set after
// Windows 3.1; the stand-in maps them as the platform here does, which is all
// the system needs (writer and checker of a password use the same mapping).
const char upperLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\x9F"
                            "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                            "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE";
const char lowerLetters[] = "abcdefghijklmnopqrstuvwxyz\x9A\x9C\x9E\xFF"
                            "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
                            "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE";
// Lower-case letters without an upper-case form: f with hook, the ordinal
// indicators, the micro sign, sharp s.
const char lowerOnly[] = "\x83\xAA\xB5\xBA\xDF";
// A letter of neither case: the modifier letter circumflex.
const char caseless[] = "\x88";

struct CaseExpectation {
    BYTE upper, lower;
    bool alpha, isUpper, isLower;
};

std::vector<CaseExpectation> caseTable() {
    std::vector<CaseExpectation> t(256);
    for (int c = 0; c < 256; ++c)
        t[c] = {(BYTE)c, (BYTE)c, false, false, false};
    static_assert(sizeof upperLetters == sizeof lowerLetters);
    for (size_t i = 0; i + 1 < sizeof upperLetters; ++i) {
        BYTE u = (BYTE)upperLetters[i], l = (BYTE)lowerLetters[i];
        t[u] = {u, l, true, true, false};
        t[l] = {u, l, true, false, true};
    }
    for (const char* p = lowerOnly; *p; ++p)
        t[(BYTE)*p] = {(BYTE)*p, (BYTE)*p, true, false, true};
    t[(BYTE)caseless[0]] = {(BYTE)caseless[0], (BYTE)caseless[0], true, false, false};
    return t;
}

BYTE characterForm(LPSTR (*map)(LPSTR), BYTE c) {
    return (BYTE)(UINT_PTR)map((LPSTR)(UINT_PTR)c);
}

LPSTR upperOf(LPSTR s) {
    return AnsiUpper(s);
}
LPSTR lowerOf(LPSTR s) {
    return AnsiLower(s);
}

TEST(Strings, LetterCaseOfEveryByte) {
    const std::vector<CaseExpectation> table = caseTable();
    for (int c = 1; c < 256; ++c) {
        const CaseExpectation& e = table[c];
        char s[2] = {(char)c, 0};
        char u[2] = {(char)c, 0};
        char l[2] = {(char)c, 0};
        EXPECT_EQ(AnsiUpper(u), u);
        EXPECT_EQ(AnsiLower(l), l);
        EXPECT_EQ((BYTE)u[0], e.upper) << "AnsiUpper of byte " << c;
        EXPECT_EQ((BYTE)l[0], e.lower) << "AnsiLower of byte " << c;
        EXPECT_EQ(characterForm(upperOf, (BYTE)c), e.upper) << "AnsiUpper of character " << c;
        EXPECT_EQ(characterForm(lowerOf, (BYTE)c), e.lower) << "AnsiLower of character " << c;
        char b[2] = {(char)c, 0};
        EXPECT_EQ(CharUpperBuff(b, 1), 1u);
        EXPECT_EQ((BYTE)b[0], e.upper) << "CharUpperBuff of byte " << c;
        EXPECT_EQ(CharLowerBuff(b, 1), 1u);
        EXPECT_EQ((BYTE)b[0], e.lower) << "CharLowerBuff of the upper-case form of byte " << c;
        EXPECT_EQ(!!IsCharAlpha(s[0]), e.alpha) << "IsCharAlpha of byte " << c;
        EXPECT_EQ(!!IsCharUpper(s[0]), e.isUpper) << "IsCharUpper of byte " << c;
        EXPECT_EQ(!!IsCharLower(s[0]), e.isLower) << "IsCharLower of byte " << c;
    }
}

TEST(Strings, CaseOfWholeStringsAndBuffers) {
    char s[] = "Tessaly /s \xE9t\xE9 stra\xDF"
               "e";
    EXPECT_STREQ(AnsiUpper(s), "TESSALY /S \xC9T\xC9 STRA\xDF"
                               "E");
    EXPECT_STREQ(AnsiLower(s), "tessaly /s \xE9t\xE9 stra\xDF"
                               "e");
    // The buffer forms take exactly the count given, terminators included.
    char b[] = "ab\0cd";
    EXPECT_EQ(CharUpperBuff(b, 5), 5u);
    EXPECT_EQ(std::string(b, 5), std::string("AB\0CD", 5));
    EXPECT_EQ(CharLowerBuff(b, 1), 1u);
    EXPECT_EQ(std::string(b, 5), std::string("aB\0CD", 5));
    EXPECT_EQ(CharUpperBuff(b, 0), 0u);
    EXPECT_EQ(AnsiUpper(nullptr), nullptr); // a character form, of the character 0
}

// ---------------------------------------------------------------------------
// Comparison.

struct Comparison {
    const char* a;
    const char* b;
    int sign; // of lstrcmpi(a, b); lstrcmpi(b, a) has the opposite sign
};

int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

const Comparison ignoringCase[] = {
    // The command-line switches, in every case.
    {"/s", "/S", 0},
    {"-s", "-S", 0},
    {"s", "S", 0},
    {"/c", "/C", 0},
    {"-c", "-C", 0},
    {"c", "C", 0},
    // Switches that differ.
    {"/s", "-s", -1},
    {"/s", "s", -1},
    {"-s", "s", 1},
    {"-c", "c", 1}, // the hyphen counts only after the letters
    {"/c", "/s", -1},
    {"c", "s", -1},
    // Blanks are not trimmed: they make the text differ.
    {"/s ", "/s", 1},
    {" /s", "/s", -1},
    {"/s ", " /s", 1},
    {"/s /c", "/s", 1},
    {"", "", 0},
    {"", "/s", -1},
    // Stored passwords.
    {"SECREQ", "secreq", 0},
    {"TESSAIY4?CRE)`.GAVEA", "tessaiy4?cre)`.gavea", 0},
    {"$PW$", "$PW%", -1},
    // The platform's word sort: accents after letters, signs before letters and
    // digits, hyphens last of all, the soft hyphen ignored, sharp s as "SS".
    {"\xE9", "\xC9", 0},
    {"\xE9", "e", 1},
    {"\xE9"
     "a",
     "eb", -1},
    {"a", "_", 1},
    {"Z", "_", 1},
    {"9", "A", -1},
    {"co-op", "coop", 1},
    {"co-op", "co'op", 1},
    {"-a", "a-", 1},
    {"A\xAD"
     "B",
     "AB", 0},
    {"stra\xDF"
     "e",
     "STRASSE", 0},
};

TEST(Strings, CompareIgnoringCase) {
    for (const Comparison& c : ignoringCase) {
        EXPECT_EQ(sign(lstrcmpi(c.a, c.b)), c.sign) << "\"" << c.a << "\" with \"" << c.b << "\"";
        EXPECT_EQ(sign(lstrcmpi(c.b, c.a)), -c.sign) << "\"" << c.b << "\" with \"" << c.a << "\"";
    }
}

TEST(Strings, CompareWithCase) {
    const Comparison withCase[] = {
        {"/s", "/s", 0}, {"/s", "/S", -1},  {"Ab", "aB", 1},      {"abc", "abd", -1},
        {"-c", "c", 1},  {"\xDF", "ss", 0}, {"\xE9", "\xC9", -1}, {"", "", 0},
    };
    for (const Comparison& c : withCase) {
        EXPECT_EQ(sign(lstrcmp(c.a, c.b)), c.sign) << "\"" << c.a << "\" with \"" << c.b << "\"";
        EXPECT_EQ(sign(lstrcmp(c.b, c.a)), -c.sign) << "\"" << c.b << "\" with \"" << c.a << "\"";
    }
}

TEST(Strings, CompareAMissingString) {
    EXPECT_EQ(lstrcmpi(nullptr, nullptr), 0);
    EXPECT_LT(lstrcmpi(nullptr, ""), 0);
    EXPECT_GT(lstrcmpi("", nullptr), 0);
    EXPECT_LT(lstrcmp(nullptr, "a"), 0);
}

// ---------------------------------------------------------------------------
// Length, copy and concatenation.

TEST(Strings, LengthCopyAndConcatenation) {
    EXPECT_EQ(lstrlen("/s"), 2);
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    char b[32] = "x";
    EXPECT_EQ(lstrcpy(b, "c:\\tsly"), b);
    EXPECT_STREQ(b, "c:\\tsly");
    EXPECT_EQ(lstrcat(b, "\\TSLY.EXE"), b);
    EXPECT_STREQ(b, "c:\\tsly\\TSLY.EXE");
    EXPECT_EQ(lstrcpy(b, ""), b);
    EXPECT_STREQ(b, "");
}

TEST(Strings, CopyCutToTheBufferSize) {
    struct Case {
        const char* source;
        int size;
        const char* copied;
    };
    const Case cases[] = {
        {"abcdefghij", 5, "abcd"}, {"abc", 5, "abc"}, {"abc", 4, "abc"},
        {"abc", 3, "ab"},          {"abc", 1, ""},    {"", 5, ""},
    };
    for (const Case& c : cases) {
        char b[12];
        std::memset(b, '#', sizeof b);
        EXPECT_EQ(lstrcpyn(b, c.source, c.size), b);
        EXPECT_STREQ(b, c.copied) << c.source << " in " << c.size;
        for (int i = c.size; i < (int)sizeof b; ++i)
            EXPECT_EQ(b[i], '#') << "byte " << i << " written past a buffer of " << c.size;
    }
    char b[4] = "##";
    EXPECT_EQ(lstrcpyn(b, "abc", 0), b); // nothing written, not even a terminator
    EXPECT_STREQ(b, "##");
}

// ---------------------------------------------------------------------------
// Stepping through a string.

TEST(Strings, NextAndPreviousCharacter) {
    const char s[] = "a\xE9z";
    EXPECT_EQ(AnsiNext(s), s + 1);
    EXPECT_EQ(AnsiNext(s + 2), s + 3);
    EXPECT_EQ(AnsiNext(s + 3), s + 3); // the terminator has nothing after it
    EXPECT_EQ(AnsiPrev(s, s + 3), s + 2);
    EXPECT_EQ(AnsiPrev(s, s + 1), s);
    EXPECT_EQ(AnsiPrev(s, s), s); // nothing before the start
}

// ---------------------------------------------------------------------------
// Formatting.

struct Formatted {
    const char* expected;
    int (*format)(char* out);
};

const Formatted formatted[] = {
    // What the system formats: numbers for profile files, a Program Manager command.
    {"0", [](char* o) { return wsprintf(o, "%u", 0u); }},
    {"65535", [](char* o) { return wsprintf(o, "%u", 65535u); }},
    {"[AddItem(c:\\tsly\\TSLY.EXE, \"Tessaly\", c:\\tsly\\TSLY.EXE)]",
     [](char* o) {
         return wsprintf(o, "[AddItem(%s\\TSLY.EXE, \"Tessaly\", %s\\TSLY.EXE)]", "c:\\tsly",
                         "c:\\tsly");
     }},
    // Every conversion.
    {"[ab|Q|-5|7|4294967295|beef|BEEF|%]",
     [](char* o) {
         return wsprintf(o, "[%s|%c|%d|%i|%u|%x|%X|%%]", "ab", 'Q', -5, 7, -1, 0xBEEF, 0xBEEF);
     }},
    {"[-70000|4000000000|deadbeef|DEADBEEF|-2]",
     [](char* o) {
         return wsprintf(o, "[%ld|%lu|%lx|%lX|%li]", (LONG)-70000, (DWORD)4000000000u,
                         (DWORD)0xDEADBEEFu, (DWORD)0xDEADBEEFu, (LONG)-2);
     }},
    {"-2147483648 2147483647 0 0",
     [](char* o) { return wsprintf(o, "%d %d %x %u", (int)0x80000000u, 0x7FFFFFFF, 0, 0u); }},
    // Width, flags and precision.
    {"[   ab|ab   |ab|    x|x    ]",
     [](char* o) {
         return wsprintf(o, "[%5s|%-5s|%.2s|%5.1s|%-5.1s]", "ab", "ab", "abcd", "xyz", "xyz");
     }},
    {"[-0042|42   |  -42|000000ab|AB      |  z|z  ]",
     [](char* o) {
         return wsprintf(o, "[%05d|%-5d|%5d|%08x|%-8X|%3c|%-3c]", -42, 42, -42, 0xAB, 0xAB, 'z',
                         'z');
     }},
    {"[3    |        ab|ab|abc]",
     [](char* o) { return wsprintf(o, "[%-05d|%010s|%1s|%.0s]", 3, "ab", "ab", "abc"); }},
    {"[(null)]", [](char* o) { return wsprintf(o, "[%s]", (const char*)nullptr); }},
    {"", [](char* o) { return wsprintf(o, ""); }},
};

TEST(Strings, FormatConversions) {
    for (const Formatted& f : formatted) {
        char out[1100];
        int n = f.format(out);
        EXPECT_STREQ(out, f.expected);
        EXPECT_EQ(n, (int)std::strlen(f.expected)) << f.expected;
    }
}

TEST(Strings, FormatACharacterZero) {
    char out[8];
    EXPECT_EQ(wsprintf(out, "[%c]", 0), 3);
    EXPECT_EQ(std::string(out, 4), std::string("[\0]\0", 4));
}

// Windows documents its output limit as 1024 bytes, the terminator included,
// and the result as the count written. The platform here answers 1024 for an
// output of 1023 characters or more; the stand-in the count it wrote.
const int countOfAFullOutput = WIN16_OR_WIN32(1023, 1024);

TEST(Strings, FormatStopsAt1024BytesWithTheTerminator) {
    for (size_t length : {1022u, 1023u, 1024u, 3000u}) {
        std::string text(length, 'x');
        std::vector<char> out(length + 64, '#');
        int n = wsprintf(out.data(), "%s", text.c_str());
        size_t written = std::min<size_t>(length, 1023);
        EXPECT_EQ(std::strlen(out.data()), written) << length;
        EXPECT_EQ(n, length < 1023 ? (int)length : countOfAFullOutput) << length;
        for (size_t i = 1024; i < out.size(); ++i)
            ASSERT_EQ(out[i], '#') << "byte " << i << " written for " << length;
    }
    // The same limit for text of the format.
    std::vector<char> out(2100, '#');
    std::string format = "ab" + std::string(1100, 'y');
    wsprintf(out.data(), format.c_str());
    EXPECT_EQ(std::strlen(out.data()), 1023u);
    EXPECT_EQ(out[1024], '#');
}

// A field wider than the room left in the output is narrowed to that room,
// and its value still shows.
TEST(Strings, FormatNarrowsAFieldToTheRoomLeft) {
    struct Case {
        std::string expected;
        int (*format)(char* out);
    };
    const Case cases[] = {
        {std::string(1022, ' ') + "5", [](char* o) { return wsprintf(o, "%1100d", 5); }},
        {"ab" + std::string(1016, ' ') + "12345",
         [](char* o) { return wsprintf(o, "ab%1022d", 12345); }},
        {"-" + std::string(1021, '0') + "5", [](char* o) { return wsprintf(o, "%01100d", -5); }},
        {"ab" + std::string(1021, ' '), [](char* o) { return wsprintf(o, "%-5000s", "ab"); }},
        {std::string(1015, ' ') + "12345", [](char* o) { return wsprintf(o, "%1020d", 12345); }},
    };
    for (const Case& c : cases) {
        std::vector<char> out(2100, '#');
        c.format(out.data());
        EXPECT_EQ(std::string(out.data()), c.expected);
    }
}

TEST(Strings, FormatFromAnArgumentList) {
    struct Local {
        static int format(char* out, const char* fmt, ...) {
            va_list args;
            va_start(args, fmt);
            int n = wvsprintf(out, fmt, args);
            va_end(args);
            return n;
        }
    };
    char out[64];
    EXPECT_EQ(Local::format(out, "%s=%u", "PWProtected", 0u), 13);
    EXPECT_STREQ(out, "PWProtected=0");
}

#ifndef _WIN32
// The stand-in stops the run at what it does not provide, instead of writing
// something of its own: a conversion outside the system's, or a malformed one.
TEST(Strings, StandInRefusesWhatItDoesNotProvide) {
    char out[64];
    for (const char* format : {"%#x", "%hd", "%0-5d", "%.3d", "%5%", "%q", "ab%"})
        EXPECT_THROW(wsprintf(out, format, 1), standin::Failure) << format;
    EXPECT_THROW(lstrcpyn(out, "abc", -1), standin::Failure);
}
#endif

} // namespace
