// Fuzz target: the scripted user's format (ScriptedUser::parse, which the
// desktop reads a session's script with), and the scripted user handing the
// actions out (ScriptedUser::next) to waits of each kind.
//
// The input is the script's text. A malformed line makes parse fail loudly
// with its line number (standin::Failure, the script is the test author's
// own): that is an answer. Checked beyond "no crash": every action that parse
// gives is described (Action::describe, as errors name it) in words that parse
// reads back as the same action (but for a text that ends in a carriage return).
#include "standin/failure.h"
#include "standin/script.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using standin::Action;
using standin::ScriptedUser;
using standin::Wait;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Action> actions;
    try {
        actions = ScriptedUser::parse(text);
    } catch (const standin::Failure&) {
        return 0;
    }
    for (const Action& action : actions) {
        std::string words = action.describe();
        // A text that ends in a carriage return (the line "click OK\r\r\n")
        // has no line of its own: the line's end would take that return.
        if (words.back() == '\r')
            continue;
        std::vector<Action> again = ScriptedUser::parse(words);
        if (again.size() != 1 || again[0].describe() != words)
            abort();
    }

    // Hand them out: a look without waiting, then a wait, in turn; the
    // screenshot steps have no desktop to take them here, and say so.
    ScriptedUser user;
    user.push(actions);
    Wait peek;
    peek.kind = Wait::Kind::PeekMessage;
    Wait wait;
    wait.kind = Wait::Kind::GetMessage;
    for (size_t turn = 0; turn < 2 * actions.size() + 2 && !user.empty(); ++turn) {
        try {
            user.next(turn % 2 ? wait : peek);
        } catch (const standin::Failure&) {
            break;
        }
    }
    return 0;
}
