#include "standin/session.h"
#include "standin/failure.h"
#include "standin/text.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace standin {

namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string_view s) {
    return std::string(trimBlanks(s));
}

bool flag(const std::string& value) {
    return value == "1" || upperAZ(value) == "YES";
}

} // namespace

SessionConfig SessionConfig::load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail("cannot read the session file " + file.string());
    SessionConfig c;
    c.folder = fs::absolute(file).parent_path();
    std::string section, line;
    int number = 0;
    auto bad = [&](const std::string& why) {
        fail(file.string() + ":" + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // a line of a DOS text file
        line = trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            if (line.back() != ']')
                bad("section header without its ]");
            section = upperAZ(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            bad("a line without =");
        std::string key = trimmed(line.substr(0, eq));
        std::string value = trimmed(line.substr(eq + 1));
        std::string ukey = upperAZ(key);
        if (section == "SESSION") {
            if (ukey == "SCREEN") {
                int w = 0, h = 0;
                if (std::sscanf(value.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 ||
                    w > 4096 || h > 4096)
                    bad("Screen must read WIDTHxHEIGHT");
                c.screenWidth = w;
                c.screenHeight = h;
            } else if (ukey == "WINDOWSDIRECTORY") {
                c.windowsDirectory = value;
            } else if (ukey == "CURRENTDIRECTORY") {
                c.currentDirectory = value;
            } else if (ukey == "PROGRAMMANAGER") {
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
                    bad("ProgramManager must read 0, 1, refuse or slow");
            } else if (ukey == "PENWINDOWS") {
                c.penWindows = flag(value);
            } else if (ukey == "HELP") {
                c.helpStarts = flag(value);
            } else if (ukey == "SETCURSORPOSMOVES") {
                c.setCursorPosMoves = flag(value);
            } else if (ukey == "SCRIPT") {
                c.script = c.folder / value;
            } else if (ukey == "SCREENSHOT") {
                if (value.empty())
                    bad("Screenshot names no file");
                c.screenshot = c.folder / value;
            } else {
                bad("unknown entry " + key);
            }
        } else if (section == "DRIVES") {
            if (key.size() != 1 || !std::isalpha((unsigned char)key[0]))
                bad("a drive is one letter");
            c.drives[upperAZ(key[0])] = c.folder / value;
        } else if (section == "PROGRAMS") {
            c.programs[ukey] = value;
        } else if (section == "RUNNING") {
            c.running.push_back(value);
        } else if (section == "FAULTS" &&
                   (ukey == "PROGRAMMANAGERENDS" || ukey == "PROGRAMMANAGERHANGS")) {
            unsigned count = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
            if (value.empty() || error != std::errc() || end != value.data() + value.size())
                bad(key + " must read a number of executes");
            if (ukey == "PROGRAMMANAGERENDS" && count == 0)
                bad("ProgramManagerEnds counts the executes answered before the end: 1 or more");
            (ukey == "PROGRAMMANAGERENDS" ? c.programManagerEndsAfter
                                          : c.programManagerHangsAfter) = count;
        } else if (section == "FAULTS") {
            auto fault = FileFault::parse(key, value);
            if (!fault)
                bad("a fault reads DiskFull=BYTES PATH, CannotOpen=PATH, CannotCreate=PATH, "
                    "FolderVanishes=FILES PATH, ProgramManagerEnds=EXECUTES or "
                    "ProgramManagerHangs=EXECUTES");
            c.faults.push_back(*fault);
        } else {
            bad("unknown section [" + section + "]");
        }
    }
    if (c.drives.empty())
        fail(file.string() + ": the session maps no drive");
    return c;
}

SessionConfig SessionConfig::makeDefault(const fs::path& folder) {
    SessionConfig c;
    c.folder = folder;
    fs::create_directories(folder / "c" / "windows");
    fs::create_directories(folder / "a");
    c.drives['C'] = folder / "c";
    c.drives['A'] = folder / "a";
    return c;
}

void SessionConfig::placeProgram(const std::string& moduleName, const std::string& dosFile) {
    if (dosFile.size() < 4 || !std::isalpha((unsigned char)dosFile[0]) || dosFile[1] != ':' ||
        dosFile[2] != '\\' || dosFile.back() == '\\')
        fail("a program's file must be a full DOS path: \"" + dosFile + "\"");
    char letter = upperAZ(dosFile[0]);
    auto drive = drives.find(letter);
    if (drive == drives.end())
        drive = drives.emplace(letter, folder / lowerAZ(std::string(1, letter))).first;
    fs::path host = drive->second;
    size_t start = 3;
    while (start <= dosFile.size()) {
        size_t end = dosFile.find('\\', start);
        std::string part = dosFile.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..")
            fail("a program's file must be a full DOS path: \"" + dosFile + "\"");
        host /= part;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    fs::create_directories(host.parent_path());
    std::ofstream file(host, std::ios::binary);
    file << moduleName;
    if (!file)
        fail("cannot write the program's file " + host.string());
    programs[upperAZ(moduleName)] = dosFile;
}

std::string SessionConfig::programFile(const std::string& moduleName) const {
    auto it = programs.find(upperAZ(moduleName));
    if (it != programs.end())
        return it->second;
    return windowsDirectory + "\\" + upperAZ(moduleName) + ".EXE";
}

} // namespace standin
