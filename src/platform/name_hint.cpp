/*
 * Scores each known name by its edit distance to the given one and words the closest as a hint, or
 * returns an empty string.
 */
#include "platform/name_hint.h"

#include <algorithm>
#include <cctype>

namespace sf {

std::string nearestNameHint(std::string_view name, const std::vector<std::string_view>& known) {
    // Edits (insert, delete, replace) from name to a known name, letter case ignored.
    const auto distance = [](std::string_view a, std::string_view b) {
        // A single row is enough: after pass i, row[j] holds the edits from a's first i letters to
        // b's first j.
        std::vector<std::size_t> row(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j)
            row[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j) {
                // Saved before the overwrite because the next column needs it as its diagonal.
                const std::size_t up = row[j];
                const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                  std::tolower(static_cast<unsigned char>(b[j - 1]));
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
                diagonal = up;
            }
        }
        return row[b.size()];
    };
    // One past the most edits allowed, as the test is strict: 12 letters give 5, so 4 edits pass.
    // Ties keep the earlier name.
    std::size_t best = std::max<std::size_t>(2, name.size() / 3) + 1;
    std::string_view nearest;
    for (std::string_view candidate : known)
        if (const std::size_t d = distance(name, candidate); d < best) {
            best = d;
            nearest = candidate;
        }
    return nearest.empty() ? "" : " (did you mean \"" + std::string(nearest) + "\"?)";
}

}  // namespace sf
