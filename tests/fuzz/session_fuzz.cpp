// Fuzz target: the session format (SessionConfig::parse, which
// SessionConfig::load reads a session file with), and the desktop that a
// session describes (the Desktop constructor: drives, current directory, file
// faults, the script, Program Manager, the running programs).
//
// The input is the session file's text. Its folder is a scratch folder with
// the drive folders c (holding windows\ and script.txt) and a. A text that
// SessionConfig::parse refuses gets its error text, never a failure; a session
// that names something that is not there makes the Desktop fail loudly
// (standin::Failure), which is an answer. A session whose folders lead out of
// the scratch folder is read but not made a desktop.
#include "scratch_desktop.h"
#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/session.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The tests' scratch session's folder (drive folders c, holding windows\, and
// a), with a script beside them; removed when the process ends.
const fs::path& scratchFolder() {
    static fixture::Session scratch(fixture::Place::memory);
    static const bool scripted = [] {
        std::ofstream(scratch.folder() / "script.txt") << "key Return\nclick OK\n";
        return true;
    }();
    (void)scripted;
    return scratch.folder();
}

bool inside(const fs::path& path) {
    fs::path relative = path.lexically_normal().lexically_relative(scratchFolder());
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    standin::SessionConfig config;
    std::string error = standin::SessionConfig::parse(text, scratchFolder(), config);
    if (!error.empty())
        return 0;
    if (config.drives.empty() || config.screenWidth < 1 || config.screenWidth > 4096 ||
        config.screenHeight < 1 || config.screenHeight > 4096)
        abort();
    for (const auto& [letter, folder] : config.drives)
        if (!inside(folder))
            return 0;
    if (!config.script.empty() && !inside(config.script))
        return 0;
    try {
        standin::Desktop desktop(config);
    } catch (const standin::Failure&) {
    }
    return 0;
}
