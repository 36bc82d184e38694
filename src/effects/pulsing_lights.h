#pragma once
// A glow that breathes: the emission of a shared material rises and falls between 0.2
// and 1.0 every 3.2 s of game time. The material is shared with every other object that
// uses it, so the colour it had is put back when the game quits.

#include <memory>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/render.h"

namespace sf {

class pulsingLights : public Component {
  public:
    static const FieldTable<pulsingLights>& fieldTable();

    MaterialRef ufoMaterial;

    // The glow set in the last frame.
    float intensity() const { return ufoLightIntensity; }

    void onStart() override;
    void onUpdate() override;
    void onApplicationQuit() override;

  private:
    std::shared_ptr<Material> material_;
    float ufoLightIntensity = 0;
    Color saveOriginalColor;
};

}  // namespace sf
