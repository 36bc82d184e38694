#pragma once
// The lines the level controller writes on its labels.

#include <string>
#include <string_view>
#include <utility>

#include "platform/handle.h"
#include "platform/ui_components.h"

namespace sf {

// "Health:" and the number, with no space.
std::string healthText(int health);
// Collected and needed, joined by "/": "3/5".
std::string pictureCountText(int collected, int needed);
// The tip of the level exit entered too early.
inline constexpr int kTipNeedAllPictures = 3;

// The text of a tip type, or "" for a type that shows nothing.
std::string_view tipText(int type);

inline void setText(const Handle<Text>& label, std::string text) {
    if (Text* t = label.get())
        t->setText(std::move(text));
}

}  // namespace sf
