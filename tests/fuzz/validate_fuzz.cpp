// Fuzz target: ValidateDestPath, the installer's check of the folder that the
// user types, on a scratch drive C (with C:\WINDOWS and C:\TSLY) and an empty A.
//
// The input is the typed text, as the destination dialog hands it over: at
// most 259 characters in a 260-byte buffer (bytes after a zero do not count).
// When the check accepts, the buffer must hold the folder's normal form -
// "x:\..." in lower case, backslashes only, no empty, "." or ".." name, no
// trailing backslash but a root's - whose last name (a root has none) is an
// 8.3 name free of the characters that DOS forbids in one: at most eight
// characters, then at most a dot and three more, none of them a blank or one
// of / \ [ ] : * < > | + , ? (and no second dot); and that folder (or a file
// of that name) must exist. Folders that an input made are removed after it.
#include <windows.h>

#include "scratch_desktop.h"
#include "setup/install/validate.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool normalForm(const char* path) {
    size_t n = std::strlen(path);
    if (n < 3 || n >= 260 || path[0] < 'a' || path[0] > 'z' || path[1] != ':' || path[2] != '\\')
        return false;
    if (n > 3 && path[n - 1] == '\\')
        return false;
    for (size_t i = 0; i < n; ++i)
        if ((path[i] >= 'A' && path[i] <= 'Z') || path[i] == '/')
            return false;
    std::string rest(path + 3);
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('\\', start);
        std::string part = rest.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

// The last name of a path in its normal form is an 8.3 name free of the
// forbidden characters; a root has no last name.
bool legalLastName(const char* path) {
    std::string_view name(path);
    name.remove_prefix(name.rfind('\\') + 1);
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (base.size() > 8 || extension.size() > 3)
        return false;
    return name.find_first_of(" /\\[]:*<>|+,?") == std::string_view::npos &&
           extension.find('.') == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    char path[260];
    std::memset(path, 0, sizeof path);
    std::memcpy(path, data, size < sizeof path - 1 ? size : sizeof path - 1);
    if (ValidateDestPath(path)) {
        if (!normalForm(path) || !legalLastName(path))
            abort();
        auto host = scratch.desktop().drives().toHost(path);
        std::error_code ec;
        if (!host || !std::filesystem::exists(*host, ec))
            abort();
    }
    scratch.reset();
    return 0;
}
