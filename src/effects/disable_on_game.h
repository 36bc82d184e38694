#pragma once
// For meshes that only help the level designer (zone boxes, markers): the object's own
// mesh renderer is switched off as soon as the object comes into play.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/render.h"

namespace sf {

class DisableOnGame : public Component {
  public:
    static const FieldTable<DisableOnGame>& fieldTable();

    void onCreate() override;

  private:
    Handle<MeshRenderer> m_render;
};

}  // namespace sf
