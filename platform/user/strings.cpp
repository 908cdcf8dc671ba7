// USER: strings in the Windows ANSI character set (code page 1252).
//
// The letter case of the character set (AnsiUpper, AnsiLower, CharUpperBuff,
// CharLowerBuff, IsCharAlpha, IsCharUpper, IsCharLower), stepping through a
// string (AnsiNext, AnsiPrev), comparison (lstrcmp, lstrcmpi) and formatting
// (wsprintf, wvsprintf); and the stand-in's text services built on that letter
// case (standin/text.h). KERNEL's length, copy and concatenation are in
// platform/kernel/strings.cpp. Each call does what the platform does, byte for
// byte: tests/conformance/strings_test.cpp holds the same expectations against
// the platform's own calls. The few quirks of the platform that are modelled
// say so on the line.
#include <windows.h>

#include "standin/failure.h"
#include "standin/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Letter case of code page 1252.

struct CaseInfo {
    BYTE upper = 0;
    BYTE lower = 0;
    bool isAlpha = false;
    bool isUpper = false;
    bool isLower = false;
};

class AnsiCase {
public:
    constexpr AnsiCase() {
        for (int c = 0; c < 256; ++c)
            info_[c].upper = info_[c].lower = (BYTE)c;
        for (int c = 'A'; c <= 'Z'; ++c)
            pair((BYTE)c, (BYTE)(c + 0x20));
        for (int c = 0xC0; c <= 0xDE; ++c) {
            if (c != 0xD7) // the multiplication sign, whose place 0xF7 holds the division sign
                pair((BYTE)c, (BYTE)(c + 0x20));
        }
        pair(0x8A, 0x9A); // S and s with caron
        pair(0x8C, 0x9C); // the ligatures OE and oe
        pair(0x8E, 0x9E); // Z and z with caron
        pair(0x9F, 0xFF); // Y and y with diaeresis
        // Lower-case letters without an upper-case form in the set: f with hook,
        // the ordinal indicators, the micro sign and sharp s.
        for (BYTE c : {0x83, 0xAA, 0xB5, 0xBA, 0xDF})
            info_[c].isAlpha = info_[c].isLower = true;
        info_[0x88].isAlpha = true; // the modifier letter circumflex: a letter, of neither case
    }

    constexpr const CaseInfo& operator[](BYTE c) const { return info_[c]; }

private:
    constexpr void pair(BYTE upper, BYTE lower) {
        info_[upper].lower = lower;
        info_[upper].isAlpha = info_[upper].isUpper = true;
        info_[lower].upper = upper;
        info_[lower].isAlpha = info_[lower].isLower = true;
    }

    std::array<CaseInfo, 256> info_{};
};

constexpr AnsiCase ansiCase;

BYTE toUpper(BYTE c) {
    return ansiCase[c].upper;
}
BYTE toLower(BYTE c) {
    return ansiCase[c].lower;
}

// AnsiUpper and AnsiLower take either a string or, when the high word of the
// pointer is zero, a single character in its low byte; the character form
// answers the mapped character in the same way.
bool isCharacterForm(LPCSTR p) {
    return ((uintptr_t)p >> 16) == 0;
}

template <BYTE (*map)(BYTE)> LPSTR mapString(LPSTR p) {
    if (isCharacterForm(p))
        return (LPSTR)(uintptr_t)map((BYTE)(uintptr_t)p);
    for (char* s = p; *s; ++s)
        *s = (char)map((BYTE)*s);
    return p;
}

template <BYTE (*map)(BYTE)> DWORD mapBuffer(LPSTR p, DWORD length) {
    if (!p)
        return 0;
    for (DWORD i = 0; i < length; ++i)
        p[i] = (char)map((BYTE)p[i]);
    return length;
}

// ---------------------------------------------------------------------------
// Comparison: the platform's word sort, which lstrcmp and lstrcmpi both use.
//
// A string is compared in levels. First the primary weights of its characters
// (which letter, digit or sign), then their diacritic weights (which accent),
// then, for lstrcmp only, their case (lower case before upper case), and last
// the "special" characters: the hyphens, the apostrophe and the control
// characters, which carry no primary weight, so that "co-op" sorts beside
// "coop". Specials are compared by their place in the string (an earlier one
// makes the string greater) and then by their own order. The soft hyphen is
// ignored entirely, and a few letters expand to two (sharp s is "SS"). These are
// the platform's rules, found by comparing all pairs of characters and many
// random strings on it.

// The characters with a primary weight, in ascending order: '|' separates
// primary weights, '~' diacritic weights of one primary weight, and '=' joins
// characters of equal weights, which differ at most in case (whose weight comes
// from the case table above).
constexpr std::string_view sortOrder =
    "20|A0|09|0A|0B|0C|0D|21|22|23|24|25|26|28|29|2A|2C|2E|2F|3A|3B|3F|40|5B|5C|5D|5E=88|5F|60|"
    "7B|7C|7D|7E|A1|A6|A8|AF|B4|B8|BF|98|91|92|82|93|94|84|8B|9B|A2|A3|A4|A5|80|2B|3C|3D|3E|B1|"
    "AB|BB|D7|F7|A7|A9|AC|AE|B0|B5|B6|B7|85|86|87|95|89|81~8D~8F~90~9D|30|BC|BD|BE|31~B9|32~B2|"
    "33~B3|34|35|36|37|38|39|41=61~AA~E1=C1~E0=C0~E2=C2~C4=E4~C3=E3~E5=C5|42=62|63=43~C7=E7|"
    "44=64~D0=F0|45=65~E9=C9~E8=C8~EA=CA~CB=EB|66=46~83|67=47|48=68|69=49~ED=CD~CC=EC~CE=EE~"
    "CF=EF|6A=4A|4B=6B|4C=6C|4D=6D|6E=4E~D1=F1|6F=4F~BA~F3=D3~F2=D2~F4=D4~F6=D6~F5=D5~F8=D8|"
    "70=50|71=51|52=72|73=53~9A=8A|74=54|99|55=75~DA=FA~D9=F9~FB=DB~FC=DC|76=56|77=57|78=58|"
    "59=79~DD=FD~9F=FF|5A=7A~8E=9E";

// The specials, in ascending order.
constexpr std::string_view specialOrder = "\x01\x02\x03\x04\x05\x06\x07\x08\x0E\x0F\x10\x11\x12"
                                          "\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"
                                          "\x7F\x27\x2D\x96\x97";

constexpr BYTE softHyphen = 0xAD;

struct Expansion {
    BYTE character;
    char first, second;
};
constexpr std::array<Expansion, 7> expansions{{{0x8C, 'O', 'E'},
                                               {0x9C, 'O', 'E'},
                                               {0xC6, 'A', 'E'},
                                               {0xE6, 'A', 'E'},
                                               {0xDE, 'T', 'H'},
                                               {0xFE, 'T', 'H'},
                                               {0xDF, 'S', 'S'}}};

enum class SortKind : uint8_t { Weighted, Special, Ignored, Expanded };

struct SortWeight {
    SortKind kind = SortKind::Weighted;
    uint16_t primary = 0;
    uint16_t diacritic = 0;
    uint16_t special = 0;
    char first = 0, second = 0; // the letters of an expansion
};

constexpr int hexDigit(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

constexpr std::array<SortWeight, 256> makeSortWeights() {
    std::array<SortWeight, 256> w{};
    uint16_t primary = 1, diacritic = 0;
    for (size_t i = 0; i < sortOrder.size(); i += 3) {
        BYTE c = (BYTE)(hexDigit(sortOrder[i]) * 16 + hexDigit(sortOrder[i + 1]));
        w[c].primary = primary;
        w[c].diacritic = diacritic;
        char next = i + 2 < sortOrder.size() ? sortOrder[i + 2] : '|';
        if (next == '|') {
            ++primary;
            diacritic = 0;
        } else if (next == '~') {
            ++diacritic;
        }
    }
    for (size_t i = 0; i < specialOrder.size(); ++i) {
        BYTE c = (BYTE)specialOrder[i];
        w[c].kind = SortKind::Special;
        w[c].special = (uint16_t)(i + 1);
    }
    w[softHyphen].kind = SortKind::Ignored;
    for (const Expansion& e : expansions) {
        w[e.character].kind = SortKind::Expanded;
        w[e.character].first = e.first;
        w[e.character].second = e.second;
    }
    return w;
}

constexpr std::array<SortWeight, 256> sortWeights = makeSortWeights();

// The sort key of a string, level by level.
class SortKey {
public:
    explicit SortKey(const char* s) {
        int place = 0; // counts the characters that take part, an expansion as two
        for (; *s; ++s) {
            BYTE c = (BYTE)*s;
            const SortWeight& w = sortWeights[c];
            bool upper = ansiCase[c].isUpper;
            switch (w.kind) {
            case SortKind::Weighted:
                add(c, upper);
                place += 1;
                break;
            case SortKind::Expanded:
                add((BYTE)w.first, upper);
                add((BYTE)w.second, upper);
                place += 2;
                break;
            case SortKind::Special:
                specials_.push_back({place, w.special});
                place += 1;
                break;
            case SortKind::Ignored:
                break;
            }
        }
    }

    static int compare(const SortKey& a, const SortKey& b, bool withCase) {
        if (int r = compareLevel(a.primary_, b.primary_))
            return r;
        if (int r = compareLevel(a.diacritic_, b.diacritic_))
            return r;
        if (withCase) {
            if (int r = compareLevel(a.upper_, b.upper_))
                return r;
        }
        size_t n = std::min(a.specials_.size(), b.specials_.size());
        for (size_t i = 0; i < n; ++i) {
            const Special& x = a.specials_[i];
            const Special& y = b.specials_[i];
            if (x.place != y.place)
                return x.place < y.place ? 1 : -1; // an earlier special sorts later
            if (x.weight != y.weight)
                return x.weight < y.weight ? -1 : 1;
        }
        return sign((long)a.specials_.size() - (long)b.specials_.size());
    }

private:
    struct Special {
        int place;
        uint16_t weight;
    };

    void add(BYTE c, bool upper) {
        primary_.push_back(sortWeights[c].primary);
        diacritic_.push_back(sortWeights[c].diacritic);
        upper_.push_back(upper ? 1 : 0);
    }

    static int sign(long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

    static int compareLevel(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        }
        return sign((long)a.size() - (long)b.size());
    }

    std::vector<uint16_t> primary_;
    std::vector<uint16_t> diacritic_;
    std::vector<uint16_t> upper_;
    std::vector<Special> specials_;
};

int compareStrings(LPCSTR a, LPCSTR b, bool withCase) {
    // A missing string sorts before any string, as on the platform.
    if (!a || !b)
        return a == b ? 0 : a ? 1 : -1;
    return SortKey::compare(SortKey(a), SortKey(b), withCase);
}

// ---------------------------------------------------------------------------
// Formatting.
//
// The conversions: %s %c %d %i %u %x %X, each also with the prefix l (the
// platform's long, 32 bits like its int), and %%; the flags '-' (align left)
// and '0' (pad numbers with zeros after the sign), in that order; a width; a
// precision for %s (the most characters taken from the string). Anything else
// in a format stops the run: the stand-in does not guess at what it does not
// implement.

constexpr size_t formatCapacity = 1024; // the output, its terminator included

class FormatOutput {
public:
    explicit FormatOutput(LPSTR out) : out_(out) {}

    void put(char c) {
        if (count_ + 1 < formatCapacity)
            out_[count_++] = c;
    }
    void put(std::string_view s) {
        for (char c : s)
            put(c);
    }
    void pad(char c, size_t n) {
        for (size_t i = 0; i < n; ++i)
            put(c);
    }
    // What is left for characters before the terminator.
    size_t room() const { return formatCapacity - 1 - count_; }
    int finish() {
        out_[count_] = '\0';
        return (int)count_;
    }

private:
    LPSTR out_;
    size_t count_ = 0;
};

struct Conversion {
    bool left = false;
    bool zero = false;
    size_t width = 0;
    size_t precision = 0; // 0: the whole string
    bool hasPrecision = false;
    char type = 0;
};

[[noreturn]] void unsupported(LPCSTR format, const char* at, const char* why) {
    standin::notImplemented("wsprintf", std::string(why) + " at \"" + at + "\" in the format \"" +
                                            format + "\"");
}

size_t readNumber(const char*& p) {
    size_t n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (size_t)(*p - '0');
        if (n > formatCapacity)
            n = formatCapacity; // no field is wider than the output
        ++p;
    }
    return n;
}

// Reads the conversion that starts after a '%'; p is left after its type.
Conversion parse(LPCSTR format, const char*& p) {
    const char* start = p - 1;
    Conversion c;
    if (*p == '-') {
        c.left = true;
        ++p;
    }
    if (*p == '0') {
        c.zero = true;
        ++p;
    }
    c.width = readNumber(p);
    if (*p == '.') {
        ++p;
        c.hasPrecision = true;
        c.precision = readNumber(p);
    }
    bool isLong = false;
    if (*p == 'l') {
        isLong = true;
        ++p;
    }
    c.type = *p;
    switch (c.type) {
    case 's':
    case 'c':
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
        break;
    case '%':
        if (c.left || c.zero || c.width || c.hasPrecision || isLong)
            unsupported(format, start, "\"%%\" with flags, width or precision");
        break;
    case '\0':
        unsupported(format, start, "a conversion cut short by the end of the format");
    default:
        unsupported(format, start, "a conversion that the stand-in does not provide");
    }
    if (c.hasPrecision && c.type != 's')
        unsupported(format, start, "a precision on a conversion other than %s");
    ++p;
    return c;
}

void putField(FormatOutput& out, const Conversion& c, std::string_view sign,
              std::string_view body) {
    // A field wider than the room left in the output is narrowed to that room,
    // so that its value still shows: the platform's way, which the limit of the
    // output makes visible.
    size_t width = std::min(c.width, out.room());
    size_t length = sign.size() + body.size();
    size_t fill = width > length ? width - length : 0;
    if (c.left) {
        // '0' has no effect on a field aligned left, as on the platform.
        out.put(sign);
        out.put(body);
        out.pad(' ', fill);
    } else if (c.zero && c.type != 's' && c.type != 'c') {
        out.put(sign);
        out.pad('0', fill);
        out.put(body);
    } else {
        out.pad(' ', fill);
        out.put(sign);
        out.put(body);
    }
}

std::string digits(uint32_t v, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), set[v % base]);
        v /= base;
    } while (v);
    return s;
}

int format(LPSTR out, LPCSTR fmt, va_list args) {
    FormatOutput o(out);
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            o.put(*p++);
            continue;
        }
        ++p;
        Conversion c = parse(fmt, p);
        switch (c.type) {
        case '%':
            o.put('%');
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            std::string_view text = s ? s : "(null)"; // as the platform writes a missing string
            if (c.hasPrecision && c.precision > 0)    // a precision of 0 takes the whole string
                text = text.substr(0, c.precision);
            putField(o, c, {}, text);
            break;
        }
        case 'c': {
            char ch = (char)va_arg(args, int);
            putField(o, c, {}, std::string_view(&ch, 1)); // a 0 is written like any byte
            break;
        }
        case 'd':
        case 'i': {
            // The platform's int and long are both 32 bits: the argument is read as
            // such, whatever the caller's compiler made of a long.
            int32_t v = (int32_t)va_arg(args, int);
            uint32_t magnitude = v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
            putField(o, c, v < 0 ? "-" : "", digits(magnitude, 10, false));
            break;
        }
        case 'u':
            putField(o, c, {}, digits((uint32_t)va_arg(args, unsigned), 10, false));
            break;
        case 'x':
        case 'X':
            putField(o, c, {}, digits((uint32_t)va_arg(args, unsigned), 16, c.type == 'X'));
            break;
        }
    }
    return o.finish();
}

} // namespace

extern "C" {

int WINAPI lstrcmp(LPCSTR lpString1, LPCSTR lpString2) {
    return compareStrings(lpString1, lpString2, true);
}

int WINAPI lstrcmpi(LPCSTR lpString1, LPCSTR lpString2) {
    return compareStrings(lpString1, lpString2, false);
}

int WINAPI wvsprintf(LPSTR lpOut, LPCSTR lpFmt, va_list arglist) {
    if (!lpOut || !lpFmt)
        standin::fail("wsprintf: a missing output buffer or format");
    return format(lpOut, lpFmt, arglist);
}

int WINAPIV wsprintf(LPSTR lpOut, LPCSTR lpFmt, ...) {
    va_list args;
    va_start(args, lpFmt);
    int n = wvsprintf(lpOut, lpFmt, args);
    va_end(args);
    return n;
}

LPSTR WINAPI AnsiUpper(LPSTR lpsz) {
    return mapString<toUpper>(lpsz);
}

LPSTR WINAPI AnsiLower(LPSTR lpsz) {
    return mapString<toLower>(lpsz);
}

DWORD WINAPI CharUpperBuff(LPSTR lpsz, DWORD cchLength) {
    return mapBuffer<toUpper>(lpsz, cchLength);
}

DWORD WINAPI CharLowerBuff(LPSTR lpsz, DWORD cchLength) {
    return mapBuffer<toLower>(lpsz, cchLength);
}

// One byte is one character in this set: the next character is one byte on,
// except at the terminator, which has none after it.
LPSTR WINAPI AnsiNext(LPCSTR lpsz) {
    return (LPSTR)(*lpsz ? lpsz + 1 : lpsz);
}

LPSTR WINAPI AnsiPrev(LPCSTR lpszStart, LPCSTR lpszCurrent) {
    return (LPSTR)(lpszCurrent > lpszStart ? lpszCurrent - 1 : lpszStart);
}

BOOL WINAPI IsCharAlpha(CHAR ch) {
    return ansiCase[(BYTE)ch].isAlpha;
}

BOOL WINAPI IsCharUpper(CHAR ch) {
    return ansiCase[(BYTE)ch].isUpper;
}

BOOL WINAPI IsCharLower(CHAR ch) {
    return ansiCase[(BYTE)ch].isLower;
}

} // extern "C"

namespace standin {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

template <class Fold> bool equalFolding(std::string_view a, std::string_view b, Fold fold) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold((unsigned char)a[i]) != fold((unsigned char)b[i]))
            return false;
    return true;
}

template <class Map> std::string mapped(std::string text, Map map) {
    for (char& c : text)
        c = (char)map((unsigned char)c);
    return text;
}

unsigned char foldAZ(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? (unsigned char)(c - 'a' + 'A') : c;
}

unsigned char unfoldAZ(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? (unsigned char)(c - 'A' + 'a') : c;
}

} // namespace

std::string_view trimBlanksLeft(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    text = trimBlanksLeft(text);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char upperAZ(char c) {
    return (char)foldAZ((unsigned char)c);
}

char lowerAZ(char c) {
    return (char)unfoldAZ((unsigned char)c);
}

std::string upperAZ(std::string text) {
    return mapped(std::move(text), foldAZ);
}

std::string lowerAZ(std::string text) {
    return mapped(std::move(text), unfoldAZ);
}

bool equalFoldingAZ(std::string_view a, std::string_view b) {
    return equalFolding(a, b, foldAZ);
}

unsigned char upperAnsi(unsigned char c) {
    return toUpper(c);
}

unsigned char lowerAnsi(unsigned char c) {
    return toLower(c);
}

std::string upperAnsi(std::string text) {
    return mapped(std::move(text), toUpper);
}

std::string lowerAnsi(std::string text) {
    return mapped(std::move(text), toLower);
}

bool equalFoldingAnsi(std::string_view a, std::string_view b) {
    return equalFolding(a, b, toUpper);
}

} // namespace standin
