/*
 * Stops a run by throwing Failure, and keeps a list of what happened, to which record appends and
 * from which the readers make fresh copies in the order of recording.
 */
#include "standin/journal.h"
#include "standin/failure.h"

namespace standin {

// Does not return, and callers count on that: DosDrives::map goes on to use the letter without a
// further check.
void fail(const std::string& message) {
    throw Failure(message);
}

void notImplemented(const char* call, const std::string& what) {
    std::string message = std::string("the stand-in does not implement ") + call;
    if (!what.empty())
        message += " " + what;
    throw Failure(message);
}

void Journal::record(std::string kind, std::string text) {
    entries_.push_back({std::move(kind), std::move(text)});
}

std::vector<std::string> Journal::lines() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        out.push_back(e.line());
    return out;
}

// The kind must match exactly, case included; an unknown kind gives an empty list.
std::vector<std::string> Journal::lines(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == kind)
            out.push_back(e.line());
    return out;
}

std::vector<std::string> Journal::texts(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == kind)
            out.push_back(e.text);
    return out;
}

std::string Journal::text() const {
    std::string out;
    for (const auto& e : entries_)
        out += e.line() + "\n";
    return out;
}

} // namespace standin
