/*
 * Escapes control characters for standard error only; the event gets the line as given.
 */
#include "host/core/console.h"

#include <iostream>

#include "platform/quote_text.h"

namespace sf::host {

void Console::log(std::string_view line) {
    if (toStderr_)
        std::cerr << escapeControls(line) << '\n';
    events_.emit("console", {{"line", line}});
}

}  // namespace sf::host
