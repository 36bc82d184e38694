#include "menu/settings_sliders.h"

#include "menu/saved_state.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui_components.h"

namespace sf {

std::optional<float> restoreSliderSettings(Engine& engine, Slider* volume, Slider* sensitivity) {
    Preferences& prefs = engine.prefs();
    const float level = prefs.hasKey(keys::Volume) ? prefs.getFloat(keys::Volume) : absent::Volume;
    engine.audio().setMasterVolume(level);
    if (volume)
        volume->setValue(level);

    if (prefs.hasKey(keys::Sensitivity)) {
        const float stored = prefs.getFloat(keys::Sensitivity);
        if (sensitivity)
            sensitivity->setValue(stored);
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
