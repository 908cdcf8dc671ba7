// Fuzz target: the profile functions (GetPrivateProfileString,
// GetPrivateProfileInt, WritePrivateProfileString) on a fuzzed INI file.
//
// The input is the file, C:\WINDOWS\FUZZ.INI. The target reads every section
// and key that the file names (the names found by the same line rules as
// ini_file.h: a header's name, the text before a line's "="), through buffers
// of several sizes, then writes: a new value of each key, a new key, a new
// section, a deleted key, a deleted section, each read back. A write that the
// stand-in refuses as unwritable (standin::Failure: a key that could not read
// back) is an answer, not a fault; a write that says TRUE and does not read
// back what was written is a fault, and so is any crash or sanitizer report.
#include <windows.h>

#include "scratch_desktop.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char iniName[] = "FUZZ.INI";
const char dosPath[] = "C:\\WINDOWS\\FUZZ.INI";

// The names that the file's lines hold (at most a few, cut at a zero byte as
// the API's strings are): each header's name, and each key with its section.
struct Names {
    std::vector<std::string> sections;
    std::vector<std::pair<std::string, std::string>> keys;
};

std::string cString(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

Names namesOf(std::string_view text) {
    Names names;
    std::string section;
    while (!text.empty() && names.keys.size() < 8 && names.sections.size() < 4) {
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
            names.sections.push_back(section);
        } else if (size_t eq = line.find('='); eq != std::string_view::npos) {
            names.keys.emplace_back(section, cString(line.substr(0, eq)));
        }
    }
    return names;
}

// Reads a key whole and through a small buffer (of 1 to 4 bytes, by the
// key's place): each answer must be terminated within its buffer, the cut one
// the start of the whole value.
void readKey(const std::string& section, const std::string& key, DWORD small) {
    char whole[512];
    DWORD n =
        GetPrivateProfileString(section.c_str(), key.c_str(), "dflt", whole, sizeof whole, iniName);
    if (n >= sizeof whole || whole[n] != '\0')
        abort();
    char cut[8];
    std::memset(cut, 'X', sizeof cut);
    DWORD m = GetPrivateProfileString(section.c_str(), key.c_str(), "dflt", cut, small, iniName);
    if (m >= small || cut[m] != '\0' || cut[small] != 'X' || std::strncmp(cut, whole, m) != 0)
        abort();
    GetPrivateProfileInt(section.c_str(), key.c_str(), -1, iniName);
}

// The keys of a section, a list of terminated names ended by a second zero.
void readSection(const std::string& section) {
    char list[256];
    std::memset(list, 'X', sizeof list);
    DWORD n = GetPrivateProfileString(section.c_str(), nullptr, "", list, 64, iniName);
    if (n > 63 || list[n] != '\0' || list[64] != 'X')
        abort();
}

// Writes and reads back; a refusal of the stand-in (standin::Failure) is an answer.
void writeAndReadBack(const std::string& section, const std::string& key, const char* value) {
    try {
        if (!WritePrivateProfileString(section.c_str(), key.c_str(), value, iniName))
            return;
    } catch (const standin::Failure&) {
        return;
    }
    char back[64];
    GetPrivateProfileString(section.c_str(), key.c_str(), "(none)", back, sizeof back, iniName);
    if (std::strcmp(back, value ? value : "(none)") != 0)
        abort();
}

void deleteSection(const std::string& section) {
    try {
        if (!WritePrivateProfileString(section.c_str(), nullptr, nullptr, iniName))
            return;
    } catch (const standin::Failure&) {
        return;
    }
    char list[8];
    GetPrivateProfileString(section.c_str(), nullptr, "gone", list, sizeof list, iniName);
    if (std::strcmp(list, "gone") != 0)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    scratch.write(dosPath, data, size);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Names names = namesOf(text);

    for (const auto& section : names.sections)
        readSection(section);
    DWORD small = 1;
    for (const auto& [section, key] : names.keys)
        readKey(section, key, small++ % 4 + 1);
    readKey("ScreenSaver", "Password", 3);

    for (const auto& [section, key] : names.keys)
        writeAndReadBack(section, key, "written value");
    if (!names.sections.empty()) {
        writeAndReadBack(names.sections.front(), "NewKey", "new");
        writeAndReadBack(names.sections.front(), "NewKey", nullptr);
    }
    if (!names.keys.empty())
        writeAndReadBack(names.keys.front().first, names.keys.front().second, nullptr);
    writeAndReadBack("New Section", "Key", "value");
    if (!names.sections.empty())
        deleteSection(names.sections.back());

    scratch.reset();
    return 0;
}
