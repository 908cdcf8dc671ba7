// The main of the tests that run on both platforms. Natively it sets up a
// simulated desktop (the default session, without Program Manager, in a fresh
// temporary folder) and makes the test program a task of it, so that the test
// calls the Windows API as a program does; a test built with resources of its
// own (tessaly_test's RC) brings them to its task with its module image.
#include "conformance.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#ifndef _WIN32
#include "session_fixture.h"

// The test's module image, when it has resources; null otherwise.
extern "C" __attribute__((weak)) const StandInModuleImage standin_module_image;
#endif

namespace conformance {

namespace {

// The host folder of a DOS folder, or nothing when there is none.
std::optional<std::filesystem::path> hostFolder(const std::string& dosFolder);

std::string lowerAZ(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return text;
}

} // namespace

std::vector<std::string> contentsOf(const std::string& dosFolder, bool recursive) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    auto root = hostFolder(dosFolder);
    std::error_code ec;
    if (!root || !fs::is_directory(*root, ec))
        return names;
    auto add = [&](const fs::directory_entry& entry) {
        std::string name = entry.path().lexically_relative(*root).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        if (entry.is_directory(ec))
            name += '\\';
        names.push_back(lowerAZ(name));
    };
    if (recursive)
        for (const auto& entry : fs::recursive_directory_iterator(*root, ec))
            add(entry);
    else
        for (const auto& entry : fs::directory_iterator(*root, ec))
            add(entry);
    std::sort(names.begin(), names.end());
    return names;
}

void removeTree(const std::string& dosFolder) {
    std::error_code ec;
    if (auto root = hostFolder(dosFolder))
        std::filesystem::remove_all(*root, ec);
}

#ifdef _WIN32

namespace {

std::optional<std::filesystem::path> hostFolder(const std::string& dosFolder) {
    return std::filesystem::path(dosFolder);
}

} // namespace

std::string freshFolder(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder =
        std::string(temp) + "tessaly-" + name + "-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string readFile(const std::string& dosPath) {
    std::ifstream in(dosPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeFile(const std::string& dosPath, const std::string& content) {
    std::ofstream out(dosPath, std::ios::binary | std::ios::trunc);
    out << content;
    return (bool)out;
}

bool fileExists(const std::string& dosPath) {
    return GetFileAttributesA(dosPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool folderExists(const std::string& dosPath) {
    DWORD attributes = GetFileAttributesA(dosPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool removeFile(const std::string& dosPath) {
    return DeleteFileA(dosPath.c_str()) != 0;
}

bool setReadOnly(const std::string& dosPath, bool readOnly) {
    return SetFileAttributesA(dosPath.c_str(),
                              readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL) != 0;
}

#else

namespace {

std::filesystem::path hostOf(const std::string& dosPath) {
    auto host = standin::Desktop::current().drives().toHost(dosPath);
    if (!host)
        standin::fail("not a path of the test's drives: " + dosPath);
    return *host;
}

std::optional<std::filesystem::path> hostFolder(const std::string& dosFolder) {
    return standin::Desktop::current().drives().toHost(dosFolder);
}

} // namespace

std::string freshFolder(const char* name) {
    static int counter = 0;
    std::string folder = std::string("C:\\T") + std::to_string(++counter) + "-" + name;
    std::filesystem::create_directories(hostOf(folder));
    return folder;
}

std::string readFile(const std::string& dosPath) {
    std::ifstream in(hostOf(dosPath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeFile(const std::string& dosPath, const std::string& content) {
    std::ofstream out(hostOf(dosPath), std::ios::binary | std::ios::trunc);
    out << content;
    return (bool)out;
}

bool fileExists(const std::string& dosPath) {
    return std::filesystem::exists(hostOf(dosPath));
}

bool folderExists(const std::string& dosPath) {
    auto host = standin::Desktop::current().drives().toHost(dosPath);
    std::error_code ec;
    return host && std::filesystem::is_directory(*host, ec);
}

bool removeFile(const std::string& dosPath) {
    std::error_code ec;
    return std::filesystem::remove(hostOf(dosPath), ec);
}

// The stand-in takes a file whose owner may not write it as read-only.
bool setReadOnly(const std::string& dosPath, bool readOnly) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(hostOf(dosPath),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
    return !ec;
}

#endif

} // namespace conformance

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
    return RUN_ALL_TESTS();
#else
    fixture::Session session;
    session.start().adoptCaller("C:\\TEST\\TEST.EXE",
                                &standin_module_image ? &standin_module_image : nullptr);
    return RUN_ALL_TESTS();
#endif
}
