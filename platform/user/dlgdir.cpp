// USER: directory listings in list boxes (LB_DIR, DlgDirList, DlgDirSelectEx)
// on the session's DOS drives.
//
// A listing shows the files of a folder whose names match a pattern by the
// rules of DOS: each name is a valid 8.3 name (host names that are not are
// never listed), compared without regard to case in its two parts, where '*'
// fills the rest of a part with '?' and '?' matches one character or the end
// of the part ("A?.EXE" matches A.EXE and AB.EXE). The file type flags (DDL_)
// choose what is listed: plain read-write files always (unless DDL_EXCLUSIVE),
// read-only files with DDL_READONLY, hidden and system files with DDL_HIDDEN
// and DDL_SYSTEM, subfolders as "[name]" with DDL_DIRECTORY, drives as "[-c-]"
// with DDL_DRIVES. A host file is read-only when its owner may not write it;
// hidden when its name begins with '.' or when it carries Wine's DOS attribute
// record (the extended attribute user.DOSATTRIB, such as "0x2"), which also
// marks system files. Names are listed as the host spells them, in name order
// (a folder of DOS has an order of its own; the stand-in's is deterministic).
#include <windows.h>

#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

using standin::Desktop;
using standin::DosDrives;

namespace {

namespace fs = std::filesystem;

constexpr DWORD dosReadOnly = 0x1;
constexpr DWORD dosHidden = 0x2;
constexpr DWORD dosSystem = 0x4;

bool validNameChar(unsigned char c) {
    if (c >= 0x80)
        return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

// A name that DOS could hold: one to eight characters, optionally a dot and
// one to three more.
bool validShortName(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3)
        return false;
    if (dot != std::string::npos && ext.empty())
        return false;
    for (unsigned char c : base + ext)
        if (!validNameChar(c))
            return false;
    return true;
}

// One part of a name as DOS compares it: upper case, padded with blanks; '*'
// fills the rest with '?'.
std::string dosPart(std::string_view text, size_t length) {
    std::string out;
    for (unsigned char c : text) {
        if (out.size() == length)
            break;
        if (c == '*') {
            out.resize(length, '?');
            break;
        }
        out += (char)standin::upperAnsi(c);
    }
    out.resize(length, ' ');
    return out;
}

std::string dosForm(std::string_view name) {
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    return dosPart(base, 8) + dosPart(ext, 3);
}

bool matches(const std::string& pattern, const std::string& name) {
    std::string p = dosForm(pattern), n = dosForm(name);
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != n[i])
            return false;
    return true;
}

DWORD attributesOf(const fs::path& path, const std::string& name) {
    DWORD attributes = 0;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR))
        attributes |= dosReadOnly;
    if (!name.empty() && name[0] == '.')
        attributes |= dosHidden;
    char record[64] = {};
    ssize_t n = ::getxattr(path.c_str(), "user.DOSATTRIB", record, sizeof record - 1);
    if (n > 0) {
        record[n] = '\0';
        attributes |=
            (DWORD)std::strtoul(record, nullptr, 0) & (dosReadOnly | dosHidden | dosSystem);
    }
    return attributes;
}

bool wanted(DWORD attributes, UINT flags) {
    bool readOnly = attributes & dosReadOnly, hidden = attributes & dosHidden,
         system = attributes & dosSystem;
    if (flags & DDL_EXCLUSIVE)
        return (readOnly && (flags & DDL_READONLY)) || (hidden && (flags & DDL_HIDDEN)) ||
               (system && (flags & DDL_SYSTEM));
    return (!readOnly || (flags & DDL_READONLY)) && (!hidden || (flags & DDL_HIDDEN)) &&
           (!system || (flags & DDL_SYSTEM));
}

// A DOS path with a file pattern, split into its folder ("C:\APPS\", "C:", "") and
// its last part.
void split(const std::string& pathSpec, std::string& folder, std::string& last) {
    size_t cut = pathSpec.find_last_of("\\/");
    if (cut == std::string::npos && pathSpec.size() >= 2 && pathSpec[1] == ':')
        cut = 1;
    folder = cut == std::string::npos ? "" : pathSpec.substr(0, cut + 1);
    last = cut == std::string::npos ? pathSpec : pathSpec.substr(cut + 1);
}

// The absolute DOS path of an existing folder, or nothing.
std::optional<std::string> existingFolder(DosDrives& drives, const std::string& folder) {
    auto full = drives.fullPath(folder.empty() ? "." : folder);
    if (!full)
        return std::nullopt;
    auto host = drives.toHost(*full);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec))
        return std::nullopt;
    return full;
}

bool hasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

} // namespace

namespace standin {

std::optional<std::vector<std::string>> listDirectory(Desktop& desktop, std::string_view pathSpec,
                                                      UINT flags) {
    DosDrives& drives = desktop.drives();
    std::string folder, pattern;
    split(std::string(pathSpec), folder, pattern);
    if (pattern.empty())
        pattern = "*.*";
    auto full = existingFolder(drives, folder);
    if (!full)
        return std::nullopt;
    fs::path host = *drives.toHost(*full);

    std::vector<std::string> names;
    bool onlyDirectories =
        (flags & DDL_EXCLUSIVE) && !(flags & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(host, ec)) {
        std::string name = entry.path().filename().string();
        std::error_code e2;
        if (fs::is_symlink(entry.symlink_status(e2)))
            continue; // no link leads out of a drive
        if (!validShortName(name) || !matches(pattern, name))
            continue;
        DWORD attributes = attributesOf(entry.path(), name);
        if (entry.is_directory(e2)) {
            if ((flags & DDL_DIRECTORY) && (!(attributes & dosHidden) || (flags & DDL_HIDDEN)))
                names.push_back("[" + name + "]");
            continue;
        }
        if (!entry.is_regular_file(e2) || onlyDirectories)
            continue;
        if (wanted(attributes, flags))
            names.push_back(name);
    }
    if ((flags & DDL_DIRECTORY) && full->size() > 3)
        names.push_back("[..]");
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return collate(a, b) < 0; });
    if (flags & DDL_DRIVES)
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            if (drives.exists(letter))
                names.push_back(std::string("[-") + standin::lowerAZ(letter) + "-]");
    return names;
}

} // namespace standin

extern "C" {

int WINAPI DlgDirList(HWND dialog, LPSTR pathSpec, int listId, int staticId, UINT flags) {
    Desktop& desktop = Desktop::current();
    DosDrives& drives = desktop.drives();
    std::string original = pathSpec ? pathSpec : "";
    std::string folder, pattern;
    std::optional<std::string> full;
    if (original.empty()) {
        full = existingFolder(drives, "");
        pattern = "*.*";
    } else if (!hasWildcard(original) && (full = existingFolder(drives, original))) {
        pattern = "*.*"; // a folder: all its files
    } else {
        split(original, folder, pattern);
        if (!hasWildcard(pattern))
            return 0; // neither a folder nor a pattern
        full = existingFolder(drives, folder);
    }
    if (!full)
        return 0;

    // The pattern's drive and folder become the current ones.
    char letter = (*full)[0];
    drives.setCurrentDrive(letter - 'A' + 1);
    drives.setCurrentDirectory(letter, full->substr(2));

    if (HWND list = listId ? GetDlgItem(dialog, listId) : nullptr) {
        // DDL_POSTMSGS would post the list's messages; they are sent here.
        if (flags == DDL_DRIVES)
            flags |= DDL_EXCLUSIVE;
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        if ((flags & DDL_DIRECTORY) && !(flags & DDL_EXCLUSIVE)) {
            SendMessage(list, LB_DIR, flags & ~(DDL_DIRECTORY | DDL_DRIVES),
                        (LPARAM)pattern.c_str());
            SendMessage(list, LB_DIR, (flags & (DDL_DIRECTORY | DDL_DRIVES)) | DDL_EXCLUSIVE,
                        (LPARAM) "*.*");
        } else {
            SendMessage(list, LB_DIR, flags, (LPARAM)pattern.c_str());
        }
    }

    // The pattern is given back without its folder, in upper case. It is
    // written only where it fits in the text that the caller passed.
    pattern = standin::upperAnsi(pattern);
    if (pathSpec && pattern.size() <= original.size())
        std::memcpy(pathSpec, pattern.c_str(), pattern.size() + 1);

    if (staticId)
        SetDlgItemText(dialog, staticId, standin::lowerAnsi(*full).c_str());
    return 1;
}

BOOL WINAPI DlgDirSelectEx(HWND dialog, LPSTR buffer, int capacity, int listId) {
    HWND list = GetDlgItem(dialog, listId);
    if (!list)
        return FALSE;
    LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return FALSE;
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, (WPARAM)selected, 0);
    std::string text((size_t)std::max<LRESULT>(0, length), '\0');
    SendMessage(list, LB_GETTEXT, (WPARAM)selected, (LPARAM)text.data());
    BOOL folder = FALSE;
    if (text.size() >= 5 && text.compare(0, 2, "[-") == 0 && text.back() == ']') {
        text = text.substr(2, 1) + ":";
        folder = TRUE;
    } else if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2) + "\\";
        folder = TRUE;
    }
    if (buffer && capacity > 0) {
        size_t n = std::min(text.size(), (size_t)capacity - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return folder;
}

} // extern "C"
