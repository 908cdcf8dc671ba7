// progman_commands.h - Program Manager's command language, as a DDE execute
// carries it.
//
// Implemented in platform/desktop/progman_commands.cpp.
//
// An execute string holds one or more commands, each in square brackets:
//   [CreateGroup(Tessaly)][AddItem(c:\tsly\TSLY.EXE, "Tessaly", c:\tsly\TSLY.EXE)]
// Blanks (spaces and tabs) may stand between commands, around the name and
// around each argument, and are dropped there. The arguments, in parentheses,
// are separated by commas; a command may have none ("[Name]" or "[Name()]").
//   - A double-quoted argument runs to the next double quote and may hold
//     commas, brackets, parentheses and blanks, kept as they are; there is no
//     way to put a double quote inside one. Only blanks may follow its closing
//     quote before the comma or parenthesis.
//   - An unquoted argument ends at a comma or a closing parenthesis; it may not
//     hold an opening parenthesis or a bracket, and a double quote inside it is
//     an ordinary character.
// Commands are read in order; what follows a malformed command is not read. So
// that the commands before it can still be carried out, as the platform does,
// the result gives them with the fault.
//
// Where Wine's Program Manager differs: it ignores text after a command that
// does not open another one ("[A(x)]junk" and "[A(x)];[B(y)]" carry out A and
// are accepted); here that text is a fault. It takes arguments of any length;
// here one of more than maxArgument characters is a fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct ProgmanCommand {
    std::string name;
    std::vector<std::string> arguments;
};

struct ProgmanCommands {
    std::vector<ProgmanCommand> commands; // the well-formed commands, in order
    std::string fault; // empty when the whole text was well-formed; else what is wrong
};

// The longest argument that is read.
constexpr size_t maxProgmanArgument = 255;

ProgmanCommands parseProgmanCommands(std::string_view text);

} // namespace standin
