/*
 * Turns the state of the physics, the navigation mesh and the monsters into coloured line
 * segments, and recent frame times into a short text. `toggle` flips the flags that `lines` reads,
 * and `lines` builds a fresh list on every call through the shape helpers, which append to the
 * vector they are given. The frame-time text depends only on what `noteFrame` has stored, not on
 * whether its view is on.
 */
#include "app/debug_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "enemy/enemy.h"
#include "enemy/way_points.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace sf::app {

namespace {
constexpr Color kSolid{0.2f, 1, 0.3f, 1};
constexpr Color kTrigger{1, 0.9f, 0.1f, 1};
constexpr Color kNavMesh{0.2f, 0.6f, 1, 1};
constexpr Color kSight{1, 0.2f, 0.2f, 1};
constexpr std::size_t kRecentFrames = 60;
constexpr int kCircleSegments = 16;

// `axis` (0 x, 1 y, 2 z) is the local axis the circle lies square to; `rotation` then turns it
// into the world. Each of the 16 segments spans 22.5 degrees, and the last one ends back at the
// start angle.
void circle(std::vector<host::DebugLine>& out, Vec3 centre, Quat rotation, float radius, int axis,
            Color c) {
    auto at = [&](int i) {
        const float a = 2 * mathf::kPi * static_cast<float>(i) / kCircleSegments;
        Vec3 p;
        const float s = std::sin(a) * radius, k = std::cos(a) * radius;
        p = axis == 0 ? Vec3{0, s, k} : axis == 1 ? Vec3{s, 0, k} : Vec3{s, k, 0};
        return centre + rotation * p;
    };
    for (int i = 0; i < kCircleSegments; ++i)
        out.push_back({at(i), at(i + 1), c});
}

// The bits of a corner's index choose its sides: corner 5 (binary 101) is at +x, -y, +z. Joining a
// corner only to those with one more bit set gives each of the 12 edges once.
void box(std::vector<host::DebugLine>& out, Vec3 centre, Quat rotation, Vec3 size, Color c) {
    auto corner = [&](int i) {
        const Vec3 half{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                        (i & 4 ? 0.5f : -0.5f) * size.z};
        return centre + rotation * half;
    };
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit))
                out.push_back({corner(i), corner(i | bit), c});
}

void collider(std::vector<host::DebugLine>& out, const ColliderView& v) {
    const Color c = v.isTrigger ? kTrigger : kSolid;
    switch (v.shape) {
        case ColliderShape::Box:
        case ColliderShape::Mesh:
            box(out, v.position, v.rotation, v.size, c);
            break;
        case ColliderShape::Sphere:
            for (int axis = 0; axis < 3; ++axis)
                circle(out, v.position, v.rotation, v.radius, axis, c);
            break;
        case ColliderShape::Capsule: {
            // Two rings mark where the straight part of the capsule ends. With `size.y` 2 and
            // radius 0.5 they sit 0.5 either side of the centre; a capsule shorter than its two
            // caps gets both rings at the centre.
            const int axis = static_cast<int>(v.axis);
            Vec3 along;
            (axis == 0   ? along.x
             : axis == 1 ? along.y
                         : along.z) = std::max(0.0f, v.size.y * 0.5f - v.radius);
            for (float end : {-1.0f, 1.0f})
                circle(out, v.position + v.rotation * (along * end), v.rotation, v.radius, axis, c);
            break;
        }
    }
}

void sightCone(std::vector<host::DebugLine>& out, const Enemy& e) {
    const GameObject* head = e.head.get();
    if (!head || e.seeDistance <= 0)
        return;
    const Transform& t = head->transform();
    // `enemyFOV.y` is measured from the forward direction to the rim, not across the whole cone.
    // At 60 degrees and `seeDistance` 10 the rim circle has radius 8.66 and lies 5 ahead, so rim
    // points are 10 from the head. Past 90 degrees the cosine is negative and the circle falls
    // behind the head.
    const float half = std::clamp(e.enemyFOV.y, 0.0f, 179.0f) * mathf::kDegToRad;
    const float radius = std::sin(half) * e.seeDistance;
    const Vec3 centre = t.position() + t.forward() * (std::cos(half) * e.seeDistance);
    // Steps of four give four lines, a quarter turn apart, that meet the rim circle at its own
    // corner points.
    for (int i = 0; i < kCircleSegments; i += 4) {
        const float a = 2 * mathf::kPi * static_cast<float>(i) / kCircleSegments;
        const Vec3 rim =
            centre + t.rotation() * Vec3{std::sin(a) * radius, std::cos(a) * radius, 0};
        out.push_back({t.position(), rim, kSight});
    }
    circle(out, centre, t.rotation(), radius, 2, kSight);
}
}  // namespace

bool DebugViews::toggle(int functionKey) {
    // An unknown key leaves the pointer null, so nothing flips and the result is false.
    bool* view = functionKey == 1   ? &colliders_
                 : functionKey == 2 ? &navMesh_
                 : functionKey == 3 ? &monsters_
                 : functionKey == 4 ? &frameTime_
                                    : nullptr;
    if (view)
        *view = !*view;
    return view != nullptr;
}

std::vector<host::DebugLine> DebugViews::lines(const Scene& scene, Physics& physics,
                                               const Navigation* navigation) const {
    std::vector<host::DebugLine> out;
    if (colliders_)
        for (const ColliderView& v : physics.colliderViews())
            collider(out, v);
    // `navigation` may be null, and then no mesh is drawn. The modulo closes each outline: in a
    // four-point polygon the last edge runs from point 3 to point 0.
    if (navMesh_ && navigation)
        for (const auto& polygon : navigation->polygons())
            for (std::size_t i = 0; i < polygon.size(); ++i)
                out.push_back({polygon[i], polygon[(i + 1) % polygon.size()], kNavMesh});
    if (monsters_) {
        for (const WayPoints* route : scene.findObjectsOfType<WayPoints>()) {
            const auto spheres = route->routeSpheres();
            for (std::size_t i = 0; i < spheres.size(); ++i) {
                // The minimum radius keeps a route point with a tiny or zero radius visible. The
                // route is drawn open: its last point is not joined to the first.
                const float r = std::max(spheres[i].radius, 0.2f);
                circle(out, spheres[i].position, Quat::identity(), r, 1, spheres[i].color);
                if (i + 1 < spheres.size())
                    out.push_back({spheres[i].position, spheres[i + 1].position, spheres[i].color});
            }
        }
        for (const Enemy* e : scene.findObjectsOfType<Enemy>())
            sightCone(out, *e);
    }
    return out;
}

void DebugViews::noteFrame(double milliseconds) {
    recent_.push_back(milliseconds);
    // Dropping the oldest entry keeps the latest 60 frames in order, so `back()` is always the
    // newest.
    if (recent_.size() > kRecentFrames)
        recent_.erase(recent_.begin());
}

std::string DebugViews::frameTimeText() const {
    if (recent_.empty())
        return {};
    // The empty check above must come first, since there would be no maximum or last value to
    // read. Frames of 10, 10 and 40 ms give a mean of 20 ms, shown as 50 fps, and a worst of 40.
    const double mean = std::accumulate(recent_.begin(), recent_.end(), 0.0) / recent_.size();
    const double worst = *std::max_element(recent_.begin(), recent_.end());
    char text[128];
    std::snprintf(text, sizeof text, "frame %.1f ms\nmean %.1f ms (%.0f fps)\nworst %.1f ms",
                  recent_.back(), mean, mean > 0 ? 1000 / mean : 0.0, worst);
    return text;
}

}  // namespace sf::app
