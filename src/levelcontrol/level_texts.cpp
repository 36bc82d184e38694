/*
 * Builds the label strings from plain numbers and looks up tip lines by type, with no state of its
 * own.
 */
#include "levelcontrol/level_texts.h"

#include <array>

namespace sf {

std::string healthText(int health) {
    return "Health:" + std::to_string(health);
}

std::string pictureCountText(int collected, int needed) {
    return std::to_string(collected) + "/" + std::to_string(needed);
}

std::string_view tipText(int type) {
    // Type 2 has no text; nothing in the game asks for it.
    static constexpr std::array<std::string_view, 7> texts = {
        "You need a key.",
        "Door is jamned.",
        "",
        "I need to find all pictures before leave this place!",
        "Used a key.",
        "No Power!",
        "You take a key."};
    // Seven entries make 0 to 6 valid. Anything outside yields the empty text, which ShowTip takes
    // as nothing to show.
    if (type < 0 || type >= static_cast<int>(texts.size()))
        return "";
    return texts[type];
}

}  // namespace sf
