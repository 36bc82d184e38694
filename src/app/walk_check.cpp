/*
 * Judges whether a scene can be played through on foot, by cutting a navigation mesh for the
 * player's body and flooding over it. The first flood runs outward from the exits with doors open,
 * and the things and zones it gets to are collected as spots. If the start lies on that ground, a
 * second stage walks from the start with shut doors put back as boxes, opening them round by
 * round. Spots this walk misses are reported with the doors in front of them, so they must all be
 * collected before it runs.
 */
#include "app/walk_check.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/walk_doors.h"
#include "app/walk_ground.h"
#include "host/navigation/static_geometry.h"
#include "interaction/automatic_door.h"
#include "interaction/door.h"
#include "interaction/interact.h"
#include "interaction/interact_object.h"
#include "interaction/item.h"
#include "interaction/picture_paper.h"
#include "levelcontrol/game_controll.h"
#include "levelcontrol/items_spawner.h"
#include "platform/navigation.h"
#include "platform/physics.h"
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
    // The objects this accepts stay out of the shared geometry; shut doors are put back later by
    // walkWith().
    return o.getComponent<Door>() || o.getComponent<AutomaticDoor>() || o.getComponent<Item>() ||
           o.getComponent<PicturePaper>();
}

// The box of an exit's zones, widened by the upright body, so that ground in it lets
// the body overlap a zone; the object's pivot when it has no zone.
std::pair<Vec3, Vec3> entryBox(const GameObject& exit, const host::NavBuildSettings& body) {
    // Passing false keeps trigger colliders in, since a zone may be one. With a zone from y 1 to 3
    // and a body of height 2, ground counts from y -1 to 3: feet at -1 put the head at 1.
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
    // to_string writes six decimals, so 3.5 comes as "3.500000" and is cut to "3.5", while 3 is
    // cut to "3." and then loses its point.
    std::string text = std::to_string(reach);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Good for one run, since run() moves the findings out. The scene is held by reference and spots
// keep pointers into it, so it must outlive this and not change meanwhile.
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
        // Checked before the mesh, so that a bad size is named by its field and not by the mesh
        // error.
        if (bodyUnfit())
            return std::move(findings_);
        if (!open_.hasMesh()) {
            add(*exits.front(), "navigation",
                "nothing to walk on (" + open_.error() + "), so no walk leads here");
            return std::move(findings_);
        }
        // The exits flood into one set, so ground counts as connected when it joins at least one
        // of them. An exit without ground is reported and adds nothing to the set.
        for (const GameObject* exit : exits) {
            const auto [low, high] = entryBox(*exit, bodies_.upright);
            std::vector<dtPolyRef> inside = open_.polygonsNear((low + high) / 2, (high - low) / 2);
            if (inside.empty())
                add(*exit, "position",
                    "no ground of the navigation mesh lies inside this exit zone; the player "
                    "cannot walk into it");
            else
                reachable_.push_back({exit, "the exit", true});
            open_.walkFrom(std::move(inside));
        }
        // With no ground at any exit, the later tests would fail for the same cause, which is
        // already reported.
        if (!open_.reachedAny())
            return std::move(findings_);
        // The result is kept because the door pass needs a player on connected ground: walkWith()
        // uses the PlayerController without a null test.
        const bool startConnected = start();
        scene_.forEachObject([&](GameObject& o) {
            if (o.getComponent<PicturePaper>())
                tapped(o, "the picture");
            else if (const Item* item = o.getComponent<Item>())
                tapped(o, itemKind(*item));
        });
        pillPlaces();
        if (startConnected)
            throughTheDoors();
        return std::move(findings_);
    }

  private:
    // What the player must get to: a thing to tap, or a zone to walk into.
    struct Spot {
        const GameObject* object;
        std::string what;
        bool enter = false;
    };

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

    // A body the mesh cannot be cut for is told in the controller's own terms.
    bool bodyUnfit() {
        const PlayerController* player = findAny<PlayerController>();
        const CharacterController* body =
            player ? player->gameObject().getComponent<CharacterController>() : nullptr;
        if (!body)
            return false;
        // Each test negates the good case, so a NaN counts as unfit too; testing for a height at
        // or below 0 would let it through.
        const std::pair<const char*, bool> unfit[] = {{"height", !(body->height > 0)},
                                                      {"radius", !(body->radius >= 0)},
                                                      {"stepOffset", !(body->stepOffset >= 0)}};
        for (const auto& [field, wrong] : unfit)
            if (wrong) {
                add(body->gameObject(), field,
                    "the player's body needs a height above 0 and a radius and stepOffset of "
                    "at least 0; no walk can be judged for it");
                return true;
            }
        return false;
    }

    // Whether the start lies on ground the mesh connects to an exit.
    bool start() {
        const PlayerController* player = findAny<PlayerController>();
        if (!player)
            return false;
        // A zero ref means that no ground was found near the start, which is told apart from
        // ground that no exit's flood got to.
        const host::MeshSpot spot = open_.world().nearest(player->transform().position());
        if (!spot.ref)
            add(player->gameObject(), "position",
                "the player starts away from any walkable ground of the navigation mesh; no "
                "walk leads from there to an exit");
        else if (!open_.reached(spot.ref))
            add(player->gameObject(), "position",
                "the player starts on ground that the navigation mesh does not connect to an "
                "exit");
        return spot.ref && open_.reached(spot.ref);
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

    std::string outOfReach() const {
        return "cannot be reached: no ground that the navigation mesh connects to an exit lies "
               "within tap reach (" +
               formatReach(reach_) + ") of it with a clear view";
    }

    // A thing gets either a finding or a place in reachable_, so the door pass does not report it
    // a second time.
    void tapped(const GameObject& thing, const std::string& what) {
        if (open_.tappable(thing.transform().position(), reach_))
            reachable_.push_back({&thing, what});
        else
            add(thing, "position", what + " " + outOfReach());
    }

    // The places the level's spawner may put a pill on, each once: those listed with the
    // level, then the active pill places of the scene, as the spawner gathers them.
    std::vector<const GameObject*> pillPlacesOf(const GameControll& level) const {
        // The order of first appearance is kept, and null entries are skipped. Listed places are
        // taken whatever their flags say; those found in the scene need the pill flag set and the
        // paper flag clear.
        std::vector<const GameObject*> places;
        const auto add = [&](const ItemSpawnPlace* place) {
            if (place && std::ranges::find(places, &place->gameObject()) == places.end())
                places.push_back(&place->gameObject());
        };
        for (const auto& listed : level.spawner.m_eyePillsSpawnPoints)
            add(listed.get());
        for (const ItemSpawnPlace* place : scene_.findObjectsOfType<ItemSpawnPlace>())
            if (place->m_eyePillsSpawnPoint && !place->m_paperSpawnPoint)
                add(place);
        return places;
    }

    // A solid that a pill put at `at` would be stuck in; monsters and the player are
    // left out, since they walk away.
    const Collider* solidAround(Vec3 at, const GameObject& place) const {
        const Collider* found = nullptr;
        const std::vector<const GameObject*> parts = partsOf(place);
        scene_.forEachObject([&](GameObject& o) {
            if (found || o.getComponentInParent<NavMeshAgent>())
                return;
            for (const auto& component : o.components()) {
                // A CharacterController is a Collider by type, so it passes this cast and has to
                // be excluded by name; triggers and disabled colliders hold nothing fast.
                const auto* c = dynamic_cast<const Collider*>(component.get());
                if (c && !found && c->enabled() && !c->isTrigger &&
                    !dynamic_cast<const CharacterController*>(c) &&
                    std::ranges::find(parts, &o) == parts.end() && insideCollider(*c, at))
                    found = c;
            }
        });
        return found;
    }

    // A pill is drawn at random onto any of these places, so each one must be reached.
    void pillPlaces() {
        const GameControll* level = findAny<GameControll>();
        if (!level || level->spawner.m_maxPillsCount <= 0)
            return;
        const std::string what = "a pill put on this place";
        for (const GameObject* place : pillPlacesOf(*level)) {
            const Vec3 at = place->transform().position();
            // Each place gets at most one finding, from the most specific cause that fits.
            // groundWithin() ignores whether ground is connected, so ground that exists but is cut
            // off is left for tapped() to report.
            if (!place->activeInHierarchy())
                add(*place, "position",
                    "the pill place is hidden as the level starts, and a pill put there is "
                    "hidden with it");
            else if (const Collider* solid = solidAround(at, *place))
                add(*place, "position",
                    "the pill place lies inside the collider of " + solid->gameObject().path() +
                        "; a pill put there is stuck in it");
            else if (!open_.groundWithin(at, reach_))
                add(*place, "position",
                    "the pill place is off the navigation mesh: no walkable ground lies within "
                    "tap reach (" +
                        formatReach(reach_) + ") of it");
            else
                tapped(*place, what);
        }
    }

    bool reaches(const Ground& ground, const Spot& spot) const {
        const GameObject& o = *spot.object;
        if (spot.enter) {
            const auto [low, high] = entryBox(o, bodies_.upright);
            return std::ranges::any_of(ground.polygonsNear((low + high) / 2, (high - low) / 2),
                                       [&](dtPolyRef ref) { return ground.reached(ref); });
        }
        // Pick-ups and pictures are left out of the walk's geometry and pill places have no
        // collider, so nothing of their own hides them.
        if (o.getComponent<Item>() || o.getComponent<PicturePaper>() ||
            o.getComponent<ItemSpawnPlace>())
            return ground.tappable(o.transform().position(), reach_);
        // Anything else, such as a switch or a door, is aimed at by the centre of its first solid
        // collider, or by its pivot without one. Its boxes go along so that the view ends at its
        // own surface; otherwise a shut door would hide itself.
        std::vector<std::array<Vec3, 8>> boxes;
        for (const GameObject* part : partsOf(o))
            std::ranges::copy(colliderCorners(*part, true), std::back_inserter(boxes));
        Vec3 at = o.transform().position();
        if (!boxes.empty()) {
            at = {};
            for (const Vec3& corner : boxes.front())
                at = at + corner / 8;
        }
        return ground.tappable(at, reach_, boxes);
    }

    bool reaches(const Ground& ground, const Opener& opener) const {
        // The place of use and at least one carrier of the item must be reached in the same walk,
        // so a key lying behind its own door fails. The texts are empty because reaches() does not
        // read them.
        return reaches(ground, Spot{opener.at, "", opener.enter}) &&
               (opener.item == InteractObject::kNoItemNeeded ||
                std::ranges::any_of(opener.items, [&](const GameObject* item) {
                    return reaches(ground, Spot{item, ""});
                }));
    }

    // The walk from the start with the doors given shut, as solid boxes of their colliders.
    std::unique_ptr<Ground> walkWith(const std::vector<const Gate*>& shut) const {
        // A copy, so that the boxes of one set of doors do not carry over into the next walk. Each
        // call cuts a whole new mesh, which makes this a costly step.
        host::NavGeometry geometry = geometry_;
        for (const Gate* gate : shut)
            for (const GameObject* part : partsOf(gate->door->gameObject()))
                for (const auto& corners : colliderCorners(*part, true)) {
                    Vec3 box[8];
                    std::ranges::copy(corners, box);
                    geometry.addBox(box);
                }
        auto ground = std::make_unique<Ground>(std::move(geometry), bodies_);
        // A player must exist here; run() ensures it through start(). If no ground is near the
        // start, nothing is flooded and this walk reaches nothing.
        const Vec3 from = findAny<PlayerController>()->transform().position();
        if (const host::MeshSpot spot = ground->world().nearest(from); spot.ref)
            ground->walkFrom({spot.ref});
        return ground;
    }

    // Walking from the start, each door that starts shut stays shut until the walk so far
    // reaches something that opens it. What the walk then still cannot reach is told with
    // the doors that keep it out: those that let the walk to it, opened alone.
    void throughTheDoors() {
        // shut points into gates, so gates must not grow or be reordered from here on.
        std::vector<Gate> gates = shutDoors(scene_);
        std::vector<const Gate*> shut;
        for (const Gate& gate : gates)
            shut.push_back(&gate);
        std::unique_ptr<Ground> ground;
        // Each round walks with the doors still shut and removes those with a reachable opener.
        // Say key A lies at the start and key B beyond door A: round one removes door A, round two
        // door B. If a round removes nothing the loop ends, and ground then matches the doors left
        // in shut. With shut empty, ground may be null or out of date and is not used.
        for (bool opened = true; opened && !shut.empty();) {
            ground = walkWith(shut);
            opened = std::erase_if(shut, [&](const Gate* gate) {
                         return std::ranges::any_of(gate->openers, [&](const Opener& opener) {
                             return reaches(*ground, opener);
                         });
                     }) > 0;
        }
        if (shut.empty())
            return;
        for (const Gate* gate : shut)
            neverOpens(*gate);
        std::vector<const Spot*> keptOutSpots;
        for (const Spot& spot : reachable_)
            if (!reaches(*ground, spot))
                keptOutSpots.push_back(&spot);
        if (keptOutSpots.empty())
            return;
        // One walk for each shut door, with that door alone opened; entry i belongs to shut[i],
        // which the lookup below relies on.
        std::vector<std::unique_ptr<Ground>> withOneOpen;
        for (const Gate* gate : shut) {
            std::vector<const Gate*> others = shut;
            std::erase(others, gate);
            withOneOpen.push_back(walkWith(others));
        }
        for (const Spot* spot : keptOutSpots) {
            std::vector<const Gate*> blocking;
            for (std::size_t i = 0; i < shut.size(); ++i)
                if (reaches(*withOneOpen[i], *spot))
                    blocking.push_back(shut[i]);
            // When a spot lies behind two doors in a row, opening either alone does not help and
            // blocking stays empty; then all the shut doors are named.
            keptOut(*spot, blocking.empty() ? shut : blocking);
        }
    }

    // A door with something to open it, where the player cannot get to that in time.
    void neverOpens(const Gate& gate) {
        // A door without openers is no finding by itself; why() tells of it when it keeps a spot
        // out.
        if (gate.openers.empty())
            return;
        // An opener that could be reached with every door open is preferred, because the message
        // can then blame the doors. If there is none, the first opener is named.
        const auto first = std::ranges::find_if(
            gate.openers, [&](const Opener& opener) { return reaches(open_, opener); });
        const Opener& opener = first == gate.openers.end() ? gate.openers.front() : *first;
        add(gate.door->gameObject(), gate.field,
            gate.state + ", and " + opener.text +
                (first == gate.openers.end()
                     ? " cannot be reached even with every door open"
                     : " lies only beyond doors that stay shut while this one is shut") +
                "; this door never opens");
    }

    static std::string why(const Gate& gate) {
        return "(" + gate.state + "; " +
               (gate.openers.empty() ? "nothing in the level " + gate.verb + " it"
                                     : "what " + gate.verb + " it is not reached first") +
               ")";
    }

    void keptOut(const Spot& spot, const std::vector<const Gate*>& doors) {
        // doors must not be empty, since front() is used; throughTheDoors() falls back to shut,
        // which has at least one door there.
        std::string message = spot.what + " lies beyond ";
        if (doors.size() == 1) {
            message += "the door " + doors.front()->door->gameObject().path() +
                       ", which stays shut " + why(*doors.front());
        } else {
            message += "doors that stay shut:";
            for (const Gate* gate : doors)
                message += (gate == doors.front() ? " " : ", ") + gate->door->gameObject().path() +
                           " " + why(*gate);
        }
        add(*spot.object, "position", message);
    }

    // Members are initialised in the order of declaration: open_ is built from geometry_ and
    // bodies_, so both must stay above it.
    const Scene& scene_;
    Bodies bodies_;
    host::NavGeometry geometry_;
    // Every door open.
    Ground open_;
    float reach_ = kDefaultReach;
    // What the walk with every door open gets to.
    std::vector<Spot> reachable_;
    std::vector<WalkFinding> findings_;
};

}  // namespace

// An empty result means that no finding was made. Findings point to objects of the scene, so they
// must not be used after it is gone.
std::vector<WalkFinding> walkFindings(const Scene& scene) {
    return Walk(scene).run();
}

}  // namespace sf::app
