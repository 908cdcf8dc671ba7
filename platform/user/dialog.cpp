// USER: the dialog manager. The dialog class "#32770" and DefDlgProc, dialogs
// made from templates (modal and modeless), the modal loop, the keyboard
// interface of IsDialogMessage (Tab, arrows, Enter, Esc, mnemonics), the
// default push button, and the dialog item calls.
//
// The order of events follows Windows: the dialog window is created hidden,
// its dialog procedure is stored (DWLP_DLGPROC), its controls are created in
// template order, WM_INITDIALOG is sent (TRUE: the first tab stop gets the
// focus), and the dialog is shown, a modal one the first time its loop finds
// no message waiting.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/input.h"
#include "standin/window_manager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using standin::Desktop;
using standin::DialogTemplate;
using standin::FontMetrics;
using standin::Window;
using standin::windowOf;

namespace {

constexpr char dialogClassName[] = "#32770";

// What the dialog manager keeps with a dialog window.
struct DialogData : standin::WindowData {
    INT_PTR result = 0;
    bool ended = false;
    HWND disabledOwner = nullptr; // the owner that a modal dialog disabled
    HWND savedFocus = nullptr;    // the control that had the focus when the dialog lost it
    // Windows starts every dialog with IDOK as its default id, until a default
    // push button or DM_SETDEFID names another.
    int defaultId = IDOK;
    FontMetrics metrics;
    HFONT font = nullptr;
};

DialogData* dialogDataOf(Window& w) {
    return dynamic_cast<DialogData*>(w.data.get());
}

// The dialog data of a window that DefDlgProc serves, made on first use (a
// window of a dialog class made with CreateWindow has none yet). A control,
// which keeps data of its own, is no dialog: that is a program's mistake.
DialogData& dialogData(Window& w) {
    return standin::dataOf<DialogData>(w, "a dialog call (DefDlgProc, EndDialog)", "a dialog");
}

LRESULT send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(hwnd, message, wParam, lParam);
}

UINT dlgCode(HWND hwnd, WPARAM wParam = 0, LPARAM lParam = 0) {
    return (UINT)send(hwnd, WM_GETDLGCODE, wParam, lParam);
}

// MulDiv's rounding: to the nearest, halves away from zero.
int mulDiv(int value, int numerator, int denominator) {
    long long product = (long long)value * numerator;
    long long half = denominator / 2;
    return (int)(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

bool extraHolds(const Window& w, int offset) {
    return w.extra.size() >= (size_t)offset + sizeof(LONG_PTR);
}

DLGPROC dialogProcOf(Window& w) {
    if (!extraHolds(w, DWLP_DLGPROC))
        return nullptr;
    return (DLGPROC)GetWindowLongPtr(w.handle, DWLP_DLGPROC);
}

void setMessageResult(Window& w, LRESULT value) {
    if (extraHolds(w, DWLP_MSGRESULT))
        SetWindowLongPtr(w.handle, DWLP_MSGRESULT, value);
}

LRESULT messageResult(Window& w) {
    return extraHolds(w, DWLP_MSGRESULT) ? GetWindowLongPtr(w.handle, DWLP_MSGRESULT) : 0;
}

// The direct child of the dialog that holds a window, or null.
Window* controlOf(Window* dialog, Window* w) {
    for (; w && w->isChild(); w = w->parent)
        if (w->parent == dialog)
            return w;
    return nullptr;
}

bool isPushButton(HWND hwnd) {
    return (dlgCode(hwnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The control that wears the default push button's style now, or null.
HWND styledDefault(Window& dialog) {
    std::vector<HWND> controls;
    for (Window* c : dialog.children)
        controls.push_back(c->handle);
    for (HWND h : controls)
        if (windowOf(h) && (dlgCode(h) & DLGC_DEFPUSHBUTTON))
            return h;
    return nullptr;
}

// Moves the default push button's style as the focus moves: a push button that
// gets the focus wears it while it has the focus; when the focus goes to any
// other control, the button of the dialog's default id wears it again.
void followFocusWithDefault(Window& dialog, HWND focus) {
    HWND target = nullptr;
    if (focus && isPushButton(focus)) {
        target = focus;
    } else {
        HWND byId = GetDlgItem(dialog.handle, dialogData(dialog).defaultId);
        if (byId && isPushButton(byId))
            target = byId;
    }
    HWND old = styledDefault(dialog);
    if (old && old != target)
        send(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (target && (dlgCode(target) & DLGC_UNDEFPUSHBUTTON))
        send(target, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// Gives the focus to a control as the dialog keys do: an edit control gets
// all its text selected.
void focusControl(HWND control) {
    if (dlgCode(control) & DLGC_HASSETSEL)
        send(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void saveFocus(Window& dialog) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog.handle, focus))
        dialogData(dialog).savedFocus = focus;
}

// Gives the focus back to the control that had it. Only on activation, a
// dialog without such a control leaves the focus alone; when the dialog itself
// gets the focus, it passes it on to its first tab stop.
void restoreFocus(Window& dialog, bool justActivated) {
    DialogData& d = dialogData(dialog);
    if (d.ended || (dialog.style & WS_MINIMIZE))
        return;
    HWND target = d.savedFocus;
    if (!target || !IsChild(dialog.handle, target)) {
        if (justActivated)
            return;
        target = GetNextDlgTabItem(dialog.handle, nullptr, FALSE);
        if (!target)
            target = GetNextDlgGroupItem(dialog.handle, nullptr, FALSE);
        if (!target)
            return;
    }
    d.savedFocus = nullptr;
    if (justActivated)
        SetFocus(target);
    else
        focusControl(target);
}

void setDefaultId(Window& dialog, int id) {
    DialogData& d = dialogData(dialog);
    HWND old = styledDefault(dialog);
    HWND now = GetDlgItem(dialog.handle, id);
    d.defaultId = id;
    if (old && old != now)
        send(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (now && (dlgCode(now) & DLGC_UNDEFPUSHBUTTON))
        send(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT defaultIdOf(Window& dialog) {
    DialogData& d = dialogData(dialog);
    if (d.ended)
        return 0;
    if (d.defaultId)
        return MAKELONG(d.defaultId, DC_HASDEFID);
    if (HWND styled = styledDefault(dialog))
        return MAKELONG(GetDlgCtrlID(styled), DC_HASDEFID);
    return 0;
}

// The dialog manager's own handling of a message that the dialog procedure
// left to it.
LRESULT dialogDefault(Window& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = dialog.handle;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_SHOWWINDOW:
        if (!wParam)
            saveFocus(dialog);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            restoreFocus(dialog, true);
        else
            saveFocus(dialog);
        return 0;
    case WM_SETFOCUS:
        restoreFocus(dialog, false);
        return 0;
    case DM_SETDEFID:
        if (!dialogData(dialog).ended)
            setDefaultId(dialog, (int)LOWORD(wParam));
        return TRUE;
    case DM_GETDEFID:
        return defaultIdOf(dialog);
    case WM_NEXTDLGCTL: {
        HWND target =
            LOWORD(lParam) ? (HWND)wParam : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        if (target && windowOf(target)) {
            focusControl(target);
            followFocusWithDefault(dialog, target);
        }
        return 0;
    }
    case WM_GETFONT:
        return (LRESULT)dialogData(dialog).font;
    case WM_CLOSE: {
        // Close is Cancel; a disabled Cancel button refuses it with a beep.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
        return 0;
    }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The messages whose answer is the dialog procedure's own return value rather
// than DWLP_MSGRESULT.
bool answersDirectly(UINT message) {
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON || message == WM_INITDIALOG;
}

// The mnemonic of a control's text: the character after a single '&'.
char mnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

// A key typed in a dialog that names a control by its mnemonic: a button is
// clicked; a static text passes the focus to the control after it.
bool handleMnemonic(Window& dialog, HWND from, WPARAM character) {
    std::vector<HWND> controls;
    for (Window* c : dialog.children)
        controls.push_back(c->handle);
    if (controls.empty())
        return false;
    size_t start = 0;
    if (Window* c = controlOf(&dialog, windowOf(from)))
        start =
            (size_t)(std::find(controls.begin(), controls.end(), c->handle) - controls.begin()) + 1;
    unsigned char wanted = standin::upperAnsi((unsigned char)character);
    for (size_t k = 0; k < controls.size(); ++k) {
        HWND h = controls[(start + k) % controls.size()];
        Window* c = windowOf(h);
        if (!c || !c->visible() || !c->enabled())
            continue;
        UINT code = dlgCode(h);
        if (!(code & (DLGC_BUTTON | DLGC_STATIC)))
            continue;
        if ((code & DLGC_STATIC) && (c->style & SS_NOPREFIX))
            continue; // its '&' is only a character
        char m = mnemonicOf(c->text);
        if (!m || standin::upperAnsi((unsigned char)m) != wanted)
            continue;
        if ((code & DLGC_STATIC) || (c->style & BS_TYPEMASK) == BS_GROUPBOX) {
            send(dialog.handle, WM_NEXTDLGCTL, (WPARAM)h, TRUE);
            send(dialog.handle, WM_NEXTDLGCTL, 0, 0);
        } else {
            send(h, BM_CLICK);
        }
        return true;
    }
    return false;
}

void pressEnter(Window& dialog) {
    HWND hwnd = dialog.handle;
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus) && (dlgCode(focus) & DLGC_DEFPUSHBUTTON)) {
        send(hwnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED), (LPARAM)focus);
        return;
    }
    LRESULT def = send(hwnd, DM_GETDEFID);
    if (HIWORD(def) == DC_HASDEFID) {
        HWND button = GetDlgItem(hwnd, LOWORD(def));
        // A disabled default button takes no Enter.
        if (!button || IsWindowEnabled(button))
            send(hwnd, WM_COMMAND, MAKEWPARAM(LOWORD(def), BN_CLICKED), (LPARAM)button);
        return;
    }
    send(hwnd, WM_COMMAND, IDOK, (LPARAM)GetDlgItem(hwnd, IDOK));
}

// IsDialogMessage without the checks of its caller.
BOOL dialogMessage(Window& dialog, MSG* msg) {
    HWND hwnd = dialog.handle;
    switch (msg->message) {
    case WM_KEYDOWN: {
        UINT code = dlgCode(msg->hwnd, msg->wParam, (LPARAM)msg);
        if (code & DLGC_WANTMESSAGE)
            break;
        switch (msg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                break;
            send(hwnd, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(hwnd, msg->hwnd, previous);
            if (next &&
                dlgCode(next, msg->wParam, (LPARAM)msg) == (DLGC_BUTTON | DLGC_RADIOBUTTON)) {
                // Arrows move the check along a group of radio buttons.
                SetFocus(next);
                Window* n = windowOf(next);
                if (n && (n->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
                    send(next, BM_GETCHECK) != BST_CHECKED)
                    send(next, BM_CLICK, 1, 0);
            } else {
                send(hwnd, WM_NEXTDLGCTL, (WPARAM)next, 1);
            }
            return TRUE;
        }
        case VK_ESCAPE:
        case VK_CANCEL:
            send(hwnd, WM_COMMAND, IDCANCEL, (LPARAM)GetDlgItem(hwnd, IDCANCEL));
            return TRUE;
        case VK_RETURN:
            pressEnter(dialog);
            return TRUE;
        }
        break;
    }
    case WM_CHAR: {
        UINT code = dlgCode(msg->hwnd, msg->wParam, (LPARAM)msg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))
            break;
        if (msg->wParam == '\t' && (code & DLGC_WANTTAB))
            break;
        if (msg->wParam >= ' ' && handleMnemonic(dialog, msg->hwnd, msg->wParam))
            return TRUE;
        break;
    }
    case WM_SYSCHAR:
        if (handleMnemonic(dialog, msg->hwnd, msg->wParam))
            return TRUE;
        break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

// The controls of the predefined classes that the template names by number.
bool isPredefined(const std::string& cls, const char* name) {
    return standin::equalFoldingAnsi(cls, name);
}

HWND createControls(Window& dialog, const DialogTemplate& tpl, HINSTANCE instance) {
    DialogData& d = dialogData(dialog);
    HWND defButton = nullptr;
    for (const auto& item : tpl.items) {
        for (const char* missing : {"SCROLLBAR", "COMBOBOX"})
            if (isPredefined(item.className, missing))
                standin::notImplemented("dialog controls", std::string("of the class ") + missing);
        // A title given by number names an icon resource (of an icon static);
        // the static control loads it below.
        std::string text = item.textOrdinal >= 0 ? std::string() : item.text;
        const void* creation = item.creationData.empty() ? nullptr : item.creationData.data();
        HWND control =
            CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(),
                           text.c_str(), item.style | WS_CHILD, mulDiv(item.x, d.metrics.baseX, 4),
                           mulDiv(item.y, d.metrics.baseY, 8), mulDiv(item.cx, d.metrics.baseX, 4),
                           mulDiv(item.cy, d.metrics.baseY, 8), dialog.handle,
                           (HMENU)(INT_PTR)item.id, instance, (LPVOID)creation);
        if (!control)
            return nullptr;
        if (d.font)
            send(control, WM_SETFONT, (WPARAM)d.font, FALSE);
        if (item.textOrdinal >= 0 && isPredefined(item.className, "STATIC") &&
            (item.style & 0x1F) == SS_ICON)
            send(control, STM_SETICON,
                 (WPARAM)LoadIcon(instance, MAKEINTRESOURCE(item.textOrdinal)), 0);
        if (dlgCode(control) & DLGC_DEFPUSHBUTTON) {
            // The last default push button of the template is the dialog's.
            if (defButton)
                send(defButton, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
            defButton = control;
            d.defaultId = item.id;
        }
    }
    return dialog.handle;
}

HWND createFromTemplate(const DialogTemplate& tpl, HINSTANCE instance, HWND ownerHandle,
                        DLGPROC proc, LPARAM param, HWND disabledOwner) {
    Desktop& desktop = Desktop::current();
    if (!tpl.menu.empty())
        standin::notImplemented("dialog templates", "with a menu (" + tpl.menu + ")");
    Window* owner = ownerHandle ? windowOf(ownerHandle) : nullptr;
    if (ownerHandle && !owner)
        return nullptr;

    FontMetrics metrics = (tpl.style & DS_SETFONT)
                              ? standin::fontMetrics(tpl.faceName, tpl.pointSize)
                              : standin::fontMetrics("", 0);
    DWORD style = tpl.style;
    DWORD exStyle = tpl.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;

    std::string className = tpl.className.empty() ? dialogClassName : tpl.className;
    auto cls = desktop.windows().findClass(className, instance);
    if (cls && cls->windowExtra < DLGWINDOWEXTRA)
        standin::fail("the dialog class " + className + " has " + std::to_string(cls->windowExtra) +
                      " extra window bytes: a dialog class needs DLGWINDOWEXTRA");

    // The template places the client area, in dialog units, relative to the
    // owner's client area (the screen for DS_ABSALIGN or no owner).
    int width = mulDiv(tpl.cx, metrics.baseX, 4);
    int height = mulDiv(tpl.cy, metrics.baseY, 8);
    POINT at{mulDiv(tpl.x, metrics.baseX, 4), mulDiv(tpl.y, metrics.baseY, 8)};
    if (owner && !(style & (WS_CHILD | DS_ABSALIGN)))
        ClientToScreen(ownerHandle, &at);
    RECT frame = standin::WindowManager::frameRect({at.x, at.y, at.x + width, at.y + height}, style,
                                                   exStyle);
    if (style & DS_CENTER) {
        int w = frame.right - frame.left, h = frame.bottom - frame.top;
        frame = {(desktop.screenWidth() - w) / 2, (desktop.screenHeight() - h) / 2, 0, 0};
        frame.right = frame.left + w;
        frame.bottom = frame.top + h;
    }
    if (!(style & WS_CHILD)) {
        // A top-level dialog is moved onto the screen where its template would
        // put part of it off.
        int dx = std::max<int>(0, (int)frame.right - desktop.screenWidth());
        int dy = std::max<int>(0, (int)frame.bottom - desktop.screenHeight());
        OffsetRect(&frame, -dx, -dy);
        OffsetRect(&frame, frame.left < 0 ? -frame.left : 0, frame.top < 0 ? -frame.top : 0);
    }

    HWND hwnd = CreateWindowEx(exStyle, className.c_str(), tpl.caption.c_str(), style & ~WS_VISIBLE,
                               frame.left, frame.top, frame.right - frame.left,
                               frame.bottom - frame.top, ownerHandle, nullptr, instance, nullptr);
    Window* dialog = hwnd ? windowOf(hwnd) : nullptr;
    if (!dialog)
        return nullptr;
    DialogData& d = dialogData(*dialog);
    d.metrics = metrics;
    d.disabledOwner = disabledOwner;
    if (style & DS_SETFONT)
        d.font = (HFONT)desktop.stockHandle("font:" + standin::upperAZ(tpl.faceName) + ":" +
                                            std::to_string(tpl.pointSize));
    if (extraHolds(*dialog, DWLP_DLGPROC))
        SetWindowLongPtr(hwnd, DWLP_DLGPROC, (LONG_PTR)proc);
    if (d.font)
        send(hwnd, WM_SETFONT, (WPARAM)d.font, FALSE);

    if (!createControls(*dialog, tpl, instance)) {
        d.disabledOwner = nullptr; // the caller enables it again
        DestroyWindow(hwnd);
        return nullptr;
    }

    if (proc) {
        HWND focus = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (!focus)
            focus = GetNextDlgGroupItem(hwnd, nullptr, FALSE);
        if (send(hwnd, WM_INITDIALOG, (WPARAM)focus, param) && IsWindow(hwnd)) {
            // TRUE asks for the first tab stop, found again: the procedure may
            // have changed the controls.
            focus = GetNextDlgTabItem(hwnd, nullptr, FALSE);
            if (!focus)
                focus = GetNextDlgGroupItem(hwnd, nullptr, FALSE);
            if (focus)
                focusControl(focus);
            else if (!(style & WS_CHILD))
                SetFocus(hwnd);
        }
    }
    if (!IsWindow(hwnd))
        return nullptr;
    if ((tpl.style & WS_VISIBLE) && !(dialog->style & WS_VISIBLE)) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// The owner that a modal dialog disables: the top-level window of the one given.
HWND modalOwner(HWND owner) {
    Window* w = owner ? windowOf(owner) : nullptr;
    return w ? w->topLevel()->handle : nullptr;
}

LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, message, wParam, lParam);
}

} // namespace

namespace standin {

HWND createDialog(const DialogTemplate& tpl, HINSTANCE instance, HWND owner, DLGPROC proc,
                  LPARAM param) {
    return createFromTemplate(tpl, instance, owner, proc, param, nullptr);
}

INT_PTR dialogBox(const DialogTemplate& tpl, HINSTANCE instance, HWND owner, DLGPROC proc,
                  LPARAM param, int filterCode, const std::function<void(HWND)>& askUser) {
    if (owner && !windowOf(owner))
        return -1;
    HWND top = modalOwner(owner);
    HWND disabled = nullptr;
    if (top && IsWindowEnabled(top)) {
        EnableWindow(top, FALSE);
        disabled = top;
    }
    // A template with WS_VISIBLE is shown right after WM_INITDIALOG, any other
    // when the loop first runs out of messages.
    HWND dialog = createFromTemplate(tpl, instance, owner, proc, param, disabled);
    if (!dialog) {
        if (disabled && IsWindow(disabled))
            EnableWindow(disabled, TRUE);
        return -1;
    }
    INT_PTR result = runModalLoop(dialog, filterCode, askUser);
    if (Window* w = windowOf(dialog)) {
        DialogData& d = dialogData(*w);
        // A dialog destroyed without EndDialog leaves its owner to enable here.
        if (d.disabledOwner && IsWindow(d.disabledOwner))
            EnableWindow(d.disabledOwner, TRUE);
        d.disabledOwner = nullptr;
        DestroyWindow(dialog);
    } else if (disabled && IsWindow(disabled) && !IsWindowEnabled(disabled)) {
        EnableWindow(disabled, TRUE);
    }
    return result;
}

INT_PTR runModalLoop(HWND hwnd, int filterCode, const std::function<void(HWND)>& askUser) {
    Window* dialog = windowOf(hwnd);
    if (!dialog)
        return -1;
    // The window stays in memory when it is destroyed: its result is read there.
    Window* kept = dialog;
    bool idleBefore = false;
    for (;;) {
        dialog = windowOf(hwnd);
        if (!dialog || dialogData(*dialog).ended)
            break;
        MSG msg;
        if (!takeWaitingMessage(msg)) {
            if (!(dialog->style & WS_VISIBLE) && !idleBefore) {
                // A modal dialog shows itself once its start-up messages are done.
                idleBefore = true;
                ShowWindow(hwnd, SW_SHOWNORMAL);
                UpdateWindow(hwnd);
                continue;
            }
            idleBefore = true;
            HWND owner = GetWindow(hwnd, GW_OWNER);
            if (owner && !(dialog->style & DS_NOIDLEMSG))
                send(owner, WM_ENTERIDLE, (WPARAM)filterCode, (LPARAM)hwnd);
            dialog = windowOf(hwnd);
            if (!dialog || dialogData(*dialog).ended)
                break;
            if (askUser) {
                askUser(hwnd);
                continue;
            }
            GetMessage(&msg, nullptr, 0, 0);
        }
        if (msg.message == WM_QUIT) {
            // The quit belongs to the program's own loop.
            PostQuitMessage((int)msg.wParam);
            break;
        }
        if (CallMsgFilter(&msg, filterCode))
            continue;
        dialog = windowOf(hwnd);
        if (dialog && (msg.hwnd == hwnd || IsChild(hwnd, msg.hwnd))) {
            dialogMessage(*dialog, &msg);
        } else {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    DialogData* d = dialogDataOf(*kept);
    return d && d->ended ? d->result : 0;
}

void notifyParent(HWND control, WORD code) {
    Window* w = windowOf(control);
    if (!w || !w->isChild())
        return;
    send(w->parent->handle, WM_COMMAND, MAKEWPARAM((WORD)w->id, code), (LPARAM)control);
}

const FontMetrics& metricsOf(const Window& control) {
    static const FontMetrics system = fontMetrics("", 0);
    if (control.parent && control.parent->data)
        if (auto* d = dynamic_cast<const DialogData*>(control.parent->data.get()))
            return d->metrics;
    return system;
}

void registerDialogClass(Desktop& desktop) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DialogClassProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = dialogClassName;
    desktop.windows().registerClass(wc, true);
}

} // namespace standin

extern "C" {

LRESULT WINAPI DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    dialogData(*w);
    setMessageResult(*w, 0);
    INT_PTR handled = 0;
    if (DLGPROC proc = dialogProcOf(*w))
        handled = proc(hwnd, message, wParam, lParam);
    w = windowOf(hwnd);
    if (!w)
        return answersDirectly(message) ? handled : 0;
    if (!handled) {
        switch (message) {
        case WM_INITDIALOG:
        case WM_VKEYTOITEM:
        case WM_COMPAREITEM:
        case WM_CHARTOITEM:
            break;
        default:
            return dialogDefault(*w, message, wParam, lParam);
        }
    }
    return answersDirectly(message) ? handled : messageResult(*w);
}

INT_PTR WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc,
                              LPARAM param) {
    const standin::ResourceFile* resources = standin::resourcesOf(instance);
    const DialogTemplate* tpl = resources ? resources->dialog(name) : nullptr;
    if (!tpl)
        return -1;
    return standin::dialogBox(*tpl, instance, owner, proc, param);
}

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc,
                              LPARAM param) {
    const standin::ResourceFile* resources = standin::resourcesOf(instance);
    const DialogTemplate* tpl = resources ? resources->dialog(name) : nullptr;
    if (!tpl)
        return nullptr;
    return standin::createDialog(*tpl, instance, owner, proc, param);
}

// A template in memory carries no size: its own counts bound the reading, and
// a malformed one stops the run.
INT_PTR WINAPI DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE data, HWND owner,
                                      DLGPROC proc, LPARAM param) {
    if (!data)
        return -1;
    DialogTemplate tpl =
        standin::parseDialogTemplate(data, SIZE_MAX, "the template of DialogBoxIndirectParam");
    return standin::dialogBox(tpl, instance, owner, proc, param);
}

HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE data, HWND owner,
                                      DLGPROC proc, LPARAM param) {
    if (!data)
        return nullptr;
    DialogTemplate tpl =
        standin::parseDialogTemplate(data, SIZE_MAX, "the template of CreateDialogIndirectParam");
    return standin::createDialog(tpl, instance, owner, proc, param);
}

BOOL WINAPI EndDialog(HWND hwnd, INT_PTR result) {
    Window* w = windowOf(hwnd);
    if (!w || !dialogDataOf(*w))
        return FALSE; // not a dialog
    DialogData& d = *dialogDataOf(*w);
    d.result = result;
    d.ended = true;
    if (d.disabledOwner) {
        HWND owner = d.disabledOwner;
        d.disabledOwner = nullptr;
        if (IsWindow(owner))
            EnableWindow(owner, TRUE);
    }
    // The focus leaves the controls, and the hidden dialog passes the
    // activation on (to its owner, enabled again).
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus))
        SetFocus(hwnd);
    if (IsWindow(hwnd))
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL WINAPI IsDialogMessage(HWND hwnd, LPMSG msg) {
    Window* dialog = windowOf(hwnd);
    if (!dialog || !msg)
        return FALSE;
    if (msg->hwnd != hwnd && !IsChild(hwnd, msg->hwnd))
        return FALSE;
    // Windows 3.1 calls the message-filter hook in the modal loop of a dialog
    // box, not here (Wine also calls it here, for modeless dialogs).
    return dialogMessage(*dialog, msg);
}

HWND WINAPI GetDlgItem(HWND hwnd, int id) {
    Window* dialog = windowOf(hwnd);
    if (!dialog)
        return nullptr;
    for (Window* c : dialog->children)
        if ((int)c->id == id || (WORD)c->id == (WORD)id)
            return c->handle;
    return nullptr;
}

UINT WINAPI GetDlgItemText(HWND hwnd, int id, LPSTR buffer, int capacity) {
    if (buffer && capacity > 0)
        buffer[0] = '\0';
    HWND item = GetDlgItem(hwnd, id);
    if (!item || !buffer || capacity <= 0)
        return 0;
    return (UINT)send(item, WM_GETTEXT, (WPARAM)capacity, (LPARAM)buffer);
}

BOOL WINAPI SetDlgItemText(HWND hwnd, int id, LPCSTR text) {
    HWND item = GetDlgItem(hwnd, id);
    if (!item)
        return FALSE;
    return (BOOL)send(item, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

UINT WINAPI GetDlgItemInt(HWND hwnd, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    char text[32];
    if (!GetDlgItemText(hwnd, id, text, sizeof text))
        return 0;
    char* end = nullptr;
    long long value = isSigned ? std::strtoll(text, &end, 10) : std::strtoull(text, &end, 10);
    if (end == text)
        return 0;
    if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX))
        return 0;
    if (!isSigned && std::strchr(text, '-'))
        return 0;
    if (translated)
        *translated = TRUE;
    return (UINT)value;
}

BOOL WINAPI SetDlgItemInt(HWND hwnd, int id, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", (int)value);
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemText(hwnd, id, text);
}

LRESULT WINAPI SendDlgItemMessage(HWND hwnd, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(hwnd, id);
    return item ? send(item, message, wParam, lParam) : 0;
}

BOOL WINAPI CheckDlgButton(HWND hwnd, int id, UINT check) {
    HWND item = GetDlgItem(hwnd, id);
    if (!item)
        return FALSE;
    send(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND hwnd, int id) {
    HWND item = GetDlgItem(hwnd, id);
    return item ? (UINT)send(item, BM_GETCHECK) : 0;
}

HWND WINAPI GetNextDlgTabItem(HWND hwnd, HWND from, BOOL previous) {
    Window* dialog = windowOf(hwnd);
    if (!dialog || dialog->children.empty())
        return nullptr;
    const auto& controls = dialog->children;
    long n = (long)controls.size();
    Window* start = controlOf(dialog, from ? windowOf(from) : nullptr);
    long at = start ? (long)(std::find(controls.begin(), controls.end(), start) - controls.begin())
                    : (previous ? n : -1);
    for (long k = 1; k <= n; ++k) {
        long i = ((at + (previous ? -k : k)) % n + n) % n;
        Window* c = controls[(size_t)i];
        if (c->visible() && c->enabled() && (c->style & WS_TABSTOP))
            return c->handle;
    }
    return start ? start->handle : nullptr;
}

HWND WINAPI GetNextDlgGroupItem(HWND hwnd, HWND from, BOOL previous) {
    Window* dialog = windowOf(hwnd);
    if (!dialog || dialog->children.empty())
        return nullptr;
    const auto& controls = dialog->children;
    long n = (long)controls.size();
    auto usable = [](const Window* c) { return c->visible() && c->enabled(); };
    Window* start = controlOf(dialog, from ? windowOf(from) : nullptr);
    if (!start) {
        for (long k = 0; k < n; ++k) {
            Window* c = controls[(size_t)(previous ? n - 1 - k : k)];
            if (usable(c))
                return c->handle;
        }
        return nullptr;
    }
    long at = (long)(std::find(controls.begin(), controls.end(), start) - controls.begin());
    // The group: from a control with WS_GROUP (or the first) up to the next one.
    long first = at;
    while (first > 0 && !(controls[(size_t)first]->style & WS_GROUP))
        --first;
    long last = at + 1;
    while (last < n && !(controls[(size_t)last]->style & WS_GROUP))
        ++last;
    long size = last - first;
    for (long k = 1; k <= size; ++k) {
        long i = first + (((at - first) + (previous ? -k : k)) % size + size) % size;
        Window* c = controls[(size_t)i];
        if (usable(c))
            return c->handle;
    }
    return start->handle;
}

BOOL WINAPI MapDialogRect(HWND hwnd, LPRECT rect) {
    Window* w = windowOf(hwnd);
    if (!w || !rect)
        return FALSE;
    DialogData* d = dialogDataOf(*w);
    if (!d)
        return FALSE;
    rect->left = mulDiv(rect->left, d->metrics.baseX, 4);
    rect->right = mulDiv(rect->right, d->metrics.baseX, 4);
    rect->top = mulDiv(rect->top, d->metrics.baseY, 8);
    rect->bottom = mulDiv(rect->bottom, d->metrics.baseY, 8);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits(void) {
    FontMetrics system = standin::fontMetrics("", 0);
    return MAKELONG(system.baseX, system.baseY);
}

} // extern "C"
