// failure.h - how the stand-in fails: loudly, with a message that says what is
// missing or what was misused, never by succeeding silently.
//
// Implemented in platform/desktop/journal.cpp.
//
// A Failure thrown from inside an API call unwinds through the program's code to
// the runner (Desktop::run), which ends the run with the message and a non-zero
// exit code. The native command line prints it; tests read it from the result.
#pragma once

#include <stdexcept>
#include <string>

namespace standin {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program waits for input and the scripted user has no action left.
class ScriptExhausted : public Failure {
public:
    using Failure::Failure;
};

[[noreturn]] void fail(const std::string& message);

// For the API entries the stand-in does not provide: names the call.
[[noreturn]] void notImplemented(const char* call, const std::string& what = {});

} // namespace standin
