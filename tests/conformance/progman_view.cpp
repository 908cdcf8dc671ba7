#include "progman_view.h"

#include <windows.h>

#ifdef _WIN32
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#else
#include "standin/desktop.h"
#include "standin/program_manager.h"
#endif

#include <algorithm>

namespace progman_view {

// Compares text only: "C:\A\..\B" and "C:\B" count as different.
bool samePath(const std::string& a, const std::string& b) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; });
        return s;
    };
    return lower(a) == lower(b);
}

#ifdef _WIN32

namespace {

std::string programsFolder() {
    char folder[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, folder);
    return folder;
}

} // namespace

void ensureRunning() {}

bool hasGroup(const std::string& group) {
    DWORD attributes = GetFileAttributesA((programsFolder() + "\\" + group).c_str());
    // A plain file of that name is no group.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> itemTarget(const std::string& group, const std::string& item) {
    std::string link = programsFolder() + "\\" + group + "\\" + item + ".lnk";
    // Decides between no item and an item whose target cannot be read, which gives "" at the end.
    if (GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    CoInitialize(nullptr);
    std::optional<std::string> target;
    IShellLinkA* shellLink = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   (void**)&shellLink))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, (void**)&file))) {
            WCHAR wide[MAX_PATH];
            MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
            char path[MAX_PATH] = "";
            if (SUCCEEDED(file->Load(wide, STGM_READ)) &&
                SUCCEEDED(shellLink->GetPath(path, MAX_PATH, nullptr, 0)))
                target = path;
            file->Release();
        }
        shellLink->Release();
    }
    // Must follow both Release calls, as the interfaces need COM until then.
    CoUninitialize();
    return target ? target : std::optional<std::string>(""); // a link without a readable path
}

#else

void ensureRunning() {
    standin::Desktop& desktop = standin::Desktop::current();
    // Repeated calls leave a running Program Manager alone.
    if (!desktop.programManager())
        desktop.startProgramManager(standin::ProgramManagerMode::answers);
}

bool hasGroup(const std::string& group) {
    standin::ProgramManager* pm = standin::Desktop::current().programManager();
    return pm && pm->group(group);
}

std::optional<std::string> itemTarget(const std::string& group, const std::string& item) {
    standin::ProgramManager* pm = standin::Desktop::current().programManager();
    const standin::ProgmanGroup* g = pm ? pm->group(group) : nullptr;
    if (!g)
        return std::nullopt;
    for (const auto& i : g->items)
        if (samePath(i.name, item))
            return i.commandLine;
    // The group exists but has no such item; for the first match, the loop returns its whole
    // command line.
    return std::nullopt;
}

#endif

} // namespace progman_view
