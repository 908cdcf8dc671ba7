// _fullpath, _mkdir and rename as the DOS run-time's (see win16.h).
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

#include <errno.h>
#include <stdlib.h>

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef _fullpath
#undef _mkdir
#undef rename

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

char upperLetter(char c) {
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

// The absolute DOS form of a path, built in a buffer of fixed size.
class DosPath {
public:
    // Starts at the root of the drive (1 for A).
    explicit DosPath(int drive) {
        text_[0] = (char)('A' + drive - 1);
        text_[1] = ':';
        text_[2] = '\\';
        length_ = 3;
    }
    // Adds a name below the path; false when it does not fit.
    bool add(const char* name, size_t length) {
        size_t separator = length_ > 3 ? 1 : 0;
        if (length_ + separator + length >= sizeof text_)
            return false;
        if (separator)
            text_[length_++] = '\\';
        CopyMemory(text_ + length_, name, length);
        length_ += length;
        return true;
    }
    // Removes the last name; false at the root.
    bool up() {
        if (length_ == 3)
            return false;
        while (length_ > 3 && text_[length_ - 1] != '\\')
            --length_;
        if (length_ > 3)
            --length_;
        return true;
    }
    // Adds the names of a path: "." is dropped, ".." removes the name before
    // it. 0, or the errno of the failure: ENOENT for a climb above the root or
    // two separators in a row, ERANGE when the result does not fit here.
    int addNames(const char* path) {
        const char* p = path;
        while (*p) {
            const char* end = p;
            while (*end && !isSeparator(*end))
                ++end;
            size_t length = (size_t)(end - p);
            if (length == 0)
                return ENOENT; // two separators in a row
            if (length == 2 && p[0] == '.' && p[1] == '.') {
                if (!up())
                    return ENOENT; // a climb above the root
            } else if (!(length == 1 && p[0] == '.')) {
                if (!add(p, length))
                    return ERANGE;
            }
            p = *end ? end + 1 : end; // a trailing separator ends the path
        }
        return 0;
    }
    size_t length() const { return length_; }
    const char* text() {
        text_[length_] = '\0';
        return text_;
    }

private:
    // Room for a current directory and a typed path of _MAX_PATH each.
    char text_[2 * _MAX_PATH + 2];
    size_t length_;
};

// The current directory of a drive (1 for A), which also tells whether the
// drive exists: Win32 makes a full path on any drive letter. The run-time's
// _getdcwd asks another drive than the current one for its type, which Wine
// answers through its mount manager (a device request, about a millisecond
// of the installation's Continue); a drive whose root can be read exists,
// as DOS finds it (a drive without its disk does not).
bool driveDirectory(int drive, char* current, DWORD size) {
    if (drive == _getdrive())
        return _getcwd(current, (int)size) != NULL;
    char root[] = {(char)('A' + drive - 1), ':', '\\', '\0'};
    DWORD attributes = GetFileAttributesA(root);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    root[2] = '\0'; // "C:" names the drive's current directory
    DWORD length = GetFullPathNameA(root, size, current, NULL);
    return length > 0 && length < size;
}

} // namespace

extern "C" {

char* __cdecl Win16FullPath(char* absPath, const char* relPath, size_t maxLength) {
    const char* path = relPath ? relPath : "";
    int drive;
    if (path[0] && path[1] == ':') {
        char letter = upperLetter(path[0]);
        drive = (letter >= 'A' && letter <= 'Z') ? letter - 'A' + 1 : 0;
        path += 2;
    } else {
        drive = _getdrive();
    }
    char current[MAX_PATH];
    if (drive < 1 || drive > 26 || !driveDirectory(drive, current, sizeof current) ||
        upperLetter(current[0]) != 'A' + drive - 1 || current[1] != ':' || current[2] != '\\') {
        errno = ENOENT;
        return NULL;
    }
    DosPath full(drive);
    int error = isSeparator(path[0]) ? full.addNames(path + 1) : full.addNames(current + 3);
    if (!error && !isSeparator(path[0]))
        error = full.addNames(path);
    if (error) {
        errno = error;
        return NULL;
    }
    if (!absPath)
        maxLength = _MAX_PATH; // the run-time then allocates a buffer of that size
    if (full.length() + 1 > maxLength) {
        errno = ERANGE;
        return NULL;
    }
    char* out = absPath ? absPath : (char*)malloc(_MAX_PATH);
    if (!out) {
        errno = ENOMEM;
        return NULL;
    }
    CopyMemory(out, full.text(), full.length() + 1);
    return out;
}

int __cdecl Win16Mkdir(const char* dirname) {
    if (_mkdir(dirname) == 0)
        return 0;
    if (errno == EEXIST)
        errno = EACCES; // a folder, a file or a root of that name exists
    else if (errno == EINVAL)
        errno = ENOENT; // a name holds * ? < > | " or a control character: DOS finds no such path
    return -1;
}

int __cdecl Win16Rename(const char* oldName, const char* newName) {
    if (rename(oldName, newName) == 0)
        return 0;
    if (errno == EEXIST)
        errno = EACCES; // something of the new name exists
    return -1;
}

} // extern "C"
