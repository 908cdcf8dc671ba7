// DlgDirList as Windows 3.1's (see win16.h): only the names that DOS holds.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

#include <string.h>

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef DlgDirList

namespace {

// Whether a name is one that Windows 3.1 could hold: one to eight characters,
// then at most a dot and one to three, none of them a blank or a character that
// DOS names do not take.
bool isDosName(const char* name) {
    static const char notInNames[] = " \"*+,/:;<=>?[\\]|";
    const char* dot = strchr(name, '.');
    size_t base = dot ? (size_t)(dot - name) : strlen(name);
    size_t extension = dot ? strlen(dot + 1) : 0;
    if (base < 1 || base > 8 || (dot && (extension < 1 || extension > 3)))
        return false;
    if (dot && strchr(dot + 1, '.'))
        return false;
    for (const char* p = name; *p; ++p)
        if (p != dot && ((unsigned char)*p < ' ' || strchr(notInNames, *p)))
            return false;
    return true;
}

} // namespace

extern "C" int WINAPI Win16DlgDirList(HWND dialog, LPSTR path, int listBox, int staticPath,
                                      UINT type) {
    int ok = DlgDirListA(dialog, path, listBox, staticPath, type);
    if (!ok || !listBox)
        return ok;
    HWND list = GetDlgItem(dialog, listBox);
    int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    // Back to front, so that a deletion moves no entry still to be seen.
    for (int i = count - 1; i >= 0; --i) {
        char name[MAX_PATH];
        LRESULT length = SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0);
        if (length == LB_ERR)
            continue;
        bool keep = false;
        if (length < (LRESULT)sizeof name) {
            SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)name);
            keep = name[0] == '[' || isDosName(name);
        }
        if (!keep)
            SendMessageA(list, LB_DELETESTRING, (WPARAM)i, 0);
    }
    return ok;
}
