// Fuzz target: Program Manager's command language (parseProgmanCommands) and
// Program Manager carrying the commands out (ProgramManager::execute, as a DDE
// execute reaches it), with its group file.
//
// The input is the execute string; when it holds a zero byte, what stands
// before the first one is the group file, C:\WINDOWS\PROGMAN.GRP, that
// Program Manager reads when it starts, and the execute string follows it.
// A group file that Program Manager refuses to read (standin::Failure: it is
// the test author's own) is an answer. C:\TSLY\TSLY.EXE exists, for AddItem.
//
// Checked beyond "no crash": no argument is longer than the limit; and what
// Program Manager writes to its group file, a second Program Manager reads
// back as the same groups.
#include "scratch_desktop.h"
#include "standin/program_manager.h"
#include "standin/progman_commands.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

bool same(const std::vector<standin::ProgmanGroup>& a,
          const std::vector<standin::ProgmanGroup>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t g = 0; g < a.size(); ++g) {
        if (a[g].name != b[g].name || a[g].items.size() != b[g].items.size())
            return false;
        for (size_t i = 0; i < a[g].items.size(); ++i) {
            const auto& x = a[g].items[i];
            const auto& y = b[g].items[i];
            if (x.name != y.name || x.commandLine != y.commandLine || x.iconFile != y.iconFile ||
                x.iconIndex != y.iconIndex)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view command = input;
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    if (size_t zero = input.find('\0'); zero != std::string_view::npos) {
        scratch.write("C:\\WINDOWS\\PROGMAN.GRP", data, zero);
        command = input.substr(zero + 1);
    }

    standin::ProgmanCommands parsed = standin::parseProgmanCommands(command);
    for (const auto& c : parsed.commands) {
        if (c.name.empty())
            abort();
        for (const auto& argument : c.arguments)
            if (argument.size() > standin::maxProgmanArgument)
                abort();
    }

    std::unique_ptr<standin::ProgramManager> progman;
    try {
        progman = std::make_unique<standin::ProgramManager>(scratch.desktop(),
                                                            standin::ProgramManagerMode::answers);
    } catch (const standin::Failure&) {
        // A group file that Program Manager refuses to read.
    }
    if (progman) {
        // Any command text gets an answer, never a failure; and Program Manager
        // reads back the group file it wrote (a failure here is a fault).
        progman->execute(command);
        standin::ProgramManager again(scratch.desktop(), standin::ProgramManagerMode::answers);
        if (!same(progman->groups(), again.groups()))
            abort();
    }
    scratch.reset();
    return 0;
}
