// SHELL: ShellExecute starts a program file as a new task of the desktop.
//
// The stand-in's programs have no code: a started program is a simulated task
// with one top-level window, shown with the show command, whose module file is
// the program's full DOS path. Only program files start (.EXE, .COM, .BAT,
// .PIF); a file name without a folder is looked for in the current directory,
// the Windows directory, its SYSTEM folder and the folder of the calling
// program, as the platform does.
#include <windows.h>
#include <shellapi.h>

#include "standin/desktop.h"
#include "standin/failure.h"

#include <filesystem>

using standin::Desktop;

namespace {

// What the platform returns for an empty file name (Wine gives 11).
constexpr UINT_PTR errorEmptyName = 11;

bool isProgram(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('\\');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string ext = standin::upperAZ(path.substr(dot));
    return ext == ".EXE" || ext == ".COM" || ext == ".BAT" || ext == ".PIF";
}

bool isFile(Desktop& d, const std::string& dosPath) {
    auto host = d.drives().toHost(dosPath);
    std::error_code ec;
    return host && std::filesystem::is_regular_file(*host, ec);
}

bool folderExists(Desktop& d, const std::string& dosPath) {
    size_t slash = dosPath.find_last_of('\\');
    std::string folder = dosPath.substr(0, slash == 2 ? 3 : slash);
    auto host = d.drives().toHost(folder);
    std::error_code ec;
    return host && std::filesystem::is_directory(*host, ec);
}

// The full DOS path of the file, or "" when it is not found.
std::string locate(Desktop& d, const std::string& file) {
    bool hasFolder = file.find_first_of("\\/:") != std::string::npos;
    if (hasFolder) {
        auto full = d.drives().fullPath(file);
        return full ? *full : "";
    }
    std::vector<std::string> folders = {"", d.session().windowsDirectory,
                                        d.session().inWindowsDirectory("SYSTEM")};
    if (standin::Task* caller = d.currentTaskOrNull()) {
        size_t slash = caller->moduleFile.find_last_of('\\');
        if (slash != std::string::npos)
            folders.push_back(caller->moduleFile.substr(0, slash));
    }
    for (const auto& folder : folders) {
        std::string separator = folder.empty() || folder.back() == '\\' ? "" : "\\";
        auto full = d.drives().fullPath(folder + separator + file);
        if (full && isFile(d, *full))
            return *full;
    }
    return "";
}

std::string quoted(LPCSTR text) {
    return "\"" + std::string(text ? text : "") + "\"";
}

} // namespace

extern "C" HINSTANCE WINAPI ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                         LPCSTR directory, INT show) {
    Desktop& d = Desktop::current();
    if (operation && *operation && standin::upperAZ(operation) != "OPEN")
        standin::notImplemented("ShellExecute", std::string("with the operation ") + operation);
    std::string call = quoted(file) + " parameters " + quoted(parameters) + " directory " +
                       quoted(directory) + " show " + std::to_string(show);
    auto refuse = [&](UINT_PTR code, const char* why) {
        d.journal().record("shell-execute",
                           call + " -> " + std::to_string(code) + " (" + why + ")");
        return (HINSTANCE)code;
    };
    if (!file || !*file)
        return refuse(errorEmptyName, "no file");
    std::string path = locate(d, file);
    if (path.empty() || !isFile(d, path)) {
        if (!path.empty() && !folderExists(d, path))
            return refuse(SE_ERR_PNF, "path not found");
        return refuse(SE_ERR_FNF, "file not found");
    }
    if (!isProgram(path))
        return refuse(SE_ERR_NOASSOC, "not a program");
    standin::Task& task = d.startProgram(standin::upperAZ(path), show);
    standin::Window* w = d.mainWindowOf(task);
    d.journal().record("shell-execute", call + " -> started " + task.moduleFile + " as instance " +
                                            standin::handleText(task.instance) +
                                            (w ? ", window " + standin::handleText(w->handle) +
                                                     ((w->style & WS_MAXIMIZE) ? " maximized" : "")
                                               : ""));
    return task.instance;
}
