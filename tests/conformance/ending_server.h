// ending_server.h - a DDE server of the test's own whose task ends, in the
// middle of its first execute before it answers, or right after it has
// answered it, for tests that run on both platforms: on Windows a program of
// its own (DDEENDS.EXE, built beside the test from ending_server_main.cpp),
// whose process ends without DdeUninitialize; natively a simulated program of
// the desktop whose server says so. It serves the service and topic
// "TSLYENDS", and takes every execute.
#pragma once

#include <windows.h>

#ifndef _WIN32
namespace standin {
class Task;
}
#endif

namespace ending_server {

constexpr const char* service = "TSLYENDS";

enum class When { inItsExecute, afterItsAnswer };

class Server {
public:
    // Starts it and waits until it serves (on Windows at most 10 s).
    explicit Server(When when);
    // Ends it if it still runs.
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool serving() const { return serving_; }
    // Whether its task has ended (on Windows it waits at most 10 s for it).
    bool ended();

private:
    bool serving_ = false;
#ifdef _WIN32
    HANDLE process_ = nullptr;
#else
    standin::Task* task_ = nullptr;
#endif
};

} // namespace ending_server
