/*
 * Splits a command string such as [CreateGroup(Tools)][AddItem(C:\A.EXE,Edit)] into names and
 * argument lists. A single Reader moves forward through the text and is handed from the command
 * loop to readCommand and on to readArgument, each taking up where the other stopped. A fault
 * travels back as a text, with "" for success. Names are not checked against known commands here.
 */
#include "standin/progman_commands.h"

namespace standin {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    void skip() { ++at_; }
    void skipBlanks() {
        while (!atEnd() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
    }
    bool take(char c) {
        // peek gives '\0' at the end too, so without atEnd a take('\0') there would succeed.
        if (peek() != c || atEnd())
            return false;
        ++at_;
        return true;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
    return text;
}

// One argument, the reader after its leading blanks; "" on success, else the fault.
std::string readArgument(Reader& in, std::string& argument) {
    if (in.take('"')) {
        while (!in.atEnd() && in.peek() != '"') {
            argument += in.peek();
            in.skip();
        }
        if (!in.take('"'))
            return "a double quote that is not closed";
        in.skipBlanks();
        // On success the reader is left at a comma or a closing parenthesis, in this branch and
        // the unquoted one. readCommand relies on it.
        if (in.peek() != ',' && in.peek() != ')')
            return "text after a quoted argument";
    } else {
        while (!in.atEnd() && in.peek() != ',' && in.peek() != ')') {
            char c = in.peek();
            if (c == '(' || c == '[' || c == ']')
                return std::string("'") + c + "' in an unquoted argument";
            argument += c;
            in.skip();
        }
        if (in.atEnd())
            return "arguments without their closing parenthesis";
        argument = withoutTrailingBlanks(argument);
    }
    // The quotes and the outer blanks are already gone and do not count toward the limit.
    if (argument.size() > maxProgmanArgument)
        return "an argument longer than " + std::to_string(maxProgmanArgument) + " characters";
    return "";
}

// One command, the reader at its '['; "" on success, else the fault.
std::string readCommand(Reader& in, ProgmanCommand& command) {
    in.skip(); // '['
    in.skipBlanks();
    while (!in.atEnd() && !isBlank(in.peek()) && in.peek() != '(' && in.peek() != ']' &&
           in.peek() != '[' && in.peek() != '"' && in.peek() != ',' && in.peek() != ')') {
        command.name += in.peek();
        in.skip();
    }
    if (command.name.empty())
        return "a command without a name";
    in.skipBlanks();
    if (in.take('(')) {
        // Empty arguments between commas are kept: "(a,,b)" gives three, the middle one "".
        for (;;) {
            in.skipBlanks();
            std::string argument;
            std::string fault = readArgument(in, argument);
            if (!fault.empty())
                return fault;
            command.arguments.push_back(argument);
            if (in.take(')'))
                break;
            // Only a comma can stand here, since readArgument stops at nothing else but the
            // parenthesis just tried.
            in.skip(); // ','
        }
        // "Name()" has no arguments.
        if (command.arguments.size() == 1 && command.arguments[0].empty())
            command.arguments.clear();
        in.skipBlanks();
    }
    if (!in.take(']'))
        return "a command without its closing bracket";
    return "";
}

} // namespace

// Stops at the first fault but keeps the commands read before it, so a caller can still carry
// those out. The faulty command itself is not among them. Without a fault there is at least one
// command, because blank text counts as a fault.
ProgmanCommands parseProgmanCommands(std::string_view text) {
    ProgmanCommands result;
    Reader in(text);
    in.skipBlanks();
    if (in.atEnd()) {
        result.fault = "no command";
        return result;
    }
    while (!in.atEnd()) {
        if (in.peek() != '[') {
            result.fault = "text outside a command";
            return result;
        }
        ProgmanCommand command;
        std::string fault = readCommand(in, command);
        if (!fault.empty()) {
            result.fault = fault;
            return result;
        }
        result.commands.push_back(std::move(command));
        in.skipBlanks();
    }
    return result;
}

} // namespace standin
