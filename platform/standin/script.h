// script.h - the scripted user.
//
// Implemented in platform/desktop/script.cpp.
//
// The stand-in has no person at the keyboard. When a program would wait for
// input (GetMessage with nothing queued, the file-open dialog, a message box),
// the desktop asks the scripted user for its next action. Actions come from a
// queue that tests fill (or the session's script file), or from a callback that
// a test sets to decide at the moment of the wait. When there is no action
// left, the run stops with ScriptExhausted, naming the task and the window that
// wait: nothing ever hangs.
//
// The script file holds one action per line; blank lines and lines starting
// with '#' are skipped:
//   key Down             press and release a key (key names below)
//   key shift+Tab        ... with shift, ctrl or alt held
//   keydown F1           press a key without releasing it
//   keyup F1             release it
//   type hello           type characters, each as a key press giving it
//   click OK             left click on the control of the active window whose
//                        text (without its '&') is OK, ignoring case
//   click #1002          ... on the control with id 1002
//   click 100 200        ... at a point of the screen
//   rclick, mclick, dblclick   the same with the right or middle button, or twice
//   move 10 20           move the pointer to a point of the screen
//   moveby 2 -1          move the pointer by an offset
//   pick C:\APPS\X.EXE   in the file-open dialog: choose this file
//   pick-cancel          in the file-open dialog: press Cancel
//   answer OK            in a message box: press the button with this text
//   peek <action>        the action happens when the program looks for input
//                        without waiting (PeekMessage), such as a click while
//                        files are being copied
//   peek 3 <action>      ... the third time it looks and finds nothing waiting
//                        (counted from when the action comes first in the
//                        queue), such as Cancel while the third file is copied
//   screenshot shot.png  a screenshot of the whole screen as it is when the
//                        program next waits for input (relative to the
//                        session's folder); then the next action is taken
//   peek screenshot x.png  ... when it next looks for input without waiting,
//                        such as the STATUS dialog between two files
// Key names: Return (Enter), Escape (Esc), Tab, Space, Back, Delete, Insert,
// Home, End, PageUp, PageDown, Up, Down, Left, Right, F1 to F12, Shift,
// Control (Ctrl), Alt (Menu), and single letters and digits.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct Action {
    enum class Kind { Key, Type, Click, Move, Pick, PickCancel, Answer, Screenshot };
    enum class Phase { Press, Down, Up };
    enum class Button { Left, Right, Middle };

    Kind kind = Kind::Key;
    // Key
    UINT vk = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    Phase phase = Phase::Press;
    // Type: the characters; Click: the control's text or "#id"; Pick: the DOS
    // path; Answer: the button's text; Screenshot: the file.
    std::string text;
    // Click at a point (when text is empty) and Move.
    int x = 0;
    int y = 0;
    bool relative = false;
    Button button = Button::Left;
    bool twice = false;
    // Taken only when the program looks for input without waiting...
    bool atPeek = false;
    // ... after this many such looks have passed without it.
    int peeksBefore = 0;

    std::string describe() const;
};

// Builders for tests.
Action Key(UINT vk);
Action KeyWith(UINT vk, bool shift, bool ctrl, bool alt);
Action KeyDown(UINT vk);
Action KeyUp(UINT vk);
Action Type(std::string text);
Action Click(std::string target);
Action ClickAt(int x, int y, Action::Button button = Action::Button::Left);
Action MoveTo(int x, int y);
Action MoveBy(int dx, int dy);
Action Pick(std::string dosPath);
Action PickCancel();
Action Answer(std::string button);
Action Screenshot(std::string file);
// Taken at the nth time the program looks for input without waiting.
Action AtPeek(Action action, int nth = 1);

// What the program is waiting in, handed to the callback and named in errors.
struct Wait {
    enum class Kind { GetMessage, PeekMessage, OpenFileDialog, MessageBox };
    Kind kind = Kind::GetMessage;
    std::string task;    // module file of the waiting task
    HWND window = NULL;  // the active window, or the dialog that asks
    std::string caption; // its text
    std::string describe() const;
};

class ScriptedUser {
public:
    using Callback = std::function<std::optional<Action>(const Wait&)>;

    void push(Action action) { queue_.push_back(std::move(action)); }
    void push(const std::vector<Action>& actions);
    // The callback is asked first; when it gives no action, the queue is used.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Who takes the screenshots of the script's screenshot steps (the desktop).
    void setScreenshot(std::function<void(const std::string&)> take) {
        screenshot_ = std::move(take);
    }
    // The next action for this wait, or none. A PeekMessage wait takes only a
    // queued action marked atPeek, once its peeksBefore have passed; every
    // other wait takes any queued action. Screenshot steps at the front are
    // taken here by the same rule, and passed over: a plain one at the next
    // wait for input, a "peek screenshot" at a look without waiting.
    std::optional<Action> next(const Wait& wait);
    bool empty() const { return queue_.empty(); }
    size_t pending() const { return queue_.size(); }

    // Parses the script format above; fails with the line number on an error.
    static std::vector<Action> parse(std::string_view text);
    static Action parseLine(std::string_view line);
    // The virtual key for a key name of the format, or 0.
    static UINT keyByName(std::string_view name);

private:
    std::deque<Action> queue_;
    Callback callback_;
    std::function<void(const std::string&)> screenshot_;
};

} // namespace standin
