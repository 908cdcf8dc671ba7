/*
 * Plays Program Manager as a DDE server: takes command strings, keeps groups of program items, and
 * stores them in PROGMAN.GRP. The constructor loads that file into groups_. execute parses a
 * string and hands its commands in turn to createGroup or addItem, which change groups_, save the
 * whole file and take the change back if saving fails. AddItem goes to the group that the last
 * successful CreateGroup selected, so the order of commands matters. The mode and the session's
 * settings can make it refuse, answer late, hang or end.
 */
#include "standin/program_manager.h"
#include "standin/desktop.h"
#include "standin/failure.h"

#include "standin/replace_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace standin {

namespace {

bool sameText(std::string_view a, std::string_view b) {
    return upperAZ(std::string(a)) == upperAZ(std::string(b));
}

// Whether the group file can keep the text: it is written in double quotes,
// one record a line.
bool keepable(const std::string& text) {
    for (char c : text)
        if (c == '"' || (unsigned char)c < 0x20)
            return false;
    return true;
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// "C:\..." : a drive, a colon and a backslash.
bool isFullPath(const std::string& path) {
    return path.size() >= 3 &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
           path[1] == ':' && path[2] == '\\';
}

// The file's name without its folder and extension.
std::string fileTitle(const std::string& path) {
    // The folder is cut off before the dot is looked for, so a dot in a folder's name does no
    // harm. "C:\APPS\EDIT.EXE" gives "EDIT", and "C:\A.B.EXE" gives "A.B".
    size_t slash = path.find_last_of('\\');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The number that a text starts with, read as the C run-time's atoi and
// strtol read one in base 10 (blanks, a sign, digits; what follows is left),
// with where it stops: 0, stopping at 0, when the text starts with no number.
// Nothing when the number is out of the range of int, where atoi's answer is
// undefined and strtol's does not fit.
struct LeadingNumber {
    int value = 0;
    size_t end = 0;
};

// For " 12ab" the blank is skipped, the digits run from 1 to 3, and the result is value 12 with
// end 3. A caller that wants nothing after the number compares end with the length of the text.
std::optional<LeadingNumber> leadingInt(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    // A sign with no digit after it is no number either, so end stays 0.
    if (at == digits)
        return LeadingNumber{};
    // from_chars takes a minus but no plus, so only the minus is put back. It has to be read
    // together with the digits, as the lowest int has no positive counterpart that fits.
    std::string number = (negative ? "-" : "") + std::string(text.substr(digits, at - digits));
    LeadingNumber read;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), read.value);
    if (error != std::errc())
        return std::nullopt;
    read.end = at;
    return read;
}

// The quoted fields and the number of a line of the group file, after its
// first word.
struct Fields {
    std::vector<std::string> texts;
    // What follows the last quoted field, from its first character that is not a space.
    std::string rest;
};

// The text ' "Edit" "C:\E.EXE" "C:\E.EXE" 0' gives three texts and the rest "0". Nothing is
// returned when a quote is left open.
std::optional<Fields> fieldsOf(std::string_view line) {
    Fields fields;
    size_t at = 0;
    for (;;) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at >= line.size() || line[at] != '"')
            break;
        size_t close = line.find('"', at + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        fields.texts.emplace_back(line.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    fields.rest = std::string(line.substr(at));
    return fields;
}

} // namespace

ProgramManager::ProgramManager(Desktop& desktop, ProgramManagerMode mode)
    : desktop_(desktop), mode_(mode) {
    load();
}

bool ProgramManager::servesTopic(std::string_view topic) const {
    return sameText(topic, "PROGMAN");
}

std::string ProgramManager::groupFile() const {
    return desktop_.session().inWindowsDirectory("PROGMAN.GRP");
}

const ProgmanGroup* ProgramManager::group(std::string_view name) const {
    for (const auto& g : groups_)
        if (sameText(g.name, name))
            return &g;
    return nullptr;
}

ProgmanGroup* ProgramManager::findGroup(std::string_view name) {
    // Shares the search with the const method. Dropping const is allowed because this object is
    // not const here. The result points at the stored group, so changes through it reach groups_.
    return const_cast<ProgmanGroup*>(std::as_const(*this).group(name));
}

// Each way out fills in why, also on success, as an account of what was done. Hanging is looked at
// first, then ending, then refusing, and only after that are the commands carried out in the
// normal way.
DdeAnswer ProgramManager::execute(std::string_view command) {
    DdeAnswer answer;
    const SessionConfig& session = desktop_.session();
    // Counts from 1 and includes executes that are refused or never answered; the session's
    // settings are compared with this number.
    unsigned number = ++executes_;
    // With a setting of 2, the first two executes are answered, the third records the hang, and
    // later ones go unanswered without another entry.
    if (session.programManagerHangsAfter && number > *session.programManagerHangsAfter) {
        if (number == *session.programManagerHangsAfter + 1)
            desktop_.journal().record("progman", "Program Manager hangs");
        answer.afterMs = DdeAnswer::never;
        answer.why = "Program Manager hangs";
        return answer;
    }
    ProgmanCommands parsed = parseProgmanCommands(command);
    // Gathers "Name done; " for each command carried out. A refusal is added without the "; ",
    // which is why the branch below adds it before more text.
    std::string why;
    if (session.programManagerDiesIn && number == *session.programManagerDiesIn) {
        // Its task ends in the middle of the execute: the commands before the
        // last are carried out (up to one refused), the last is not, and no
        // answer ever comes.
        if (mode_ != ProgramManagerMode::refuses && !parsed.commands.empty() &&
            !carryOutFirst(parsed, parsed.commands.size() - 1, why))
            why += "; ";
        desktop_.journal().record("progman", "Program Manager ends before it answers this execute, "
                                             "its last command not carried out");
        answer.afterMs = DdeAnswer::never;
        answer.serverEnds = true;
        answer.why = why + "Program Manager ended before it answered";
        return answer;
    }
    // Only marks the answer: the commands are still carried out below, and serverEnds goes along
    // whether they are accepted or not.
    if (session.programManagerEndsAfter && number == *session.programManagerEndsAfter) {
        desktop_.journal().record("progman", "Program Manager ends after this answer");
        answer.serverEnds = true;
    }
    answer.afterMs = mode_ == ProgramManagerMode::slow ? slowAnswerMs : 0;
    if (mode_ == ProgramManagerMode::refuses) {
        answer.why = "Program Manager refuses every command";
        return answer;
    }
    // Commands before a refused one stay done; there is no undoing across commands. The same goes
    // for those before a malformed one, since the parser's fault is looked at only afterwards.
    if (!carryOutFirst(parsed, parsed.commands.size(), why)) {
        answer.why = why;
        return answer;
    }
    if (!parsed.fault.empty()) {
        answer.why = why + "malformed: " + parsed.fault;
        return answer;
    }
    answer.accepted = true;
    // Cuts the last "; ". why cannot be empty here, because the parser reports a fault when it
    // finds no command.
    answer.why = why.substr(0, why.size() - 2);
    return answer;
}

// Stops at the first refusal and returns false. count must not exceed the number of parsed
// commands; execute passes one less than that number to leave the last one out.
bool ProgramManager::carryOutFirst(const ProgmanCommands& parsed, size_t count, std::string& why) {
    for (size_t i = 0; i < count; ++i) {
        std::string refused = carryOut(parsed.commands[i]);
        if (!refused.empty()) {
            why += refused;
            return false;
        }
        why += parsed.commands[i].name + " done; ";
    }
    return true;
}

// An empty string means done, here and in the two methods it calls; otherwise the text is the
// reason for the refusal.
std::string ProgramManager::carryOut(const ProgmanCommand& command) {
    if (sameText(command.name, "CreateGroup"))
        return createGroup(command);
    if (sameText(command.name, "AddItem"))
        return addItem(command);
    return "unknown command " + command.name;
}

std::string ProgramManager::createGroup(const ProgmanCommand& command) {
    if (command.arguments.empty() || command.arguments[0].empty())
        return "CreateGroup without a group name";
    const std::string& name = command.arguments[0];
    if (!keepable(name))
        return "CreateGroup of a name that cannot be kept";
    // Creating a group that exists just selects it, under the spelling it was first given. Nothing
    // is saved or recorded.
    if (ProgmanGroup* existing = findGroup(name)) {
        current_ = existing->name;
        return "";
    }
    // save writes out groups_, so the group has to be in it beforehand and is taken out again on
    // failure.
    groups_.push_back({name, {}});
    if (!save()) {
        groups_.pop_back();
        return "CreateGroup: the group file " + groupFile() + " cannot be written";
    }
    // Set only after saving, so a failed CreateGroup leaves the earlier group selected.
    current_ = name;
    desktop_.journal().record("progman", "group " + inQuotes(name) + " created");
    return "";
}

// The arguments are the command line, name, icon file and icon index, and any beyond these are
// ignored. Left out or empty, the name comes from the file and the icon file is the command line:
// AddItem(C:\APPS\EDIT.EXE) adds an item "EDIT" with its icon from that same file.
std::string ProgramManager::addItem(const ProgmanCommand& command) {
    const auto& args = command.arguments;
    if (args.empty() || args[0].empty())
        return "AddItem without a command line";
    ProgmanGroup* target = findGroup(current_);
    if (!target)
        return "AddItem without a group to add to";
    ProgmanItem item;
    item.commandLine = args[0];
    item.name = args.size() > 1 && !args[1].empty() ? args[1] : fileTitle(args[0]);
    item.iconFile = args.size() > 2 && !args[2].empty() ? args[2] : args[0];
    if (args.size() > 3) {
        // Read as atoi reads it: a text that starts with no number is 0.
        std::optional<LeadingNumber> index = leadingInt(args[3]);
        if (!index)
            return "AddItem with the icon index " + args[3] + ", out of the range of int";
        item.iconIndex = index->value;
    }
    if (!keepable(item.name) || !keepable(item.commandLine) || !keepable(item.iconFile))
        return "AddItem of a name or path that cannot be kept";
    // As on the platform, the program must exist.
    std::optional<std::filesystem::path> host;
    // toHost would resolve a relative path against the current directory, so such a command line
    // leaves host empty and is refused. The whole text is looked up as one path, including
    // anything typed after the program's name.
    if (isFullPath(item.commandLine))
        host = desktop_.drives().toHost(item.commandLine);
    std::error_code ec;
    if (!host || !std::filesystem::is_regular_file(*host, ec))
        return "AddItem of " + item.commandLine + ", which is not a program file";

    // A full copy, because a replaced item could not be brought back by removing the last one.
    std::vector<ProgmanItem> before = target->items;
    bool replaced = false;
    // A replaced item keeps its place in the group. The loop runs on after a match, since load
    // accepts two items of one name, and then both are overwritten.
    for (auto& existing : target->items)
        if (sameText(existing.name, item.name)) {
            existing = item;
            replaced = true;
        }
    if (!replaced)
        target->items.push_back(item);
    if (!save()) {
        target->items = before;
        return "AddItem: the group file " + groupFile() + " cannot be written";
    }
    desktop_.journal().record(
        "progman", std::string(replaced ? "item replaced" : "item added") + " in group " +
                       inQuotes(target->name) + ": " + inQuotes(item.name) + " " +
                       inQuotes(item.commandLine) + " icon " + inQuotes(item.iconFile) + " " +
                       std::to_string(item.iconIndex));
    return "";
}

// Reads what save writes, but strictly: a line that does not fit the format ends the construction
// with a Failure naming the file and line. Empty lines and lines starting with ";" are passed
// over.
void ProgramManager::load() {
    auto host = desktop_.drives().toHost(groupFile());
    if (!host)
        fail("Program Manager's group file " + groupFile() + " is not on a drive of the session");
    std::ifstream in(*host, std::ios::binary);
    if (!in)
        return; // no groups yet
    std::string line;
    int number = 0;
    // Does not return, because fail throws. The code after each check depends on that, for
    // instance when it uses fields or index.
    auto bad = [&](const std::string& why) {
        fail(groupFile() + ":" + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        // The file is opened as binary, so the carriage return of each CRLF is still there.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        // A line without a blank is taken whole as the word, with no fields, and then fails the
        // count of fields.
        size_t blank = line.find(' ');
        std::string word = line.substr(0, blank);
        auto fields = fieldsOf(blank == std::string::npos ? "" : line.substr(blank));
        if (!fields)
            bad("a double quote that is not closed");
        if (word == "Group") {
            if (fields->texts.size() != 1 || !fields->rest.empty() || fields->texts[0].empty())
                bad("a group reads: Group \"name\"");
            if (group(fields->texts[0]))
                bad("the group " + fields->texts[0] + " a second time");
            groups_.push_back({fields->texts[0], {}});
        } else if (word == "Item") {
            const std::string format =
                "an item reads: Item \"name\" \"command line\" \"icon file\" index";
            if (fields->texts.size() != 3 || fields->rest.empty())
                bad(format);
            std::optional<LeadingNumber> index = leadingInt(fields->rest);
            if (!index)
                bad("an item's icon index " + fields->rest + " out of the range of int");
            // Refuses both text after the number and no number at all: "3x" ends at 1 of 2
            // characters, "x" at 0 of 1.
            if (index->end != fields->rest.size())
                bad(format);
            // An item has no group name of its own and belongs to the last Group line read, so the
            // order of lines carries meaning.
            if (groups_.empty())
                bad("an item before any group");
            groups_.back().items.push_back(
                {fields->texts[0], fields->texts[1], fields->texts[2], index->value});
        } else {
            bad("a line that is neither a Group nor an Item");
        }
    }
}

// Writes all groups anew rather than just the change. The order of the fields and the double
// quotes must stay in step with load. The quotes need no escaping, as createGroup and addItem
// refuse texts that contain one.
bool ProgramManager::save() const {
    auto host = desktop_.drives().toHost(groupFile());
    if (!host)
        return false;
    std::ostringstream out;
    out << "; Program Manager's groups: each Item belongs to the Group above it.\r\n";
    for (const auto& g : groups_) {
        out << "Group " << inQuotes(g.name) << "\r\n";
        for (const auto& item : g.items)
            out << "Item " << inQuotes(item.name) << " " << inQuotes(item.commandLine) << " "
                << inQuotes(item.iconFile) << " " << item.iconIndex << "\r\n";
    }
    return replaceFileWhole(*host, out.str());
}

} // namespace standin
