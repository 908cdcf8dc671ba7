// session.h - the description of a simulated desktop.
//
// Implemented in platform/desktop/session.cpp.
//
// A session is a small INI file (named by the environment variable
// TESSALY_SESSION for the native command line), read with these entries;
// relative host folders are taken from the session file's folder:
//
//   [Session]
//   Screen=640x480               screen size in pixels
//   WindowsDirectory=C:\WINDOWS  what GetWindowsDirectory gives
//   CurrentDirectory=C:\         current drive and directory at the start
//   ProgramManager=1             whether and how Program Manager (the DDE server
//                                PROGMAN, see program_manager.h) runs: 0 not at
//                                all; 1 answering at once; refuse, refusing every
//                                command; slow, answering 5 s after each command,
//                                later than the usual time-outs
//   PenWindows=0                 whether Pen Windows is loaded
//   Help=1                       whether Windows Help starts when a program asks
//                                for a help file (WinHelp); 0: it does not, as
//                                when memory is short
//   SetCursorPosMoves=0          whether SetCursorPos makes a mouse move that
//                                the window under the pointer gets (some
//                                platforms do, some do not)
//   Script=script.txt            the scripted user's actions (see script.h)
//   Screenshot=end.png           a screenshot of the whole screen when the
//                                program's run ends (before its windows go)
//   [Drives]
//   C=c                          drive letter = host folder
//   [Programs]
//   BETA=C:\APPS\BETA.EXE        where each module's file is, for its runs
//   [Running]
//   1=C:\APPS\BETA.EXE           programs already running (each a task with
//                                one top-level window), in order, the last on top
//   [Faults]                     what goes wrong with files (see files.h):
//   DiskFull=4096 C:\TSLY        writes below C:\TSLY stop after 4096 bytes
//   CannotOpen=A:\TSLY.EX_       that file cannot be opened for reading
//   CannotCreate=C:\TSLY\X.EXE   that file cannot be created
//   FolderVanishes=1 C:\TSLY     C:\TSLY is removed, with all it holds, when the
//                                second file is to be created below it
//   DiskFullInPlace=60 C:\WINDOWS as DiskFull, and the profile files below
//                                C:\WINDOWS are written in place, as the platform
//                                writes them: one that the disk stops holds the
//                                first bytes of its new text
//   InUse=C:\WINDOWS\TSLY.SCR    another program runs from that file: it is
//                                read, never written, removed or renamed
//   ReadFails=512 A:\PRISM.PJ_   reading that file past byte 512 fails
//   ProgramManagerEnds=1         Program Manager's task ends right after it
//                                has answered its first execute (see
//                                program_manager.h)
//   ProgramManagerDies=2         Program Manager's task ends in the middle of
//                                its second execute, before it answers: every
//                                command of it but the last carried out (see
//                                program_manager.h)
//   ProgramManagerHangs=1        Program Manager answers its first execute,
//                                then never another
#pragma once

#include "standin/files.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

enum class ProgramManagerMode { absent, answers, refuses, slow };

struct SessionConfig {
    std::filesystem::path folder;
    std::map<char, std::filesystem::path> drives;
    std::string windowsDirectory = "C:\\WINDOWS";
    std::string currentDirectory = "C:\\";
    int screenWidth = 640;
    int screenHeight = 480;
    ProgramManagerMode programManager = ProgramManagerMode::answers;
    bool penWindows = false;
    bool setCursorPosMoves = false;
    bool helpStarts = true;
    std::filesystem::path script;
    std::filesystem::path screenshot; // empty: none
    std::map<std::string, std::string> programs;
    std::vector<std::string> running;
    std::vector<FileFault> faults;
    // Program Manager's faults: after how many executes answered its task ends;
    // in which execute (counted from 1) its task ends before it answers; or
    // after how many it hangs (nothing: never).
    std::optional<unsigned> programManagerEndsAfter;
    std::optional<unsigned> programManagerDiesIn;
    std::optional<unsigned> programManagerHangsAfter;

    // Reads a session file; fails with the file's name and line on an error.
    static SessionConfig load(const std::filesystem::path& file);
    // Reads the text of a session file whose relative folders are taken from
    // `folder`. Returns "" and sets `out`, or returns what is wrong, starting
    // with the line's number where a line is wrong ("3: a line without =",
    // "the session maps no drive"), and leaves `out` as it was. It does not
    // fail: it only reads and checks, so any text can be given to it; load
    // fails with its answer.
    static std::string parse(std::string_view text, const std::filesystem::path& folder,
                             SessionConfig& out);
    // The session used when none is given: in the given (new, empty) folder,
    // drive C with C:\WINDOWS, and an empty drive A.
    static SessionConfig makeDefault(const std::filesystem::path& folder);

    // Puts a program's file (a placeholder: its code is the native module's)
    // at a full DOS path on a drive of the session, mapping the drive to a
    // folder of the session's when it has none, and makes that the module's
    // file. The path is found on the host as the desktop finds it (hostPath).
    // Fails for a path that is not a full DOS path.
    void placeProgram(const std::string& moduleName, const std::string& dosFile);

    // The host path of a DOS path on the session's drives, as the desktop's
    // DosDrives finds it (names matched without regard to case; one not there
    // yet taken as written); nothing for a path that is not on a drive whose
    // folder exists, or that would lead outside it.
    std::optional<std::filesystem::path> hostPath(std::string_view dosPath) const;

    // The module's file for a module name, or "C:\WINDOWS\<NAME>.EXE".
    std::string programFile(const std::string& moduleName) const;
    // A name in the Windows directory: one backslash between them, also
    // when the Windows directory is a drive's root ("C:\").
    std::string inWindowsDirectory(std::string_view name) const;
};

// A new, empty folder for a session of its own, <prefix>-XXXXXX in the host's
// temporary folder, or in memory (/dev/shm) where asked and the host has it.
// Fails loudly when it cannot be made.
std::filesystem::path makeSessionFolder(const std::string& prefix, bool inMemory = false);

} // namespace standin
