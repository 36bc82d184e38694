#include "menu/settings_sliders.h"

#include <cmath>

#include "menu/saved_state.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui_components.h"

namespace sf {

namespace {
// The store keeps any float, infinities and NaN included, and the file can be edited
// by hand; a setting that is not a number is treated as never stored (and left in
// the file as it is), so a broken file cannot spin the view or silence the game.
std::optional<float> storedSetting(Preferences& prefs, std::string_view key) {
    if (!prefs.hasKey(key))
        return std::nullopt;
    const float value = prefs.getFloat(key);
    return std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
}
}  // namespace

std::optional<float> restoreSliderSettings(Engine& engine, Slider* volume, Slider* sensitivity) {
    Preferences& prefs = engine.prefs();
    const float level = storedSetting(prefs, keys::Volume).value_or(absent::Volume);
    engine.audio().setMasterVolume(level);
    if (volume)
        volume->setValue(level);

    if (const std::optional<float> stored = storedSetting(prefs, keys::Sensitivity)) {
        if (sensitivity)
            sensitivity->setValue(*stored);
        return stored;
    }
    if (!sensitivity)
        return std::nullopt;
    // The slider may clamp, so the player takes what the slider shows.
    sensitivity->setValue(sensitivity->maxValue() / 2);
    return sensitivity->value();
}

float storeSliderSettings(Engine& engine, const Slider* volume, const Slider* sensitivity) {
    Preferences& prefs = engine.prefs();
    if (volume)
        prefs.setFloat(keys::Volume, volume->value());
    if (sensitivity)
        prefs.setFloat(keys::Sensitivity, sensitivity->value());
    engine.audio().setMasterVolume(prefs.getFloat(keys::Volume));
    return prefs.getFloat(keys::Sensitivity);
}

}  // namespace sf
