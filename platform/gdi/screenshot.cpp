// GDI: screenshots. The picture starts from the screen's pixels, where the
// programs painted, and lays every visible top-level window over it from the
// bottom of the z-order to the top, each with its visible children from the
// bottom up:
//   - a window of a program: its frame and caption drawn simply, its client
//     area as the program painted it (the screen's pixels there);
//   - a window that the stand-in manages (the dialog class, the controls, a
//     simulated program's window): drawn simply in the colours of Windows
//     3.1, with its text in its dialog's font;
//   - what the stand-in cannot draw (a control style or class it does not
//     know, a picture format) is marked: a magenta box with a black cross
//     and the class's name, never left out;
//   - a minimized window is a marked box with its caption along the bottom
//     of the screen, as the platform lines up its icons.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/gdi.h"
#include "standin/resources.h"
#include "standin/window_manager.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace standin {

namespace {

// Composes a screenshot on a copy of the screen, so that the screen itself stays as the programs
// painted it and can still be read while windows are laid over the copy. Each window is drawn as
// frame, then client area, then children, and the recursion narrows the clip at each level. The
// drawing helpers share that clip as state: it has to be set before they are called, and it is
// overwritten by each window drawn. Contents of controls, such as list items and check marks, are
// asked for with messages during the drawing.
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF face = RGB(192, 192, 192);
constexpr COLORREF shadow = RGB(128, 128, 128);
constexpr COLORREF marked = RGB(255, 0, 255);
constexpr COLORREF caption = RGB(0, 0, 128);

// Lives for one picture. It reads windows and screen through the desktop and draws only on the
// canvas, in screen coordinates.
class Painter {
public:
    Painter(Desktop& desktop, Screen& canvas) : d_(desktop), canvas_(canvas) {}

    // The caller keeps iconSlot across calls, so each minimized window takes the next place: slot
    // 0 spans x 8 to 40, slot 1 spans 84 to 116. The children of a minimized window are not drawn.
    void topLevel(Window& w, int& iconSlot) {
        if (w.style & WS_MINIMIZE) {
            RECT r{8 + iconSlot * 76, canvas_.height() - 60, 8 + iconSlot * 76 + 32,
                   canvas_.height() - 28};
            ++iconSlot;
            // The clip still belongs to the window drawn before, so it is opened to the whole
            // canvas for the icon and its caption.
            clip_ = RECT{0, 0, canvas_.width(), canvas_.height()};
            mark(r, "");
            // The caption is 72 pixels wide, 20 more than the box on either side, which leaves 4
            // pixels to its neighbour at a step of 76.
            text(systemFont(), RECT{r.left - 20, r.bottom + 2, r.right + 20, r.bottom + 20}, w.text,
                 black, DT_CENTER);
            return;
        }
        window(w, RECT{0, 0, canvas_.width(), canvas_.height()});
    }

private:
    // A window and its children, within the clip (screen coordinates).
    void window(Window& w, const RECT& clip) {
        RECT wr = intersect(d_.windows().windowRect(w), clip);
        if (emptyRect(wr))
            return;
        // The frame may use the whole visible window. The clip is then narrowed to the client
        // area, so that neither the contents nor the children can paint over the frame.
        clip_ = wr;
        frame(w);
        RECT client = clientOnScreen(w);
        clip_ = intersect(client, clip);
        if (drawnByStandIn(w))
            standInClient(w, client);
        else
            copyFromScreen(clip_);
        // A local copy is needed because each child's call replaces clip_; with clip_ itself, the
        // second child would be cut to the first one's area.
        RECT inside = clip_;
        // The children are listed from the top of the z-order down, so going backwards lets the
        // upper ones cover the lower ones.
        for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
            if ((*it)->visible())
                window(**it, inside);
    }

    // The client rectangle counts from its own corner, so its right and bottom serve as width and
    // height and are added to the origin on the screen.
    RECT clientOnScreen(const Window& w) {
        POINT o = d_.windows().clientOrigin(w);
        RECT c = d_.windows().clientRect(w);
        return RECT{o.x, o.y, o.x + c.right, o.y + c.bottom};
    }

    void copyFromScreen(const RECT& r) { canvas_.copy(d_.gdi().screen(), r); }

    // Shapes are cut to the clip here, so callers can pass rectangles that reach outside the
    // window.
    void fill(const RECT& r, COLORREF color) { canvas_.fill(intersect(r, clip_), color); }

    // A wider line grows inwards as nested rings and so stays within r. Right and bottom are
    // exclusive: the last column is r.right - 1.
    void outline(const RECT& r, COLORREF color, int width = 1) {
        for (int i = 0; i < width; ++i) {
            fill(RECT{r.left + i, r.top + i, r.right - i, r.top + i + 1}, color);
            fill(RECT{r.left + i, r.bottom - i - 1, r.right - i, r.bottom - i}, color);
            fill(RECT{r.left + i, r.top + i, r.left + i + 1, r.bottom - i}, color);
            fill(RECT{r.right - i - 1, r.top + i, r.right - i, r.bottom - i}, color);
        }
    }

    // What the stand-in cannot draw: magenta, crossed, with a name.
    void mark(const RECT& r, const std::string& name) {
        fill(r, marked);
        int w = r.right - r.left, h = r.bottom - r.top;
        // Stepping along the longer side leaves no gaps in the diagonals. In a box of 32 x 16 at
        // the origin, step 10 paints (10, 5) and its mirror (21, 5). An empty box takes no steps,
        // so the divisions by the longer side are not reached with zero.
        for (int i = 0; i < std::max(w, h); ++i) {
            int x = r.left + i * w / std::max(w, h), y = r.top + i * h / std::max(w, h);
            fill(RECT{x, y, x + 1, y + 1}, black);
            fill(RECT{r.right - 1 - (x - r.left), y, r.right - (x - r.left), y + 1}, black);
        }
        if (!name.empty())
            text(dialogFont(0), r, name, black, DT_CENTER | DT_VCENTER);
    }

    // The frame and caption of a window, as window_manager.cpp sizes them.
    void frame(const Window& w) {
        RECT wr = d_.windows().windowRect(w);
        RECT client = clientOnScreen(w);
        // A client area as large as the window means that there is neither border nor caption.
        if (wr.left == client.left && wr.top == client.top && wr.right == client.right &&
            wr.bottom == client.bottom)
            return;
        int border = client.left - wr.left;
        // The fill covers the client area as well, so the frame has to be drawn before the
        // contents. A border of one pixel is plain black; a thicker one is grey within a black
        // line.
        fill(wr, border > 1 ? face : black);
        outline(wr, black);
        // WS_CAPTION is made of two bits, and one of them alone means only a border, so both have
        // to be set.
        if ((w.style & WS_CAPTION) == WS_CAPTION) {
            // One row is kept for the black line under the bar. With the window's top at 10, a
            // border of 4 and the client area at 34, the bar covers rows 14 to 32 and the line is
            // row 33.
            RECT bar{client.left, wr.top + border, client.right, client.top - 1};
            bool active = w.ncActive;
            fill(bar, active ? caption : white);
            fill(RECT{bar.left, bar.bottom, bar.right, client.top}, black);
            RECT title = bar;
            if (w.style & WS_SYSMENU) {
                // The system menu's box is a square as high as the bar, and its sign is three
                // white rows inside a black outline.
                int size = bar.bottom - bar.top;
                RECT box{bar.left, bar.top, bar.left + size, bar.bottom};
                fill(box, face);
                outline(box, black);
                fill(RECT{box.left + 4, (box.top + box.bottom) / 2 - 1, box.right - 4,
                          (box.top + box.bottom) / 2 + 2},
                     white);
                outline(RECT{box.left + 3, (box.top + box.bottom) / 2 - 2, box.right - 3,
                             (box.top + box.bottom) / 2 + 3},
                        black);
                // The title is centred in what is left of the bar, so it does not run over the
                // box.
                title.left = box.right;
            }
            text(systemFont(), title, w.text, active ? white : black, DT_CENTER | DT_VCENTER);
        }
    }

    void standInClient(Window& w, const RECT& r) {
        // Window class names do not depend on case, so the name is compared in capitals.
        std::string cls = upperAZ(w.cls->name);
        if (cls == "BUTTON")
            button(w, r);
        else if (cls == "STATIC")
            staticControl(w, r);
        else if (cls == "EDIT")
            edit(w, r);
        else if (cls == "LISTBOX")
            listBox(w, r);
        else if (cls == "#32770")
            fill(r, face);
        else if (cls == "STANDINPROGRAM")
            fill(r, w.cls->background ? brushColor(w.cls->background) : white);
        else
            mark(r, w.cls->name);
    }

    // The low four bits of the style are a number that names the kind of button, not separate
    // flags. Kinds without a case reach the mark at the end.
    void button(Window& w, const RECT& r) {
        const Font& font = fontOf(w);
        std::string label = w.text;
        switch (w.style & 0x0F) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: {
            fill(r, face);
            outline(r, black, (w.style & 0x0F) == BS_DEFPUSHBUTTON ? 2 : 1);
            text(font, r, label, black, DT_CENTER | DT_VCENTER);
            return;
        }
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            fill(r, face);
            int size = 13, top = (r.top + r.bottom - size) / 2;
            RECT box{r.left, top, r.left + size, top + size};
            fill(box, white);
            outline(box, black);
            // Any state but zero is drawn as checked, so the third state of a three-state box
            // looks the same. Radio buttons share the square box.
            if (SendMessage(w.handle, BM_GETCHECK, 0, 0))
                fill(RECT{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3}, black);
            text(font, RECT{box.right + 4, r.top, r.right, r.bottom}, label, black, DT_VCENTER);
            return;
        }
        // The inside is not filled, because controls that the box surrounds may already have been
        // drawn beneath it.
        case BS_GROUPBOX: {
            int half = font.height() / 2;
            outline(RECT{r.left, r.top + half, r.right, r.bottom}, black);
            // The label is measured without its '&', as it will be drawn. The fill then breaks the
            // top line, which runs through the middle of the label.
            int width = font.textWidth(withoutMnemonic(label));
            fill(RECT{r.left + 6, r.top, r.left + 10 + width, r.top + font.height()}, face);
            text(font, RECT{r.left + 8, r.top, r.right, r.top + font.height()}, label, black, 0);
            return;
        }
        }
        mark(r, "BUTTON");
    }

    // Text and frames leave the background alone, so what was drawn beneath, usually the parent's
    // colour, shows through. The kind is the number in the low five bits.
    void staticControl(Window& w, const RECT& r) {
        const Font& font = fontOf(w);
        std::string label = w.text;
        UINT prefix = (w.style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        switch (w.style & 0x1F) {
        case SS_LEFT:
        case SS_LEFTNOWORDWRAP:
        case SS_SIMPLE:
            text(font, r, label, black, prefix | DT_WORDBREAK);
            return;
        case SS_CENTER:
            text(font, r, label, black, prefix | DT_CENTER | DT_WORDBREAK);
            return;
        case SS_RIGHT:
            text(font, r, label, black, prefix | DT_RIGHT | DT_WORDBREAK);
            return;
        case SS_ICON:
            icon((HICON)SendMessage(w.handle, STM_GETICON, 0, 0), r.left, r.top);
            return;
        case SS_BLACKRECT:
            fill(r, black);
            return;
        case SS_GRAYRECT:
            fill(r, shadow);
            return;
        case SS_WHITERECT:
            fill(r, white);
            return;
        case SS_BLACKFRAME:
            outline(r, black);
            return;
        case SS_GRAYFRAME:
            outline(r, shadow);
            return;
        case SS_WHITEFRAME:
            outline(r, white);
            return;
        }
        mark(r, "STATIC");
    }

    void edit(Window& w, const RECT& r) {
        fill(r, white);
        std::string shown = w.text;
        // The stars replace the text before it is measured or drawn, so a password does not appear
        // in the picture.
        if (w.style & ES_PASSWORD)
            shown.assign(shown.size(), '*');
        text(fontOf(w), RECT{r.left + 2, r.top, r.right, r.bottom}, shown, black,
             DT_NOPREFIX | DT_VCENTER);
    }

    void listBox(Window& w, const RECT& r) {
        fill(r, white);
        // The program paints the items of such a list itself, so there may be no text to ask for.
        if (w.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
            mark(r, "LISTBOX");
            return;
        }
        const Font& font = fontOf(w);
        int count = (int)SendMessage(w.handle, LB_GETCOUNT, 0, 0);
        int top = (int)SendMessage(w.handle, LB_GETTOPINDEX, 0, 0);
        int selected = (int)SendMessage(w.handle, LB_GETCURSEL, 0, 0);
        int y = r.top;
        // Drawing starts at the first item scrolled into view and stops at the bottom edge. The
        // list box answers -1 for an error or for no selection: a top of -1 becomes 0, and a
        // selection of -1 matches no item.
        for (int i = std::max(0, top); i < count && y < r.bottom; ++i, y += font.height()) {
            char item[512] = {};
            // The length does not count the terminator, so 511 characters just fit. A longer item
            // is skipped, but its row stays blank, as the loop still moves y on.
            if (SendMessage(w.handle, LB_GETTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof item)
                continue;
            SendMessage(w.handle, LB_GETTEXT, (WPARAM)i, (LPARAM)item);
            RECT row{r.left, y, r.right, y + font.height()};
            if (i == selected)
                fill(row, caption);
            text(font, RECT{row.left + 2, row.top, row.right, row.bottom}, item,
                 i == selected ? white : black, DT_NOPREFIX);
        }
    }

    // A program's icon from its picture; a system icon as a sign on a plain
    // face (the hand, the question, the exclamation, the asterisk).
    void icon(HICON handle, int x, int y) {
        RECT r{x, y, x + 32, y + 32};
        if (!handle)
            return;
        // A program's own picture comes first; only a handle without one is looked up as a system
        // icon.
        if (const IconImage* picture = iconPicture(handle)) {
            if (!drawDib(*picture, x, y))
                mark(r, "ICON");
            return;
        }
        std::string name = d_.stockName((UINT_PTR)handle);
        // An empty sign and a null one differ: the empty one gives a plain white box, while null
        // means an unknown icon, which is marked.
        const char* sign = name == "icon:32513"   ? "X"
                           : name == "icon:32514" ? "?"
                           : name == "icon:32515" ? "!"
                           : name == "icon:32516" ? "i"
                           : name == "icon:32512" ? ""
                                                  : nullptr;
        if (!sign) {
            mark(r, "ICON");
            return;
        }
        fill(r, name == "icon:32513"   ? RGB(255, 0, 0)
                : name == "icon:32515" ? RGB(255, 255, 0)
                                       : white);
        outline(r, black);
        const Font& big = sized(-24, true);
        text(big, r, sign, black, DT_CENTER | DT_VCENTER);
    }

    // An icon's picture at its own size; false for one it does not read.
    bool drawDib(const IconImage& picture, int x, int y) {
        // Decoding finishes before the first pixel is painted, so a picture that cannot be read
        // leaves nothing half drawn under the caller's mark.
        std::optional<IconPixels> decoded = decodeIcon(picture);
        if (!decoded)
            return false;
        for (int row = 0; row < decoded->height; ++row)
            for (int col = 0; col < decoded->width; ++col) {
                COLORREF c = decoded->pixels[(size_t)row * (size_t)decoded->width + (size_t)col];
                // CLR_INVALID stands for a transparent pixel, where the canvas keeps what it has.
                if (c != CLR_INVALID)
                    fill(RECT{x + col, y + row, x + col + 1, y + row + 1}, c);
            }
        return true;
    }

    // Text in a rectangle: lines at '\n', broken between words with
    // DT_WORDBREAK, '&' taken as the mnemonic's mark unless DT_NOPREFIX.
    void text(const Font& font, const RECT& r, const std::string& raw, COLORREF color,
              UINT format) {
        std::string s = (format & DT_NOPREFIX) ? raw : withoutMnemonic(raw);
        std::vector<std::string> lines;
        size_t start = 0;
        // The comparison includes the end of the text, so an empty text gives one empty line and
        // "A\n" gives two, which counts for the vertical centring.
        while (start <= s.size()) {
            size_t end = s.find('\n', start);
            std::string line = s.substr(start, end == std::string::npos ? end : end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            wrap(font, line, r.right - r.left, format & DT_WORDBREAK, lines);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        int height = (int)lines.size() * font.height();
        // The block of lines is centred as a whole. Three lines of 16 in a rectangle from 0 to 40
        // start at (40 - 48) / 2 = -4, and the clip cuts what sticks out.
        int y = (format & DT_VCENTER) ? (r.top + r.bottom - height) / 2 : r.top;
        RECT visible = intersect(r, clip_);
        Region clip(visible);
        for (const std::string& line : lines) {
            // A line outside the clip is not drawn: the Windows metrics of the
            // cell hold every glyph.
            if (y >= visible.bottom || y + font.height() <= visible.top) {
                y += font.height();
                continue;
            }
            int width = font.textWidth(line);
            int x = (format & DT_CENTER)  ? (r.left + r.right - width) / 2
                    : (format & DT_RIGHT) ? r.right - width
                                          : r.left;
            font.draw(canvas_, clip, x, y, line, color);
            y += font.height();
        }
    }

    // Adds at least one line to out. A word carries its following space, which counts in the
    // width: where six characters fit, "aaa bb c" becomes "aaa " and "bb c", because "aaa bb " has
    // seven. A single word wider than the rectangle stays whole on its own line.
    static void wrap(const Font& font, const std::string& line, int width, bool wordBreak,
                     std::vector<std::string>& out) {
        if (!wordBreak || font.textWidth(line) <= width) {
            out.push_back(line);
            return;
        }
        std::string current;
        size_t i = 0;
        while (i < line.size()) {
            size_t space = line.find(' ', i);
            std::string word = line.substr(i, space == std::string::npos ? space : space - i + 1);
            if (!current.empty() && font.textWidth(current + word) > width) {
                out.push_back(current);
                current.clear();
            }
            current += word;
            i = space == std::string::npos ? line.size() : space + 1;
        }
        out.push_back(current);
    }

    // The font of a control: its dialog's, or the system font.
    const Font& fontOf(const Window& w) { return dialogFont(metricsOf(w).pointSize); }

    const Font& dialogFont(int pointSize) {
        if (pointSize <= 0)
            return systemFont();
        // The added 36, half of the divisor, rounds to the nearest pixel: 8 points give 804 / 72 =
        // 11. A negative height asks for the height of the characters, a positive one for that of
        // the whole cell.
        return sized(-(pointSize * 96 + 36) / 72, false); // points at 96 pixels an inch
    }

    const Font& systemFont() { return sized(16, true); }

    // Fonts are made once per height and weight. The map owns them and drops none, so a returned
    // reference holds as long as the painter does.
    const Font& sized(int height, bool bold) {
        auto key = std::make_pair(height, bold);
        auto it = fonts_.find(key);
        if (it != fonts_.end())
            return *it->second;
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Arial");
        auto font = Font::create(lf);
        fonts_[key] = font;
        return *font;
    }

    Desktop& d_;
    Screen& canvas_;
    // The area that fill and text may touch, in screen coordinates. window() and topLevel() set
    // it, and it is empty until then.
    RECT clip_{};
    std::map<std::pair<int, bool>, std::shared_ptr<const Font>> fonts_;
};

} // namespace

Screen Gdi::compose() {
    Screen canvas = screen_;
    Painter painter(desktop_, canvas);
    // The list runs from the top of the z-order down and is walked backwards, so that upper
    // windows are painted last.
    std::vector<Window*> order = desktop_.windows().topLevel();
    int iconSlot = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->visible() && !(*it)->destroyed)
            painter.topLevel(**it, iconSlot);
    return canvas;
}

void Gdi::screenshot(const std::filesystem::path& file) {
    compose().writePng(file);
}

} // namespace standin
