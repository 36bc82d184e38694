#pragma once
// Names from files and command lines go into console lines and terminals; quoting them
// this way keeps newlines and escape sequences in a name from forging or garbling output.

#include <string>
#include <string_view>

namespace sf {

// `text` in double quotes, with quotes, backslashes and control characters escaped
// (\n, \t, \x1b, \u009b, ...) and anything past `longest` bytes cut to "...".
std::string quoteText(std::string_view text, std::size_t longest = 80);

// `text` with control characters escaped as quoteText does, unquoted: for whole console
// lines, whose parts came from anywhere. Line breaks stay when asked for.
std::string escapeControls(std::string_view text, bool keepLineBreaks = false);

}  // namespace sf
