// scratch_desktop.h - the simulated desktop of a fuzz target: one per process,
// made on first use from the tests' scratch session (session_fixture.h: drive C
// with C:\WINDOWS, an empty drive A), in memory where the host can, with
// C:\TSLY\TSLY.EXE and C:\WINDOWS as the current directory; removed when the
// process ends.
//
// A target calls reset() after each input: it clears the journal and the file
// faults, and removes every file and folder that the input made, so that each
// input starts on the same desktop. A target whose input makes windows and
// tasks calls renew() instead, which makes the desktop anew from the same
// session: no window, task, class or handle of one input is left to the next.
#pragma once

#include "session_fixture.h"
#include "standin/desktop.h"
#include "standin/failure.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fuzz {

class ScratchDesktop {
public:
    static ScratchDesktop& get() {
        static ScratchDesktop scratch;
        return scratch;
    }

    standin::Desktop& desktop() { return session_.desktop(); }
    const std::filesystem::path& folder() const { return session_.folder(); }

    // The host path of a DOS path of drive C or A (the target's own names).
    std::filesystem::path host(const std::string& dosPath) const { return session_.host(dosPath); }

    void write(const std::string& dosPath, const void* data, size_t size) {
        std::ofstream out(host(dosPath), std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), (std::streamsize)size);
        if (!out)
            abort(); // the scratch folder itself failed: nothing to fuzz
    }

    void reset() {
        desktop().journal().clear();
        desktop().files().clearFaults();
        std::error_code ec;
        std::set<std::filesystem::path> now;
        for (auto it = std::filesystem::recursive_directory_iterator(folder(), ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            now.insert(it->path());
        for (const auto& path : now)
            if (!baseline_.count(path))
                std::filesystem::remove_all(path, ec);
    }

    void renew() {
        reset();
        session_.start();
    }

private:
    ScratchDesktop() : session_(fixture::Place::memory) {
        session_.file("C:\\TSLY\\TSLY.EXE");
        session_.config.currentDirectory = "C:\\WINDOWS";
        session_.start();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder()))
            baseline_.insert(entry.path());
    }

    fixture::Session session_;
    std::set<std::filesystem::path> baseline_;
};

} // namespace fuzz
