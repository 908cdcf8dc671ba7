// A path of the DOS run-time's functions on the simulated drives (dos_path.h).
#include "standin/dos_path.h"

#include "standin/desktop.h"
#include "standin/failure.h"

namespace standin {

std::optional<ResolvedPath> resolveDosPath(const char* call, const char* path) {
    if (!path)
        fail(std::string(call) + " of a null path");
    const DosDrives& drives = Desktop::current().drives();
    auto dos = drives.fullPath(path);
    if (!dos || !*path)
        return std::nullopt;
    auto host = drives.toHost(*dos);
    if (!host)
        return std::nullopt;
    return ResolvedPath{*dos, *host};
}

} // namespace standin
