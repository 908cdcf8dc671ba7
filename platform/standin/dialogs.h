// dialogs.h - the dialog manager and the dialog controls of the stand-in
// (platform/user/dialog.cpp and the control files beside it), for the rest of
// the stand-in (message boxes, the file-open dialog, DlgDirList) and for tests
// that build dialog templates in code.
//
// A dialog is a window of the platform's dialog class "#32770" (or of a class
// of the program's own whose procedure calls DefDlgProc), made from a
// DialogTemplate: the dialog window first, hidden, then its controls in
// template order (which is also the tab order), then WM_INITDIALOG. Controls
// are windows of the system classes "BUTTON", "EDIT", "STATIC" and "LISTBOX".
#pragma once

#include "standin/resources.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

class Desktop;
struct Window;

// The text metrics of a dialog's font: its dialog base units and the widths of
// its characters, as Wine gives them on this machine. Every face asked for at
// 8 points comes out as Liberation Sans with base units 6 x 12; other sizes are
// scaled from it. A dialog without a font of its own uses the system font,
// 7 x 16, whose characters are taken as all 7 pixels wide.
struct FontMetrics {
    int pointSize = 0; // 0: the system font
    int baseX = 7;     // average character width: the horizontal dialog base unit
    int baseY = 16;    // character height: the vertical dialog base unit

    int charWidth(unsigned char c) const;
    int textWidth(std::string_view text) const;
};

// The metrics of a face at a point size; an empty face gives the system font.
FontMetrics fontMetrics(const std::string& face, int pointSize);
// The metrics a control measures with: those of the dialog it belongs to, or
// the system font's.
const FontMetrics& metricsOf(const Window& control);

// Creates a modeless dialog from a decoded template, owned by owner (or, for a
// WS_CHILD template, its child). Returns null when the dialog or one of its
// controls cannot be created, or when WM_INITDIALOG destroyed it. Fails loudly
// (standin::Failure) for what the stand-in does not provide: a menu, or a
// control of a predefined class it has no control for.
HWND createDialog(const DialogTemplate& tpl, HINSTANCE instance, HWND owner, DLGPROC proc,
                  LPARAM param);

// Runs a modal dialog from a decoded template: disables the owner (its
// top-level window), creates the dialog hidden, sends WM_INITDIALOG, shows the
// dialog the first time its loop finds no message waiting, runs the loop until
// EndDialog, re-enables the owner, destroys the dialog and returns the value
// given to EndDialog; -1 when the dialog cannot be created. The loop is that
// of runModalLoop, with its filter code and way of asking the scripted user.
INT_PTR dialogBox(const DialogTemplate& tpl, HINSTANCE instance, HWND owner, DLGPROC proc,
                  LPARAM param, int filterCode = MSGF_DIALOGBOX,
                  const std::function<void(HWND)>& askUser = {});

// The modal loop of a dialog box or message box, until EndDialog or the
// dialog's destruction. Each message first goes to the message-filter hook
// chain with filterCode (a nonzero answer drops it), then to IsDialogMessage,
// else it is translated and dispatched. When no message waits it shows the
// dialog if it is still hidden, sends WM_ENTERIDLE to the owner, and then
// waits: askUser, when given, takes the scripted user's next action itself
// for the dialog it is handed (message boxes do); otherwise GetMessage asks. A WM_QUIT ends the
// loop and is posted again for the program's own loop. Returns the EndDialog value.
INT_PTR runModalLoop(HWND dialog, int filterCode, const std::function<void(HWND)>& askUser = {});

// Sends a control's notification to its parent: WM_COMMAND with the control's
// id in the low word of wParam, the code in the high word and the control in
// lParam (the Win32 packing).
void notifyParent(HWND control, WORD code);

// Compares as the platform sorts a list box: as lstrcmpi does (its word sort,
// without regard to case). Negative, zero or positive.
int collate(const std::string& a, const std::string& b);

// The names that a directory listing (LB_DIR, DlgDirList) shows for a DOS file
// pattern on the session's drives, such as "C:\APPS\*.EXE" or "*.*"
// (relative to the current drive and directory); nothing when its folder does
// not exist. attributes are the DDL_ flags; see dlgdir.cpp for the rules.
std::optional<std::vector<std::string>> listDirectory(Desktop& desktop, std::string_view pathSpec,
                                                      UINT attributes);

} // namespace standin
