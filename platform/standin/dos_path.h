// dos_path.h - a path as the DOS run-time's file and directory functions take
// it: made absolute on the simulated drives, and found on the host.
//
// Implemented in platform/crt/dos_path.cpp.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace standin {

struct ResolvedPath {
    std::string dos;            // absolute, such as C:\TSLY\TSLY.EXE
    std::filesystem::path host; // inside its drive's folder
};

// The absolute DOS path and its host path; nothing when the path is empty (DOS
// finds nothing by an empty name) or not valid on the drives, or would lead
// outside its drive's folder. A null path fails loudly, naming the call.
std::optional<ResolvedPath> resolveDosPath(const char* call, const char* path);

} // namespace standin
