// ini_file.h - the text of a profile (INI) file, read and edited line by line.
//
// Implemented in platform/kernel/ini_file.cpp.
//
// The text is kept as its lines, each with its own bytes and its own line end
// (CR LF, LF, a lone CR, or none on a last line without one), so that an edit
// changes only the lines it must and text() gives every other line back byte
// for byte: comments, blank lines, odd lines, binary bytes and their order.
// Lines that an edit adds end with CR LF.
//
// What a line means (blanks - spaces and tabs - at either end of a line, and
// around a name or a value, do not count):
//   [name]...   a section header; the name stands between the "[" and the last "]"
//   key=value   an entry; the key is what stands before the first "=", the value
//               what follows it
//   ;...        a comment, left out of the list of a section's keys; as on the
//               platform, one that holds a "=" still answers to its whole key
// Anything else - a header without its "]", a line without "=" - is kept and
// means nothing. Lines before the first header form a section without a name.
//
// Section and key names are matched without regard to the case of the letters
// A to Z, as the platform matches them. When a name occurs twice, the first
// section of that name and the first entry of that key in it count.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view text);

    // The whole text, every line with its line end.
    std::string text() const;

    // The value of a key (without its surrounding blanks), or nothing when the
    // section or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The key names of a section, in the order of the file, comments left out,
    // or nothing when the section is missing.
    std::optional<std::vector<std::string>> keys(std::string_view section) const;

    // Each edit answers whether it changed the text.
    //
    // Sets a key: its entry keeps its place and the name as the file spells it;
    // a missing key is added after the last line of its section that is not
    // blank, a missing section is added at the end of the file. Leading blanks
    // of the value are not written (they would not be read back).
    bool set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every entry of the key from the section.
    bool removeKey(std::string_view section, std::string_view key);
    // Removes every section of that name, each with all its lines.
    bool removeSection(std::string_view section);

    // Matches names as the platform does: the letters A to Z without regard to
    // case, blanks at either end not counted.
    static bool sameName(std::string_view a, std::string_view b);

private:
    struct Line {
        std::string text; // the bytes of the line, without its line end
        std::string end;  // "\r\n", "\n", "\r" or "" (a last line without one)
    };
    // A section: the index of its header (npos for the lines before the first
    // header) and the range of its lines after the header, [first, last).
    struct Span {
        size_t header;
        size_t first;
        size_t last;
    };

    std::optional<Span> findSection(std::string_view name) const;
    std::optional<size_t> findKey(const Span& span, std::string_view key) const;
    void insertLine(size_t at, std::string text);

    std::vector<Line> lines_;
};

} // namespace standin
