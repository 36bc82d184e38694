#pragma once
// A scan-line look for the camera on the same object: each frame the camera draws goes
// through the scan-line shader with the three settings below. The material is made from
// the shader on first use and thrown away while the filter is off.

#include <memory>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/render.h"

namespace sf {

class ScanlinesEffect : public Component {
  public:
    static const FieldTable<ScanlinesEffect>& fieldTable();

    ShaderRef shader;
    float lineWidth = 2.0f;
    float hardness = 0.9f;
    float displacementSpeed = 0.1f;

    // Made from `shader` when there is none yet.
    Material* material();
    // The material as it stands, without making one.
    const Material* currentMaterial() const { return _material.get(); }

    void onCreate() override;
    void onDisable() override;

  private:
    void filter(FilterPass& pass);

    std::unique_ptr<Material> _material;
};

}  // namespace sf
