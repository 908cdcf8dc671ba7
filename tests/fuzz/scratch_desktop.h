// scratch_desktop.h - the simulated desktop of a fuzz target: one per process,
// made on first use in a fresh temporary folder (drive C with C:\WINDOWS and
// C:\TSLY\TSLY.EXE, an empty drive A), removed when the process ends.
//
// The folder is made in memory (/dev/shm) where the host has it: the profile
// writes flush each file to its disk (replace_file.h), which on a real disk
// would make the targets a hundred times slower.
//
// A target calls reset() after each input: it clears the journal and the file
// faults, and removes every file and folder that the input made, so that each
// input starts on the same desktop. A target whose input makes windows and
// tasks calls renew() instead, which makes the desktop anew from the same
// session: no window, task, class or handle of one input is left to the next.
#pragma once

#include "standin/desktop.h"
#include "standin/failure.h"
#include "../host_path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace fuzz {

// Where the targets make their scratch folders: in memory where the host can.
inline std::filesystem::path scratchBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

class ScratchDesktop {
public:
    static ScratchDesktop& get() {
        static ScratchDesktop scratch;
        return scratch;
    }

    standin::Desktop& desktop() { return *desktop_; }
    const std::filesystem::path& folder() const { return folder_; }

    // The host path of a DOS path of drive C or A, in lower case as the
    // scratch folders are (no checks: the target's own names).
    std::filesystem::path host(const std::string& dosPath) const {
        return hostPathOf(folder_, standin::lowerAZ(dosPath));
    }

    void write(const std::string& dosPath, const void* data, size_t size) {
        std::ofstream out(host(dosPath), std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), (std::streamsize)size);
        if (!out)
            abort(); // the scratch folder itself failed: nothing to fuzz
    }

    void reset() {
        desktop_->journal().clear();
        desktop_->files().clearFaults();
        std::error_code ec;
        std::set<std::filesystem::path> now;
        for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            now.insert(it->path());
        for (const auto& path : now)
            if (!baseline_.count(path))
                std::filesystem::remove_all(path, ec);
    }

    void renew() {
        reset();
        desktop_.reset();
        desktop_ = std::make_unique<standin::Desktop>(config_);
    }

    ~ScratchDesktop() {
        desktop_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    ScratchDesktop() {
        std::string pattern = (scratchBase() / "tessaly-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            abort();
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "c" / "windows");
        std::filesystem::create_directories(folder_ / "c" / "tsly");
        std::filesystem::create_directories(folder_ / "a");
        std::ofstream(folder_ / "c" / "tsly" / "tsly.exe") << "program";
        config_.folder = folder_;
        config_.drives['C'] = folder_ / "c";
        config_.drives['A'] = folder_ / "a";
        config_.windowsDirectory = "C:\\WINDOWS";
        config_.currentDirectory = "C:\\WINDOWS";
        config_.programManager = standin::ProgramManagerMode::absent;
        desktop_ = std::make_unique<standin::Desktop>(config_);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
            baseline_.insert(entry.path());
    }

    std::filesystem::path folder_;
    standin::SessionConfig config_;
    std::unique_ptr<standin::Desktop> desktop_;
    std::set<std::filesystem::path> baseline_;
};

} // namespace fuzz
