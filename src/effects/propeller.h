#pragma once
// A rotor blade: spins about its own up axis at two turns a second of game time, so a
// paused game holds it still.

#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

class Propeller : public Component {
  public:
    static constexpr float kDegreesPerSecond = 720;

    static const FieldTable<Propeller>& fieldTable();

    void onUpdate() override;
};

}  // namespace sf
