// The host file of a DOS path on a scratch drive: "C:\DIR\FILE" under a root
// whose drives are folders named by their letter in lower case ("c", "a").
// The names below the drive are taken as they are; no checks (the tests' own
// paths).
#ifndef TESSALY_TESTS_HOST_PATH_H
#define TESSALY_TESTS_HOST_PATH_H

#include <cctype>
#include <filesystem>
#include <string>

inline std::filesystem::path hostPathOf(const std::filesystem::path& root,
                                        const std::string& dosPath) {
    char letter = (char)std::tolower((unsigned char)dosPath.at(0));
    std::filesystem::path p = root / std::string(1, letter);
    std::string rest = dosPath.size() > 3 ? dosPath.substr(3) : std::string();
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('\\', start);
        if (end == std::string::npos)
            end = rest.size();
        p /= rest.substr(start, end - start);
        start = end + 1;
    }
    return p;
}

#endif
