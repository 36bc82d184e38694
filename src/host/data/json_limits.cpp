/*
 * Scans raw text without parsing it, to find excessive nesting and to turn byte offsets into lines
 * and columns, and shortens parser messages for display.
 */
#include "host/data/json_limits.h"

namespace sf::host {

std::optional<std::size_t> findTooDeepNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string. Brackets inside strings
            // are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets stop at 0; a negative depth would let later text nest past
            // the limit.
            --depth;
        }
    }
    return std::nullopt;
}

TextPosition positionOf(std::string_view text, std::size_t byte) {
    TextPosition at;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            // Columns count bytes, so a two-byte UTF-8 letter advances by 2.
            ++at.column;
        }
    }
    return at;
}

std::string tooDeepMessage() {
    return "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
}

std::string parserMessage(std::string_view what) {
    if (const auto close = what.find("] "); close != std::string_view::npos)
        what.remove_prefix(close + 2);
    if (const auto echo = what.find("; last read"); echo != std::string_view::npos)
        what = what.substr(0, echo);
    return std::string(what);
}

}  // namespace sf::host
