// dying_server.h - a DDE server of the test's own whose task ends in the
// middle of its first execute, before it answers, for tests that run on both
// platforms: on Windows a program of its own (DDEDIES.EXE, built beside the
// test from dying_server_main.cpp), whose DDE callback ends its process;
// natively a simulated program of the desktop whose server says so. It serves
// the service and topic "TSLYDIES".
#pragma once

#include <windows.h>

#ifndef _WIN32
namespace standin {
class Task;
}
#endif

namespace dying_server {

constexpr const char* service = "TSLYDIES";

class Server {
public:
    // Starts it and waits until it serves (on Windows at most 10 s).
    Server();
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

} // namespace dying_server
