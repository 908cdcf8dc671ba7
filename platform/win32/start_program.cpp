// The direct start of a program file (win16_internal.h): ShellExecute's "open"
// of a program named by its full path, without the shell.
#include <windows.h>

#include "win16_internal.h"

namespace {

bool isDriveRoot(const char* path) {
    char letter = (char)(path[0] | 0x20);
    return letter >= 'a' && letter <= 'z' && path[1] == ':' && path[2] == '\\';
}

// Whether a path names a program file by its full path: from a drive's root or
// a share, ending in ".exe", letter case aside. A name without a folder is
// left to the shell, which looks for it in its own places.
bool isProgramFile(const char* path) {
    int length = lstrlenA(path);
    if (length < 5 || lstrcmpiA(path + length - 4, ".exe") != 0)
        return false;
    return isDriveRoot(path) || (path[0] == '\\' && path[1] == '\\');
}

// Whether a file carries the zone of the place that it came from: the stream
// Zone.Identifier that browsers and mail programs attach to what they download.
// The shell checks such a program before it runs it (the security warning of
// downloaded programs, the reputation check), so its start is left to the
// shell. A path too long to ask about is left to the shell too.
bool hasZoneMark(const char* path) {
    static const char stream[] = ":Zone.Identifier";
    char name[MAX_PATH + sizeof stream];
    if (lstrlenA(path) >= MAX_PATH)
        return true;
    lstrcpyA(name, path);
    lstrcatA(name, stream);
    return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

HANDLE Win16StartProgramFile(LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                             INT showCommand) {
    if ((operation && lstrcmpiA(operation, "open") != 0) || !file || !isProgramFile(file) ||
        hasZoneMark(file))
        return NULL;
    // The command line as the shell makes it: the file quoted, then the
    // parameters, if any. One that does not fit is the shell's.
    char commandLine[2 * MAX_PATH + 4];
    int fileLength = lstrlenA(file);
    int parametersLength = parameters ? lstrlenA(parameters) : 0;
    if (fileLength + 2 + (parametersLength ? parametersLength + 1 : 0) >= (int)sizeof commandLine)
        return NULL;
    wsprintfA(commandLine, parametersLength ? "\"%s\" %s" : "\"%s\"", file, parameters);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = (WORD)showCommand;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(file, commandLine, NULL, NULL, FALSE, CREATE_DEFAULT_ERROR_MODE, NULL,
                        directory && *directory ? directory : NULL, &startup, &started))
        return NULL;
    CloseHandle(started.hThread);
    return started.hProcess;
}
