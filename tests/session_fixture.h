// session_fixture.h - the scratch desktop of the native tests and the fuzz
// targets: the default session (SessionConfig::makeDefault: drive C with
// C:\WINDOWS, an empty drive A) in a fresh folder of its own, removed with the
// fixture, without Program Manager unless a test asks for it. Files are placed
// and read back by DOS path, found on the host by the desktop's own mapping
// (SessionConfig::hostPath), before the desktop starts and after.
#pragma once

#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/session.h"
#include "standin/window_manager.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fixture {

// Where a scratch folder is made: in the host's temporary folder, or in memory
// where the host can (the fuzz targets: the profile writes flush each file to
// its disk, which on a real disk makes them a hundred times slower).
enum class Place { disk, memory };

class TempFolder {
public:
    explicit TempFolder(Place place = Place::disk)
        : path_(standin::makeSessionFolder("tessaly-test", place == Place::memory)) {}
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

// A session of the default desktop; the test changes `config` before start().
class Session {
public:
    explicit Session(Place place = Place::disk)
        : folder_(place), config(standin::SessionConfig::makeDefault(folder_.path())) {
        config.programManager = standin::ProgramManagerMode::absent;
    }

    const std::filesystem::path& folder() const { return folder_.path(); }

    // The host path of a DOS path on the session's drives; a path that is on
    // none fails loudly.
    std::filesystem::path host(const std::string& dosPath) const {
        auto path = config.hostPath(dosPath);
        if (!path)
            standin::fail("not a path of the session's drives: " + dosPath);
        return *path;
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

    // A file as DOS finds it, without regard to letter case, on the session's
    // drives; "(absent)" when there is none.
    std::string found(const std::string& dosPath) const {
        auto path = config.hostPath(dosPath);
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
        desktop_.reset();
        desktop_ = std::make_unique<standin::Desktop>(config);
        return *desktop_;
    }
    standin::Desktop& desktop() { return *desktop_; }
    // Ends the desktop before the folder goes (the fixture does it last itself).
    void stop() { desktop_.reset(); }

private:
    TempFolder folder_;

public:
    standin::SessionConfig config;

private:
    std::unique_ptr<standin::Desktop> desktop_;
};

} // namespace fixture
