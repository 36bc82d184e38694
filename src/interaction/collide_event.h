#pragma once
// A noisy prop: a hard knock makes a sound, and the monster call on the same object
// sends the monsters to search there.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

class CollideEvent : public Component {
  public:
    static const FieldTable<CollideEvent>& fieldTable();

    // Relative speeds up to and including this are soft bumps, heard by nobody.
    static constexpr float kNoisySpeed = 2.0f;

    AudioClipRef collideSound;

    void onCollisionEnter(const Contact& contact) override;
};

}  // namespace sf
