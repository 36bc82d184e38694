/*
 * Builds the mesh the player walks on and answers what can be stood on, reached or tapped there.
 * playerBodies() gives the sizes, a Ground cuts its mesh from the geometry, and walkFrom() marks
 * connected polygons; tappable() then tests from marked ground whether a thing is near enough and
 * in view. Marks add up over calls, and tappable() finds nothing until walkFrom() has marked some
 * ground.
 */
#include "app/walk_ground.h"

#include <algorithm>
#include <cmath>

#include "host/navigation/navigation_service.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf::app {

namespace {

// A standing player's eyes above the ground, where taps start.
constexpr float kEyeHeight = 1.6f;
// A thing lies on its table, so the view may stop just short of it.
constexpr float kRestingGap = 0.05f;
constexpr int kMaxQueried = 4096;

// Half the box around a thing in which the player may stand to tap it.
Vec3 tapBox(float reach) {
    // The ground lies an eye height below the eyes, so with a reach of 3.5 it may be 5.1 below the
    // thing. This is a first sieve; tappable() measures the true distance.
    return {reach, reach + kEyeHeight, reach};
}

Vec3 localHalfSize(const Collider& c) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c))
        return box->size / 2;
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return Vec3::one() * sphere->radius;
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        // A capsule shorter than its two caps is a sphere: height 0.6 and radius 0.5 give 0.5, not
        // 0.3.
        const float along = std::max(capsule->height / 2, capsule->radius);
        Vec3 half = Vec3::one() * capsule->radius;
        (capsule->direction == CapsuleAxis::X   ? half.x
         : capsule->direction == CapsuleAxis::Z ? half.z
                                                : half.y) = along;
        return half;
    }
    // Other kinds of collider have no size here, so their eight corners fall together on the
    // centre.
    return {};
}

// Whether the segment from `a` to `b` passes through a triangle of the geometry.
bool blocked(const host::NavGeometry& g, Vec3 a, Vec3 b) {
    // d is not normalised, so along, further down, is a fraction of the segment. Dividing by det
    // makes both faces of a triangle count, and hits at the very ends do not block.
    const Vec3 d = b - a;
    const auto vertex = [&](int i) {
        return Vec3{g.vertices[i * 3], g.vertices[i * 3 + 1], g.vertices[i * 3 + 2]};
    };
    for (std::size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
        const Vec3 p = vertex(g.triangles[t]);
        const Vec3 e1 = vertex(g.triangles[t + 1]) - p, e2 = vertex(g.triangles[t + 2]) - p;
        const Vec3 h = cross(d, e2);
        const float det = dot(e1, h);
        if (std::abs(det) < 1e-9f)
            continue;
        const Vec3 s = a - p;
        const float u = dot(s, h) / det;
        if (u < 0 || u > 1)
            continue;
        const Vec3 q = cross(s, e1);
        const float v = dot(d, q) / det;
        if (v < 0 || u + v > 1)
            continue;
        const float along = dot(e2, q) / det;
        if (along > 0 && along < 1)
            return true;
    }
    return false;
}

// How far along the segment from `a` by `d` it first meets the box, from 0 to 1; above 1
// when it misses.
float entryAlong(Vec3 a, Vec3 d, const std::array<Vec3, 8>& box) {
    float from = 0, to = 1;
    // Corners 1, 2 and 4 each differ from corner 0 along one axis, so these are the box's three
    // edges, whichever way it is turned.
    for (const int corner : {1, 2, 4}) {
        const Vec3 axis = box[corner] - box[0];
        const float length = dot(axis, axis);
        if (length <= 0)
            return 2;
        const float start = dot(a - box[0], axis) / length, step = dot(d, axis) / length;
        if (std::abs(step) < 1e-9f) {
            if (start < 0 || start > 1)
                return 2;
            continue;
        }
        // In edge units the box runs from 0 to 1, so a start of -1 with a step of 4 enters at 0.25
        // and leaves at 0.5. The latest entry and the earliest exit over the axes are kept.
        const float t0 = -start / step, t1 = (1 - start) / step;
        from = std::max(from, std::min(t0, t1));
        to = std::min(to, std::max(t0, t1));
    }
    return from <= to ? from : 2;
}

host::BuiltNavMesh cut(const host::NavGeometry& geometry, const Bodies& bodies,
                       std::string& error) {
    // Cut for the crouched height, so ground under a low ceiling counts if a crouching player fits
    // there.
    host::BuiltNavMesh built = host::buildNavMesh(geometry, bodies.crouched);
    error = built.error;
    return built;
}

}  // namespace

Bodies playerBodies(const Scene& scene) {
    Bodies bodies{host::buildSettingsOf(scene), host::buildSettingsOf(scene)};
    const PlayerController* player = scene.findObjectOfType<PlayerController>();
    const CharacterController* body =
        player ? player->gameObject().getComponent<CharacterController>() : nullptr;
    if (!body)
        return bodies;
    for (host::NavBuildSettings* s : {&bodies.upright, &bodies.crouched}) {
        s->agentRadius = body->radius;
        s->agentHeight = body->height;
        s->agentMaxClimb = body->stepOffset;
        s->agentMaxSlope = body->slopeLimit;
    }
    // With a height of 1.8, a crouch height of 1 is used as it is, 2.5 is held to 1.8, and 0
    // leaves the standing height.
    if (const float crouched = player->motor.crouchHeight; crouched > 0)
        bodies.crouched.agentHeight = std::min(crouched, body->height);
    return bodies;
}

std::vector<std::array<Vec3, 8>> colliderCorners(const GameObject& object, bool solidOnly) {
    std::vector<std::array<Vec3, 8>> boxes;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || (solidOnly && collider->isTrigger))
            continue;
        const Vec3 half = localHalfSize(*collider);
        auto& corners = boxes.emplace_back();
        for (int i = 0; i < 8; ++i) {
            // Bit 0 of the index picks the side in x, bit 1 in y and bit 2 in z; entryAlong()
            // relies on this numbering.
            const Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
            corners[i] = object.transform().transformPoint(collider->center + scale(half, sign));
        }
    }
    return boxes;
}

bool insideCollider(const Collider& collider, Vec3 point) {
    // A point that just touches the surface, as a pill resting on a table does, is not inside.
    constexpr float kSpare = 1e-3f;
    const Vec3 p = collider.transform().inverseTransformPoint(point) - collider.center;
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return p.length() < sphere->radius - kSpare;
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const float half = std::max(capsule->height / 2 - capsule->radius, 0.0f);
        Vec3 onAxis{};
        float& along = capsule->direction == CapsuleAxis::X   ? onAxis.x
                       : capsule->direction == CapsuleAxis::Z ? onAxis.z
                                                              : onAxis.y;
        along = std::clamp(capsule->direction == CapsuleAxis::X   ? p.x
                           : capsule->direction == CapsuleAxis::Z ? p.z
                                                                  : p.y,
                           -half, half);
        return distance(p, onAxis) < capsule->radius - kSpare;
    }
    if (!dynamic_cast<const BoxCollider*>(&collider))
        return false;
    const Vec3 half = localHalfSize(collider);
    return std::abs(p.x) < half.x - kSpare && std::abs(p.y) < half.y - kSpare &&
           std::abs(p.z) < half.z - kSpare;
}

// geometry_ and error_ must be declared before world_, since cut() reads the one and writes the
// other while world_ is being initialised.
Ground::Ground(host::NavGeometry geometry, const Bodies& bodies)
    : geometry_(std::move(geometry)), world_(cut(geometry_, bodies, error_), bodies.upright) {}

std::vector<dtPolyRef> Ground::polygonsNear(Vec3 at, Vec3 half) const {
    std::vector<dtPolyRef> polys;
    if (!world_.hasMesh())
        return polys;
    polys.resize(kMaxQueried);
    int count = 0;
    world_.query()->queryPolygons(host::asFloats(at), host::asFloats(half), world_.filter(),
                                  polys.data(), &count, kMaxQueried);
    polys.resize(count);
    return polys;
}

void Ground::walkFrom(std::vector<dtPolyRef> todo) {
    if (!world_.hasMesh())
        return;
    const dtNavMesh& mesh = *world_.mesh();
    while (!todo.empty()) {
        const dtPolyRef ref = todo.back();
        todo.pop_back();
        // A polygon may be on the stack more than once; it is expanded at its first visit only,
        // which also ends loops.
        if (!reached_.insert(ref).second)
            continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // This lookup does not check its ref, so callers must pass polygons of this same mesh.
        mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        for (unsigned link = poly->firstLink; link != DT_NULL_LINK; link = tile->links[link].next)
            todo.push_back(tile->links[link].ref);
    }
}

bool Ground::groundWithin(Vec3 at, float reach) const {
    return !polygonsNear(at, tapBox(reach)).empty();
}

bool Ground::tappable(Vec3 at, float reach, const std::vector<std::array<Vec3, 8>>& boxes) const {
    for (dtPolyRef ref : polygonsNear(at, tapBox(reach))) {
        Vec3 ground;
        if (!reached(ref) || dtStatusFailed(world_.query()->closestPointOnPoly(
                                 ref, host::asFloats(at), host::asFloats(ground), nullptr)))
            continue;
        const Vec3 eyes = ground + Vec3{0, kEyeHeight, 0};
        float along = 1;
        for (const auto& box : boxes)
            along = std::min(along, entryAlong(eyes, at - eyes, box));
        // With the thing 3 from the eyes and its box first met at 0.9, length is 2.7 and the view
        // is tested up to 2.65, stopping 0.05 short of the surface. The comparison with
        // kRestingGap comes first, so a length of 0 is not divided by.
        const float length = distance(eyes, at) * along;
        if (length <= reach &&
            (length <= kRestingGap ||
             !blocked(geometry_, eyes, lerp(eyes, at, along * (1 - kRestingGap / length)))))
            return true;
    }
    return false;
}

}  // namespace sf::app
