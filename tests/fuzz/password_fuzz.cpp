// Fuzz target: EncodePassword, which makes the stored form of the screen-saver
// password from what the user typed, held to its contract (scramble.h):
//   - the stored form has the length of the text and holds no zero byte;
//   - texts that differ only in letter case have the same stored form;
//   - each byte is the typed byte upper-cased, or one of the accepted set;
//   - it never begins or ends with a blank, a tab, a line break or a quote.
// The input is the typed text (cut at a zero byte, as the dialog's is), of any
// length: the contract holds for every length. Each text is scrambled in a
// block of the heap of exactly its length and terminator, as the dialogs'
// buffers of 21 bytes hold a text of 20, so that a write or a read one byte
// past the terminator is a sanitizer report.
#include <windows.h>

#include "saver/password/scramble.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

bool accepted(unsigned char c) {
    return (c >= '#' && c <= '&') || (c >= '(' && c <= ':') || (c >= '>' && c <= 'Z') ||
           (c >= '^' && c <= '`') || (c >= '{' && c <= '~');
}

bool trimmedByProfiles(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'';
}

// A text in a heap block of exactly its length and its terminator.
class Text {
public:
    explicit Text(std::string_view text) : size_(text.size()), bytes_(new char[text.size() + 1]) {
        std::memcpy(bytes_.get(), text.data(), size_);
        bytes_[size_] = '\0';
    }
    char* data() { return bytes_.get(); }
    std::string_view view() const { return {bytes_.get(), size_}; }

private:
    size_t size_;
    std::unique_ptr<char[]> bytes_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view typed = input.substr(0, input.find('\0'));
    Text stored(typed);
    EncodePassword(stored.data());

    Text upper(typed);
    AnsiUpper(upper.data());
    if (std::strlen(stored.data()) != typed.size())
        abort();
    std::string_view s = stored.view(), u = upper.view();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != u[i] && !accepted((unsigned char)s[i]))
            abort();
    if (!s.empty() && (trimmedByProfiles(s.front()) || trimmedByProfiles(s.back())))
        abort();

    Text lower(typed);
    AnsiLower(lower.data());
    EncodePassword(lower.data());
    if (lower.view() != s)
        abort();
    return 0;
}
