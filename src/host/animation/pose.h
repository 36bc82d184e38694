#pragma once
// The pose of one frame: every object property that the playing clips move, blended
// by the clips' weights, then written to the objects.

#include <array>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/registry.h"

namespace sf::host {

class PoseBlend {
  public:
    // Adds the track's value at clip time `t` with the clip's weight.
    void add(GameObject& object, const AnimationTrack& track, float t, float weight);
    // Field tracks are written through the field tables, as a scene file would.
    void apply(const ComponentRegistry& registry) const;

  private:
    struct Target {
        GameObject* object;
        const AnimationTrack* track;
        float weight = 0;
        std::array<float, 4> sum{};
        Quat rotation;
        float activeWeight = -1;
        bool active = true;
    };
    void write(const Target& target, const ComponentRegistry& registry) const;

    std::vector<Target> targets_;
};

// "" when the field track can be written on `object`, or why not.
std::string checkFieldTrack(const ComponentRegistry& registry, const GameObject& object,
                            const AnimationTrack& track);

}  // namespace sf::host
