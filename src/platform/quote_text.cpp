#include "platform/quote_text.h"

namespace sf {

namespace {
constexpr char kHex[] = "0123456789abcdef";

// Appends the character at text[i] escaped if it is a control character, and returns the
// index of the last byte it used (a C1 control takes two).
std::size_t appendControl(std::string& out, std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
        case '\n':
            out += "\\n";
            return i;
        case '\r':
            out += "\\r";
            return i;
        case '\t':
            out += "\\t";
            return i;
        default:
            break;
    }
    // C1 controls (U+0080..U+009F) act as escapes on some terminals too.
    if (c == 0xc2 && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80) {
        const auto code = static_cast<unsigned char>(text[i + 1]);
        out += "\\u00";
        out += kHex[code >> 4];
        out += kHex[code & 15];
        return i + 1;
    }
    if (c < 0x20 || c == 0x7f) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    } else {
        out += static_cast<char>(c);
    }
    return i;
}
}  // namespace

std::string quoteText(std::string_view text, std::size_t longest) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i >= longest) {
            out += "...";
            break;
        }
        if (text[i] == '"' || text[i] == '\\') {
            out += '\\';
            out += text[i];
        } else {
            i = appendControl(out, text, i);
        }
    }
    return out + "\"";
}

std::string escapeControls(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (keepLineBreaks && text[i] == '\n')
            out += '\n';
        else
            i = appendControl(out, text, i);
    }
    return out;
}

}  // namespace sf
