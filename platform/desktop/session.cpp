/*
 * Reads a session's settings from INI-style text and maps between its DOS names and files on the
 * host. load passes a file's text to parse, which fills a fresh SessionConfig and hands it over
 * only when the whole text is good; makeDefault builds one without any text. Path lookups rest on
 * the drives map, and hostPath sees only drives whose host folder exists, so folders must be
 * created before paths are translated. makeSessionFolder makes a new, uniquely named folder on the
 * host.
 */
#include "standin/session.h"
#include "standin/drives.h"
#include "standin/failure.h"
#include "standin/text.h"

#include <cctype>
#include <cstdlib>
#include <charconv>
#include <fstream>
#include <sstream>

namespace standin {

namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string_view s) {
    return std::string(trimBlanks(s));
}

// Only "1" and "yes", in any case, are true; any other value counts as false without an error.
bool flag(const std::string& value) {
    return value == "1" || upperAZ(value) == "YES";
}

// "WIDTHxHEIGHT", each a decimal number from 1 to 4096 and nothing else.
bool screenSize(std::string_view value, int& width, int& height) {
    size_t x = value.find('x');
    if (x == std::string_view::npos)
        return false;
    // from_chars skips no blanks, takes no plus sign and reports overflow, and the test of end
    // refuses leftovers, so "640x480" passes while "640 x480" and "640x480x2" fail.
    auto number = [](std::string_view digits, int& out) {
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return error == std::errc() && end == digits.data() + digits.size() && out >= 1 &&
               out <= 4096;
    };
    return number(value.substr(0, x), width) && number(value.substr(x + 1), height);
}

} // namespace

SessionConfig SessionConfig::load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail("cannot read the session file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    SessionConfig c;
    // The folder is made absolute, so paths joined to it do not change with the host's current
    // directory.
    std::string error = parse(text.str(), fs::absolute(file).parent_path(), c);
    // An error about a line starts with its number and is joined as "file:12: why"; one about the
    // whole text has no number and gets a colon and a blank.
    if (!error.empty())
        fail(file.string() + (std::isdigit((unsigned char)error[0]) ? ":" : ": ") + error);
    return c;
}

// Returns an empty text on success, else the reason. Everything is gathered in a local c, so out
// is untouched when a line is refused.
std::string SessionConfig::parse(std::string_view text, const fs::path& folder,
                                 SessionConfig& out) {
    SessionConfig c;
    c.folder = folder;
    std::string section;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        auto bad = [&](const std::string& why) { return std::to_string(number) + ": " + why; };
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // a line of a DOS text file
        line = trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // Also catches a lone "[", so the line has at least two characters below and size() -
            // 2 cannot wrap.
            if (line.back() != ']')
                return bad("section header without its ]");
            // The name is not checked here: an unknown section is refused at its first entry, as
            // is an entry that comes before any header.
            section = upperAZ(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        // Splits at the first =, so a value may itself contain one.
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            return bad("a line without =");
        std::string key = trimmed(line.substr(0, eq));
        std::string value = trimmed(line.substr(eq + 1));
        std::string ukey = upperAZ(key);
        if (section == "SESSION") {
            if (ukey == "SCREEN") {
                int w = 0, h = 0;
                if (!screenSize(value, w, h))
                    return bad("Screen must read WIDTHxHEIGHT, each from 1 to 4096");
                c.screenWidth = w;
                c.screenHeight = h;
            } else if (ukey == "WINDOWSDIRECTORY") {
                c.windowsDirectory = value;
            } else if (ukey == "CURRENTDIRECTORY") {
                c.currentDirectory = value;
            } else if (ukey == "PROGRAMMANAGER") {
                // Unlike the entries read with flag alone, an unknown word here is an error.
                std::string mode = upperAZ(value);
                if (mode == "0" || mode == "NO")
                    c.programManager = ProgramManagerMode::absent;
                else if (flag(value))
                    c.programManager = ProgramManagerMode::answers;
                else if (mode == "REFUSE")
                    c.programManager = ProgramManagerMode::refuses;
                else if (mode == "SLOW")
                    c.programManager = ProgramManagerMode::slow;
                else
                    return bad("ProgramManager must read 0, 1, refuse or slow");
            } else if (ukey == "PENWINDOWS") {
                c.penWindows = flag(value);
            } else if (ukey == "HELP") {
                c.helpStarts = flag(value);
            } else if (ukey == "SETCURSORPOSMOVES") {
                c.setCursorPosMoves = flag(value);
            } else if (ukey == "SCRIPT") {
                // Joining with / keeps an absolute value as it is and puts a relative one under
                // the session's folder.
                c.script = c.folder / value;
            } else if (ukey == "SCREENSHOT") {
                // An empty value would join to the folder itself, which is no file to write.
                if (value.empty())
                    return bad("Screenshot names no file");
                c.screenshot = c.folder / value;
            } else {
                return bad("unknown entry " + key);
            }
        } else if (section == "DRIVES") {
            if (key.size() != 1 || !std::isalpha((unsigned char)key[0]))
                return bad("a drive is one letter");
            // Stored under the upper-case letter, so "c" and "C" are one drive and the later line
            // wins. Whether the folder exists is tested only in hostPath.
            c.drives[upperAZ(key[0])] = c.folder / value;
        } else if (section == "PROGRAMS") {
            // Keyed in upper case, as programFile looks it up.
            c.programs[ukey] = value;
        } else if (section == "RUNNING") {
            // The key is ignored; values keep their order and may repeat.
            c.running.push_back(value);
        } else if (section == "FAULTS" &&
                   (ukey == "PROGRAMMANAGERENDS" || ukey == "PROGRAMMANAGERHANGS" ||
                    ukey == "PROGRAMMANAGERDIES")) {
            // These three keys must be handled before the general faults branch, which would pass
            // them to FileFault::parse. Being unsigned, count takes no minus sign. Only
            // ProgramManagerHangs may be 0.
            unsigned count = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
            if (value.empty() || error != std::errc() || end != value.data() + value.size())
                return bad(key + " must read a number of executes");
            if (ukey == "PROGRAMMANAGERENDS" && count == 0)
                return bad(
                    "ProgramManagerEnds counts the executes answered before the end: 1 or more");
            if (ukey == "PROGRAMMANAGERDIES" && count == 0)
                return bad("ProgramManagerDies counts the executes up to the one in which it "
                           "ends: 1 or more");
            (ukey == "PROGRAMMANAGERENDS"   ? c.programManagerEndsAfter
             : ukey == "PROGRAMMANAGERDIES" ? c.programManagerDiesIn
                                            : c.programManagerHangsAfter) = count;
        } else if (section == "FAULTS") {
            auto fault = FileFault::parse(key, value);
            if (!fault)
                return bad("a fault reads DiskFull=BYTES PATH, CannotOpen=PATH, CannotCreate=PATH, "
                           "FolderVanishes=FILES PATH, InUse=PATH, ReadFails=BYTE PATH, "
                           "ProgramManagerEnds=EXECUTES, "
                           "ProgramManagerDies=EXECUTES or ProgramManagerHangs=EXECUTES");
            c.faults.push_back(*fault);
        } else {
            return bad("unknown section [" + section + "]");
        }
    }
    // Can be judged only after the last line, so this error carries no line number.
    if (c.drives.empty())
        return "the session maps no drive";
    out = std::move(c);
    return "";
}

// Makes the host folders for C: and A: at once, so hostPath can use both drives. Folders that
// already exist are accepted.
SessionConfig SessionConfig::makeDefault(const fs::path& folder) {
    SessionConfig c;
    c.folder = folder;
    fs::create_directories(folder / "c" / "WINDOWS");
    fs::create_directories(folder / "a");
    c.drives['C'] = folder / "c";
    c.drives['A'] = folder / "a";
    return c;
}

// Writes a file holding just the module's name and records its DOS path for programFile. The path
// is checked part by part before anything is created, and the record comes last, so a failed write
// leaves programs as it was.
void SessionConfig::placeProgram(const std::string& moduleName, const std::string& dosFile) {
    if (dosFile.size() < 4 || !std::isalpha((unsigned char)dosFile[0]) || dosFile[1] != ':' ||
        dosFile[2] != '\\' || dosFile.back() == '\\')
        fail("a program's file must be a full DOS path: \"" + dosFile + "\"");
    // Starts after "C:\" and takes one part per round: "C:\APPS\X.EXE" gives "APPS", then "X.EXE".
    // Two backslashes in a row give an empty part, which is refused.
    size_t start = 3;
    while (start <= dosFile.size()) {
        size_t end = dosFile.find('\\', start);
        std::string part = dosFile.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..")
            fail("a program's file must be a full DOS path: \"" + dosFile + "\"");
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    char letter = upperAZ(dosFile[0]);
    auto drive = drives.find(letter);
    // A letter not yet mapped gets a folder named after it in the session's folder, such as "d"
    // for D:.
    if (drive == drives.end())
        drive = drives.emplace(letter, folder / lowerAZ(std::string(1, letter))).first;
    // Must come before hostPath, which passes over a drive whose folder is not there.
    fs::create_directories(drive->second);
    auto host = hostPath(dosFile);
    if (!host)
        fail("a program's file must be a full DOS path: \"" + dosFile + "\"");
    fs::create_directories(host->parent_path());
    std::ofstream file(*host, std::ios::binary);
    file << moduleName;
    // Also catches a file that did not open, since writing to such a stream leaves it failed.
    if (!file)
        fail("cannot write the program's file " + host->string());
    programs[upperAZ(moduleName)] = dosFile;
}

// Builds the drive table anew on each call, so changes to drives or to the folders count at once.
// With ec given, a folder that cannot be examined is skipped and does not throw.
std::optional<fs::path> SessionConfig::hostPath(std::string_view dosPath) const {
    DosDrives mapped;
    std::error_code ec;
    for (const auto& [letter, hostFolder] : drives)
        if (fs::is_directory(hostFolder, ec))
            mapped.map(letter, hostFolder);
    return mapped.toHost(dosPath);
}

// A module without an entry is assumed to lie in the Windows directory: with that set to
// C:\WINDOWS, "notepad" gives C:\WINDOWS\NOTEPAD.EXE.
std::string SessionConfig::programFile(const std::string& moduleName) const {
    auto it = programs.find(upperAZ(moduleName));
    if (it != programs.end())
        return it->second;
    return inWindowsDirectory(upperAZ(moduleName) + ".EXE");
}

std::string SessionConfig::inWindowsDirectory(std::string_view name) const {
    std::string path = windowsDirectory;
    // Adds the backslash only where it is lacking, so "C:\" does not end up with two.
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + std::string(name);
}

// Uses /dev/shm, which Linux keeps in memory, when asked to and when it exists, else the temporary
// directory. The folder stays until the caller removes it.
fs::path makeSessionFolder(const std::string& prefix, bool inMemory) {
    std::error_code ec;
    fs::path base = inMemory && fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                                 : fs::temp_directory_path();
    // mkdtemp creates the folder and writes its unique name over the six X characters in place, so
    // pattern must be a writable string and holds the real path afterwards.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        fail("cannot make a folder for a session in " + base.string());
    return pattern;
}

} // namespace standin
