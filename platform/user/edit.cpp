// USER: the single-line edit control ("Edit"). It keeps its text, a caret and
// a selection (from an anchor to the caret), and a limit on the length of the
// text (EM_LIMITTEXT; 30000 at first). Typed characters (WM_CHAR) replace the
// selection; Backspace and Delete remove; Home, End, Left and Right move the
// caret, extending the selection with Shift. Each change made by the user or
// by WM_SETTEXT or EM_REPLACESEL sends EN_UPDATE and then EN_CHANGE to the
// parent; text refused or cut for the limit sends EN_MAXTEXT first.
//
// ES_PASSWORD shows every character as the password character ('*') while
// WM_GETTEXT gives the text itself. What is typed into such a field is never
// journaled: the journal says only that the user typed into it. Without ES_AUTOHSCROLL the text
// never scrolls: a character that would not fit in the control's width is refused, measured with
// the widths of the dialog's font (see dialog_font.cpp).
#include <windows.h>

#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

#include <algorithm>
#include <cstdio>

using standin::Desktop;
using standin::Window;
using standin::windowOf;

namespace standin {
int copyWindowText(const std::string& text, LPSTR buffer, int capacity);
}

namespace {

constexpr size_t initialLimit = 30000;
constexpr size_t largestLimit = 0x7FFFFFFE;
// What the border and the margins take of the width of a control that does
// not scroll (so that an 80-unit field of an 8-point dialog holds 18 'a's
// or 27 password characters, as under Wine).
constexpr int borderedMargins = 12;
constexpr int plainMargins = 8;

struct EditData : standin::WindowData {
    std::string text;
    size_t anchor = 0;
    size_t caret = 0;
    size_t limit = initialLimit;
    char passwordChar = 0;
    HFONT font = nullptr;

    size_t selStart() const { return std::min(anchor, caret); }
    size_t selEnd() const { return std::max(anchor, caret); }
};

EditData& dataOf(Window& w) {
    return standin::dataOf<EditData>(w, "the edit control procedure", "an edit control");
}
std::string withCase(const Window& w, std::string text) {
    for (char& c : text) {
        if (w.style & ES_UPPERCASE)
            c = (char)standin::upperAnsi((unsigned char)c);
        else if (w.style & ES_LOWERCASE)
            c = (char)standin::lowerAnsi((unsigned char)c);
    }
    return text;
}

// Whether a text fits in a control that does not scroll.
bool fits(const Window& w, const EditData& e, const std::string& text) {
    if (w.style & ES_AUTOHSCROLL)
        return true;
    const standin::FontMetrics& metrics = standin::metricsOf(w);
    int width = e.passwordChar ? (int)text.size() * metrics.charWidth((unsigned char)e.passwordChar)
                               : metrics.textWidth(text);
    int room = (int)(w.rect.right - w.rect.left) -
               ((w.style & WS_BORDER) ? borderedMargins : plainMargins);
    return width <= room;
}

// Records that the user typed into a password field: once for a run of
// characters typed one after the other, and without the characters.
void journalPasswordTyping(Window& w) {
    standin::Journal& journal = Desktop::current().journal();
    Window* top = w.topLevel();
    std::string line = "typed into the password field " + standin::handleText(w.handle) + " of \"" +
                       top->text + "\"";
    const auto& entries = journal.entries();
    if (!entries.empty() && entries.back().kind == "password" && entries.back().text == line)
        return;
    journal.record("password", line);
}

void changed(HWND hwnd, Window& w, EditData& e) {
    w.text = e.text;
    InvalidateRect(hwnd, nullptr, TRUE);
    standin::notifyParent(hwnd, EN_UPDATE);
    standin::notifyParent(hwnd, EN_CHANGE);
}

// Replaces the selection by a text. Typed text must fit whole (limit and, for
// a control that does not scroll, width); other text is cut to the limit.
bool replaceSelection(HWND hwnd, Window& w, EditData& e, std::string text, bool typed) {
    text = withCase(w, text);
    size_t start = e.selStart(), end = e.selEnd();
    size_t kept = e.text.size() - (end - start);
    if (kept + text.size() > e.limit) {
        standin::notifyParent(hwnd, EN_MAXTEXT);
        if (typed || !windowOf(hwnd))
            return false;
        text.resize(e.limit > kept ? e.limit - kept : 0);
    }
    std::string result = e.text.substr(0, start) + text + e.text.substr(end);
    if (typed && !fits(w, e, result)) {
        standin::notifyParent(hwnd, EN_MAXTEXT);
        return false;
    }
    if (text.empty() && start == end)
        return false;
    e.text = std::move(result);
    e.anchor = e.caret = start + text.size();
    if (typed && e.passwordChar)
        journalPasswordTyping(w);
    changed(hwnd, w, e);
    return true;
}

void removeSelection(HWND hwnd, Window& w, EditData& e) {
    replaceSelection(hwnd, w, e, "", false);
}

void moveCaret(Window& w, EditData& e, size_t to) {
    bool extend = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    e.caret = std::min(to, e.text.size());
    if (!extend)
        e.anchor = e.caret;
    InvalidateRect(w.handle, nullptr, FALSE);
}

void keyDown(HWND hwnd, Window& w, EditData& e, WPARAM key) {
    switch (key) {
    case VK_DELETE:
        if (w.style & ES_READONLY)
            return;
        if (e.selStart() == e.selEnd()) {
            if (e.caret >= e.text.size())
                return;
            e.anchor = e.caret + 1;
        }
        removeSelection(hwnd, w, e);
        return;
    case VK_HOME:
        moveCaret(w, e, 0);
        return;
    case VK_END:
        moveCaret(w, e, e.text.size());
        return;
    case VK_LEFT:
        moveCaret(w, e, e.caret > 0 ? e.caret - 1 : 0);
        return;
    case VK_RIGHT:
        moveCaret(w, e, e.caret + 1);
        return;
    }
}

void typeChar(HWND hwnd, Window& w, EditData& e, unsigned char c) {
    if (w.style & ES_READONLY)
        return;
    if (c == '\b') {
        if (e.selStart() == e.selEnd()) {
            if (e.caret == 0)
                return;
            e.anchor = e.caret - 1;
        }
        removeSelection(hwnd, w, e);
        return;
    }
    if (c < ' ')
        return; // Enter, Tab, Esc and the control characters type nothing
    replaceSelection(hwnd, w, e, std::string(1, (char)c), true);
}

// The caret position nearest to a point of the client area.
size_t positionAt(const Window& w, const EditData& e, int x) {
    const standin::FontMetrics& metrics = standin::metricsOf(w);
    int at = (w.style & WS_BORDER) ? borderedMargins / 2 - 1 : plainMargins / 2;
    for (size_t i = 0; i < e.text.size(); ++i) {
        int width = metrics.charWidth(e.passwordChar ? (unsigned char)e.passwordChar
                                                     : (unsigned char)e.text[i]);
        if (x < at + width / 2)
            return i;
        at += width;
    }
    return e.text.size();
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    EditData& e = dataOf(*w);
    switch (message) {
    case WM_NCCREATE: {
        if (w->style & ES_MULTILINE)
            standin::notImplemented("edit controls", "with ES_MULTILINE");
        const CREATESTRUCT* cs = (const CREATESTRUCT*)lParam;
        e.text = withCase(*w, cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "");
        e.passwordChar = (w->style & ES_PASSWORD) ? '*' : 0;
        w->text = e.text;
        return TRUE;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_GETTEXT:
        return standin::copyWindowText(e.text, (LPSTR)lParam, (int)wParam);
    case WM_GETTEXTLENGTH:
        return (LRESULT)e.text.size();
    case WM_SETTEXT:
        e.text = withCase(*w, lParam ? (LPCSTR)lParam : "");
        e.anchor = e.caret = 0;
        changed(hwnd, *w, e);
        return TRUE;
    case WM_CHAR:
        typeChar(hwnd, *w, e, (unsigned char)wParam);
        return 0;
    case WM_KEYDOWN:
        keyDown(hwnd, *w, e, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        if (!(w = windowOf(hwnd)))
            return 0;
        moveCaret(*w, e, positionAt(*w, e, (short)LOWORD(lParam)));
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        standin::notifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        standin::notifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case EM_SETSEL: {
        // Win32 form: wParam is the start and lParam the end; -1 as the start
        // removes the selection, -1 as the end means the end of the text.
        long start = (long)(int)wParam, end = (long)(int)lParam;
        long length = (long)e.text.size();
        if (start == -1) {
            e.anchor = e.caret;
        } else {
            if (end < 0 || end > length)
                end = length;
            if (start < 0 || start > length)
                start = length;
            e.anchor = (size_t)start;
            e.caret = (size_t)end;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case EM_GETSEL: {
        DWORD start = (DWORD)e.selStart(), end = (DWORD)e.selEnd();
        if (wParam)
            *(DWORD*)wParam = start;
        if (lParam)
            *(DWORD*)lParam = end;
        return (start > 0xFFFF || end > 0xFFFF) ? -1 : MAKELONG(start, end);
    }
    case EM_REPLACESEL:
        replaceSelection(hwnd, *w, e, lParam ? (LPCSTR)lParam : "", false);
        return 0;
    case EM_LIMITTEXT:
        e.limit = wParam ? (size_t)wParam : largestLimit;
        return 0;
    case EM_GETLIMITTEXT:
        return (LRESULT)e.limit;
    case EM_SETPASSWORDCHAR:
        e.passwordChar = (char)wParam;
        if (wParam)
            w->style |= ES_PASSWORD;
        else
            w->style &= ~ES_PASSWORD;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return (unsigned char)e.passwordChar;
    case WM_CLEAR:
        if (!(w->style & ES_READONLY))
            removeSelection(hwnd, *w, e);
        return 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_UNDO:
        standin::notImplemented("edit controls", "with the clipboard and undo");
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        e.font = (HFONT)wParam;
        return 0;
    case WM_GETFONT:
        return (LRESULT)e.font;
    }
    if (message >= EM_GETSEL && message <= 0x00DA)
        standin::notImplemented("edit control messages", standin::messageText(message));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

namespace standin {

void registerEditClass(Desktop& desktop) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = EditProc;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = "Edit"; // as Windows spells it
    desktop.windows().registerClass(wc, true);
}

} // namespace standin
