// Touch: the part of the sight test that needs no eyes. Bodies count as touching when
// their solid colliders meet, give or take a hand's breadth.

#include <algorithm>
#include <cmath>

#include "enemy/enemy.h"
#include "platform/physics.h"

namespace sf {

namespace {
// The player's controller stops a skin's width short of what it runs into, and the
// colliders' boxes may trail the bodies by a frame of walking.
constexpr float kTouchSlack = 0.05f;

// The box around the solid colliders of the object itself; empty when none is in the
// world.
Collider::Bounds bodyOf(const GameObject& object) {
    Collider::Bounds body;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || collider->isTrigger)
            continue;
        const Collider::Bounds box = collider->bounds();
        if (box.empty())
            continue;
        if (body.empty()) {
            body = box;
            continue;
        }
        body.min = {std::min(body.min.x, box.min.x), std::min(body.min.y, box.min.y),
                    std::min(body.min.z, box.min.z)};
        body.max = {std::max(body.max.x, box.max.x), std::max(body.max.y, box.max.y),
                    std::max(body.max.z, box.max.z)};
    }
    return body;
}

// Half the box's narrower side across: the radius of an upright capsule or a sphere.
float radiusAcross(const Collider::Bounds& box) {
    return 0.5f * std::min(box.max.x - box.min.x, box.max.z - box.min.z);
}
}  // namespace

bool Enemy::touchesPlayer() const {
    const PlayerController* target = player.get();
    if (!target)
        return false;
    // A blinded monster does not feel the player either: the invisibility power hides
    // a player that walks into it.
    if (distance(transform().position(), target->transform().position()) > seeDistance)
        return false;
    const Collider::Bounds own = bodyOf(gameObject());
    if (own.empty())
        return false;
    const Collider::Bounds other = bodyOf(target->gameObject());
    if (other.empty())
        return false;
    if (own.min.y > other.max.y + kTouchSlack || other.min.y > own.max.y + kTouchSlack)
        return false;
    const Vec3 a = (own.min + own.max) * 0.5f;
    const Vec3 b = (other.min + other.max) * 0.5f;
    return std::hypot(a.x - b.x, a.z - b.z) <=
           radiusAcross(own) + radiusAcross(other) + kTouchSlack;
}

}  // namespace sf
