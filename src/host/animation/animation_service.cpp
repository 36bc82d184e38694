#include "host/animation/animation_service.h"

#include "platform/animation.h"
#include "platform/scene.h"

namespace sf::host {

void AnimationService::lateFrame(Scene& scene, float dt) {
    // Handles, because an animation event may hide or destroy other players.
    std::vector<Handle<Animation>> players;
    for (Animation* a : scene.findObjectsOfType<Animation>())
        players.emplace_back(a);
    for (auto& h : players)
        if (Animation* a = h.get(); a && a->isActiveAndEnabled())
            a->advance(dt);
}

void registerAnimationTypes(ComponentRegistry& registry) {
    registry.add<Animation>("Animation");
    registry.add<Animator>("Animator");
}

}  // namespace sf::host
