// Fuzz target: EncodePassword, which makes the stored form of the screen-saver
// password from what the user typed, held to its contract (scramble.h):
//   - the stored form has the length of the text and holds no zero byte;
//   - texts that differ only in letter case have the same stored form;
//   - each byte is the typed byte upper-cased, or one of the accepted set;
//   - it never begins or ends with a blank, a tab, a line break or a quote.
// The input is the typed text (cut at a zero byte, as the dialog's is), of any
// length: the contract holds for every length.
#include <windows.h>

#include "saver/password/scramble.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool accepted(unsigned char c) {
    return (c >= '#' && c <= '&') || (c >= '(' && c <= ':') || (c >= '>' && c <= 'Z') ||
           (c >= '^' && c <= '`') || (c >= '{' && c <= '~');
}

bool trimmedByProfiles(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string typed(reinterpret_cast<const char*>(data), size);
    typed.resize(std::strlen(typed.c_str()));
    std::string stored = typed;
    EncodePassword(stored.data());

    std::string upper = typed;
    AnsiUpper(upper.data());
    if (std::strlen(stored.c_str()) != typed.size())
        abort();
    for (size_t i = 0; i < stored.size(); ++i)
        if (stored[i] != upper[i] && !accepted((unsigned char)stored[i]))
            abort();
    if (!stored.empty() && (trimmedByProfiles(stored.front()) || trimmedByProfiles(stored.back())))
        abort();

    std::string lower = typed;
    AnsiLower(lower.data());
    EncodePassword(lower.data());
    if (lower != stored)
        abort();
    return 0;
}
