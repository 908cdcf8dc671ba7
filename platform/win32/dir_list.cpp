// DlgDirList as Windows 3.1's (see win16.h): only the names that DOS holds.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef DlgDirList

namespace {

// Whether a name is one that Windows 3.1 could hold: one to eight characters,
// then at most a dot and one to three, none of them a blank or a character that
// DOS names do not take.
bool isDosName(const char* name) {
    static const char notInNames[] = " \"*+,/:;<=>?[\\]|";
    int base = 0;
    int extension = -1; // until the dot
    for (const char* p = name; *p; ++p) {
        if (*p == '.') {
            if (extension >= 0)
                return false; // a second dot
            extension = 0;
            continue;
        }
        if ((unsigned char)*p < ' ')
            return false;
        for (const char* q = notInNames; *q; ++q)
            if (*p == *q)
                return false;
        if (extension >= 0)
            ++extension;
        else
            ++base;
    }
    return base >= 1 && base <= 8 && (extension < 0 || (extension >= 1 && extension <= 3));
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
