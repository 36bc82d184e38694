#pragma once
// Where a scene object is: a position, rotation and scale relative to its parent.
// World values are composed through the parent chain once and kept until this
// transform or one above it moves, or the object gets a new parent.

#include <cstdint>

#include "platform/math.h"

namespace sf {

class GameObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // Product of the scales up the chain (exact for unrotated or uniform scales).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation().forward(); }
    Vec3 right() const { return rotation().right(); }
    Vec3 up() const { return rotation().up(); }

    // Rotates by `degrees` about `axis`, the axis taken in this object's own frame or
    // in the world's.
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void translate(Vec3 offset, Space space = Space::Self);
    // Turns the forward axis toward a world point, keeping world up.
    void lookAt(Vec3 worldPoint);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    // Differs from any earlier value once the world pose may have changed, so that a
    // reader that keeps the pose it last read can tell when to read it again.
    std::uint32_t worldVersion() const { return worldVersion_; }

  private:
    friend class GameObject;

    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::one();
    };
    const Pose& world() const;
    // This pose and every pose below it are out of date.
    void moved();

    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    // A kept pose implies kept poses all the way up, so a move stops going down the
    // tree where it finds one out of date already.
    mutable Pose world_;
    mutable bool worldKept_ = false;
    std::uint32_t worldVersion_ = 0;
};

}  // namespace sf
