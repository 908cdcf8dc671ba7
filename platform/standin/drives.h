// drives.h - DOS drives on host folders.
//
// Implemented in platform/desktop/drives.cpp.
//
// A session maps drive letters to host folders. DOS paths are bytes in the
// Windows ANSI set, with backslashes (a slash counts as one). On the host, each
// existing name is matched without regard to the case of the letters A to Z, as
// DOS does; a name that does not exist yet is taken as written. Two host
// entries of one folder that fold to the same name (TSLY and tsly) are no DOS
// folder: a path through them fails loudly, naming both. No path, ".." or
// symbolic link ever leads outside its drive's folder: a path that would is
// refused (toHost gives nothing).
//
// This is the one mapping from DOS paths to host paths: the desktop's calls,
// the sessions (SessionConfig::hostPath) and the tests all go through it.
//
// The drives also keep what the DOS run-time keeps: the current drive and the
// current directory of each drive.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

class DosDrives {
public:
    // Maps a letter (A to Z, either case) to an existing host folder.
    void map(char letter, const std::filesystem::path& hostFolder);
    bool exists(char letter) const;
    std::optional<std::filesystem::path> root(char letter) const;

    // The absolute DOS form of a path, by the rules of the DOS run-time's
    // _fullpath: a path without a drive is on the current drive, one without a
    // leading backslash is relative to its drive's current directory; "." is
    // dropped and ".." removes the name before it; a slash is a backslash; the
    // result has no trailing backslash except a root ("C:\"). Nothing when the
    // drive does not exist, when ".." climbs above the root, or when two
    // separators stand in a row inside the path. The drive letter is upper case;
    // the names keep the case in which they were written.
    std::optional<std::string> fullPath(std::string_view path) const;

    // The host path for a DOS path (made absolute first, as fullPath does), or
    // nothing when the path is not valid or would lead outside its drive.
    std::optional<std::filesystem::path> toHost(std::string_view dosPath) const;

    // Current drive, 1 for A to 26 for Z; 0 when no drive is mapped.
    int currentDrive() const { return currentDrive_; }
    bool setCurrentDrive(int drive);
    // Current directory of a drive, as "\" or "\WINDOWS".
    std::string currentDirectory(char letter) const;
    // Sets a drive's current directory to an absolute DOS directory ("\A\B").
    void setCurrentDirectory(char letter, std::string directory);

private:
    std::map<char, std::filesystem::path> roots_;
    std::map<char, std::string> currentDirs_;
    int currentDrive_ = 0;
};

} // namespace standin
