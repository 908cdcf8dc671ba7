/*
 * Starts a DDE server that goes away during or after its first execute, and lets a test ask
 * whether it serves and whether it has ended. On Windows the constructor launches a second process
 * and waits for its event, and the process handle then answers the later questions. Elsewhere a
 * task of the simulated desktop takes its place, and its answer to the execute carries the order
 * to end.
 */
#include "ending_server.h"

#ifdef _WIN32
#include <string>
#else
#include "standin/dde.h"
#include "standin/desktop.h"

#include <memory>
#endif

namespace ending_server {

#ifdef _WIN32

Server::Server(When when) {
    // The program lies beside the test; it sets the event once it serves.
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string program = self;
    program = program.substr(0, program.find_last_of('\\') + 1) + "DDEENDS.EXE";
    // The process id and this counter give each server started its own event name, so a new one
    // cannot be taken for ready through an older event.
    static int started = 0;
    std::string event = "Tessaly.DdeEnds." + std::to_string(GetCurrentProcessId()) + "." +
                        std::to_string(++started);
    // Manual reset and initially unset: once set, it stays set.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    std::string commandLine =
        "\"" + program + "\" " + event + (when == When::inItsExecute ? " execute" : " answer");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (ready && CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                nullptr, nullptr, &startup, &info)) {
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        // Waiting for the process as well ends the wait early if the program exits before it
        // serves; the result is then WAIT_OBJECT_0 + 1 and serving_ stays false.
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
        // TerminateProcess returns before the process is gone, hence the second wait.
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
}

bool Server::ended() {
    return process_ && WaitForSingleObject(process_, 10000) == WAIT_OBJECT_0;
}

#else

namespace {

class EndingServer : public standin::DdeServer {
public:
    explicit EndingServer(When when) : when_(when) {}
    std::string service() const override { return ending_server::service; }
    bool servesTopic(std::string_view topic) const override {
        return standin::upperAZ(std::string(topic)) == ending_server::service;
    }
    standin::DdeAnswer execute(std::string_view) override {
        standin::DdeAnswer answer;
        // Set in both cases; what differs is whether an answer comes first.
        answer.serverEnds = true;
        if (when_ == When::inItsExecute) {
            answer.afterMs = standin::DdeAnswer::never;
            answer.why = "its task ended before it answered";
        } else {
            answer.accepted = true;
            answer.why = "taken; its task ends";
        }
        return answer;
    }

private:
    When when_;
};

} // namespace

Server::Server(When when) {
    standin::Desktop& desktop = standin::Desktop::current();
    standin::Task& task = desktop.startProgram("C:\\TEST\\DDEENDS.EXE", SW_SHOWNORMAL);
    desktop.dde().addServer(task, std::make_unique<EndingServer>(when));
    task_ = &task;
    serving_ = true;
}

Server::~Server() {
    // A task that ended through its execute is not ended a second time.
    if (!task_->ended)
        standin::Desktop::current().endTask(*task_);
}

bool Server::ended() {
    return task_->ended;
}

#endif

} // namespace ending_server
