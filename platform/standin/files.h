// files.h - the files that the API opens on the DOS drives, and the faults set
// on them.
//
// Implemented in platform/desktop/files.cpp.
//
// The LZ functions (platform/lzexpand) open, read and write files through this
// layer, and the profile writes and the DOS run-time's remove and rename ask it
// first, so that a fault set here reaches every one of them as the platform
// would report it:
//
//   - disk full: once a given number of bytes has been written to a file, or
//     to all the files below a folder (or a drive's root) together, counted
//     from when the fault is set, a write stops there: the bytes up to the
//     limit are written, the rest is refused, as on a disk that fills;
//   - a source that cannot be opened: opening that file, or any file below
//     that folder, for reading fails (DOS error 5, access denied);
//   - a destination that cannot be created: creating that file, or any file
//     below that folder, fails (DOS error 5);
//   - a folder that vanishes: once a given number of files has been created
//     below it, counted from when the fault is set, the folder is removed with
//     all it holds when the next file is to be created there (as another
//     program or a person would remove it), and that creation fails (DOS
//     error 3, path not found). It vanishes once;
//   - a disk full for profile files written in place: a disk full as above,
//     whose profile files (that file, or every file below that folder) are
//     also written as the platform writes them, in place;
//   - a file in use: another program runs from that file (or from any file
//     below that folder), so that it may be read but not opened for writing
//     or created anew (DOS error 32, a sharing violation), removed or renamed,
//     from or to its name (the run-time's EACCES);
//   - a source that fails part-way (a bad floppy): reading that file, or any
//     file below that folder, past byte N fails, as a bad sector does; the
//     bytes before it read as they are.
//
// The profile writes replace a file whole (standin/replace_file.h): a disk that
// fills during one stops the write of the new content after the bytes it still
// takes, the old file staying whole, and the call fails. That care is the
// stand-in's, not the platform's: Windows rewrites a profile file in place, and
// a disk that fills then leaves the file holding the first bytes of its new
// text, the rest of it and of the old file lost. The fault DiskFullInPlace
// writes the file so, for tests of what the programs do against the platform's
// way.
//
// A session sets faults in its [Faults] section (session.h); a test calls
// Files::addFault. Paths are DOS paths, matched without regard to case.
//
// Each file created is recorded in the journal as "file-create", and each
// fault when it strikes as "fault". Files still open when the desktop ends are
// closed then.
#pragma once

#include "standin/drives.h"
#include "standin/journal.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct FileFault {
    enum class Kind {
        DiskFull,
        CannotOpen,
        CannotCreate,
        FolderVanishes,
        DiskFullInPlace,
        InUse,
        ReadFails
    };
    Kind kind = Kind::DiskFull;
    std::string path;   // a file, or a folder for every file below it
    uint64_t bytes = 0; // DiskFull, DiskFullInPlace: what may still be written;
                        // FolderVanishes: how many files may still be created
                        // below it; ReadFails: the byte at which reading fails
    std::string describe() const;
    // Parses a session entry: "DiskFull" or "DiskFullInPlace" with "N PATH",
    // "CannotOpen" or "CannotCreate" with "PATH", "FolderVanishes" with
    // "N PATH", "InUse" with "PATH", "ReadFails" with "N PATH"; nothing when
    // the key or the value is not one.
    static std::optional<FileFault> parse(std::string_view key, std::string_view value);
};

// The DOS error codes that OFSTRUCT.nErrCode reports.
enum DosError : WORD {
    dosFileNotFound = ERROR_FILE_NOT_FOUND,
    dosPathNotFound = ERROR_PATH_NOT_FOUND,
    dosAccessDenied = ERROR_ACCESS_DENIED,
    dosInvalidData = ERROR_INVALID_DATA,
    dosSharingViolation = ERROR_SHARING_VIOLATION,
};

class Files {
public:
    Files(const DosDrives& drives, Journal& journal);
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    void addFault(FileFault fault);
    void clearFaults() { faults_.clear(); }

    // What opening a file gave: a handle (0 for none), the full DOS path when
    // the path is valid, and the DOS error when it failed.
    struct Opened {
        int handle = 0;
        std::string dosPath;
        WORD error = 0;
    };
    // Opens an existing regular file for reading. A file that is not there, or
    // whose folder is not, is a file not found (the platform looks for it).
    Opened openForReading(std::string_view dosPath);
    // Creates a file, or empties an existing one, for writing.
    Opened create(std::string_view dosPath);
    // The DOS error for a path whose full form the OFSTRUCT of OpenFile and
    // LZOpenFile cannot hold (128 characters or more): 0 when it fits.
    static WORD tooLongForOfstruct(const std::string& fullPath);
    // Fills the OFSTRUCT of OpenFile and LZOpenFile with what opening gave:
    // the full path as written and, for an open file, cBytes.
    static void fillOfstruct(LPOFSTRUCT ofs, const Opened& opened);

    bool isOpen(int handle) const { return open_.count(handle) != 0; }
    bool isForReading(int handle) const;
    std::string pathOf(int handle) const;
    // Reads up to size bytes: the count read (0 at the end), or -1.
    long read(int handle, void* buffer, size_t size);
    // Moves to a position from the start: false when that cannot be done.
    bool seek(int handle, uint64_t offset);
    uint64_t sizeOf(int handle) const;
    // Writes what the faults allow: the count written, less than size when a
    // disk filled, or -1 when nothing could be written.
    long write(int handle, const void* data, size_t size);
    void close(int handle);

    // For the writes that replace a file whole (the profile files): false when
    // a fault refuses to create the file; else room is set to what may still
    // be written to it (nothing when no disk fills).
    bool mayReplace(const std::string& dosPath, std::optional<uint64_t>& room) const;
    // Counts what such a write wrote against the faults, whole or in place; a
    // write that a full disk stopped before its end (size bytes) is journaled
    // as the fault.
    void replaced(const std::string& dosPath, uint64_t written, uint64_t size);
    // Whether a fault refuses to create that file.
    bool createRefused(const std::string& dosPath) const;
    // Whether a fault (DiskFullInPlace) has that profile file written in place.
    bool writesInPlace(const std::string& dosPath) const;
    // Whether that file is in use by another program (an InUse fault).
    bool inUse(const std::string& dosPath) const;
    // What OpenFile's test of a file (OF_EXIST) finds, without keeping it
    // open: the full DOS path, and the DOS error when the file could not be
    // opened as asked - not found (2, also when its folder is missing), access
    // denied (5: a folder, or a read-only file to write), or a sharing
    // violation (32: a file in use to write).
    Opened probe(std::string_view dosPath, bool forWriting) const;

private:
    struct OpenFile;
    static bool below(const std::string& dosPath, const std::string& faultPath);
    // Whether a fault of that kind stands on the path or a folder above it.
    bool refused(FileFault::Kind kind, const std::string& dosPath) const;
    // Whether a fault is a disk that fills (in place or not).
    static bool fillsDisk(const FileFault& fault);
    // What may still be written to the file: the least of its DiskFull faults.
    std::optional<uint64_t> room(const std::string& dosPath) const;
    void spend(const std::string& dosPath, uint64_t bytes);
    // A FolderVanishes fault that strikes before a file is created there:
    // removes the folder; true when it did.
    bool vanish(const std::string& dosPath);
    // What a ReadFails fault leaves of a read of size bytes at a position of
    // a file of that length: the count that may be read, or nothing when the
    // read fails.
    std::optional<size_t> readable(const std::string& dosPath, uint64_t position, uint64_t length,
                                   size_t size);
    std::optional<std::filesystem::path> hostOf(std::string_view dosPath, Opened& opened) const;

    const DosDrives& drives_;
    Journal& journal_;
    std::vector<FileFault> faults_;
    std::map<int, std::unique_ptr<OpenFile>> open_;
    int nextHandle_ = 5; // after the five handles that DOS gives every program
};

} // namespace standin
