/*
 * Drives a shared material's emission from the game clock. onStart finds the material and saves
 * its colour, onUpdate overwrites that colour every frame, and onApplicationQuit writes the saved
 * one back. Without a material all three do nothing.
 */
#include "effects/pulsing_lights.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace sf {

namespace {
constexpr const char* kEmissionKeyword = "_EMISSION";
constexpr const char* kEmissionColour = "_EmissionColor";
constexpr double kLowest = 0.2;
// Counted in the halved time of intensityAt, where it spans one whole rise and fall.
constexpr double kHalfPeriod = 1.6;

// A triangle wave of game time: 0.2 at 0 s, 1.0 at 1.6 s, 0.2 again at 3.2 s.
float intensityAt(double seconds) {
    const double x = seconds * 0.5;
    // At 4 s, x is 2 and r is 0.4, giving 0.8 - 0.4 + 0.2 = 0.6.
    const double r = std::clamp(x - std::floor(x / kHalfPeriod) * kHalfPeriod, 0.0, kHalfPeriod);
    const double half = kHalfPeriod / 2;
    return static_cast<float>(half - std::abs(r - half) + kLowest);
}
}  // namespace

const FieldTable<pulsingLights>& pulsingLights::fieldTable() {
    static const auto table = FieldTable<pulsingLights>().field(
        "ufoMaterial", &pulsingLights::ufoMaterial,
        "shared material whose emission pulses; none leaves the object as it is");
    return table;
}

void pulsingLights::onStart() {
    material_ = sharedMaterial(engine(), ufoMaterial);
    if (!material_)
        return;
    material_->enableKeyword(kEmissionKeyword);
    // Must be read before the first onUpdate, which replaces it.
    saveOriginalColor = material_->getColor(kEmissionColour);
}

void pulsingLights::onUpdate() {
    if (!material_)
        return;
    ufoLightIntensity = intensityAt(engine().time().time());
    const float i = ufoLightIntensity;
    material_->setColor(kEmissionColour, Color{i, i, i, 1});
}

void pulsingLights::onApplicationQuit() {
    if (material_)
        material_->setColor(kEmissionColour, saveOriginalColor);
}

}  // namespace sf
