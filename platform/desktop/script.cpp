/*
 * Turns script text into Action values, keeps them in a queue, and hands them out one at a time
 * when the desktop waits for input. Text enters through parse, which cuts it into lines for
 * parseLine; that reads the verb and builds the Action with the same small functions that C++
 * callers can use directly. push appends Actions to the queue, and next decides from the Wait
 * whether the front one may leave. The describe methods put Actions and Waits back into words for
 * messages. Errors are raised with fail, and parse adds the line's number to those from parseLine.
 */
#include "standin/script.h"
#include "standin/failure.h"
#include "standin/text.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace standin {

namespace {

// Ties a script's key word to its virtual key code; keyByName searches the table by name,
// keyNameOf by code.
struct KeyName {
    const char* name;
    UINT vk;
};

// Names must be lower case, because keyByName lowers its input before comparing. Where names share
// a code, keyNameOf reports the first one listed: a key given as "ctrl" is described as "control".
const KeyName keyNames[] = {
    {"return", VK_RETURN}, {"enter", VK_RETURN},  {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
    {"tab", VK_TAB},       {"space", VK_SPACE},   {"back", VK_BACK},     {"backspace", VK_BACK},
    {"delete", VK_DELETE}, {"insert", VK_INSERT}, {"home", VK_HOME},     {"end", VK_END},
    {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT}, {"up", VK_UP},         {"down", VK_DOWN},
    {"left", VK_LEFT},     {"right", VK_RIGHT},   {"shift", VK_SHIFT},   {"control", VK_CONTROL},
    {"ctrl", VK_CONTROL},  {"alt", VK_MENU},      {"menu", VK_MENU},     {"f1", VK_F1},
    {"f2", VK_F2},         {"f3", VK_F3},         {"f4", VK_F4},         {"f5", VK_F5},
    {"f6", VK_F6},         {"f7", VK_F7},         {"f8", VK_F8},         {"f9", VK_F9},
    {"f10", VK_F10},       {"f11", VK_F11},       {"f12", VK_F12},
};

std::string lower(std::string_view s) {
    return lowerAZ(std::string(s));
}

// Letters and digits have virtual key codes equal to their upper-case ASCII codes, so they need no
// table entry. A code that fits nothing is shown in hex, such as "vkba" for 0xBA, a form keyByName
// does not read back.
std::string keyNameOf(UINT vk) {
    for (const auto& k : keyNames)
        if (k.vk == vk)
            return k.name;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return std::string(1, (char)vk);
    char buf[16];
    std::snprintf(buf, sizeof buf, "vk%02x", vk);
    return buf;
}

// Takes an optional sign and decimal digits, with blanks around them, up to 1000000 either way.
// out is written only on success, so a caller's preset value survives a refusal.
bool parseInt(std::string_view s, int& out) {
    s = trimBlanks(s);
    if (s.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size())
        return false;
    long value = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit((unsigned char)s[i]))
            return false;
        value = value * 10 + (s[i] - '0');
        // Tested after each digit, so value is at most 10000009 here and cannot overflow, however
        // long the text is.
        if (value > 1000000)
            return false;
    }
    out = (int)(negative ? -value : value);
    return true;
}

// Splits at the first blank or comma, and parseInt trims what is left, so "10 20", "10,20" and
// "10, 20" all give 10 and 20. x may already be written when y is refused; use the pair only on
// true.
bool parsePoint(std::string_view s, int& x, int& y) {
    s = trimBlanks(s);
    size_t split = s.find_first_of(" ,");
    if (split == std::string_view::npos)
        return false;
    return parseInt(s.substr(0, split), x) && parseInt(s.substr(split + 1), y);
}

} // namespace

// Returns 0 for an unknown name, which parseLine reports as an error. A single letter or digit
// becomes its upper-case character code, so "a" gives 0x41.
UINT ScriptedUser::keyByName(std::string_view name) {
    std::string n = lower(trimBlanks(name));
    for (const auto& k : keyNames)
        if (n == k.name)
            return k.vk;
    if (n.size() == 1 && std::isalnum((unsigned char)n[0]))
        return (UINT)(unsigned char)upperAZ(n[0]);
    return 0;
}

std::string Action::describe() const {
    // peeksBefore counts the looks to let pass, while scripts count looks from 1, so a value of 2
    // is written as "peek 3 ".
    std::string out = !atPeek           ? ""
                      : peeksBefore > 0 ? "peek " + std::to_string(peeksBefore + 1) + " "
                                        : "peek ";
    switch (kind) {
    case Kind::Key: {
        out += phase == Phase::Down ? "keydown " : phase == Phase::Up ? "keyup " : "key ";
        if (shift)
            out += "shift+";
        if (ctrl)
            out += "ctrl+";
        if (alt)
            out += "alt+";
        return out + keyNameOf(vk);
    }
    case Kind::Type:
        return out + "type " + text;
    case Kind::Click: {
        // twice is tested before the button, so a double click reads "dblclick" whichever button
        // it carries.
        out += twice                      ? "dblclick "
               : button == Button::Right  ? "rclick "
               : button == Button::Middle ? "mclick "
                                          : "click ";
        // Empty text marks a click at a point, as ClickAt builds it; otherwise text is the target
        // given to Click.
        return out + (text.empty() ? std::to_string(x) + " " + std::to_string(y) : text);
    }
    case Kind::Move:
        return out + (relative ? "moveby " : "move ") + std::to_string(x) + " " + std::to_string(y);
    case Kind::Pick:
        return out + "pick " + text;
    case Kind::PickCancel:
        return out + "pick-cancel";
    case Kind::Answer:
        return out + "answer " + text;
    case Kind::Screenshot:
        return out + "screenshot " + text;
    }
    return out;
}

std::string Wait::describe() const {
    std::string what;
    switch (kind) {
    case Kind::GetMessage:
        what = "waits for input (GetMessage)";
        break;
    case Kind::PeekMessage:
        what = "looks for input (PeekMessage)";
        break;
    case Kind::OpenFileDialog:
        what = "waits in the file-open dialog";
        break;
    case Kind::MessageBox:
        what = "waits in a message box";
        break;
    }
    char handle[32];
    // Pads to four hex digits, so a handle of 0x1a reads 0x001a. The result is used only when
    // there is a window.
    std::snprintf(handle, sizeof handle, "0x%04lx", (unsigned long)(uintptr_t)window);
    std::string out = "task " + (task.empty() ? std::string("(none)") : task) + " " + what;
    if (window)
        out += ", window " + std::string(handle) + " \"" + caption + "\"";
    else if (!caption.empty())
        out += " \"" + caption + "\""; // a dialog of the platform's with no window of its own
    else
        out += ", no active window";
    return out;
}

Action Key(UINT vk) {
    Action a;
    a.kind = Action::Kind::Key;
    a.vk = vk;
    return a;
}

Action KeyWith(UINT vk, bool shift, bool ctrl, bool alt) {
    Action a = Key(vk);
    a.shift = shift;
    a.ctrl = ctrl;
    a.alt = alt;
    return a;
}

// Differs from Key only in its phase; a key held across other steps is a KeyDown followed later by
// a KeyUp.
Action KeyDown(UINT vk) {
    Action a = Key(vk);
    a.phase = Action::Phase::Down;
    return a;
}

Action KeyUp(UINT vk) {
    Action a = Key(vk);
    a.phase = Action::Phase::Up;
    return a;
}

Action Type(std::string text) {
    Action a;
    a.kind = Action::Kind::Type;
    a.text = std::move(text);
    return a;
}

// Keeps the target as text; it is turned into a place only when the action is performed.
Action Click(std::string target) {
    Action a;
    a.kind = Action::Kind::Click;
    a.text = std::move(target);
    return a;
}

Action ClickAt(int x, int y, Action::Button button) {
    Action a;
    a.kind = Action::Kind::Click;
    a.x = x;
    a.y = y;
    a.button = button;
    return a;
}

Action MoveTo(int x, int y) {
    Action a;
    a.kind = Action::Kind::Move;
    a.x = x;
    a.y = y;
    return a;
}

// With relative set, x and y hold an offset instead of a position.
Action MoveBy(int dx, int dy) {
    Action a = MoveTo(dx, dy);
    a.relative = true;
    return a;
}

Action Pick(std::string dosPath) {
    Action a;
    a.kind = Action::Kind::Pick;
    a.text = std::move(dosPath);
    return a;
}

Action PickCancel() {
    Action a;
    a.kind = Action::Kind::PickCancel;
    return a;
}

Action Answer(std::string button) {
    Action a;
    a.kind = Action::Kind::Answer;
    a.text = std::move(button);
    return a;
}

Action Screenshot(std::string file) {
    Action a;
    a.kind = Action::Kind::Screenshot;
    a.text = std::move(file);
    return a;
}

// Turns a look number counted from 1 into a count of looks to skip: nth 3 stores 2. The action is
// taken by value, so the caller's own copy stays as it was.
Action AtPeek(Action action, int nth) {
    if (nth < 1)
        fail("a peek action is taken at the first look or later, not at look " +
             std::to_string(nth));
    action.atPeek = true;
    action.peeksBefore = nth - 1;
    return action;
}

void ScriptedUser::push(const std::vector<Action>& actions) {
    for (const auto& a : actions)
        queue_.push_back(a);
}

// Asks the callback first and turns to the queue only when it gives nothing. Only the front of the
// queue is examined, so an action that is not due yet holds back those behind it and the script's
// order is kept.
std::optional<Action> ScriptedUser::next(const Wait& wait) {
    if (callback_) {
        if (auto action = callback_(wait))
            return action;
    }
    // Goes round again only after a screenshot, which is carried out here and not returned;
    // several in a row are all taken before the next action leaves.
    for (;;) {
        if (queue_.empty())
            return std::nullopt;
        Action& front = queue_.front();
        // An action without atPeek waits for a blocking wait and is never given to a look. The
        // reverse does not hold: at other waits the front action leaves at once, even with looks
        // still to skip.
        if (wait.kind == Wait::Kind::PeekMessage) {
            if (!front.atPeek)
                return std::nullopt;
            if (front.peeksBefore > 0) {
                // front refers to the queued element, so the count carries over between calls:
                // from 2, two looks get nothing and the third gets the action.
                --front.peeksBefore; // this look passes without it
                return std::nullopt;
            }
        }
        if (front.kind != Action::Kind::Screenshot)
            break;
        // Must be moved out before pop_front, which destroys the element that front refers to.
        Action shot = std::move(front);
        queue_.pop_front();
        if (!screenshot_)
            fail("the scripted user's step \"" + shot.describe() +
                 "\" without a desktop to take it");
        screenshot_(shot.text);
    }
    Action a = std::move(queue_.front());
    queue_.pop_front();
    return a;
}

// The verb is read in any case, while rest keeps its own for file names and button texts. A line
// of one word has no blank, so substr with npos takes all of it as the verb.
Action ScriptedUser::parseLine(std::string_view line) {
    line = trimBlanks(line);
    size_t space = line.find_first_of(" \t");
    std::string verb = lower(line.substr(0, space));
    std::string_view rest =
        space == std::string_view::npos ? "" : trimBlanks(line.substr(space + 1));

    if (verb == "peek") {
        size_t space = rest.find_first_of(" \t");
        int nth = 1;
        std::string_view action = rest;
        // The number is optional. "peek 3 key Escape" gives 3 and "key Escape"; in "peek key
        // Escape" parseInt refuses "key", so nth stays 1 and all of rest is the action.
        if (space != std::string_view::npos && parseInt(rest.substr(0, space), nth))
            action = trimBlanks(rest.substr(space + 1));
        // One peek per action: a peek inside a peek means nothing more, and
        // reading it would recurse once per "peek" of the line.
        if (lower(action.substr(0, action.find_first_of(" \t"))) == "peek")
            fail("a peek inside a peek: give the look's number once, as in \"peek 3 key Escape\"");
        return AtPeek(parseLine(action), nth);
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        Action a = Key(0);
        a.phase = verb == "keydown" ? Action::Phase::Down
                  : verb == "keyup" ? Action::Phase::Up
                                    : Action::Phase::Press;
        std::string keys = lower(rest);
        size_t plus;
        // Strips one modifier per round: "shift+ctrl+a" sets shift, then ctrl, and leaves "a". A
        // plus at the very end is no separator, so "shift+" goes to keyByName whole and is refused
        // as an unknown key.
        while ((plus = keys.find('+')) != std::string::npos && plus + 1 < keys.size()) {
            std::string mod = keys.substr(0, plus);
            if (mod == "shift")
                a.shift = true;
            else if (mod == "ctrl" || mod == "control")
                a.ctrl = true;
            else if (mod == "alt")
                a.alt = true;
            else
                fail("unknown key modifier \"" + mod + "\"");
            keys = keys.substr(plus + 1);
        }
        a.vk = keyByName(keys);
        if (a.vk == 0)
            fail("unknown key name \"" + std::string(rest) + "\"");
        return a;
    }
    if (verb == "type") {
        // The rest of the line is typed as it stands, after the one blank.
        size_t at = line.find_first_of(" \t");
        // Cuts from line and not from rest, which has lost its leading blanks: with two blanks
        // before "a", the second one is typed.
        return Type(at == std::string_view::npos ? "" : std::string(line.substr(at + 1)));
    }
    if (verb == "click" || verb == "rclick" || verb == "mclick" || verb == "dblclick") {
        if (rest.empty())
            fail(verb + " needs a control's text, #id or a point");
        Action a;
        int x, y;
        // Tried first, so "click 10 20" is a point, and whatever is not two numbers is kept as a
        // target.
        if (parsePoint(rest, x, y))
            a = ClickAt(x, y);
        else
            a = Click(std::string(rest));
        // Set after either form is built, since neither call above passes a button; dblclick uses
        // the left one.
        a.button = verb == "rclick"   ? Action::Button::Right
                   : verb == "mclick" ? Action::Button::Middle
                                      : Action::Button::Left;
        a.twice = verb == "dblclick";
        return a;
    }
    if (verb == "move" || verb == "moveby") {
        int x, y;
        if (!parsePoint(rest, x, y))
            fail(verb + " needs two numbers");
        return verb == "move" ? MoveTo(x, y) : MoveBy(x, y);
    }
    if (verb == "pick") {
        if (rest.empty())
            fail("pick needs a file's path");
        return Pick(std::string(rest));
    }
    if (verb == "pick-cancel")
        return PickCancel();
    if (verb == "answer") {
        if (rest.empty())
            fail("answer needs a button's text");
        return Answer(std::string(rest));
    }
    if (verb == "screenshot") {
        if (rest.empty())
            fail("screenshot needs a file's name");
        return Screenshot(std::string(rest));
    }
    fail("unknown action \"" + verb + "\"");
}

// Only builds the list; nothing is queued until it is given to push. The first bad line ends the
// parse, and no actions are returned.
std::vector<Action> ScriptedUser::parse(std::string_view text) {
    std::vector<Action> actions;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1); // a line of a DOS text file
        // Counted before blank lines and # comments are skipped, so the number in an error matches
        // the line in the text.
        ++number;
        std::string_view t = trimBlanks(line);
        if (t.empty() || t[0] == '#')
            continue;
        try {
            actions.push_back(parseLine(t));
        } catch (const Failure& f) {
            fail("script line " + std::to_string(number) + ": " + f.what());
        }
    }
    return actions;
}

} // namespace standin
