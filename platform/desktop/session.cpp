#include "standin/session.h"
#include "standin/failure.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace standin {

namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b]))
        ++b;
    while (e > b && std::isspace((unsigned char)s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string upper(std::string s) {
    for (char& c : s)
        c = (char)std::toupper((unsigned char)c);
    return s;
}

bool flag(const std::string& value) {
    return value == "1" || upper(value) == "YES";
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
        line = trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            if (line.back() != ']')
                bad("section header without its ]");
            section = upper(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            bad("a line without =");
        std::string key = trimmed(line.substr(0, eq));
        std::string value = trimmed(line.substr(eq + 1));
        std::string ukey = upper(key);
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
                std::string mode = upper(value);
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
            } else if (ukey == "SETCURSORPOSMOVES") {
                c.setCursorPosMoves = flag(value);
            } else if (ukey == "SCRIPT") {
                c.script = c.folder / value;
            } else {
                bad("unknown entry " + key);
            }
        } else if (section == "DRIVES") {
            if (key.size() != 1 || !std::isalpha((unsigned char)key[0]))
                bad("a drive is one letter");
            c.drives[(char)std::toupper((unsigned char)key[0])] = c.folder / value;
        } else if (section == "PROGRAMS") {
            c.programs[ukey] = value;
        } else if (section == "RUNNING") {
            c.running.push_back(value);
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
    fs::create_directories(folder / "c" / "tsly");
    fs::create_directories(folder / "a");
    c.drives['C'] = folder / "c";
    c.drives['A'] = folder / "a";
    c.programs["TSLY"] = "C:\\TSLY\\TSLY.EXE";
    c.programs["SETUP"] = "A:\\SETUP.EXE";
    std::ofstream(folder / "c" / "tsly" / "TSLY.EXE") << "TSLY";
    std::ofstream(folder / "a" / "SETUP.EXE") << "SETUP";
    return c;
}

std::string SessionConfig::programFile(const std::string& moduleName) const {
    auto it = programs.find(upper(moduleName));
    if (it != programs.end())
        return it->second;
    return windowsDirectory + "\\" + upper(moduleName) + ".EXE";
}

} // namespace standin
