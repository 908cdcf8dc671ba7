// The DOS run-time's drive and directory functions on the simulated drives
// (declared in direct.h). errno as the DOS run-time sets it: ENOENT for a path
// that is not found (a folder above it is missing, or the drive is not valid),
// EACCES for a folder that cannot be made or removed where something is in the
// way, ERANGE for a buffer that is too small.
//
// Every folder made or removed is inside its drive's folder: the paths go
// through DosDrives::toHost, which refuses any path that would lead outside.
#include <direct.h>
#include <stdlib.h>

#include "standin/dos_path.h"
#include "standin/desktop.h"
#include "standin/failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

using standin::Desktop;
using standin::DosDrives;
namespace fs = std::filesystem;

namespace {

std::optional<standin::ResolvedPath> resolve(const char* call, const char* path) {
    return standin::resolveDosPath(call, path);
}

// Keeps errno as the caller left it, unless the call fails and sets it: the
// host's file functions may change it on success, the DOS run-time does not.
class KeepErrno {
public:
    KeepErrno() : saved_(errno) {}
    ~KeepErrno() {
        if (!failed_)
            errno = saved_;
    }
    int fail(int errorNumber) {
        failed_ = true;
        errno = errorNumber;
        return -1;
    }

private:
    int saved_;
    bool failed_ = false;
};

bool isRoot(const std::string& dos) {
    return dos.size() == 3; // "C:\"
}

} // namespace

extern "C" {

int _mkdir(const char* dirname) {
    KeepErrno result;
    auto path = resolve("_mkdir", dirname);
    if (!path)
        return result.fail(ENOENT);
    // A name holding a character that no DOS name holds - one of * ? < > | "
    // or a control character - names no path that DOS could find (Win32's
    // run-time refuses it too, with EINVAL; win16.h maps it).
    if (std::any_of(path->dos.begin() + 2, path->dos.end(), [](char c) {
            return (unsigned char)c < 0x20 || std::strchr("*?<>|\"", c) != nullptr;
        }))
        return result.fail(ENOENT);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path->host, ec)))
        return result.fail(EACCES); // a folder, a file or a root of that name is there
    if (!fs::is_directory(path->host.parent_path(), ec))
        return result.fail(ENOENT); // a folder above it is missing
    if (!fs::create_directory(path->host, ec))
        return result.fail(EACCES);
    Desktop::current().journal().record("mkdir", path->dos);
    return 0;
}

int _rmdir(const char* dirname) {
    KeepErrno result;
    auto path = resolve("_rmdir", dirname);
    if (!path)
        return result.fail(ENOENT);
    std::error_code ec;
    auto status = fs::symlink_status(path->host, ec);
    if (!fs::exists(status))
        return result.fail(ENOENT);
    DosDrives& drives = Desktop::current().drives();
    char letter = path->dos[0];
    // Not a folder, a root, the current directory of its drive, or not empty.
    if (!fs::is_directory(status) || isRoot(path->dos) ||
        standin::equalFoldingAZ(path->dos.substr(2), drives.currentDirectory(letter)) ||
        !fs::is_empty(path->host, ec) || !fs::remove(path->host, ec))
        return result.fail(EACCES);
    Desktop::current().journal().record("rmdir", path->dos);
    return 0;
}

int _chdir(const char* dirname) {
    KeepErrno result;
    auto path = resolve("_chdir", dirname);
    if (!path)
        return result.fail(ENOENT);
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path->host, ec)))
        return result.fail(ENOENT);
    // The current directory of the path's drive changes; the current drive
    // does not.
    Desktop::current().drives().setCurrentDirectory(path->dos[0], path->dos.substr(2));
    return 0;
}

char* _getcwd(char* buffer, int maxlen) {
    const DosDrives& drives = Desktop::current().drives();
    if (drives.currentDrive() == 0)
        standin::fail("_getcwd: the session maps no drive");
    char letter = (char)('A' + drives.currentDrive() - 1);
    std::string cwd = std::string(1, letter) + ":" + drives.currentDirectory(letter);
    size_t needed = cwd.size() + 1;
    if (!buffer) {
        // The run-time allocates at least maxlen bytes, more when needed.
        size_t size = maxlen > 0 && (size_t)maxlen > needed ? (size_t)maxlen : needed;
        buffer = (char*)std::malloc(size);
        if (!buffer) {
            errno = ENOMEM;
            return nullptr;
        }
    } else if (maxlen <= 0 || needed > (size_t)maxlen) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, cwd.c_str(), needed);
    return buffer;
}

int _chdrive(int drive) {
    // The DOS run-time answers -1 for a drive that is not valid and leaves
    // errno as it is.
    return Desktop::current().drives().setCurrentDrive(drive) ? 0 : -1;
}

int _getdrive(void) {
    return Desktop::current().drives().currentDrive();
}

} // extern "C"
