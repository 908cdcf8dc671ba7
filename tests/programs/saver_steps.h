// saver_steps.h - the steps of the scripted user in the tests and fuzz targets
// of the saver's dialogs: at each wait for input, an action, or a look at the
// screen (the active window) that takes no action; and a password in its
// stored form.
#pragma once

#include "saver/password/scramble.h"
#include "standin/script.h"

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace steps {

using Step = std::function<std::optional<standin::Action>(const standin::Wait&)>;

inline Step Do(standin::Action action) {
    return [action](const standin::Wait&) { return std::optional<standin::Action>(action); };
}

inline Step Look(std::function<void(HWND active)> look) {
    return [look](const standin::Wait& w) {
        look(w.window);
        return std::optional<standin::Action>();
    };
}

// The scripted user's callback that takes the steps in turn, each at a wait
// for input: a look takes no action, and the next step is taken at once.
inline standin::ScriptedUser::Callback play(std::vector<Step> script) {
    size_t next = 0;
    return [script = std::move(script), next](const standin::Wait& w) mutable {
        while (next < script.size())
            if (auto action = script[next++](w))
                return action;
        return std::optional<standin::Action>();
    };
}

// The stored form of a typed password.
inline std::string encoded(std::string text) {
    EncodePassword(text.data());
    return text;
}

// A stored password of a test's table: "(lower)" before it stands for a stored
// form written in lower case (as a person may edit CONTROL.INI).
inline std::string storedText(std::string text) {
    if (text.rfind("(lower)", 0) == 0) {
        text = text.substr(7);
        for (char& c : text)
            c = (char)std::tolower((unsigned char)c);
    }
    return text;
}

} // namespace steps
