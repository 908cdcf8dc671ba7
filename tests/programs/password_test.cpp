// The stored form of the screen-saver password: golden vectors that pin it, and
// properties over many generated texts. Built for both platforms: on Windows
// EncodePassword upper-cases with the platform's own AnsiUpper, so the same
// golden vectors hold there only if the stand-in maps letter case as it does.
#include "conformance.h"

#include "saver/password/scramble.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The accepted set of the stored form, restated here so that a change to it in
// the code fails loudly instead of silently locking users out.
bool inAcceptedSet(BYTE c) {
    return (c >= '#' && c <= '&') || (c >= '(' && c <= ':') || (c >= '>' && c <= 'Z') ||
           (c >= '^' && c <= '`') || (c >= '{' && c <= '~');
}

// What the profile functions trim or strip at the ends of a value they read.
bool trimmedAtEnds(BYTE c) {
    return c == ' ' || c == '\t' || (c >= 0x0A && c <= 0x0D) || c == 0x1A || c == '"' || c == '\'';
}

std::string hex(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string h;
    for (unsigned char c : s) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

std::string encoded(std::string text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    EncodePassword(buffer.data());
    return std::string(buffer.data(), text.size()) + (buffer[text.size()] ? "<no terminator>" : "");
}

// The text of 300 bytes of the long golden vectors: every byte value from 1 to
// 255 appears, at positions that go past 255.
std::string longText(size_t length) {
    std::string s;
    for (size_t i = 0; i < length; ++i)
        s += (char)((i * 37 + 11) % 255 + 1);
    return s;
}

struct Golden {
    const char* typed;
    const char* storedHex;
};

// Typed text and stored form. Once released, a row never changes: a stored
// password must go on matching what its user types.
const Golden golden[] = {
    {"", ""},
    {"A", "40"},
    {"a", "40"},
    {"AB", "4143"},
    {"pw", "5056"},
    {"TESSALY SCREEN SAVER", "54455353414959343F43524529602E4741564541"},
    {"abcdefghijklmnopqrst", "4142434445464748554A4B4C4D4E555051525347"},
    {"Secret", "534543524551"},
    {"sEcReT", "534543524551"},
    {"\xE9t\xE9", "C954C9"}, // e acute, upper-cased to E acute
    {"stra\xDF"
     "e",
     "53545241DF40"},                 // sharp s has no upper-case form
    {"\xFF\x80\x99\xA0", "9F809939"}, // y diaeresis, euro, trade mark, no-break space
    {" ", "7C"},
    {"  ", "7E7C"},
    {" PW ", "24505724"},
    {"A B", "414360"},
    {"\"Q\"", "2C517E"},
    {"'", "26"},
    {"=[]", "3E5A5E"},
    {"\x01\x7F", "7C7D"},
};

TEST(PasswordStoredForm, GoldenVectors) {
    for (const Golden& g : golden)
        EXPECT_EQ(hex(encoded(g.typed)), g.storedHex) << "typed \"" << g.typed << "\"";
}

// One stored form worked out by hand, step by step, from the order of the
// steps and the accepted set (0x23-26, 0x28-3A, 0x3E-5A, 0x5E-60, 0x7B-7E),
// not taken from the code. "!A\"" (21 41 22, n = 3, E = 0x5C): each kind of
// step takes effect somewhere - the end mix in both passes, the neighbour in
// both - so that a wrong neighbour (the other side, or the byte as it was
// before its pass) or a missing end mix gives another stored form.
//   pass 1, p0: 21^03=22 no;  21^5C=7D yes                  -> s[0] = 7D
//   pass 1, p1: 41^03=42 yes; 42^01=43 yes; 43^7D=3E yes     -> s[1] = 3E
//   pass 1, p2: 22^03=21 no;  22^02=20 no;  22^3E=1C no      -> s[2] = 22
//   pass 2, p2: 22^03=21 no;  22^5C=7E yes                  -> s[2] = 7E
//   pass 2, p1: 3E^03=3D no;  3E^01=3F yes; 3F^7E=41 yes     -> s[1] = 41
//   pass 2, p0: 7D^03=7E yes; 7E^00 (no change); 7E^41=3F yes -> s[0] = 3F
TEST(PasswordStoredForm, AStoredFormWorkedOutByHand) {
    EXPECT_EQ(hex(encoded("!A\"")), "3F417E");
}

TEST(PasswordStoredForm, GoldenVectorsPastTheLowByteOfLengthAndPosition) {
    const std::string stored256 =
        "5056364CA0C5CA41517C26A4C9CE2D395E8339CDD21825428732D1D61C41468BB0D5DA20454A8FB4D9DE2449"
        "4E932BDD33284D52972BC1302C442B9BC0C53530555A9FC4C94A38597EA3C8CD5F385D8225CCD1443C28862D"
        "D0D54140458A7BD4D9443A498EB3D8DD23484D9249DC02254C51965EC02B2D55288A4FC42F2554598E424A44"
        "4E7D25254F4537605C81284440563B60853F594359447B8932463A2443482FB2D7DC22474C38B6DB01264B50"
        "25BADF7E7B54342EBE7D092E25587D5EC74E437C2BA1C6CB11365B4BA5CACF3A2F5F56A9CED3193E512CADD2"
        "2B3642478C50343821464B9025339F254A4F94562E2A294E53984B532D2552578C4D3834";
    const std::string stored300 =
        "7C7B364FA0C5CA102D5A53A4C9CE38395E8339CDD2342B458732D1D63041468BB0D5DA20454A8FB4D9DE2449"
        "4E932BDD2F28337E972BC12B2C2B569BC0C53530555A9FC4C923345936A3C8CD3F385D8225CCD1443C51862D"
        "D0D53740458A7BD4D93A44498EB3D8DD23484D9249DC2E347C24965EC02A2B2E558A4FC4262A54598E424A44"
        "335858254F4537605C812844403A3B60853F5943363F578932503A3243482FB2D7DC22474C58B6DB2D5A7C37"
        "25BADF292A4F542EBE51582E51587D5EC7323F387CA1C6CB11365B4BA5CACF393A5F56A9CED335437D2CADD2"
        "2B3142478C48343821464B9025339F254A4F94562E28294E53984B525A567B288C4D3834312C57A0C5CA2535"
        "4433A4C9CE7C447D833ACDD23428468733D1D63041468BB0D5DA20454A8FB4D9DE24494E";
    EXPECT_EQ(hex(encoded(longText(256))), stored256);
    EXPECT_EQ(hex(encoded(longText(300))), stored300);
}

// A step is an XOR with the low 8 bits of its value that takes effect exactly
// when the result is in the accepted set: checked for every byte and every
// value, which pins the accepted set.
TEST(PasswordStoredForm, StepTakesEffectExactlyInTheAcceptedSet) {
    for (int c = 0; c < 256; ++c) {
        for (int v = 0; v < 0x10000; v += (v < 0x300 ? 1 : 0x3F1)) {
            BYTE b = (BYTE)c;
            ScrambleStep(b, (WORD)v);
            BYTE t = (BYTE)(c ^ (v & 0xFF));
            BYTE expected = inAcceptedSet(t) ? t : (BYTE)c;
            ASSERT_EQ(b, expected) << "byte " << c << ", value " << v;
            if ((v & 0xFF) == 0) {
                ASSERT_EQ(b, (BYTE)c) << "a value with low 8 bits 0 changed byte " << c;
            }
        }
    }
}

// The accepted set as the product has it: the bytes that a step may write.
bool productAccepts(BYTE t) {
    BYTE c = (BYTE)(t ^ 1);
    ScrambleStep(c, 1);
    return c == t;
}

// The set holds no byte that a profile file would not keep in a value as it
// is: no control character, blank or byte above 0x7E, none of "=[]\"';", and
// no lower-case letter (the typed text is upper-cased first).
TEST(PasswordStoredForm, TheProductsAcceptedSetKeepsToTheRules) {
    int accepted = 0;
    for (int c = 0; c < 256; ++c) {
        if (!productAccepts((BYTE)c))
            continue;
        ++accepted;
        EXPECT_GT(c, 0x20) << c;
        EXPECT_LT(c, 0x7F) << c;
        EXPECT_EQ(std::strchr("=[]\"';", c), nullptr) << c;
        EXPECT_FALSE(c >= 'a' && c <= 'z') << c;
    }
    EXPECT_GT(accepted, 0);
}

std::string upperCased(std::string s) {
    for (char& c : s)
        c = (char)(BYTE)(UINT_PTR)AnsiUpper((LPSTR)(UINT_PTR)(BYTE)c);
    return s;
}

// Texts of every length from 0 to 300 over the byte values 1 to 255, from a
// fixed generator, and texts of one repeated byte for every byte value.
std::vector<std::string> generatedTexts() {
    std::vector<std::string> texts;
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (size_t length = 0; length <= 300; ++length) {
        for (int k = 0; k < 12; ++k) {
            std::string s;
            for (size_t i = 0; i < length; ++i)
                s += (char)(next() % 255 + 1);
            texts.push_back(s);
        }
    }
    for (int c = 1; c < 256; ++c) {
        for (size_t length : {1, 2, 3, 20, 255, 256, 257, 300})
            texts.push_back(std::string(length, (char)c));
    }
    return texts;
}

const std::vector<std::string>& texts() {
    static const std::vector<std::string> t = generatedTexts();
    return t;
}

// The stored form of each generated text, in the same order.
const std::vector<std::string>& storedForms() {
    static const std::vector<std::string> stored = [] {
        std::vector<std::string> s;
        for (const std::string& t : texts())
            s.push_back(encoded(t));
        return s;
    }();
    return stored;
}

TEST(PasswordStoredForm, KeepsTheLengthAndNeverWritesAZero) {
    for (size_t i = 0; i < texts().size(); ++i) {
        const std::string& t = texts()[i];
        const std::string& stored = storedForms()[i];
        ASSERT_EQ(stored.size(), t.size()) << hex(t);
        ASSERT_EQ(stored.find('\0'), std::string::npos) << hex(t);
    }
}

TEST(PasswordStoredForm, TextsDifferingOnlyInCaseAgree) {
    uint32_t flip = 7;
    for (size_t i = 0; i < texts().size(); ++i) {
        const std::string& t = texts()[i];
        std::string other = t;
        for (char& c : other) {
            flip = flip * 69069u + 1u;
            if (flip & 0x10000)
                c = (char)(BYTE)(UINT_PTR)AnsiLower((LPSTR)(UINT_PTR)(BYTE)c);
        }
        ASSERT_TRUE(encoded(other) == storedForms()[i]) << hex(t) << " and " << hex(other);
    }
}

TEST(PasswordStoredForm, ChangedBytesAreInTheAcceptedSetAndTheEndsSurviveAProfile) {
    for (size_t k = 0; k < texts().size(); ++k) {
        const std::string& t = texts()[k];
        const std::string& stored = storedForms()[k];
        std::string typed = upperCased(t);
        for (size_t i = 0; i < typed.size(); ++i) {
            BYTE before = (BYTE)typed[i], after = (BYTE)stored[i];
            if (after != before || inAcceptedSet(before)) {
                ASSERT_TRUE(inAcceptedSet(after)) << hex(t) << " at " << i;
            }
        }
        if (!stored.empty()) {
            ASSERT_FALSE(trimmedAtEnds((BYTE)stored.front())) << hex(t);
            ASSERT_FALSE(trimmedAtEnds((BYTE)stored.back())) << hex(t);
        }
    }
}

} // namespace
