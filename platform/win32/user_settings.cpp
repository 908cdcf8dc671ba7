// The saver's settings per user (see win16.h, WIN16_USER_SETTINGS): the
// entries of CONTROL.INI and SYSTEM.INI's active saver, kept in the user's
// registry as today's Windows keeps screen savers' settings, and read there
// first.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

namespace {

// Where CONTROL.INI's sections live: one key per section, named as it.
const char controlPanelKey[] = "Control Panel\\";
// Where the active screen saver and the switch of screen saving live.
const char desktopKey[] = "Control Panel\\Desktop";
// Where an administrator's policies for them live; they win over the user's own.
const char desktopPolicyKey[] = "Software\\Policies\\Microsoft\\Windows\\Control Panel\\Desktop";

// The longest name that the registry takes for a key.
constexpr size_t keyNameLimit = 255;

// Memory of the process's heap, freed when it goes.
class HeapBytes {
public:
    explicit HeapBytes(DWORD size) : data_((char*)LocalAlloc(LMEM_FIXED, size)) {}
    HeapBytes(const HeapBytes&) = delete;
    HeapBytes& operator=(const HeapBytes&) = delete;
    ~HeapBytes() {
        if (data_)
            LocalFree(data_);
    }
    char* get() const { return data_; }

private:
    char* data_;
};

// The values that a profile entry reads: text, unexpanded, always terminated
// (RegGetValue adds a terminator where the value was stored without one).
constexpr DWORD textValue = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;

// A text value of the user's registry, copied into the buffer as the profile
// functions copy: cut to size - 1 characters and terminated. length is the
// number of characters copied. False when the key or the value is missing, or
// the value is not text.
bool readUserText(const char* path, const char* name, LPSTR buffer, DWORD size, DWORD& length) {
    // Its size is asked first; a value that grows in between is asked again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD bytes = 0;
        if (RegGetValueA(HKEY_CURRENT_USER, path, name, textValue, NULL, NULL, &bytes) !=
            ERROR_SUCCESS)
            return false;
        // A byte more for the terminator that a value stored without one gets.
        bytes += 1;
        HeapBytes data(bytes);
        if (!data.get())
            return false;
        LONG result =
            RegGetValueA(HKEY_CURRENT_USER, path, name, textValue, NULL, data.get(), &bytes);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            return false;
        length = Win16CopyOut(data.get(), (DWORD)lstrlenA(data.get()), buffer, size);
        return true;
    }
    return false;
}

// Where a profile entry of the saver lives.
enum class Place {
    file,        // another file's entry, or a section that no key can be
                 // named as: read from the file, never written
    user,        // a CONTROL.INI entry: the value `name` of the key `path`
    activeSaver, // SYSTEM.INI's [boot] SCRNSAVE.EXE: the user's desktop settings
};

struct Entry {
    Place place = Place::file;
    char path[sizeof controlPanelKey + keyNameLimit];
    const char* name = nullptr;
};

Entry entryOf(LPCSTR section, LPCSTR key, LPCSTR file) {
    Entry entry;
    if (!section || !key || !file)
        return entry;
    if (Win16IsProfileFile(file, "SYSTEM.INI")) {
        if (lstrcmpiA(section, "boot") == 0 && lstrcmpiA(key, "SCRNSAVE.EXE") == 0) {
            entry.place = Place::activeSaver;
            lstrcpyA(entry.path, desktopKey);
            entry.name = "SCRNSAVE.EXE";
        }
        return entry;
    }
    // A backslash would name a key below another one, not the section's own.
    int length = lstrlenA(section);
    if (!Win16IsProfileFile(file, "CONTROL.INI") || length == 0 || length > (int)keyNameLimit)
        return entry;
    for (const char* p = section; *p; ++p)
        if (*p == '\\')
            return entry;
    entry.place = Place::user;
    lstrcpyA(entry.path, controlPanelKey);
    lstrcatA(entry.path, section);
    entry.name = key;
    return entry;
}

// A number as Win32's GetPrivateProfileInt reads its value's text: blanks,
// a sign, a base ("0x", "0o", "0b") and its digits, up to the first that is
// not one; an empty text gives the default.
UINT numberOf(const char* text, INT defaultValue) {
    if (!*text)
        return (UINT)defaultValue;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    UINT base = 10;
    if (p[0] == '0' && (p[1] | 0x20) == 'x')
        base = 16;
    else if (p[0] == '0' && (p[1] | 0x20) == 'o')
        base = 8;
    else if (p[0] == '0' && (p[1] | 0x20) == 'b')
        base = 2;
    if (base != 10)
        p += 2;
    UINT number = 0;
    for (;; ++p) {
        UINT digit;
        if (*p >= '0' && *p <= '9')
            digit = (UINT)(*p - '0');
        else if ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'f')
            digit = (UINT)((*p | 0x20) - 'a' + 10);
        else
            break;
        if (digit >= base)
            break;
        number = number * base + digit;
    }
    return negative ? 0u - number : number;
}

// Whether an administrator's policy decides the screen saver otherwise than
// naming `saver`: screen saving turned off, or another saver named.
bool policyOverrides(const char* saver) {
    char text[MAX_PATH];
    DWORD length = 0;
    if (readUserText(desktopPolicyKey, "ScreenSaveActive", text, sizeof text, length) &&
        text[0] == '0' && text[1] == '\0')
        return true;
    // A name too long for the buffer is not the saver's, whose path fits.
    return readUserText(desktopPolicyKey, "SCRNSAVE.EXE", text, sizeof text, length) &&
           length > 0 && (length == sizeof text - 1 || lstrcmpiA(text, saver) != 0);
}

// Names the saver as the user's screen saver, and turns screen saving on for
// the running session and in the user's profile, telling the programs that
// watch such settings. Fails, and writes nothing, where a policy decides.
BOOL makeActiveSaver(const char* saver) {
    if (policyOverrides(saver)) {
        SetLastError(ERROR_ACCESS_DISABLED_BY_POLICY);
        return FALSE;
    }
    LONG result = Win16WriteUserText(desktopKey, "SCRNSAVE.EXE", saver);
    if (result != ERROR_SUCCESS) {
        SetLastError((DWORD)result);
        return FALSE;
    }
    return SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, NULL,
                                 SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

} // namespace

extern "C" {

DWORD WINAPI Win16UserProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                    DWORD size, LPCSTR file) {
    Entry entry = entryOf(section, key, file);
    DWORD length = 0;
    if (entry.place != Place::file && readUserText(entry.path, entry.name, buffer, size, length))
        return length;
    return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, file);
}

UINT WINAPI Win16UserProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file) {
    Entry entry = entryOf(section, key, file);
    char text[64];
    DWORD length = 0;
    if (entry.place != Place::file &&
        readUserText(entry.path, entry.name, text, sizeof text, length))
        return numberOf(text, defaultValue);
    return GetPrivateProfileIntA(section, key, defaultValue, file);
}

BOOL WINAPI Win16WriteUserProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    Entry entry = entryOf(section, key, file);
    // The saver writes its own settings and deletes none: nothing of it goes
    // to a file, where the Windows directory would be written.
    if (entry.place == Place::file || !value) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (entry.place == Place::activeSaver)
        return makeActiveSaver(value);
    LONG result = Win16WriteUserText(entry.path, entry.name, value);
    if (result != ERROR_SUCCESS) {
        SetLastError((DWORD)result);
        return FALSE;
    }
    return TRUE;
}

} // extern "C"
