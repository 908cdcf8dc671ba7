// program_manager.h - Program Manager, a simulated program of the desktop that
// serves the DDE service and topic "PROGMAN".
//
// Implemented in platform/desktop/program_manager.cpp.
//
// It carries out two commands of its command language (progman_commands.h),
// the names without regard to case, and refuses every other one:
//   CreateGroup(name[, group file])   makes the group, or finds it, the name
//                                     without regard to case; either way it
//                                     becomes the group that AddItem adds to.
//                                     The group file is not used.
//   AddItem(command line[, name[, icon file[, icon index[, ...]]]])
//                                     adds an item to that group. The command
//                                     line is the full DOS path of an existing
//                                     program file, as Wine takes it (no
//                                     parameters); an item of the same name,
//                                     without regard to case, is replaced. The
//                                     name defaults to the file's name without
//                                     its extension, the icon file to the
//                                     command line, the index to 0.
// Further arguments are ignored, as Wine does. An execute is carried out in
// order up to the first command that is malformed or refused; it is accepted
// when every command was carried out, else refused (DMLERR_NOTPROCESSED for
// the client), the commands before the fault staying done, as on the platform.
// A name or path that holds a double quote or a control character cannot be
// kept and is refused (Wine makes no group or item of such a name either).
//
// Its groups live in the text file PROGMAN.GRP of the Windows directory, read
// when it starts and written whole after every change; a change that cannot be
// written is refused and undone. The file reads:
//   ; comment
//   Group "Tessaly"
//   Item "Tessaly" "c:\tsly\TSLY.EXE" "c:\tsly\TSLY.EXE" 0
// each Item belonging to the Group above it: its name, command line, icon file
// and icon index.
//
// The session chooses how it answers (standin/session.h): at once; refusing
// every execute, carrying nothing out; or slowly, carrying each command out
// but answering only slowAnswerMs after it came, later than the usual time-outs.
// The session's faults can make it end, its task and its conversations going,
// right after it has answered a number of executes (ProgramManagerEnds); end
// in the middle of its Nth execute (ProgramManagerDies), having carried out
// every command of it but the last, before it answers (the client waits out
// its time-out); or hang after a number of answers, answering no execute
// again and carrying none out (ProgramManagerHangs). A hang comes before the
// other two, an end in the middle before an end after the answer. Each is
// journaled as "progman" when it happens.
#pragma once

#include "standin/dde.h"
#include "standin/progman_commands.h"
#include "standin/session.h"

#include <string>
#include <vector>

namespace standin {

class Desktop;

struct ProgmanItem {
    std::string name;
    std::string commandLine;
    std::string iconFile;
    int iconIndex = 0;
};

struct ProgmanGroup {
    std::string name;
    std::vector<ProgmanItem> items;
};

class ProgramManager : public DdeServer {
public:
    static constexpr DWORD slowAnswerMs = 5000;

    // Reads the group file; fails loudly, naming the file and line, when it is
    // malformed.
    ProgramManager(Desktop& desktop, ProgramManagerMode mode);

    std::string service() const override { return "PROGMAN"; }
    bool servesTopic(std::string_view topic) const override;
    DdeAnswer execute(std::string_view command) override;

    const std::vector<ProgmanGroup>& groups() const { return groups_; }
    // A group by its name, without regard to case; null when there is none.
    const ProgmanGroup* group(std::string_view name) const;
    // The DOS path of the group file.
    std::string groupFile() const;

private:
    // Carries out the first `count` commands in order, up to the first that is
    // refused: true when all were done. Adds to `why` "Name done; " for each
    // command done, then why the one refused was refused.
    bool carryOutFirst(const ProgmanCommands& parsed, size_t count, std::string& why);
    // Carries out one command; "" when done, else why it is refused.
    std::string carryOut(const ProgmanCommand& command);
    std::string createGroup(const ProgmanCommand& command);
    std::string addItem(const ProgmanCommand& command);
    void load();
    bool save() const;
    ProgmanGroup* findGroup(std::string_view name);

    Desktop& desktop_;
    ProgramManagerMode mode_;
    std::vector<ProgmanGroup> groups_;
    std::string current_;   // the name of the group that AddItem adds to, or ""
    unsigned executes_ = 0; // the executes received, for the session's faults
};

} // namespace standin
