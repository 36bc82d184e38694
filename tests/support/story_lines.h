#pragma once
// A demonstration's events read as a story: the lines that tell it must all be there,
// each after the one before; whatever else happens in between does not matter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf::test {

inline ::testing::AssertionResult tellsInOrder(const std::string& events,
                                               const std::vector<std::string>& story) {
    std::size_t at = 0;
    for (const std::string& line : story) {
        const std::size_t found = events.find(line, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing, or out of order: " << line;
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace sf::test
