#pragma once
// Advances the clip players of the active scene once per frame, after the routines,
// by the scaled frame time.

#include "host/core/host_service.h"
#include "platform/registry.h"

namespace sf::host {

class AnimationService final : public HostService {
  public:
    void lateFrame(Scene& scene, float dt) override;
};

// Registers Animation and Animator.
void registerAnimationTypes(ComponentRegistry& registry);

}  // namespace sf::host
