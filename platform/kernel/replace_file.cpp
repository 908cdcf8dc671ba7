#include "standin/replace_file.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standin {

namespace {

// Writes all of the content, or as much as the room allows; false on an error
// (a full disk among them). *written counts what went to the file.
bool writeAll(int fd, std::string_view content, std::optional<uint64_t> room, uint64_t* written) {
    bool fits = !room || *room >= content.size();
    if (!fits)
        content = content.substr(0, (size_t)*room); // the disk fills there
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        content.remove_prefix((size_t)n);
        if (written)
            *written += (uint64_t)n;
    }
    return fits;
}

// Flushes the folder itself, so that the rename is on the disk too.
void flushFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool replaceFileWhole(const std::filesystem::path& file, std::string_view content,
                      ReplaceStep failAt, std::optional<uint64_t> room, uint64_t* written) {
    if (written)
        *written = 0;
    std::filesystem::path folder = file.parent_path();
    struct stat old {};
    bool hadOld = ::stat(file.c_str(), &old) == 0;

    // A name of its own in the same folder: never one that exists already.
    static unsigned serial = 0;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / (".~tessaly-" + std::to_string(::getpid()) + "-" +
                         std::to_string(++serial) + ".tmp");
        if (failAt == ReplaceStep::create)
            return false;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, hadOld ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    auto abandon = [&](bool open) {
        if (open)
            ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (failAt == ReplaceStep::write || !writeAll(fd, content, room, written))
        return abandon(true);
    if (hadOld && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon(true);
    if (failAt == ReplaceStep::flush || ::fsync(fd) != 0)
        return abandon(true);
    if (::close(fd) != 0)
        return abandon(false);
    if (failAt == ReplaceStep::rename || ::rename(temp.c_str(), file.c_str()) != 0)
        return abandon(false);
    flushFolder(folder);
    return true;
}

bool rewriteInPlace(const std::filesystem::path& file, std::string_view content,
                    std::optional<uint64_t> room, uint64_t* written) {
    if (written)
        *written = 0;
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool whole = writeAll(fd, content, room, written);
    return ::close(fd) == 0 && whole;
}

} // namespace standin
