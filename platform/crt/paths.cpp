// The DOS run-time's path functions on the simulated drives: _fullpath,
// _splitpath and _makepath (declared in stdlib.h).
#include <stdlib.h>

#include "standin/desktop.h"
#include "standin/failure.h"

#include <cerrno>
#include <cstring>
#include <string_view>

using standin::Desktop;

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Copies at most limit - 1 characters of text and a terminator, when there is
// somewhere to copy to: the run-time cuts each part of a path at its buffer's
// documented size.
void copyPart(char* out, std::string_view text, size_t limit) {
    if (!out)
        return;
    size_t n = text.size() < limit - 1 ? text.size() : limit - 1;
    if (n)
        std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

} // namespace

extern "C" {

char* _fullpath(char* absPath, const char* relPath, size_t maxLength) {
    auto full = Desktop::current().drives().fullPath(relPath ? relPath : "");
    if (!full) {
        // No such drive, a climb above the root, or two separators in a row.
        errno = ENOENT;
        return nullptr;
    }
    if (!absPath)
        maxLength = _MAX_PATH; // the run-time then allocates a buffer of that size
    if (full->size() + 1 > maxLength) {
        errno = ERANGE;
        return nullptr;
    }
    char* out = absPath ? absPath : (char*)std::malloc(_MAX_PATH);
    if (!out) {
        errno = ENOMEM;
        return nullptr;
    }
    std::memcpy(out, full->c_str(), full->size() + 1);
    return out;
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    if (!path)
        standin::fail("_splitpath of a null path");
    std::string_view rest(path);
    if (rest.size() >= 2 && rest[1] == ':') {
        copyPart(drive, rest.substr(0, 2), _MAX_DRIVE);
        rest.remove_prefix(2);
    } else {
        copyPart(drive, {}, _MAX_DRIVE);
    }
    size_t nameStart = 0;
    for (size_t i = rest.size(); i > 0; --i) {
        if (isSeparator(rest[i - 1])) {
            nameStart = i;
            break;
        }
    }
    copyPart(dir, rest.substr(0, nameStart), _MAX_DIR);
    std::string_view name = rest.substr(nameStart);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        dot = name.size();
    copyPart(fname, name.substr(0, dot), _MAX_FNAME);
    copyPart(ext, name.substr(dot), _MAX_EXT);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
    if (!path)
        standin::fail("_makepath into a null buffer");
    std::string out;
    if (drive && *drive) {
        out += drive[0]; // the letter; the colon is written whether given or not
        out += ':';
    }
    if (dir && *dir) {
        out += dir;
        if (!isSeparator(out.back()))
            out += '\\';
    }
    if (fname)
        out += fname;
    if (ext && *ext) {
        if (*ext != '.')
            out += '.';
        out += ext;
    }
    // As the platform's, it writes all of it: the caller's buffer must hold it.
    std::memcpy(path, out.c_str(), out.size() + 1);
}

} // extern "C"
