// USER: message boxes. A message box is a real modal dialog of the dialog
// manager: a text, an icon and the buttons of its type, centred on the screen,
// owned (and its owner disabled) like a dialog box. Its loop passes its
// messages to the message-filter hook with MSGF_MESSAGEBOX.
//
// The scripted user answers it: when the box waits, it asks for the next
// action; "answer <button text>" presses that button (the texts compared
// without their '&' and without regard to case), and an answer naming a button
// that the box does not have stops the run with an error. Keys and clicks work
// on the box as on any dialog: Enter presses the default button, Esc presses
// Cancel (or OK in a box that has only OK).
//
// The journal records each box when it closes ("message-box": caption, text,
// type, answer). A null caption shows the platform's default caption, "Error".
#include <windows.h>

#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/input.h"
#include "standin/window_manager.h"

#include <algorithm>
#include <cstdio>

using standin::Desktop;
using standin::DialogItem;
using standin::DialogTemplate;

namespace {

constexpr char defaultCaption[] = "Error";
constexpr int iconId = 20;
constexpr int textId = 0xFFFF;

struct Button {
    int id;
    const char* text;
};

struct Box {
    std::vector<Button> buttons;
    int defaultButton = 0;
    UINT type = 0;
    HICON icon = nullptr;

    bool has(int id) const {
        return std::any_of(buttons.begin(), buttons.end(),
                           [&](const Button& b) { return b.id == id; });
    }
};

std::vector<Button> buttonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return {{IDOK, "OK"}};
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    }
    standin::notImplemented("MessageBox", "of the type " + std::to_string(type & MB_TYPEMASK));
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out;
}

// The width of a text in pixels, in the system font that the box's text is
// drawn in (a screen DC's font): the dialog units' average width would make
// the box narrower than its text, whose last lines would then be cut off.
SIZE systemFontExtent(HDC screen, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint(screen, text.c_str(), (int)text.size(), &size);
    return size;
}

int systemFontWidth(HDC screen, const std::string& text) {
    return systemFontExtent(screen, text).cx;
}

// The lines of the text, broken at '\n' and, where a line would be wider than
// the box may grow, between words, as the static control draws it; the width
// of the widest line in pixels, and the height of a line.
int layoutText(const std::string& text, int widest, int& lines, int& lineHeight) {
    HDC screen = GetDC(NULL);
    lineHeight = systemFontExtent(screen, " ").cy;
    lines = 0;
    int width = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string current;
        size_t i = 0;
        do {
            size_t space = line.find(' ', i);
            std::string word = line.substr(i, space == std::string::npos ? space : space - i + 1);
            if (!current.empty() && systemFontWidth(screen, current + word) > widest) {
                width = std::max(width, systemFontWidth(screen, current));
                ++lines;
                current.clear();
            }
            current += word;
            i = space == std::string::npos ? line.size() : space + 1;
        } while (i < line.size());
        width = std::max(width, std::min(systemFontWidth(screen, current), widest));
        ++lines;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ReleaseDC(NULL, screen);
    return width;
}

// The template of a box, in the dialog units of the system font.
DialogTemplate boxTemplate(const std::string& caption, const std::string& text, const Box& box) {
    Desktop& desktop = Desktop::current();
    standin::FontMetrics font = standin::fontMetrics("", 0);
    auto toUnitsX = [&](int px) { return (short)((px * 4 + font.baseX - 1) / font.baseX); };
    auto toUnitsY = [&](int px) { return (short)((px * 8 + font.baseY - 1) / font.baseY); };

    int lines = 0, lineHeight = 0;
    int textWidth = layoutText(text, desktop.screenWidth() * 3 / 4, lines, lineHeight);
    short margin = 8, buttonWidth = 40, buttonHeight = 14, gap = 6, iconSize = 20;
    short textX = (short)(margin + (box.icon ? iconSize + margin : 0));
    short textCx = std::max<short>(toUnitsX(textWidth), 1);
    short textCy = std::max<short>(toUnitsY(lines * lineHeight), iconSize);
    short buttonsCx = (short)(box.buttons.size() * buttonWidth + (box.buttons.size() - 1) * gap);
    short cx = std::max<short>((short)(textX + textCx + margin), (short)(buttonsCx + 2 * margin));

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.caption = caption;
    t.cx = cx;
    t.cy = (short)(margin + textCy + margin + buttonHeight + margin);
    if (box.icon) {
        DialogItem icon;
        icon.className = "STATIC";
        icon.style = WS_CHILD | WS_VISIBLE | SS_ICON;
        icon.id = iconId;
        icon.x = margin;
        icon.y = margin;
        icon.cx = icon.cy = iconSize;
        t.items.push_back(icon);
    }
    DialogItem label;
    label.className = "STATIC";
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP;
    label.id = textId;
    label.text = text;
    label.x = textX;
    label.y = margin;
    label.cx = textCx;
    label.cy = textCy;
    t.items.push_back(label);
    short x = (short)((cx - buttonsCx) / 2);
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        DialogItem b;
        b.className = "BUTTON";
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                  ((int)i == box.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        b.id = box.buttons[i].id;
        b.text = box.buttons[i].text;
        b.x = (short)(x + i * (buttonWidth + gap));
        b.y = (short)(margin + textCy + margin);
        b.cx = buttonWidth;
        b.cy = buttonHeight;
        t.items.push_back(b);
    }
    return t;
}

INT_PTR CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const Box& box = *(const Box*)lParam;
        SetWindowLongPtr(hwnd, DWLP_USER, (LONG_PTR)&box);
        if (box.icon)
            SendDlgItemMessage(hwnd, iconId, STM_SETICON, (WPARAM)box.icon, 0);
        SetFocus(GetDlgItem(hwnd, box.buttons[(size_t)box.defaultButton].id));
        return FALSE;
    }
    case WM_COMMAND: {
        const Box* box = (const Box*)GetWindowLongPtr(hwnd, DWLP_USER);
        int id = LOWORD(wParam);
        if (!box)
            return FALSE;
        if (box->has(id))
            EndDialog(hwnd, id);
        else if (id == IDCANCEL && (box->type & MB_TYPEMASK) == MB_OK)
            EndDialog(hwnd, IDOK); // Esc closes a box that has only OK
        return TRUE;
    }
    }
    return FALSE;
}

// Asks the scripted user while the box waits.
void askUser(HWND hwnd, const Box& box) {
    Desktop& desktop = Desktop::current();
    standin::Wait wait = standin::describeWait(desktop, standin::Wait::Kind::MessageBox);
    wait.window = hwnd;
    char title[256] = {};
    GetWindowText(hwnd, title, sizeof title);
    wait.caption = title;
    auto action = desktop.user().next(wait);
    if (!action)
        throw standin::ScriptExhausted(wait.describe() +
                                       ", and the scripted user has no action left");
    if (action->kind != standin::Action::Kind::Answer) {
        standin::perform(desktop, *action, wait);
        return;
    }
    for (const Button& b : box.buttons) {
        if (standin::equalFoldingAnsi(standin::withoutMnemonic(b.text),
                                      standin::withoutMnemonic(action->text))) {
            SendDlgItemMessage(hwnd, b.id, BM_CLICK, 0, 0);
            return;
        }
    }
    std::string names;
    for (const Button& b : box.buttons)
        names += (names.empty() ? "" : ", ") + standin::withoutMnemonic(b.text);
    standin::fail("the scripted user answers \"" + action->text + "\", but the message box \"" +
                  wait.caption + "\" has only the buttons " + names);
}

std::string answerText(const Box& box, INT_PTR result) {
    for (const Button& b : box.buttons)
        if (b.id == result)
            return standin::withoutMnemonic(b.text);
    return std::to_string(result);
}

} // namespace

extern "C" int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Desktop& desktop = Desktop::current();
    standin::Task& task = desktop.currentTask();
    if (owner && !desktop.windows().find(owner))
        return 0;
    Box box;
    box.type = type;
    box.buttons = buttonsOf(type);
    int defaultButton = (int)((type & MB_DEFMASK) >> 8);
    box.defaultButton = defaultButton < (int)box.buttons.size() ? defaultButton : 0;
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        box.icon = LoadIcon(nullptr, IDI_HAND);
        break;
    case MB_ICONQUESTION:
        box.icon = LoadIcon(nullptr, IDI_QUESTION);
        break;
    case MB_ICONEXCLAMATION:
        box.icon = LoadIcon(nullptr, IDI_EXCLAMATION);
        break;
    case MB_ICONASTERISK:
        box.icon = LoadIcon(nullptr, IDI_ASTERISK);
        break;
    }
    std::string shownCaption = caption ? caption : defaultCaption;
    std::string shownText = text ? text : "";

    // A task-modal box without an owner disables the task's other windows.
    std::vector<HWND> disabled;
    if (!owner && (type & MB_TASKMODAL))
        for (standin::Window* w : desktop.windows().topLevel())
            if (w->task == &task && w->enabled() && !w->destroyed) {
                EnableWindow(w->handle, FALSE);
                disabled.push_back(w->handle);
            }

    DialogTemplate tpl = boxTemplate(shownCaption, shownText, box);
    INT_PTR result = standin::dialogBox(tpl, task.instance, owner, BoxProc, (LPARAM)&box,
                                        MSGF_MESSAGEBOX, [&](HWND hwnd) { askUser(hwnd, box); });
    for (HWND h : disabled)
        if (IsWindow(h))
            EnableWindow(h, TRUE);
    if (result == -1)
        return 0;

    char typeText[8];
    std::snprintf(typeText, sizeof typeText, "0x%04x", type);
    desktop.journal().record("message-box", "caption \"" + escaped(shownCaption) + "\", text \"" +
                                                escaped(shownText) + "\", type " + typeText +
                                                ", answer " + answerText(box, result));
    return (int)result;
}
