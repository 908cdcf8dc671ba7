// KERNEL: the profile (INI) files - GetPrivateProfileString,
// GetPrivateProfileInt and WritePrivateProfileString.
//
// Where the file is: a name without a folder (no "\", "/" or ":"), such as
// "control.ini", names that file in the Windows directory; any other name is a
// DOS path on the session's drives, relative names taken from the current
// drive and directory. File names are matched without regard to case, and no
// name ever leads outside its drive's folder. A name that cannot be resolved
// (a missing drive, a ".." above the root, a link) reads as a missing file and
// cannot be written.
//
// What is read: see ini_file.h for the lines of a file. A missing file,
// section or key gives the default; a value is cut to the buffer's size - 1
// and terminated.
//
// What is written: a write keeps every other line of the file as it was and
// replaces the file whole (replace_file.h), so a failure leaves the old file
// or the new one. A write that cannot be done - a missing folder, a read-only
// file or folder, a name that would break the file's lines, a file fault that
// refuses it (a full disk, a file that cannot be created) - returns FALSE and
// changes nothing. Where the fault DiskFullInPlace stands (standin/files.h),
// the file is written in place instead, as the platform writes it, and a full
// disk leaves it holding the first bytes of its new text (FALSE as well).
// Each write done is recorded in the journal as "profile-write".
#include <windows.h>

#include "standin/ini_file.h"
#include "standin/replace_file.h"

#include "standin/desktop.h"
#include "standin/failure.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using standin::Desktop;
using standin::IniFile;

namespace fs = std::filesystem;

namespace {

struct ProfileFile {
    std::string dosPath; // full DOS path, as fullPath gives it
    fs::path host;
};

std::optional<ProfileFile> locate(LPCSTR name) {
    Desktop& desktop = Desktop::current();
    std::string file = name ? name : "WIN.INI"; // no name names WIN.INI, as on the platform
    if (file.empty())
        return std::nullopt;
    if (file.find_first_of("\\/:") == std::string::npos)
        file = desktop.session().inWindowsDirectory(file);
    auto full = desktop.drives().fullPath(file);
    if (!full)
        return std::nullopt;
    auto host = desktop.drives().toHost(*full);
    if (!host)
        return std::nullopt;
    return ProfileFile{*full, *host};
}

// The whole content of a regular file, or nothing when it is missing, is not a
// regular file, or cannot be read.
std::optional<std::string> readWhole(const fs::path& host) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(host, ec)))
        return std::nullopt;
    std::ifstream in(host, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

// The file as read: a missing or unreadable file reads as one without sections.
IniFile loadForReading(LPCSTR fileName) {
    auto file = locate(fileName);
    if (!file)
        return IniFile();
    return IniFile(readWhole(file->host).value_or(""));
}

// A value read from a file holds no zero byte as far as the program sees it.
std::string cutAtZero(std::string text) {
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The platform discards one pair of quotation marks, single or double, around a value.
std::string withoutQuotes(std::string text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

// The platform drops the trailing blanks of the default.
std::string defaultText(LPCSTR text) {
    std::string out = text ? text : "";
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
        out.pop_back();
    return out;
}

// Copies at most size - 1 characters and a terminator; returns the count.
DWORD copyOut(const std::string& text, LPSTR buffer, DWORD size) {
    DWORD n = std::min<DWORD>((DWORD)text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

// Copies the names, each terminated, the list ended by a second zero. When the
// buffer is too small, the last name that fits is cut and followed by two
// zeros, and the count is size - 2, as on the platform.
DWORD copyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    std::string list;
    for (const std::string& name : names) {
        list += cutAtZero(name);
        list += '\0';
    }
    if (list.size() < size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return (DWORD)list.size();
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that the file's lines could not hold as they are: a line
// break in any of them would add lines of its own (a section or a key the
// program never wrote), a key that is empty or holds "=" would never read
// back, and one that begins with "[" could make a section header. The platform
// writes them as they are, into a file that then reads otherwise; the stand-in
// does not model what such a file reads as, and says so. Returns what is wrong,
// or null.
const char* unwritable(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (hasLineBreak(section))
        return "a section name with a line break";
    if (standin::trimBlanks(section).empty())
        return "an empty section name";
    if (key) {
        std::string_view k = standin::trimBlanks(key);
        if (hasLineBreak(k))
            return "a key with a line break";
        if (k.empty())
            return "an empty key";
        if (k.find('=') != std::string_view::npos)
            return "a key with \"=\"";
        if (k.front() == '[')
            return "a key that begins with \"[\"";
    }
    if (value && hasLineBreak(value))
        return "a value with a line break";
    return nullptr;
}

bool ownerMayWrite(const fs::path& host) {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

std::string journalText(const ProfileFile& file, LPCSTR section, LPCSTR key, LPCSTR value) {
    std::string text = standin::upperAZ(file.dosPath) + " [" + section + "]";
    if (!key)
        return text + " (deleted)";
    text += std::string(" ") + key;
    return value ? text + "=" + value : text + " (deleted)";
}

// Writes the file's new text: whole beside the old one and put in its place,
// or, where a fault asks for the platform's way, in place. The faults count
// what was written. false when the text was not written whole.
bool writeNewText(const ProfileFile& file, const std::string& text, std::optional<uint64_t> room) {
    standin::Files& files = Desktop::current().files();
    uint64_t written = 0;
    bool done = files.writesInPlace(file.dosPath)
                    ? standin::rewriteInPlace(file.host, text, room, &written)
                    : standin::replaceFileWhole(file.host, text, standin::ReplaceStep::none, room,
                                                &written);
    files.replaced(file.dosPath, written, text.size());
    return done;
}

std::optional<std::string> readValue(LPCSTR section, LPCSTR key, LPCSTR fileName) {
    auto value = loadForReading(fileName).value(section, key);
    if (!value)
        return std::nullopt;
    return withoutQuotes(cutAtZero(*value));
}

} // namespace

extern "C" {

DWORD WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                     DWORD size, LPCSTR fileName) {
    if (!section)
        standin::notImplemented("GetPrivateProfileString", "with no section (a list of sections)");
    if (!buffer || size == 0)
        return 0;
    if (!key) {
        // A section without keys gives the default, as a missing one does on the platform.
        auto names = loadForReading(fileName).keys(section);
        if (names && !names->empty())
            return copyList(*names, buffer, size);
    } else if (auto value = readValue(section, key, fileName)) {
        return copyOut(*value, buffer, size);
    }
    return copyOut(defaultText(defaultValue), buffer, size);
}

UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    if (!section || !key)
        standin::notImplemented("GetPrivateProfileInt", "with no section or no key");
    auto value = readValue(section, key, fileName);
    if (!value)
        return (UINT)defaultValue;
    // Windows 3.1 reads the decimal digits at the start of the value: "12abc"
    // is 12, and a value that does not begin with a digit - an empty one, "-1",
    // "+7", "0x10" - is 0. A number too large wraps around, as on the platform.
    UINT number = 0;
    for (char c : *value) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (UINT)(c - '0');
    }
    return number;
}

BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section)
        standin::notImplemented("WritePrivateProfileString",
                                "with no section (flushing a profile cache)");
    if (const char* wrong = unwritable(section, key, value))
        standin::notImplemented("WritePrivateProfileString",
                                std::string("for ") + wrong +
                                    " (the platform writes it as it is; the file would not read "
                                    "back what the program wrote)");
    auto file = locate(fileName);
    if (!file)
        return FALSE;

    // The folder must be there, and the file, where it exists, a regular file
    // that can be read: nothing is written over what could not be read. Where
    // the host forbids writing, so does the stand-in, also to a superuser.
    std::error_code ec;
    fs::path folder = file->host.parent_path();
    if (!fs::is_directory(folder, ec) || !ownerMayWrite(folder))
        return FALSE;
    std::string old;
    if (fs::exists(fs::symlink_status(file->host, ec))) {
        auto content = readWhole(file->host);
        if (!content || !ownerMayWrite(file->host))
            return FALSE;
        old = std::move(*content);
    }

    IniFile ini(old);
    bool changed = !key     ? ini.removeSection(section)
                   : !value ? ini.removeKey(section, key)
                            : ini.set(section, key, value);
    // The file faults (standin/files.h) see the write of the whole new file: a
    // disk that fills stops it half-way, and the old file stays as it was (or,
    // written in place, the file holds the first bytes of the new text).
    if (changed) {
        std::optional<uint64_t> room;
        if (!Desktop::current().files().mayReplace(file->dosPath, room) ||
            !writeNewText(*file, ini.text(), room))
            return FALSE;
    }
    Desktop::current().journal().record("profile-write", journalText(*file, section, key, value));
    return TRUE;
}

} // extern "C"
