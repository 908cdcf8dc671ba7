/*
 * Carries out file calls on DOS paths against host files and makes chosen ones fail. hostOf asks
 * the drives for the host file; openForReading and create then keep a descriptor under a new
 * handle number, which read, write, seek and close look up. Faults added by addFault are matched
 * against the full DOS path. Some refuse an open or a create outright, others hold a count that
 * falls as files are created or bytes written, so the order of calls decides when they strike.
 */
#include "standin/files.h"
#include "standin/failure.h"
#include "standin/text.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standin {

namespace fs = std::filesystem;

// A host file descriptor, closed with its owner.
struct Files::OpenFile {
    int fd = -1;
    bool forReading = false;
    std::string dosPath;
    OpenFile() = default;
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
};

// bytes is the present count, which spend and vanish lower, so a fault described late in a run
// shows what is left of it.
std::string FileFault::describe() const {
    switch (kind) {
    case Kind::DiskFull:
        return "disk full after " + std::to_string(bytes) + " bytes below " + path;
    case Kind::CannotOpen:
        return "cannot open " + path;
    case Kind::CannotCreate:
        return "cannot create " + path;
    case Kind::FolderVanishes:
        return "folder " + path + " vanishes after " + std::to_string(bytes) + " files created";
    case Kind::DiskFullInPlace:
        return "disk full after " + std::to_string(bytes) + " bytes below " + path +
               ", profile files written in place";
    case Kind::InUse:
        return "in use " + path;
    case Kind::ReadFails:
        return "read fails at byte " + std::to_string(bytes) + " below " + path;
    }
    return path;
}

// Four kinds take a number and then a path: "DiskFull" with "100 C:\OUT" gives bytes 100 and path
// "C:\OUT". The others take the whole value as the path. The path is not resolved here but in
// addFault.
std::optional<FileFault> FileFault::parse(std::string_view key, std::string_view value) {
    FileFault fault;
    std::string k = upperAZ(std::string(trimBlanks(key)));
    value = trimBlanks(value);
    if (k == "DISKFULL" || k == "FOLDERVANISHES" || k == "DISKFULLINPLACE" || k == "READFAILS") {
        fault.kind = k == "DISKFULL"          ? Kind::DiskFull
                     : k == "DISKFULLINPLACE" ? Kind::DiskFullInPlace
                     : k == "FOLDERVANISHES"  ? Kind::FolderVanishes
                                              : Kind::ReadFails;
        size_t space = value.find_first_of(" \t");
        if (space == std::string_view::npos)
            return std::nullopt;
        std::string_view number = value.substr(0, space);
        auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), fault.bytes);
        // The number must be used up to its last character and fit, so "10x", a negative number
        // and one too large for bytes are all refused.
        if (error != std::errc() || end != number.data() + number.size())
            return std::nullopt;
        value = trimBlanks(value.substr(space));
    } else if (k == "CANNOTOPEN") {
        fault.kind = Kind::CannotOpen;
    } else if (k == "CANNOTCREATE") {
        fault.kind = Kind::CannotCreate;
    } else if (k == "INUSE") {
        fault.kind = Kind::InUse;
    } else {
        return std::nullopt;
    }
    if (value.empty())
        return std::nullopt;
    fault.path = std::string(value);
    return fault;
}

Files::Files(const DosDrives& drives, Journal& journal) : drives_(drives), journal_(journal) {}

Files::~Files() = default;

void Files::addFault(FileFault fault) {
    auto full = drives_.fullPath(fault.path);
    if (!full)
        fail("a file fault on a path that is not on the session's drives: " + fault.path);
    // below folds only the path it is asked about, so the fault's path has to be stored in full
    // and already folded.
    fault.path = upperAZ(*full);
    faults_.push_back(std::move(fault));
}

bool Files::below(const std::string& dosPath, const std::string& faultPath) {
    std::string path = upperAZ(std::string(dosPath));
    if (path == faultPath)
        return true;
    // The closing backslash keeps a fault on "C:\OUT" from covering "C:\OUTER", while
    // "C:\OUT\A.TXT" still matches. A drive root such as "C:\" already ends in one. faultPath must
    // not be empty, which addFault ensures by storing a full path.
    std::string prefix = faultPath.back() == '\\' ? faultPath : faultPath + "\\";
    return path.compare(0, prefix.size(), prefix) == 0;
}

// Expects a full path, as fullPath returns it. A relative one would match no fault.
bool Files::refused(FileFault::Kind kind, const std::string& dosPath) const {
    for (const auto& fault : faults_)
        if (fault.kind == kind && below(dosPath, fault.path))
            return true;
    return false;
}

bool Files::createRefused(const std::string& dosPath) const {
    auto full = drives_.fullPath(dosPath);
    return full && refused(FileFault::Kind::CannotCreate, *full);
}

bool Files::fillsDisk(const FileFault& fault) {
    return fault.kind == FileFault::Kind::DiskFull ||
           fault.kind == FileFault::Kind::DiskFullInPlace;
}

bool Files::inUse(const std::string& dosPath) const {
    auto full = drives_.fullPath(dosPath);
    return full && refused(FileFault::Kind::InUse, *full);
}

// Returns 0 when the path fits. A path of exactly OFS_MAXPATHNAME characters is already too long,
// since the terminating NUL needs the last place.
WORD Files::tooLongForOfstruct(const std::string& fullPath) {
    // The platform opens no file whose full path the OFSTRUCT cannot hold.
    return fullPath.size() >= OFS_MAXPATHNAME ? dosInvalidData : 0;
}

void Files::fillOfstruct(LPOFSTRUCT ofs, const Opened& opened) {
    if (!ofs)
        return;
    std::strncpy(ofs->szPathName, opened.dosPath.c_str(), OFS_MAXPATHNAME - 1);
    // strncpy writes no terminator when the path fills the space it was given.
    ofs->szPathName[OFS_MAXPATHNAME - 1] = '\0';
    ofs->nErrCode = opened.error;
    // Set only for an open that gave a handle; otherwise the field keeps what the caller had in
    // it.
    if (opened.handle)
        ofs->cBytes = (BYTE)sizeof(OFSTRUCT);
}

// Finds the error that opening would give, without opening anything. The first test that applies
// decides: a missing file comes before a folder, a folder before a read-only file, and the faults
// come last. InUse faults count only for writing and CannotOpen faults only for reading.
Files::Opened Files::probe(std::string_view dosPath, bool forWriting) const {
    Opened opened;
    auto host = hostOf(dosPath, opened);
    if (!host) {
        opened.error = dosFileNotFound; // the platform looks for the file: not found
        return opened;
    }
    std::error_code ec;
    auto status = fs::status(*host, ec);
    struct stat st {};
    if (!fs::exists(status))
        opened.error = dosFileNotFound;
    else if (!fs::is_regular_file(status))
        opened.error = dosAccessDenied; // a folder is no file to open
    // Where the host forbids writing, so does the stand-in, also to a superuser.
    else if (forWriting && (::stat(host->c_str(), &st) != 0 || !(st.st_mode & S_IWUSR)))
        opened.error = dosAccessDenied;
    else if (forWriting && refused(FileFault::Kind::InUse, opened.dosPath))
        opened.error = dosSharingViolation;
    else if (!forWriting && refused(FileFault::Kind::CannotOpen, opened.dosPath))
        opened.error = dosAccessDenied;
    return opened;
}

// The tightest matching fault sets the limit: with 100 bytes left below "C:\" and 40 below
// "C:\OUT", a file in OUT has 40. No value means no limit, which is not the same as 0, a full
// disk.
std::optional<uint64_t> Files::room(const std::string& dosPath) const {
    std::optional<uint64_t> least;
    for (const auto& fault : faults_)
        if (fillsDisk(fault) && below(dosPath, fault.path))
            least = least ? std::min(*least, fault.bytes) : fault.bytes;
    return least;
}

// The bytes are charged to each disk fault that covers the path, so writing 30 bytes in OUT turns
// 100 and 40 into 70 and 10. Taking the smaller value keeps the unsigned count from wrapping below
// zero.
void Files::spend(const std::string& dosPath, uint64_t bytes) {
    for (auto& fault : faults_)
        if (fillsDisk(fault) && below(dosPath, fault.path))
            fault.bytes -= std::min(fault.bytes, bytes);
}

std::optional<fs::path> Files::hostOf(std::string_view dosPath, Opened& opened) const {
    auto full = drives_.fullPath(dosPath);
    // An empty path would otherwise resolve to the current directory.
    if (!full || dosPath.empty()) {
        opened.error = dosPathNotFound;
        return std::nullopt;
    }
    opened.dosPath = *full;
    auto host = drives_.toHost(*full);
    std::error_code ec;
    if (!host || !fs::is_directory(host->parent_path(), ec)) {
        opened.error = dosPathNotFound;
        return std::nullopt;
    }
    return host;
}

Files::Opened Files::openForReading(std::string_view dosPath) {
    Opened opened;
    auto host = hostOf(dosPath, opened);
    if (!host) {
        opened.error = dosFileNotFound; // the platform looks for a file to read: not found
        return opened;
    }
    std::error_code ec;
    auto status = fs::status(*host, ec);
    if (!fs::exists(status)) {
        opened.error = dosFileNotFound;
        return opened;
    }
    // InUse faults are not asked about here, so a file in use can still be read, in line with
    // probe.
    if (!fs::is_regular_file(status) || refused(FileFault::Kind::CannotOpen, opened.dosPath)) {
        opened.error = dosAccessDenied;
        return opened;
    }
    auto file = std::make_unique<OpenFile>();
    file->fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (file->fd < 0) {
        opened.error = dosAccessDenied;
        return opened;
    }
    file->forReading = true;
    file->dosPath = opened.dosPath;
    // Numbers are counted up and not given out again after a close, so an old handle does not come
    // to mean a newer file.
    opened.handle = nextHandle_++;
    open_[opened.handle] = std::move(file);
    return opened;
}

// For FolderVanishes faults, bytes counts calls of create: with 2, two calls pass and lower it to
// 0, and the third removes the folder before its file is made. Returns whether a folder vanished.
bool Files::vanish(const std::string& dosPath) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->kind != FileFault::Kind::FolderVanishes || !below(dosPath, it->path))
            continue;
        if (it->bytes > 0) {
            --it->bytes;
            continue;
        }
        // Copied first, because erase destroys the fault that holds the path.
        std::string folder = it->path;
        faults_.erase(it); // it vanishes once
        if (auto host = drives_.toHost(folder)) {
            std::error_code ec;
            std::filesystem::remove_all(*host, ec);
        }
        journal_.record("fault", "the folder " + folder + " vanished");
        // The iterator is no longer valid after erase, so the loop must end here. Faults further
        // down the list keep their counts for this call.
        return true;
    }
    return false;
}

Files::Opened Files::create(std::string_view dosPath) {
    Opened opened;
    // Must run before hostOf, so that a folder vanishing now is missed there and the create fails
    // with dosPathNotFound.
    if (auto full = drives_.fullPath(dosPath))
        vanish(*full);
    auto host = hostOf(dosPath, opened);
    if (!host)
        return opened;
    std::error_code ec;
    auto status = fs::symlink_status(*host, ec);
    bool exists = fs::exists(status);
    struct stat st {};
    // Where the host forbids writing, so does the stand-in, also to a superuser.
    bool readOnly = exists && (::stat(host->c_str(), &st) != 0 || !(st.st_mode & S_IWUSR));
    if ((exists && !fs::is_regular_file(status)) || readOnly ||
        refused(FileFault::Kind::CannotCreate, opened.dosPath)) {
        opened.error = dosAccessDenied;
        return opened;
    }
    if (refused(FileFault::Kind::InUse, opened.dosPath)) {
        opened.error = dosSharingViolation;
        return opened;
    }
    auto file = std::make_unique<OpenFile>();
    // O_TRUNC empties an existing file at once, so the refusals have to be settled before this
    // call for a refused file to keep its content.
    file->fd = ::open(host->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file->fd < 0) {
        opened.error = dosAccessDenied;
        return opened;
    }
    file->dosPath = opened.dosPath;
    opened.handle = nextHandle_++;
    open_[opened.handle] = std::move(file);
    journal_.record("file-create", opened.dosPath);
    return opened;
}

bool Files::isForReading(int handle) const {
    auto it = open_.find(handle);
    return it != open_.end() && it->second->forReading;
}

std::string Files::pathOf(int handle) const {
    auto it = open_.find(handle);
    return it == open_.end() ? std::string() : it->second->dosPath;
}

// Tells how much of a read may go ahead, or nothing when it starts at or after a bad byte. With a
// fault at byte 100 of a 300-byte file, a read of 64 from position 80 is cut to 20, and the next
// one, from 100, fails and is put in the journal. Several matching faults cut the size in turn.
std::optional<size_t> Files::readable(const std::string& dosPath, uint64_t position,
                                      uint64_t length, size_t size) {
    for (const auto& fault : faults_) {
        if (fault.kind != FileFault::Kind::ReadFails || !below(dosPath, fault.path) ||
            fault.bytes >= length)
            continue; // the bad place lies outside this file
        if (position >= fault.bytes) {
            journal_.record("fault",
                            "read error in " + dosPath + " at byte " + std::to_string(fault.bytes));
            return std::nullopt;
        }
        // position is below fault.bytes here, so the subtraction cannot wrap.
        size = (size_t)std::min<uint64_t>(size, fault.bytes - position);
    }
    return size;
}

// Returns the bytes read, 0 at the end of the file, or -1 for an unknown handle, one opened for
// writing, or a failed read. The position is the descriptor's own; moving by 0 from SEEK_CUR only
// asks for it.
long Files::read(int handle, void* buffer, size_t size) {
    auto it = open_.find(handle);
    if (it == open_.end() || !it->second->forReading)
        return -1;
    off_t position = ::lseek(it->second->fd, 0, SEEK_CUR);
    auto allowed = position < 0
                       ? std::nullopt
                       : readable(it->second->dosPath, (uint64_t)position, sizeOf(handle), size);
    if (!allowed)
        return -1;
    size = *allowed;
    for (;;) {
        ssize_t n = ::read(it->second->fd, buffer, size);
        // A signal that interrupts the call before any byte moved is no error, so the read is
        // tried again.
        if (n < 0 && errno == EINTR)
            continue;
        return (long)n;
    }
}

// The host accepts an offset past the end of the file; a read from there returns 0 bytes.
bool Files::seek(int handle, uint64_t offset) {
    auto it = open_.find(handle);
    return it != open_.end() && ::lseek(it->second->fd, (off_t)offset, SEEK_SET) == (off_t)offset;
}

// Gives 0 for an unknown handle as well as for an empty file. The size is asked of the host each
// time, so it includes bytes just written.
uint64_t Files::sizeOf(int handle) const {
    auto it = open_.find(handle);
    struct stat st {};
    if (it == open_.end() || ::fstat(it->second->fd, &st) != 0)
        return 0;
    return (uint64_t)st.st_size;
}

// Writes as much as the disk faults leave room for. With 40 bytes left, a write of 100 puts down
// 40 and returns 40; the next one finds no room and returns -1. A request for 0 bytes returns 0,
// not -1.
long Files::write(int handle, const void* data, size_t size) {
    auto it = open_.find(handle);
    if (it == open_.end() || it->second->forReading)
        return -1;
    const std::string& dosPath = it->second->dosPath;
    size_t allowed = size;
    if (auto left = room(dosPath))
        allowed = (size_t)std::min<uint64_t>(size, *left);
    const char* bytes = (const char*)data;
    size_t done = 0;
    // The host may take fewer bytes than offered, so the rest is offered again until all is
    // written or a call fails.
    while (done < allowed) {
        ssize_t n = ::write(it->second->fd, bytes + done, allowed - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += (size_t)n;
    }
    // Charges what really reached the file, not what was allowed.
    spend(dosPath, done);
    // allowed is below size only when a fault cut the request, so a failure of the host alone
    // leaves no "disk full" entry.
    if (done < size && allowed < size)
        journal_.record("fault", "disk full: the write to " + dosPath + " stopped after " +
                                     std::to_string(sizeOf(handle)) + " bytes");
    return done == 0 && size > 0 ? -1 : (long)done;
}

void Files::close(int handle) {
    open_.erase(handle);
}

// For a writer that replaces a file without a handle from create. room is set only when the answer
// is true, and an empty value then means no limit.
bool Files::mayReplace(const std::string& dosPath, std::optional<uint64_t>& room) const {
    auto full = drives_.fullPath(dosPath);
    if (!full || refused(FileFault::Kind::CannotCreate, *full))
        return false;
    // The parameter hides the method of the same name, hence this->.
    room = this->room(*full);
    return true;
}

// The second half of mayReplace: charges the bytes written and records a replacement that was cut
// short.
void Files::replaced(const std::string& dosPath, uint64_t written, uint64_t size) {
    auto full = drives_.fullPath(dosPath);
    if (!full)
        return;
    // Read before spend lowers it: with 40 bytes left, 40 written and a size of 100, the
    // comparison is 40 against 100 and the entry says "40 of 100 bytes". Read afterwards it would
    // be 0, and a replacement that just fitted would look cut short.
    auto left = room(*full);
    spend(*full, written);
    if (!left || *left >= size)
        return;
    std::string counts = std::to_string(written) + " of " + std::to_string(size) + " bytes";
    if (refused(FileFault::Kind::DiskFullInPlace, *full))
        journal_.record("fault", "disk full: " + *full + ", written in place, stopped after " +
                                     counts + ": it holds the first " + std::to_string(written) +
                                     " bytes of its new text");
    else
        journal_.record("fault",
                        "disk full: the new content of " + *full + " stopped after " + counts);
}

bool Files::writesInPlace(const std::string& dosPath) const {
    auto full = drives_.fullPath(dosPath);
    return full && refused(FileFault::Kind::DiskFullInPlace, *full);
}

} // namespace standin
