/*
 * Turns a scene's colliders into world-space geometry for building a navigation mesh.
 * collectStaticGeometry rules out whole objects first, then isStatic judges the colliders of those
 * that remain, and addCollider picks a conversion by shape. Boxes, spheres and capsules go through
 * addLocalBox, while mesh colliders go in triangle by triangle. Poses are read at the time of the
 * call, so later movement does not show in the result.
 */
#include "host/navigation/static_geometry.h"

#include <algorithm>

#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace sf::host {

namespace {

// Both lookups go up the hierarchy, so one component on an ancestor leaves out the objects below
// it as well.
bool leftOut(const GameObject& object) {
    return object.getComponentInParent<NavigationIgnore>() != nullptr ||
           object.getComponentInParent<NavMeshAgent>() != nullptr;
}

bool isStatic(const Collider& collider) {
    if (!collider.enabled() || collider.isTrigger)
        return false;
    if (dynamic_cast<const CharacterController*>(&collider))
        return false;
    const Rigidbody* body = collider.attachedRigidbody();
    // A kinematic body does not fall or get pushed, so its collider counts as fixed where it
    // stands now.
    return !body || body->isKinematic;
}

void addLocalBox(NavGeometry& out, const Transform& t, Vec3 centre, Vec3 half) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs: i = 5 (binary 101) is the corner at +x, -y,
        // +z. Corners are transformed one by one, so the box keeps the object's rotation instead
        // of growing into an axis-aligned one.
        const Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        corners[i] = t.transformPoint(centre + scale(half, sign));
    }
    out.addBox(corners);
}

Vec3 capsuleHalfExtents(const CapsuleCollider& c) {
    // The height includes the round ends. Height 2 with radius 0.5 reaches 1 along the axis;
    // height 0.5 with the same radius would reach only 0.25, so the radius wins and the box is
    // that of a sphere.
    const float along = std::max(c.height / 2, c.radius);
    switch (c.direction) {
        case CapsuleAxis::X:
            return {along, c.radius, c.radius};
        case CapsuleAxis::Z:
            return {c.radius, c.radius, along};
        case CapsuleAxis::Y:
            break;
    }
    return {c.radius, along, c.radius};
}

// Ground is ground whichever way the level's triangles are wound: a face turned
// down is taken turned up.
void addMesh(NavGeometry& out, const Transform& t, const MeshCollider& mesh) {
    const int count = static_cast<int>(mesh.vertices.size());
    // Leftover indices that do not fill a triple are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // A bad index costs only its own triangle; the rest of the mesh is still added.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        const Vec3 pa = t.transformPoint(mesh.vertices[a] + mesh.center);
        const Vec3 pb = t.transformPoint(mesh.vertices[b] + mesh.center);
        const Vec3 pc = t.transformPoint(mesh.vertices[c] + mesh.center);
        // The sign of y tells whether the face looks up or down. For (0,0,0), (1,0,0), (0,0,1) the
        // cross product is (0,-1,0), so the last two corners are swapped and it becomes (0,1,0).
        // The test runs on transformed points because rotation or a mirroring scale can turn a
        // face over.
        if (cross(pb - pa, pc - pa).y < 0)
            out.addTriangle(pa, pc, pb);
        else
            out.addTriangle(pa, pb, pc);
    }
}

void addCollider(NavGeometry& out, const Collider& collider) {
    const Transform& t = collider.transform();
    switch (collider.shape()) {
        case ColliderShape::Box:
            if (auto* box = dynamic_cast<const BoxCollider*>(&collider))
                addLocalBox(out, t, box->center, box->size / 2);
            break;
        case ColliderShape::Sphere:
            if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
                addLocalBox(out, t, sphere->center, Vec3::one() * sphere->radius);
            break;
        case ColliderShape::Capsule:
            if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
                addLocalBox(out, t, capsule->center, capsuleHalfExtents(*capsule));
            break;
        case ColliderShape::Mesh:
            if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
                addMesh(out, t, *mesh);
            break;
    }
}

}  // namespace

NavGeometry collectStaticGeometry(const Scene& scene,
                                  const std::function<bool(const GameObject&)>& alsoLeaveOut) {
    NavGeometry out;
    scene.forEachObject([&](GameObject& object) {
        // Returning from the lambda skips this object only; the walk over the scene goes on.
        if (!object.activeInHierarchy() || object.destroyPending() || leftOut(object))
            return;
        // Asks about the object itself and then each ancestor up to the root, which is how a
        // dropped object takes its children with it. An empty function ends the loop at once.
        for (const GameObject* o = &object; alsoLeaveOut && o; o = o->parent())
            if (alsoLeaveOut(*o))
                return;
        for (auto& component : object.components()) {
            auto* collider = dynamic_cast<const Collider*>(component.get());
            if (collider && isStatic(*collider))
                addCollider(out, *collider);
        }
    });
    return out;
}

}  // namespace sf::host
