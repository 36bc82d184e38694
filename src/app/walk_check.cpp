#include "app/walk_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "host/navigation/navigation_service.h"
#include "host/navigation/static_geometry.h"
#include "interaction/automatic_door.h"
#include "interaction/door.h"
#include "interaction/interact.h"
#include "interaction/interact_object.h"
#include "interaction/item.h"
#include "interaction/picture_paper.h"
#include "levelcontrol/game_controll.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf::app {

namespace {

// The zones of the level script that end a level as an exit does.
const std::array<std::string_view, 2> kPassages = {"LevelPassedTrigger", "Waypoint1"};
// A standing player's eyes above the ground, where taps start.
constexpr float kEyeHeight = 1.6f;
// The tap reach of a scene whose probe does not say.
constexpr float kDefaultReach = 3.5f;
// A thing lies on its table, so the view may stop just short of it.
constexpr float kRestingGap = 0.05f;
constexpr int kMaxQueried = 4096;

struct Box {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};

    void add(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    bool empty() const { return min.x > max.x; }
};

Vec3 localHalfSize(const Collider& c) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c))
        return box->size / 2;
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return Vec3::one() * sphere->radius;
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        const float along = std::max(capsule->height / 2, capsule->radius);
        Vec3 half = Vec3::one() * capsule->radius;
        (capsule->direction == CapsuleAxis::X   ? half.x
         : capsule->direction == CapsuleAxis::Z ? half.z
                                                : half.y) = along;
        return half;
    }
    return {};
}

// The world-space box around an exit's zones; the object's pivot when it has none.
Box zoneBox(const GameObject& exit) {
    Box box;
    for (const auto& component : exit.components()) {
        const auto* zone = dynamic_cast<const Collider*>(component.get());
        if (!zone)
            continue;
        const Vec3 half = localHalfSize(*zone);
        for (int i = 0; i < 8; ++i) {
            const Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
            box.add(exit.transform().transformPoint(zone->center + scale(half, sign)));
        }
    }
    if (box.empty())
        box.add(exit.transform().position());
    return box;
}

bool isExit(const GameObject& o) {
    return o.getComponent<GameEndTrigger>() ||
           std::ranges::find(kPassages, o.name()) != kPassages.end();
}

// Doors open for the player, and what is picked up no longer stands in the way.
bool openForThePlayer(const GameObject& o) {
    return o.getComponent<Door>() || o.getComponent<AutomaticDoor>() || o.getComponent<Item>() ||
           o.getComponent<PicturePaper>();
}

// The player's body where the scene has a player: it squeezes where a monster may not,
// climbs only its own step and crouches under what it cannot pass upright. The mesh is
// cut for the crouched body; the upright one says how far a start may be from the
// ground and when the body overlaps an exit zone.
struct Bodies {
    host::NavBuildSettings upright, crouched;
};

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
    if (const float crouched = player->motor.crouchHeight; crouched > 0)
        bodies.crouched.agentHeight = std::min(crouched, body->height);
    return bodies;
}

// Whether the segment from `a` to `b` passes through a triangle of the geometry.
bool blocked(const host::NavGeometry& g, Vec3 a, Vec3 b) {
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

class Walk {
  public:
    explicit Walk(const Scene& scene)
        : scene_(scene),
          bodies_(playerBodies(scene)),
          geometry_(host::collectStaticGeometry(scene, openForThePlayer)),
          built_(host::buildNavMesh(geometry_, bodies_.crouched)),
          meshError_(built_.error),
          world_(std::move(built_), bodies_.upright) {
        for (const Interact* probe : scene.findObjectsOfType<Interact>())
            if (probe->rayDistance > 0) {
                reach_ = probe->rayDistance;
                break;
            }
    }

    std::vector<WalkFinding> run() {
        std::vector<const GameObject*> exits;
        scene_.forEachObject([&](GameObject& o) {
            if (isExit(o))
                exits.push_back(&o);
        });
        if (exits.empty()) {
            if (const GameControll* level = findAny<GameControll>())
                add(level->gameObject(), "components",
                    "the level has no exit (a GameEndTrigger zone); it can never be won");
            return std::move(findings_);
        }
        if (!world_.hasMesh()) {
            add(*exits.front(), "navigation",
                "nothing to walk on (" + meshError_ + "), so no walk leads here");
            return std::move(findings_);
        }
        for (const GameObject* exit : exits)
            if (!fillFrom(*exit))
                add(*exit, "position",
                    "no ground of the navigation mesh lies inside this exit zone; the player "
                    "cannot walk into it");
        if (reached_.empty())
            return std::move(findings_);
        start();
        scene_.forEachObject([&](GameObject& o) {
            if (o.getComponent<PicturePaper>())
                tapped(o, "the picture");
            else if (const Item* item = o.getComponent<Item>())
                tapped(o, itemKind(*item));
        });
        return std::move(findings_);
    }

  private:
    template <class T>
    const T* findAny() const {
        const T* found = nullptr;
        scene_.forEachObject([&](GameObject& o) {
            if (!found)
                found = o.getComponent<T>();
        });
        return found;
    }

    void add(const GameObject& o, std::string field, std::string message) {
        findings_.push_back({&o, std::move(field), std::move(message)});
    }

    // The polygons around `at`, `half` each way.
    std::vector<dtPolyRef> polygonsNear(Vec3 at, Vec3 half) const {
        std::vector<dtPolyRef> polys(kMaxQueried);
        int count = 0;
        world_.query()->queryPolygons(host::asFloats(at), host::asFloats(half), world_.filter(),
                                      polys.data(), &count, kMaxQueried);
        polys.resize(count);
        return polys;
    }

    // Marks what the mesh joins to the exit; false when no ground lies in its zone.
    bool fillFrom(const GameObject& exit) {
        const Box zone = zoneBox(exit);
        // The player is inside once the body overlaps the zone, feet on the ground.
        const host::NavBuildSettings& upright = bodies_.upright;
        const Vec3 body{upright.agentRadius, upright.agentHeight, upright.agentRadius};
        const Vec3 low = zone.min - body, high = zone.max + Vec3{body.x, 0, body.z};
        std::vector<dtPolyRef> todo = polygonsNear((low + high) / 2, (high - low) / 2);
        const bool touches = !todo.empty();
        const dtNavMesh& mesh = *world_.mesh();
        while (!todo.empty()) {
            const dtPolyRef ref = todo.back();
            todo.pop_back();
            if (!reached_.insert(ref).second)
                continue;
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
            for (unsigned link = poly->firstLink; link != DT_NULL_LINK;
                 link = tile->links[link].next)
                todo.push_back(tile->links[link].ref);
        }
        return touches;
    }

    void start() {
        const PlayerController* player = findAny<PlayerController>();
        if (!player)
            return;
        const host::MeshSpot spot = world_.nearest(player->transform().position());
        if (!spot.ref)
            add(player->gameObject(), "position",
                "the player starts away from any walkable ground of the navigation mesh; no "
                "walk leads from there to an exit");
        else if (!reached_.contains(spot.ref))
            add(player->gameObject(), "position",
                "the player starts on ground that the navigation mesh does not connect to an "
                "exit");
    }

    std::string itemKind(const Item& item) const {
        if (item.itemID == itemIds::EyePill)
            return "the pill";
        bool opens = false;
        scene_.forEachObject([&](GameObject& o) {
            const auto* door = o.getComponent<AutomaticDoor>();
            const auto* locked = o.getComponent<InteractObject>();
            opens = opens || (door && door->m_keyId == item.itemID) ||
                    (locked && locked->m_itemToInteractId == item.itemID);
        });
        return opens ? "the key" : "the item";
    }

    void tapped(const GameObject& thing, const std::string& what) {
        const Vec3 at = thing.transform().position();
        for (dtPolyRef ref : polygonsNear(at, Vec3{reach_, reach_ + kEyeHeight, reach_})) {
            Vec3 ground;
            if (!reached_.contains(ref) ||
                dtStatusFailed(world_.query()->closestPointOnPoly(ref, host::asFloats(at),
                                                                  host::asFloats(ground), nullptr)))
                continue;
            const Vec3 eyes = ground + Vec3{0, kEyeHeight, 0};
            const float length = distance(eyes, at);
            if (length <= reach_ &&
                !blocked(geometry_, eyes, lerp(eyes, at, 1 - kRestingGap / length)))
                return;
        }
        add(thing, "position",
            what +
                " cannot be reached: no ground that the navigation mesh connects to an exit "
                "lies within tap reach (" +
                formatReach() + ") of it with a clear view");
    }

    std::string formatReach() const {
        std::string text = std::to_string(reach_);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    }

    const Scene& scene_;
    Bodies bodies_;
    host::NavGeometry geometry_;
    // Handed on to the world, which takes the mesh.
    host::BuiltNavMesh built_;
    std::string meshError_;
    host::NavigationWorld world_;
    float reach_ = kDefaultReach;
    std::unordered_set<dtPolyRef> reached_;
    std::vector<WalkFinding> findings_;
};

}  // namespace

std::vector<WalkFinding> walkFindings(const Scene& scene) {
    return Walk(scene).run();
}

}  // namespace sf::app
