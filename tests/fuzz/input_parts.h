// input_parts.h - the parts of a fuzz target's input: the input split at its
// first zero bytes, and a part's lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The input split at its first count - 1 zero bytes into count parts; the
// parts past the last zero byte are empty.
inline std::vector<std::string_view> parts(std::string_view input, size_t count) {
    std::vector<std::string_view> out;
    for (size_t zero;
         out.size() + 1 < count && (zero = input.find('\0')) != std::string_view::npos;) {
        out.push_back(input.substr(0, zero));
        input.remove_prefix(zero + 1);
    }
    out.push_back(input);
    out.resize(count);
    return out;
}

// The first lines of a part (ended by a line feed), at most `most` of them.
inline std::vector<std::string> lines(std::string_view text, size_t most) {
    std::vector<std::string> out;
    while (!text.empty() && out.size() < most) {
        size_t end = text.find('\n');
        out.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return out;
}

} // namespace fuzz
