// The main of the tests that run on both platforms. Natively it sets up a
// simulated desktop (the default session, without Program Manager, in a fresh
// temporary folder) and makes the test program a task of it, so that the test
// calls the Windows API as a program does; a test built with resources of its
// own (tessaly_test's RC) brings them to its task with its module image.
#include "conformance.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include "standin/desktop.h"
#include "standin/failure.h"

#include <cstdlib>
#include <filesystem>

// The test's module image, when it has resources; null otherwise.
extern "C" __attribute__((weak)) const StandInModuleImage standin_module_image;
#endif

namespace conformance {

#ifdef _WIN32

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

#else

namespace {

std::filesystem::path hostOf(const std::string& dosPath) {
    auto host = standin::Desktop::current().drives().toHost(dosPath);
    if (!host)
        standin::fail("not a path of the test's drives: " + dosPath);
    return *host;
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

#endif

} // namespace conformance

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
    return RUN_ALL_TESTS();
#else
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessaly-conformance-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    int result;
    {
        standin::SessionConfig session = standin::SessionConfig::makeDefault(pattern);
        session.programManager = false;
        standin::Desktop desktop(session);
        desktop.adoptCaller("C:\\TEST\\TEST.EXE",
                            &standin_module_image ? &standin_module_image : nullptr);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(pattern);
    return result;
#endif
}
