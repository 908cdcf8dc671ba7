// Fuzz target: the profile functions (GetPrivateProfileString,
// GetPrivateProfileInt, WritePrivateProfileString) on a fuzzed INI file.
//
// The input is the file, C:\WINDOWS\FUZZ.INI. The target reads every section
// and key that the file names (the names found by the same line rules as
// ini_file.h: a header's name, the text before a line's "="), through buffers
// of several sizes, then writes, each time reading back: to each key the value
// of the file's next entry (the values are the input's own text), a new key
// and a new section whose value is the file's first line, a deleted key, a
// deleted section.
//
// Checked beyond "no crash": every answer is terminated within its buffer, and
// one cut short is the start of the whole value; a write that says TRUE reads
// back as the value written reads (without the blanks at its ends, and
// without one pair of quotation marks around it, single or double, as the
// platform reads a value), and every other name of the file reads as it did
// before; a write that says FALSE changes nothing. A write that the stand-in
// refuses as unwritable (standin::Failure: a key that could not read back) is
// an answer; any crash or sanitizer report is a fault.
#include <windows.h>

#include "scratch_desktop.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char iniName[] = "FUZZ.INI";
const char dosPath[] = "C:\\WINDOWS\\FUZZ.INI";
// What a name that the file does not hold reads as: no value holds it.
const char missing[] = "(no such key \x7F)";

std::string cString(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// What a value written reads back as on the platform.
std::string asRead(std::string_view value) {
    std::string_view t = trimmed(value);
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        t = t.substr(1, t.size() - 2);
    return std::string(t);
}

// Whether two names, as a program passes them, name the same section or key:
// the letters A to Z without regard to case, the blanks at the ends not counted.
bool sameName(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? (char)(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? (char)(b[i] - 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

struct Name {
    std::string section;
    std::string key;
};

// What the file's lines hold (at most a few, names cut at a zero byte as the
// API's strings are): each header's name, each key with its section and its
// value, and the first line.
struct Contents {
    std::vector<std::string> sections;
    std::vector<Name> keys;
    std::vector<std::string> values;
    std::string firstLine;
};

Contents contentsOf(std::string_view text) {
    Contents c;
    c.firstLine = cString(text.substr(0, text.find_first_of("\r\n")));
    std::string section;
    while (!text.empty() && c.keys.size() < 8 && c.sections.size() < 4) {
        size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            continue;
        line.remove_prefix(first);
        size_t close = line.rfind(']');
        if (line[0] == '[' && close != std::string_view::npos) {
            section = cString(line.substr(1, close - 1));
            c.sections.push_back(section);
        } else if (size_t eq = line.find('='); eq != std::string_view::npos) {
            c.keys.push_back({section, cString(line.substr(0, eq))});
            c.values.push_back(cString(line.substr(eq + 1)));
        }
    }
    return c;
}

// Large enough for any value of the file, or written: the file's size and more.
size_t wholeValue = 1024;

std::string read(const Name& name) {
    std::vector<char> value(wholeValue);
    GetPrivateProfileString(name.section.c_str(), name.key.c_str(), missing, value.data(),
                            (DWORD)value.size(), iniName);
    return value.data();
}

// Reads a key whole and through a small buffer (of 1 to 4 bytes, by the
// key's place): each answer must be terminated within its buffer, the cut one
// the start of the whole value.
void readKey(const Name& name, DWORD small) {
    char whole[512];
    DWORD n = GetPrivateProfileString(name.section.c_str(), name.key.c_str(), "dflt", whole,
                                      sizeof whole, iniName);
    if (n >= sizeof whole || whole[n] != '\0')
        abort();
    char cut[8];
    std::memset(cut, 'X', sizeof cut);
    DWORD m = GetPrivateProfileString(name.section.c_str(), name.key.c_str(), "dflt", cut, small,
                                      iniName);
    if (m >= small || cut[m] != '\0' || cut[small] != 'X' || std::strncmp(cut, whole, m) != 0)
        abort();
    GetPrivateProfileInt(name.section.c_str(), name.key.c_str(), -1, iniName);
}

// The keys of a section, a list of terminated names ended by a second zero.
void readSection(const std::string& section) {
    char list[256];
    std::memset(list, 'X', sizeof list);
    DWORD n = GetPrivateProfileString(section.c_str(), nullptr, "", list, 64, iniName);
    if (n > 63 || list[n] != '\0' || list[64] != 'X')
        abort();
}

// Writes (a value, or with none the key, or with no key the section) and checks
// what every name of the file reads as afterwards. A refusal of the stand-in
// (standin::Failure) is an answer.
void write(const std::vector<Name>& names, const Name& target, const char* key, const char* value) {
    std::vector<std::string> before;
    for (const Name& n : names)
        before.push_back(read(n));
    BOOL written;
    try {
        written = WritePrivateProfileString(target.section.c_str(), key, value, iniName);
    } catch (const standin::Failure&) {
        return;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        bool changed = written && sameName(names[i].section, target.section) &&
                       (!key || sameName(names[i].key, key));
        if (!changed && read(names[i]) != before[i])
            abort();
    }
    if (!written)
        return;
    Name wrote{target.section, key ? key : ""};
    if (key && read(wrote) != (value ? asRead(value) : std::string(missing)))
        abort();
    if (!key) {
        char list[8];
        GetPrivateProfileString(target.section.c_str(), nullptr, "gone", list, sizeof list,
                                iniName);
        if (std::strcmp(list, "gone") != 0)
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    scratch.write(dosPath, data, size);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Contents c = contentsOf(text);
    wholeValue = size + 1024;

    for (const auto& section : c.sections)
        readSection(section);
    DWORD small = 1;
    for (const Name& name : c.keys)
        readKey(name, small++ % 4 + 1);
    readKey({"ScreenSaver", "Password"}, 3);

    std::vector<Name> names = c.keys;
    names.push_back({"New Section", "Key"});
    for (size_t i = 0; i < c.keys.size(); ++i) {
        const Name& name = c.keys[i];
        write(names, name, name.key.c_str(), c.values[(i + 1) % c.values.size()].c_str());
    }
    if (!c.sections.empty()) {
        write(names, {c.sections.front(), ""}, "NewKey", c.firstLine.c_str());
        write(names, {c.sections.front(), ""}, "NewKey", nullptr);
    }
    if (!c.keys.empty())
        write(names, c.keys.front(), c.keys.front().key.c_str(), nullptr);
    write(names, {"New Section", ""}, "Key", c.firstLine.c_str());
    if (!c.sections.empty())
        write(names, {c.sections.back(), ""}, nullptr, nullptr);

    scratch.reset();
    return 0;
}
