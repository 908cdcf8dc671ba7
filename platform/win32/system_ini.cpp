// The installer's WritePrivateProfileString (see win16.h): naming the active
// screen saver in SYSTEM.INI also names it in the user's desktop settings.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef WritePrivateProfileString

namespace {

// Writes a text value under HKEY_CURRENT_USER\Control Panel\Desktop.
bool writeDesktopSetting(const char* name, const char* text) {
    return Win16WriteUserText("Control Panel\\Desktop", name, text) == ERROR_SUCCESS;
}

} // namespace

extern "C" BOOL WINAPI Win16WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value,
                                                      LPCSTR file) {
    BOOL ok = WritePrivateProfileStringA(section, key, value, file);
    // Windows 3.1 takes the active screen saver from SYSTEM.INI's [boot]
    // SCRNSAVE.EXE; Win32 from the user's desktop settings.
    if (ok && section && key && value && file && lstrcmpiA(section, "boot") == 0 &&
        lstrcmpiA(key, "SCRNSAVE.EXE") == 0 && Win16IsProfileFile(file, "SYSTEM.INI"))
        ok = writeDesktopSetting("SCRNSAVE.EXE", value) &&
             writeDesktopSetting("ScreenSaveActive", "1");
    return ok;
}
