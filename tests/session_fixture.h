// session_fixture.h - a simulated desktop for a native test: a session in a
// fresh temporary folder, with files placed on its drives before the desktop
// starts, and helpers to read them back.
#pragma once

#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/window_manager.h"
#include "host_path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fixture {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessaly-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        // A test may have made the folder read-only.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A session: drive C (folder c) and drive A (folder a), C:\WINDOWS, no
// Program Manager unless asked for. Files are placed by DOS path.
class Session {
public:
    Session() {
        config.folder = folder_.path();
        std::filesystem::create_directories(folder_.path() / "c" / "WINDOWS");
        std::filesystem::create_directories(folder_.path() / "a");
        config.drives['C'] = folder_.path() / "c";
        config.drives['A'] = folder_.path() / "a";
        config.programManager = standin::ProgramManagerMode::absent;
    }

    // The host path of a DOS path on the session's drives (C: or A:).
    std::filesystem::path host(const std::string& dosPath) const {
        return hostPathOf(folder_.path(), dosPath);
    }

    void file(const std::string& dosPath, const std::string& content = "program") {
        std::filesystem::create_directories(host(dosPath).parent_path());
        std::ofstream(host(dosPath), std::ios::binary) << content;
    }

    void folder(const std::string& dosPath) { std::filesystem::create_directories(host(dosPath)); }

    std::string read(const std::string& dosPath) const {
        std::ifstream in(host(dosPath), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    bool exists(const std::string& dosPath) const { return std::filesystem::exists(host(dosPath)); }

    // A file as DOS finds it, without regard to letter case, on the started
    // desktop's drives; "(absent)" when there is none.
    std::string found(const std::string& dosPath) const {
        auto path = desktop_->drives().toHost(dosPath);
        std::error_code ec;
        if (!path || !std::filesystem::is_regular_file(*path, ec))
            return "(absent)";
        std::ifstream in(*path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Takes away the permission to write a file: the stand-in then takes it
    // as read-only, as the platform's attribute.
    void makeReadOnly(const std::string& dosPath) const {
        std::filesystem::permissions(host(dosPath),
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    }

    standin::Desktop& start() {
        desktop_ = std::make_unique<standin::Desktop>(config);
        return *desktop_;
    }
    standin::Desktop& desktop() { return *desktop_; }

    standin::SessionConfig config;

private:
    TempFolder folder_;
    std::unique_ptr<standin::Desktop> desktop_;
};

} // namespace fixture
