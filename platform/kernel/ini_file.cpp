#include "standin/ini_file.h"

#include "standin/text.h"

#include <cstddef>

namespace standin {

namespace {

constexpr size_t npos = std::string::npos;
const char newLineEnd[] = "\r\n";

// The name of a section header, or nothing when the line is not one. The name
// ends at the last "]", as the platform reads "[x]]" as the section "x]"; what
// follows that "]" does not count. A "[" without a "]" is no header.
std::optional<std::string_view> headerName(std::string_view line) {
    std::string_view t = standin::trimBlanks(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    size_t close = t.rfind(']');
    if (close == npos)
        return std::nullopt;
    return standin::trimBlanks(t.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// The entry of a line, or nothing for a header, a blank line or a line
// without "=".
std::optional<Entry> entryOf(std::string_view line) {
    std::string_view t = standin::trimBlanks(line);
    if (t.empty() || headerName(t))
        return std::nullopt;
    size_t eq = t.find('=');
    if (eq == npos)
        return std::nullopt;
    return Entry{standin::trimBlanks(t.substr(0, eq)), standin::trimBlanks(t.substr(eq + 1))};
}

} // namespace

IniFile::IniFile(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == npos) {
            lines_.push_back({std::string(text.substr(start)), ""});
            break;
        }
        // CR LF, a lone LF and a lone CR each end a line.
        size_t endLength =
            (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        lines_.push_back({std::string(text.substr(start, end - start)),
                          std::string(text.substr(end, endLength))});
        start = end + endLength;
    }
}

std::string IniFile::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

bool IniFile::sameName(std::string_view a, std::string_view b) {
    return standin::equalFoldingAZ(standin::trimBlanks(a), standin::trimBlanks(b));
}

std::optional<IniFile::Span> IniFile::findSection(std::string_view name) const {
    size_t firstHeader = 0;
    while (firstHeader < lines_.size() && !headerName(lines_[firstHeader].text))
        ++firstHeader;
    // The lines before the first header answer to the empty name, as on the platform.
    if (standin::trimBlanks(name).empty() && firstHeader > 0)
        return Span{npos, 0, firstHeader};
    for (size_t i = firstHeader; i < lines_.size(); ++i) {
        auto header = headerName(lines_[i].text);
        if (header && sameName(*header, name)) {
            size_t last = i + 1;
            while (last < lines_.size() && !headerName(lines_[last].text))
                ++last;
            return Span{i, i + 1, last};
        }
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::findKey(const Span& span, std::string_view key) const {
    if (standin::trimBlanks(key).empty())
        return std::nullopt; // no entry answers to an empty key
    for (size_t i = span.first; i < span.last; ++i) {
        auto entry = entryOf(lines_[i].text);
        if (entry && sameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    auto span = findSection(section);
    if (!span)
        return std::nullopt;
    auto at = findKey(*span, key);
    if (!at)
        return std::nullopt;
    return std::string(entryOf(lines_[*at].text)->value);
}

std::optional<std::vector<std::string>> IniFile::keys(std::string_view section) const {
    auto span = findSection(section);
    if (!span)
        return std::nullopt;
    std::vector<std::string> names;
    for (size_t i = span->first; i < span->last; ++i) {
        auto entry = entryOf(lines_[i].text);
        if (entry && !entry->key.empty() && entry->key.front() != ';')
            names.emplace_back(entry->key);
    }
    return names;
}

void IniFile::insertLine(size_t at, std::string text) {
    // A last line without a line end gets one before a line follows it.
    if (at > 0 && lines_[at - 1].end.empty())
        lines_[at - 1].end = newLineEnd;
    lines_.insert(lines_.begin() + (std::ptrdiff_t)at, Line{std::move(text), newLineEnd});
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    std::string_view written = standin::trimBlanksLeft(value);
    std::string entryLine = std::string(standin::trimBlanks(key)) + "=" + std::string(written);
    auto span = findSection(section);
    if (!span) {
        insertLine(lines_.size(), "[" + std::string(standin::trimBlanks(section)) + "]");
        insertLine(lines_.size(), std::move(entryLine));
        return true;
    }
    if (auto at = findKey(*span, key)) {
        Line& line = lines_[*at];
        Entry entry = *entryOf(line.text);
        if (entry.value == standin::trimBlanks(value))
            return false; // the same value: the file stays as it is
        // The entry keeps the name as the file spells it (the first writer's case).
        line.text = std::string(entry.key) + "=" + std::string(written);
        if (line.end.empty())
            line.end = newLineEnd;
        return true;
    }
    size_t at = span->first;
    for (size_t i = span->first; i < span->last; ++i)
        if (!standin::trimBlanks(lines_[i].text).empty())
            at = i + 1;
    insertLine(at, std::move(entryLine));
    return true;
}

bool IniFile::removeKey(std::string_view section, std::string_view key) {
    auto span = findSection(section);
    if (!span || standin::trimBlanks(key).empty())
        return false;
    bool changed = false;
    for (size_t i = span->last; i-- > span->first;) {
        auto entry = entryOf(lines_[i].text);
        if (entry && sameName(entry->key, key)) {
            lines_.erase(lines_.begin() + (std::ptrdiff_t)i);
            changed = true;
        }
    }
    return changed;
}

bool IniFile::removeSection(std::string_view section) {
    bool changed = false;
    size_t i = 0;
    while (i < lines_.size()) {
        auto header = headerName(lines_[i].text);
        if (!header || !sameName(*header, section)) {
            ++i;
            continue;
        }
        size_t last = i + 1;
        while (last < lines_.size() && !headerName(lines_[last].text))
            ++last;
        lines_.erase(lines_.begin() + (std::ptrdiff_t)i, lines_.begin() + (std::ptrdiff_t)last);
        changed = true;
    }
    return changed;
}

} // namespace standin
