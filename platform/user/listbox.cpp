// USER: the single-selection list box ("ListBox"), sorted (LBS_SORT) or in
// the order its texts were added. One entry may be selected; the keyboard and
// the mouse move the selection and, with LBS_NOTIFY, tell the parent
// (LBN_SELCHANGE, LBN_DBLCLK). Searches ignore case: LB_FINDSTRING finds the
// first text that begins with the given one, LB_FINDSTRINGEXACT one that
// equals it, starting after the given index and wrapping to the top (-1
// searches the whole list from the top).
#include <windows.h>

#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using standin::Desktop;
using standin::Window;
using standin::windowOf;

namespace {

struct Item {
    std::string text;
    LPARAM data = 0;
};

struct ListBoxData : standin::WindowData {
    std::vector<Item> items;
    int selected = -1;
    int caret = 0; // the entry that the keyboard moves from
    int top = 0;   // the first entry shown
    HFONT font = nullptr;

    int count() const { return (int)items.size(); }
    bool valid(int index) const { return index >= 0 && index < count(); }
};

ListBoxData& dataOf(Window& w) {
    return standin::dataOf<ListBoxData>(w, "the list box procedure", "a list box");
}
std::string textOf(LPARAM lParam) {
    return lParam ? std::string((LPCSTR)lParam) : std::string();
}

bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           standin::equalFoldingAnsi(text.substr(0, prefix.size()), prefix);
}

int itemHeight(const Window& w) {
    return standin::metricsOf(w).baseY;
}

int visibleRows(const Window& w) {
    RECT client = Desktop::current().windows().clientRect(w);
    return std::max(1, (int)client.bottom / itemHeight(w));
}

void showEntry(const Window& w, ListBoxData& lb, int index) {
    if (!lb.valid(index))
        return;
    int rows = visibleRows(w);
    if (index < lb.top)
        lb.top = index;
    else if (index >= lb.top + rows)
        lb.top = index - rows + 1;
}

// Where a text goes in a sorted list: the place that a binary search finds,
// before an entry that compares equal.
int sortedPlace(const ListBoxData& lb, const std::string& text) {
    int low = 0, high = lb.count() - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int order = standin::collate(lb.items[(size_t)middle].text, text);
        if (order == 0)
            return middle;
        if (order > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return low;
}

int insertAt(HWND hwnd, ListBoxData& lb, int index, std::string text) {
    lb.items.insert(lb.items.begin() + index, Item{std::move(text), 0});
    // The selection stays with its entry; the caret keeps its place.
    if (lb.selected >= index)
        ++lb.selected;
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

int addString(HWND hwnd, const Window& w, ListBoxData& lb, std::string text) {
    int index = (w.style & LBS_SORT) ? sortedPlace(lb, text) : lb.count();
    return insertAt(hwnd, lb, index, std::move(text));
}

// The search of LB_FINDSTRING, LB_FINDSTRINGEXACT and LB_SELECTSTRING.
int find(const ListBoxData& lb, WPARAM after, const std::string& text, bool exact) {
    if (text.empty() || lb.items.empty())
        return LB_ERR;
    int start = (int)after + 1;
    if (start < 0 || start >= lb.count())
        start = 0;
    for (int k = 0; k < lb.count(); ++k) {
        int i = (start + k) % lb.count();
        const std::string& entry = lb.items[(size_t)i].text;
        if (exact) {
            if (standin::equalFoldingAnsi(entry, text))
                return i;
            continue;
        }
        if (beginsWith(entry, text))
            return i;
        // The folders and drives of a listing are found without their brackets.
        if (!entry.empty() && entry[0] == '[') {
            std::string_view inner(entry);
            inner.remove_prefix(1);
            if (beginsWith(inner, text))
                return i;
            if (!inner.empty() && inner[0] == '-' && beginsWith(inner.substr(1), text))
                return i;
        }
    }
    return LB_ERR;
}

// Selects an entry as the user does (the keyboard, the mouse): the parent
// hears of a change when the list box notifies.
void userSelects(HWND hwnd, Window& w, ListBoxData& lb, int index) {
    if (!lb.valid(index))
        return;
    lb.caret = index;
    showEntry(w, lb, index);
    if (lb.selected == index)
        return;
    lb.selected = index;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (w.style & LBS_NOTIFY)
        standin::notifyParent(hwnd, LBN_SELCHANGE);
}

void keyDown(HWND hwnd, Window& w, ListBoxData& lb, WPARAM key) {
    if (lb.items.empty())
        return;
    int last = lb.count() - 1;
    int page = std::max(1, visibleRows(w) - 1);
    int from = lb.valid(lb.caret) ? lb.caret : 0;
    int to;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        to = from - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        to = from + 1;
        break;
    case VK_PRIOR:
        to = from - page;
        break;
    case VK_NEXT:
        to = from + page;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = last;
        break;
    default:
        return;
    }
    // While the caret's entry is not the selected one (nothing is selected
    // yet), a key first selects the caret's entry.
    if (lb.selected != from)
        to = from;
    userSelects(hwnd, w, lb, std::clamp(to, 0, last));
}

int entryAt(const Window& w, const ListBoxData& lb, LPARAM lParam) {
    int y = (short)HIWORD(lParam);
    if (y < 0)
        return -1;
    int index = lb.top + y / itemHeight(w);
    return lb.valid(index) ? index : -1;
}

void refuseStyles(const Window& w) {
    const DWORD refused = LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED |
                          LBS_OWNERDRAWVARIABLE | LBS_MULTICOLUMN | LBS_WANTKEYBOARDINPUT;
    if (w.style & refused)
        standin::notImplemented("list boxes", "with multiple selection, owner drawing, columns "
                                              "or LBS_WANTKEYBOARDINPUT");
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    ListBoxData& lb = dataOf(*w);
    int index = (int)wParam;
    switch (message) {
    case WM_NCCREATE:
        refuseStyles(*w);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
        return addString(hwnd, *w, lb, textOf(lParam));
    case LB_INSERTSTRING:
        if (index == -1)
            index = lb.count();
        if (index < 0 || index > lb.count())
            return LB_ERR;
        return insertAt(hwnd, lb, index, textOf(lParam));
    case LB_DELETESTRING:
        if (!lb.valid(index))
            return LB_ERR;
        lb.items.erase(lb.items.begin() + index);
        if (lb.selected == index)
            lb.selected = -1;
        else if (lb.selected > index)
            --lb.selected;
        lb.caret = std::max(0, std::min(lb.caret, lb.count() - 1));
        lb.top = std::min(lb.top, std::max(0, lb.count() - 1));
        InvalidateRect(hwnd, nullptr, TRUE);
        return lb.count();
    case LB_RESETCONTENT:
        lb.items.clear();
        lb.selected = -1;
        lb.caret = lb.top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCOUNT:
        return lb.count();
    case LB_GETTEXT:
        if (!lb.valid(index))
            return LB_ERR;
        // The caller's buffer holds the whole text (LB_GETTEXTLEN tells how much).
        if (lParam)
            std::memcpy((LPSTR)lParam, lb.items[(size_t)index].text.c_str(),
                        lb.items[(size_t)index].text.size() + 1);
        return (LRESULT)lb.items[(size_t)index].text.size();
    case LB_GETTEXTLEN:
        return lb.valid(index) ? (LRESULT)lb.items[(size_t)index].text.size() : LB_ERR;
    case LB_GETCURSEL:
        return lb.selected;
    case LB_SETCURSEL:
        // Windows 3.1: an index that does not exist (-1 among them) leaves no
        // entry selected. Wine keeps the old selection instead.
        if (!lb.valid(index)) {
            lb.selected = -1;
            InvalidateRect(hwnd, nullptr, FALSE);
            return LB_ERR;
        }
        lb.selected = lb.caret = index;
        showEntry(*w, lb, index);
        InvalidateRect(hwnd, nullptr, FALSE);
        return index;
    case LB_FINDSTRING:
        return find(lb, wParam, textOf(lParam), false);
    case LB_FINDSTRINGEXACT:
        return find(lb, wParam, textOf(lParam), true);
    case LB_SELECTSTRING: {
        int found = find(lb, wParam, textOf(lParam), false);
        if (found == LB_ERR)
            return LB_ERR;
        lb.selected = lb.caret = found;
        showEntry(*w, lb, found);
        InvalidateRect(hwnd, nullptr, FALSE);
        return found;
    }
    case LB_DIR: {
        auto names = standin::listDirectory(Desktop::current(), textOf(lParam), (UINT)wParam);
        if (!names)
            return LB_ERR;
        LRESULT last = 0;
        for (auto& name : *names)
            last = addString(hwnd, *w, lb, std::move(name));
        return last;
    }
    case LB_GETSEL:
        return lb.valid(index) ? (index == lb.selected ? 1 : 0) : LB_ERR;
    case LB_SETSEL:
        return LB_ERR; // a message of the multiple-selection list boxes
    case LB_GETTOPINDEX:
        return lb.top;
    case LB_SETTOPINDEX:
        if (!lb.valid(index))
            return LB_ERR;
        lb.top = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETITEMDATA:
        return lb.valid(index) ? lb.items[(size_t)index].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!lb.valid(index))
            return LB_ERR;
        lb.items[(size_t)index].data = lParam;
        return 0;
    case WM_KEYDOWN:
        keyDown(hwnd, *w, lb, wParam);
        return 0;
    case WM_CHAR:
        if (wParam >= ' ') {
            int found = find(lb, (WPARAM)lb.caret, std::string(1, (char)wParam), false);
            if (found != LB_ERR)
                userSelects(hwnd, *w, lb, found);
        }
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        if (!(w = windowOf(hwnd)))
            return 0;
        int at = entryAt(*w, lb, lParam);
        if (at >= 0)
            userSelects(hwnd, *w, lb, at);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        int at = entryAt(*w, lb, lParam);
        if (at < 0)
            return 0;
        userSelects(hwnd, *w, lb, at);
        if ((w = windowOf(hwnd)) && (w->style & LBS_NOTIFY))
            standin::notifyParent(hwnd, LBN_DBLCLK);
        return 0;
    }
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        standin::notifyParent(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        standin::notifyParent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_SETFONT:
        lb.font = (HFONT)wParam;
        return 0;
    case WM_GETFONT:
        return (LRESULT)lb.font;
    }
    if (message >= LB_ADDSTRING && message <= 0x01B0)
        standin::notImplemented("list box messages", standin::messageText(message));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

namespace standin {

int collate(const std::string& a, const std::string& b) {
    return lstrcmpi(a.c_str(), b.c_str());
}

void registerListBoxClass(Desktop& desktop) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = ListBoxProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "ListBox"; // as Windows spells it
    desktop.windows().registerClass(wc, true);
}

} // namespace standin
