// The DOS run-time's remove and rename on the simulated drives (declared in
// the stand-in's stdio.h, which gives their rules). errno as the DOS run-time
// sets it, and left as it was on success. Every file removed or renamed is
// inside its drive's folder: the paths go through DosDrives::toHost, which
// refuses any path that would lead outside. Each is recorded in the journal
// as "file-remove" or "file-rename".
#include "standin/dos_path.h"
#include "standin/desktop.h"
#include "standin/failure.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

using standin::Desktop;
namespace fs = std::filesystem;

namespace {

// A file's path: never a root, which names no file.
std::optional<standin::ResolvedPath> resolve(const char* call, const char* path) {
    auto resolved = standin::resolveDosPath(call, path);
    if (resolved && resolved->dos.size() == 3)
        return std::nullopt;
    return resolved;
}

int failWith(int errorNumber) {
    errno = errorNumber;
    return -1;
}

// errno as the caller left it: the host's file functions may change it on
// success, the DOS run-time does not.
int succeed(int savedErrno) {
    errno = savedErrno;
    return 0;
}

bool ownerMayWrite(const fs::path& host) {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

} // namespace

extern "C" {

int standin_dos_remove(const char* path) {
    int savedErrno = errno;
    auto file = resolve("remove", path);
    std::error_code ec;
    auto status = file ? fs::symlink_status(file->host, ec) : fs::file_status{};
    if (!file || !fs::exists(status))
        return failWith(ENOENT);
    // Where the host forbids writing, so does the stand-in, also to a superuser.
    if (!fs::is_regular_file(status) || !ownerMayWrite(file->host) ||
        !ownerMayWrite(file->host.parent_path()) ||
        Desktop::current().files().createRefused(file->dos) ||
        Desktop::current().files().inUse(file->dos))
        return failWith(EACCES);
    if (!fs::remove(file->host, ec))
        return failWith(EACCES);
    Desktop::current().journal().record("file-remove", file->dos);
    return succeed(savedErrno);
}

int standin_dos_rename(const char* oldName, const char* newName) {
    int savedErrno = errno;
    auto from = resolve("rename", oldName);
    auto to = resolve("rename", newName);
    std::error_code ec;
    if (!from || !fs::exists(fs::symlink_status(from->host, ec)))
        return failWith(ENOENT);
    if (!to)
        return failWith(ENOENT);
    if (from->dos[0] != to->dos[0])
        return failWith(EXDEV);
    if (!fs::is_directory(to->host.parent_path(), ec))
        return failWith(ENOENT);
    // DOS never replaces a file by renaming: what is there stays. A file in
    // use by another program keeps its name.
    standin::Files& files = Desktop::current().files();
    if (fs::exists(fs::symlink_status(to->host, ec)) || files.createRefused(to->dos) ||
        files.inUse(from->dos) || files.inUse(to->dos) || !ownerMayWrite(to->host.parent_path()))
        return failWith(EACCES);
    if (::renameat2(AT_FDCWD, from->host.c_str(), AT_FDCWD, to->host.c_str(), RENAME_NOREPLACE) !=
        0)
        return failWith(errno == ENOENT ? ENOENT : EACCES);
    Desktop::current().journal().record("file-rename", from->dos + " -> " + to->dos);
    return succeed(savedErrno);
}

} // extern "C"
