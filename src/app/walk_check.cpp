#include "app/walk_check.h"

#include <algorithm>

#include "app/walk_ground.h"
#include "host/navigation/static_geometry.h"
#include "interaction/automatic_door.h"
#include "interaction/door.h"
#include "interaction/interact.h"
#include "interaction/interact_object.h"
#include "interaction/item.h"
#include "interaction/picture_paper.h"
#include "levelcontrol/game_controll.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf::app {

namespace {

// The zones of the level script that end a level as an exit does.
const std::array<std::string_view, 2> kPassages = {"LevelPassedTrigger", "Waypoint1"};
// The tap reach of a scene whose probe does not say.
constexpr float kDefaultReach = 3.5f;

bool isExit(const GameObject& o) {
    return o.getComponent<GameEndTrigger>() ||
           std::ranges::find(kPassages, o.name()) != kPassages.end();
}

// Doors open for the player, and what is picked up no longer stands in the way.
bool openForThePlayer(const GameObject& o) {
    return o.getComponent<Door>() || o.getComponent<AutomaticDoor>() || o.getComponent<Item>() ||
           o.getComponent<PicturePaper>();
}

// The box of an exit's zones, widened by the upright body, so that ground in it lets
// the body overlap a zone; the object's pivot when it has no zone.
std::pair<Vec3, Vec3> entryBox(const GameObject& exit, const host::NavBuildSettings& body) {
    const auto boxes = colliderCorners(exit, false);
    Vec3 low = boxes.empty() ? exit.transform().position() : boxes.front().front();
    Vec3 high = low;
    for (const auto& box : boxes)
        for (const Vec3& p : box) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    return {low - Vec3{body.agentRadius, body.agentHeight, body.agentRadius},
            high + Vec3{body.agentRadius, 0, body.agentRadius}};
}

std::string formatReach(float reach) {
    std::string text = std::to_string(reach);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

class Walk {
  public:
    explicit Walk(const Scene& scene)
        : scene_(scene),
          bodies_(playerBodies(scene)),
          geometry_(host::collectStaticGeometry(scene, openForThePlayer)),
          open_(geometry_, bodies_) {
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
        if (!open_.hasMesh()) {
            add(*exits.front(), "navigation",
                "nothing to walk on (" + open_.error() + "), so no walk leads here");
            return std::move(findings_);
        }
        for (const GameObject* exit : exits) {
            const auto [low, high] = entryBox(*exit, bodies_.upright);
            std::vector<dtPolyRef> inside = open_.polygonsNear((low + high) / 2, (high - low) / 2);
            if (inside.empty())
                add(*exit, "position",
                    "no ground of the navigation mesh lies inside this exit zone; the player "
                    "cannot walk into it");
            open_.walkFrom(std::move(inside));
        }
        if (!open_.reachedAny())
            return std::move(findings_);
        start();
        scene_.forEachObject([&](GameObject& o) {
            if (o.getComponent<PicturePaper>())
                tapped(o, "the picture");
            else if (const Item* item = o.getComponent<Item>())
                tapped(o, itemKind(*item));
        });
        keysInOrder();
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

    void start() {
        const PlayerController* player = findAny<PlayerController>();
        if (!player)
            return;
        const host::MeshSpot spot = open_.world().nearest(player->transform().position());
        if (!spot.ref)
            add(player->gameObject(), "position",
                "the player starts away from any walkable ground of the navigation mesh; no "
                "walk leads from there to an exit");
        else if (!open_.reached(spot.ref))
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
        if (!open_.tappable(thing.transform().position(), reach_))
            add(thing, "position",
                what +
                    " cannot be reached: no ground that the navigation mesh connects to an "
                    "exit lies within tap reach (" +
                    formatReach(reach_) + ") of it with a clear view");
    }

    std::vector<const GameObject*> keysOf(const AutomaticDoor& door) const {
        std::vector<const GameObject*> keys;
        scene_.forEachObject([&](GameObject& o) {
            if (const Item* item = o.getComponent<Item>(); item && item->itemID == door.m_keyId)
                keys.push_back(&o);
        });
        return keys;
    }

    // Walking from the start, a locked door stays shut until the player can tap a key
    // that opens it: a key that lies only beyond such doors never opens its own.
    // Doors whose keys cannot be reached at all were reported with the keys.
    void keysInOrder() {
        const PlayerController* player = findAny<PlayerController>();
        if (!player)
            return;
        struct Lock {
            const AutomaticDoor* door;
            std::vector<const GameObject*> keys;
            bool open = false;
        };
        std::vector<Lock> locks;
        scene_.forEachObject([&](GameObject& o) {
            const AutomaticDoor* door = o.getComponent<AutomaticDoor>();
            if (!door || !door->m_locked || door->m_jamned)
                return;
            std::vector<const GameObject*> keys = keysOf(*door);
            std::erase_if(keys, [&](const GameObject* key) {
                return !open_.tappable(key->transform().position(), reach_);
            });
            if (!keys.empty())
                locks.push_back({door, std::move(keys)});
        });
        for (bool opened = !locks.empty(); opened;) {
            host::NavGeometry shut = geometry_;
            for (const Lock& lock : locks)
                if (!lock.open)
                    for (const GameObject* part : partsOf(lock.door->gameObject()))
                        for (const auto& corners : colliderCorners(*part, true)) {
                            Vec3 box[8];
                            std::ranges::copy(corners, box);
                            shut.addBox(box);
                        }
            Ground ground(std::move(shut), bodies_);
            const host::MeshSpot spot = ground.world().nearest(player->transform().position());
            if (!spot.ref)
                return;
            ground.walkFrom({spot.ref});
            opened = false;
            for (Lock& lock : locks)
                if (!lock.open && std::ranges::any_of(lock.keys, [&](const GameObject* key) {
                        return ground.tappable(key->transform().position(), reach_);
                    }))
                    lock.open = opened = true;
        }
        for (const Lock& lock : locks)
            if (!lock.open)
                add(lock.door->gameObject(), "m_keyId",
                    "the key " + std::to_string(lock.door->m_keyId) + " (" +
                        lock.keys.front()->path() +
                        ") lies beyond locked doors that it would have to open first; this "
                        "door never opens");
    }

    // A door's object and everything below it.
    static std::vector<const GameObject*> partsOf(const GameObject& door) {
        std::vector<const GameObject*> parts{&door};
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (const auto& child : parts[i]->children())
                parts.push_back(child.get());
        return parts;
    }

    const Scene& scene_;
    Bodies bodies_;
    host::NavGeometry geometry_;
    // Every door open.
    Ground open_;
    float reach_ = kDefaultReach;
    std::vector<WalkFinding> findings_;
};

}  // namespace

std::vector<WalkFinding> walkFindings(const Scene& scene) {
    return Walk(scene).run();
}

}  // namespace sf::app
