// What the two adaptations of the profile calls share (win16_internal.h): the
// installer's, which also names the active saver in the user's desktop
// settings (system_ini.cpp), and the saver's, which keeps its settings per user
// (user_settings.cpp). An object of its own, so that the installer does not
// link the saver's.
#include <windows.h>

#include "win16_internal.h"

bool Win16IsProfileFile(const char* file, const char* name) {
    const char* base = file;
    for (const char* p = file; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':')
            base = p + 1;
    return lstrcmpiA(base, name) == 0;
}

LONG Win16WriteUserText(const char* path, const char* name, const char* text) {
    // The key is made, with the keys above it, where it is missing.
    return RegSetKeyValueA(HKEY_CURRENT_USER, path, name, REG_SZ, text, (DWORD)lstrlenA(text) + 1);
}
