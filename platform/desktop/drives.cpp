/*
 * Maps DOS drive letters to host folders and turns DOS paths into host paths in two steps. The
 * first is purely textual: fullPath resolves the drive letter, the current directory, "." and ".."
 * using the tables that map and the setters fill. The second, toHost, walks the resolved path name
 * by name through the real host folders and takes over the host's own spelling of each name it
 * finds. A drive has to be mapped before paths on it resolve.
 */
#include "standin/drives.h"
#include "standin/failure.h"
#include "standin/text.h"

#include <vector>

namespace standin {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

// Mapping a letter a second time replaces its folder but keeps its current directory, because
// emplace leaves an existing entry alone.
void DosDrives::map(char letter, const fs::path& hostFolder) {
    letter = upperAZ(letter);
    if (letter < 'A' || letter > 'Z')
        fail(std::string("drive letter out of range: ") + letter);
    std::error_code ec;
    if (!fs::is_directory(hostFolder, ec))
        fail("drive " + std::string(1, letter) + ": folder does not exist: " + hostFolder.string());
    roots_[letter] = fs::canonical(hostFolder);
    currentDirs_.emplace(letter, "\\");
    // Zero means that no drive is current yet, so the first drive mapped becomes the current one.
    // Numbers count from A as 1: mapping C first gives 3.
    if (currentDrive_ == 0)
        currentDrive_ = letter - 'A' + 1;
}

bool DosDrives::exists(char letter) const {
    return roots_.count(upperAZ(letter)) != 0;
}

std::optional<fs::path> DosDrives::root(char letter) const {
    auto it = roots_.find(upperAZ(letter));
    if (it == roots_.end())
        return std::nullopt;
    return it->second;
}

bool DosDrives::setCurrentDrive(int drive) {
    if (drive < 1 || drive > 26 || !exists((char)('A' + drive - 1)))
        return false;
    currentDrive_ = drive;
    return true;
}

std::string DosDrives::currentDirectory(char letter) const {
    auto it = currentDirs_.find(upperAZ(letter));
    return it == currentDirs_.end() ? std::string("\\") : it->second;
}

// The directory is stored as given. fullPath skips its first character and splits the rest at
// backslashes only, so it needs the form "\WORK\SUB", without "." or "..".
void DosDrives::setCurrentDirectory(char letter, std::string directory) {
    currentDirs_[upperAZ(letter)] = std::move(directory);
}

// With "\WORK" as the current directory of C, "C:..\A.TXT" starts from the names [WORK], loses
// WORK to the "..", gains A.TXT and comes out as "C:\A.TXT". Nothing here looks at the host, so
// the path need not exist.
std::optional<std::string> DosDrives::fullPath(std::string_view path) const {
    char letter;
    if (path.size() >= 2 && path[1] == ':') {
        letter = upperAZ(path[0]);
        path.remove_prefix(2);
    } else {
        if (currentDrive_ == 0)
            return std::nullopt;
        letter = (char)('A' + currentDrive_ - 1);
    }
    if (!exists(letter))
        return std::nullopt;

    std::vector<std::string> names;
    if (path.empty() || !isSeparator(path[0])) {
        std::string current = currentDirectory(letter);
        size_t start = 1;
        while (start < current.size()) {
            size_t end = current.find('\\', start);
            if (end == std::string::npos)
                end = current.size();
            names.emplace_back(current.substr(start, end - start));
            start = end + 1;
        }
    } else {
        path.remove_prefix(1);
    }

    size_t start = 0;
    while (start < path.size()) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        std::string_view name = path.substr(start, end - start);
        if (name.empty())
            return std::nullopt; // two separators in a row
        if (name == "..") {
            if (names.empty())
                return std::nullopt; // a climb above the root
            names.pop_back();
        } else if (name != ".") {
            names.emplace_back(name);
        }
        start = end + 1; // a trailing separator ends the loop here
    }

    std::string out(1, letter);
    out += ":\\";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += '\\';
        out += names[i];
    }
    return out;
}

std::optional<fs::path> DosDrives::toHost(std::string_view dosPath) const {
    auto full = fullPath(dosPath);
    if (!full)
        return std::nullopt;
    // root has a value here, since fullPath answers only for a mapped drive.
    fs::path host = *root((*full)[0]);
    std::string_view rest = std::string_view(*full).substr(3);
    // Once a name is not found, the names below it are appended as written, without listing
    // folders. That lets a file still to be created get a host path.
    bool missingAbove = false;
    while (!rest.empty()) {
        size_t end = rest.find('\\');
        std::string_view name = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // A slash can still arrive from the current directory, which fullPath splits at
        // backslashes only. The host would read it as a folder boundary, and a NUL would cut the
        // path short in C calls.
        if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
            return std::nullopt;
        std::string match(name);
        std::error_code ec;
        if (!missingAbove && fs::is_directory(host, ec)) {
            bool found = false;
            for (const auto& entry : fs::directory_iterator(host, ec)) {
                std::string hostName = entry.path().filename().string();
                if (!equalFoldingAZ(hostName, name))
                    continue;
                // Which of two would depend on the host's directory order.
                if (found)
                    fail("two host entries fold to the DOS name " + std::string(name) + ": " +
                         (host / match).string() + " and " + (host / hostName).string());
                match = hostName;
                found = true;
            }
            missingAbove = !found;
        } else {
            missingAbove = true;
        }
        host /= match;
        // A link could lead anywhere: the stand-in's drives hold none.
        if (fs::is_symlink(fs::symlink_status(host, ec)))
            return std::nullopt;
    }
    return host;
}

} // namespace standin
