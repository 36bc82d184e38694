#pragma once
// Limits every JSON reader applies before it builds anything from outside text.
//
// Readers walk parsed trees recursively (conversion, checks, copies, destructors), so a
// file nested thousands of levels deep would exhaust the stack. No file the game reads
// comes near this depth; refusing beyond it keeps every walk shallow.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sf::host {

inline constexpr int kMaxJsonNesting = 256;

// The byte offset of the first '[' or '{' that opens a level deeper than
// kMaxJsonNesting, or nothing. Text that is not JSON is left for the parser to refuse.
std::optional<std::size_t> findTooDeepNesting(std::string_view text);

// Where a byte offset is, counted from 1, for messages that must point at a place
// without quoting the bytes found there.
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};
TextPosition positionOf(std::string_view text, std::size_t byte);

// "nested deeper than N levels", the reason given for text that findTooDeepNesting refuses.
std::string tooDeepMessage();

// The parser's message without its internal id and without the raw bytes it quotes,
// which may be anything (terminal escapes, megabytes of one string).
std::string parserMessage(std::string_view what);

}  // namespace sf::host
