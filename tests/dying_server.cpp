/*
 * Starts a DDE server that ends while it handles an execute, and lets a test ask whether it has
 * ended. On Windows the constructor launches a separate process and waits for an event from it,
 * and the destructor ends that process if it still runs. Elsewhere the constructor starts a
 * simulated task on the current desktop and attaches a server object to it. That desktop must
 * exist before the Server and outlive it, because the destructor still uses the task.
 */
#include "dying_server.h"

#ifdef _WIN32
#include <string>
#else
#include "standin/dde.h"
#include "standin/desktop.h"

#include <memory>
#endif

namespace dying_server {

#ifdef _WIN32

Server::Server() {
    // The program lies beside the test; it sets the event once it serves.
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string program = self;
    // The + 1 keeps the backslash. A path without one gives npos, which wraps to 0, so the program
    // name stands alone.
    program = program.substr(0, program.find_last_of('\\') + 1) + "DDEDIES.EXE";
    static int started = 0;
    // The process id and the counter give each Server an event of its own, so one set for an
    // earlier server cannot be mistaken for this one's.
    std::string event = "Tessaly.DdeDies." + std::to_string(GetCurrentProcessId()) + "." +
                        std::to_string(++started);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    std::string commandLine = "\"" + program + "\" " + event;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (ready && CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                nullptr, nullptr, &startup, &info)) {
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        // The event comes first because the wait reports the lowest signalled index: WAIT_OBJECT_0
        // means it serves, while a process that ends early gives the next value and cuts the 10 s
        // short.
        HANDLE either[] = {ready, process_};
        serving_ = WaitForMultipleObjects(2, either, FALSE, 10000) == WAIT_OBJECT_0;
    }
    if (ready)
        CloseHandle(ready);
}

Server::~Server() {
    if (!process_)
        return;
    if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 1);
        // TerminateProcess only starts the ending, so this waits until the process is really gone.
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
}

bool Server::ended() {
    return process_ && WaitForSingleObject(process_, 10000) == WAIT_OBJECT_0;
}

#else

namespace {

// Its task ends in the middle of every execute: no answer ever comes.
class DiesInItsExecute : public standin::DdeServer {
public:
    std::string service() const override { return dying_server::service; }
    bool servesTopic(std::string_view topic) const override {
        // Only the topic is raised to capitals, so the service constant must itself be in capitals
        // to match.
        return standin::upperAZ(std::string(topic)) == dying_server::service;
    }
    standin::DdeAnswer execute(std::string_view) override {
        standin::DdeAnswer answer;
        answer.afterMs = standin::DdeAnswer::never;
        answer.serverEnds = true;
        answer.why = "its task ended before it answered";
        return answer;
    }
};

} // namespace

Server::Server() {
    standin::Desktop& desktop = standin::Desktop::current();
    standin::Task& task = desktop.startProgram("C:\\TEST\\DDEDIES.EXE", SW_SHOWNORMAL);
    desktop.dde().addServer(task, std::make_unique<DiesInItsExecute>());
    task_ = &task;
    serving_ = true;
}

Server::~Server() {
    if (!task_->ended)
        standin::Desktop::current().endTask(*task_);
}

bool Server::ended() {
    return task_->ended;
}

#endif

} // namespace dying_server
