// The procedures of system libraries asked for by name (win16_internal.h).
#include <windows.h>

#include "win16_internal.h"

FARPROC Win16LibraryProcedure(const char* library, const char* name) {
    HMODULE module = GetModuleHandleA(library);
    if (!module)
        module = LoadLibraryA(library);
    return module ? GetProcAddress(module, name) : NULL;
}
