#pragma once
// The flying saucer's slow turn about its own up axis, in game time.

#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

class PropellerUFO : public Component {
  public:
    static constexpr float kDegreesPerSecond = 30;

    static const FieldTable<PropellerUFO>& fieldTable();

    void onUpdate() override;
};

}  // namespace sf
