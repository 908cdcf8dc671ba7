// Dialogs made from the templates of the program's own resources: a modal
// dialog like the saver's configuration dialog, worked by keys, and the icons
// that a template names.
#include "conformance.h"

#include <string>

namespace {

constexpr int listId = 1002;
constexpr UINT step = WM_APP + 1;

struct Seen {
    bool listHadFocus = false;
    std::string selected;
} seen;

// Fills the list, then (once its loop runs) checks the focus and posts Down to
// the list and Enter; OK ends the dialog with the selected entry noted.
INT_PTR CALLBACK ConfigureProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (const char* name : {"BETA", "ALPHA", "GAMMA"})
            SendDlgItemMessage(dialog, listId, LB_ADDSTRING, 0, (LPARAM)name);
        PostMessage(dialog, step, 0, 0);
        return TRUE;
    case step: {
        HWND list = GetDlgItem(dialog, listId);
        seen.listHadFocus = GetFocus() == list;
        PostMessage(list, WM_KEYDOWN, VK_DOWN, 0);
        PostMessage(list, WM_KEYDOWN, VK_RETURN, 0);
        PostMessage(dialog, step + 1, 0, 0);
        return TRUE;
    }
    case step + 1: // Enter did not end the dialog
        EndDialog(dialog, -2);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            char text[16] = "";
            LRESULT at = SendDlgItemMessage(dialog, listId, LB_GETCURSEL, 0, 0);
            if (at != LB_ERR)
                SendDlgItemMessage(dialog, listId, LB_GETTEXT, (WPARAM)at, (LPARAM)text);
            seen.selected = text;
            EndDialog(dialog, wParam);
        }
        return TRUE;
    }
    return FALSE;
}

TEST(DialogResources, AModalDialogFromTheResourcesWorkedByKeys) {
    seen = Seen{};
    EXPECT_EQ(
        DialogBoxParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(2003), nullptr, ConfigureProc, 0),
        IDOK);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        ;
    // The first tab stop, the list, had the focus; with nothing selected, Down
    // selected the entry of its caret, the first in sorted order; Enter
    // pressed OK.
    EXPECT_TRUE(seen.listHadFocus);
    EXPECT_EQ(seen.selected, "ALPHA");
}

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

TEST(DialogResources, IconsNamedInATemplateAreShown) {
    HWND dialog = CreateDialogParam(GetModuleHandle(nullptr), "unlock", nullptr, QuietProc, 0);
    ASSERT_TRUE(dialog);
    HICON named = (HICON)SendDlgItemMessage(dialog, 108, STM_GETICON, 0, 0);
    EXPECT_TRUE(named);
    EXPECT_EQ(named, LoadIcon(GetModuleHandle(nullptr), "Tessaly"));
    EXPECT_EQ((HICON)SendDlgItemMessage(dialog, 109, STM_GETICON, 0, 0),
              LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(103)));
    EXPECT_EQ(SendDlgItemMessage(dialog, 110, STM_GETICON, 0, 0), 0); // none named
    // The caption comes from the template, for the procedure to replace.
    char caption[32];
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Placeholder");
    DestroyWindow(dialog);
}

} // namespace
