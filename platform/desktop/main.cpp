// The native command line of a program built on the stand-in: sets up the
// simulated desktop from the session file named by TESSALY_SESSION (or a
// default session in a fresh temporary folder), runs the program's WinMain with
// the command line as typed after the program's name, and prints the journal.
//
// Exit status: the program's exit code, or 70 when the stand-in stopped the run
// (a script that ran dry, a call the stand-in does not provide), with the reason
// on standard error.
#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" const StandInModuleImage standin_module_image;

namespace {

constexpr int standInFailure = 70;

} // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    try {
        const char* sessionFile = std::getenv("TESSALY_SESSION");
        standin::SessionConfig config =
            sessionFile && *sessionFile
                ? standin::SessionConfig::load(sessionFile)
                : standin::SessionConfig::makeDefault(standin::makeSessionFolder("tessaly"));
        if (!sessionFile || !*sessionFile) {
            // On the default desktop the program lives where its build says.
            if (standin_module_image.defaultFile)
                config.placeProgram(standin_module_image.name, standin_module_image.defaultFile);
            std::fprintf(stderr, "default session in %s\n", config.folder.c_str());
        }
        standin::Desktop desktop(config);
        standin::RunResult result = desktop.run(
            standin_module_image, config.programFile(standin_module_image.name), commandLine);
        std::fputs(desktop.journal().text().c_str(), stdout);
        if (!result.completed) {
            std::fprintf(stderr, "%s: %s\n", argv[0], result.error.c_str());
            return standInFailure;
        }
        return result.exitCode;
    } catch (const standin::Failure& f) {
        std::fprintf(stderr, "%s: %s\n", argv[0], f.what());
        return standInFailure;
    }
}
