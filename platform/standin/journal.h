// journal.h - the record of every effect that leaves the program.
//
// Implemented in platform/desktop/journal.cpp.
//
// Each entry has a kind (one word, such as "shell-execute" or "profile-write")
// and a text. Entries are kept in the order the effects happened. Tests assert on
// them; the native command line prints them, one "kind: text" line each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct JournalEntry {
    std::string kind;
    std::string text;
    std::string line() const { return kind + ": " + text; }
};

class Journal {
public:
    void record(std::string kind, std::string text);
    const std::vector<JournalEntry>& entries() const { return entries_; }
    // The "kind: text" lines, all of them or only those of one kind.
    std::vector<std::string> lines() const;
    std::vector<std::string> lines(std::string_view kind) const;
    // The texts of the entries of one kind.
    std::vector<std::string> texts(std::string_view kind) const;
    std::string text() const;
    void clear() { entries_.clear(); }

private:
    std::vector<JournalEntry> entries_;
};

} // namespace standin
