// The bot and the monsters: seeing them, weighing a walk's danger, vanishing and running.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/bot/bot.h"
#include "app/bot/bot_geometry.h"
#include "enemy/enemy.h"
#include "enemy/way_points.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui_components.h"
#include "player/player_controller.h"

namespace sf::app {

using namespace bot;

namespace {
constexpr float kSeeMonster = 7.0f;   // a monster this near and in sight is fled from
constexpr float kHearMonster = 4.5f;  // a monster this near is fled from, seen or not
}  // namespace

// Close at hand and seen: invisibility, when a charge is left and none is running.
// Most charges are kept for the rooms with two monsters: one alone can mostly be
// outrun.
void Bot::usePower(const Vec3& monster) {
    PlayerController* player = thePlayer(s_.engine.scene());
    const int charges = s_.engine.prefs().getInt("InvisibilitySave");
    if (!player || charges <= (s_.engine.scene().findObjectsOfType<Enemy>().size() < 2 ? 8 : 0))
        return;
    // One that has seen the bot is used against early: it is already on its way.
    const bool chased = chasedWithin(s_.engine.scene(), player->transform().position(), 8);
    if (!chased && flat(monster, player->transform().position()) > 5)
        return;
    GameObject* running = s_.engine.scene().findPath("Canvas/HUD/Store/Time3");
    if (running && running->activeInHierarchy())
        return;
    GameObject* powers = s_.engine.scene().findPath("Canvas/HUD/Store/Powers");
    if (powers && !powers->activeInHierarchy()) {
        tapButton("Canvas/HUD/Store/SpecialPower");
        powerNext_ = true;
        return;
    }
    tapButton("Canvas/HUD/Store/Powers/Invisibility");
}

bool Bot::invisible() const {
    GameObject* tint = s_.engine.scene().findPath("Canvas/InvisibleTint");
    return tint && tint->activeInHierarchy();
}

bool Bot::chargeEnding() const {
    GameObject* countdown = s_.engine.scene().findPath("Canvas/HUD/Store/Time3");
    const Text* label = countdown ? countdown->getComponent<Text>() : nullptr;
    if (!label || !countdown->activeInHierarchy())
        return false;
    const std::string& text = label->text();
    const auto last = text.find_last_not_of("0123456789");
    const std::string left = text.substr(last == std::string::npos ? 0 : last + 1);
    return !left.empty() && std::stoi(left) < 2;
}

// A closed door across the walk: no way to run through it.
bool Bot::throughDoor(const std::vector<Vec3>& walk) {
    Physics& physics = s_.engine.physics();
    const LayerMask doors = physics.layerMask({"Doors"});
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const Vec3 from = walk[i - 1] + Vec3{0, 1, 0}, to = walk[i] + Vec3{0, 1, 0};
        const float length = (to - from).length();
        if (length > 0.01f && physics.raycast(from, (to - from) * (1 / length), length, doors))
            return true;
    }
    return false;
}

// Whether a monster would see a body standing at `spot`: near enough, inside its view
// and with no wall or door between.
bool Bot::seenFrom(const Enemy& monster, Vec3 spot) const {
    const Vec3 eye = monster.transform().position() + Vec3{0, 1.5f, 0};
    const Vec3 body = spot + Vec3{0, 1.0f, 0};
    const Vec3 to = body - eye;
    const float d = to.length();
    if (d > monster.seeDistance + 1.5f)
        return false;
    const Vec3 facing = monster.transform().forward();
    const float along =
        (facing.x * to.x + facing.z * to.z) / std::max(std::hypot(to.x, to.z), 1e-3f);
    if (d > monster.closeDistance + 0.5f && along < std::cos(50 * mathf::kDegToRad))
        return false;
    Physics& physics = s_.engine.physics();
    return !physics.raycast(eye, to * (1 / std::max(d, 1e-3f)), d,
                            physics.layerMask({"Walls", "Doors"}));
}

// What a walk costs in danger: each stretch of it within a monster's reach or sight.
// Unseen, only its reach counts: a charge may run out on the way.
float Bot::exposure(const std::vector<Vec3>& walk, bool unseen) const {
    float cost = 0;
    const auto monsters = s_.engine.scene().findObjectsOfType<Enemy>();
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const float length = (walk[i] - walk[i - 1]).length();
        const int samples = std::max(1, static_cast<int>(length / 1.5f));
        for (int k = 1; k <= samples; ++k) {
            const Vec3 at = walk[i - 1] + (walk[i] - walk[i - 1]) * (float(k) / samples);
            for (const Enemy* e : monsters) {
                if (flat(at, e->transform().position()) < 4)
                    cost += 15;
                else if (!unseen && seenFrom(*e, at))
                    cost += 8;
            }
        }
    }
    return cost;
}

bool Bot::monsterNear(Vec3& monster) {
    Scene& scene = s_.engine.scene();
    PlayerController* player = thePlayer(scene);
    if (!player)
        return false;
    const Vec3 at = player->transform().position();
    float nearest = 1e9f;
    for (Enemy* e : scene.findObjectsOfType<Enemy>()) {
        const Vec3 p = e->transform().position();
        const float d = flat(p, at);
        // One that has seen the bot, one facing it from near enough to see it soon, or
        // one at arm's length; the last two only when nothing stands between.
        const Vec3 toBot = at - p;
        const Vec3 facing = e->transform().forward();
        const bool facesBot =
            d < kSeeMonster * 1.2f && (facing.x * toBot.x + facing.z * toBot.z) > 0.4f * d;
        // Near enough to be heard round a corner: no need to see it.
        if (d < kHearMonster) {
            if (d < nearest) {
                nearest = d;
                monster = p;
            }
            continue;
        }
        if (!(e->seePlayer && d < kSeeMonster * 1.5f) && !facesBot)
            continue;
        const Vec3 eye = at + Vec3{0, 0.6f, 0};
        const Vec3 them = p + Vec3{0, 1.5f, 0};
        const bool inSight =
            e->seePlayer ||
            !s_.engine.physics().raycast(eye, (them - eye).normalized(), (them - eye).length(),
                                         s_.engine.physics().layerMask({"Walls", "Doors"}));
        if (inSight && d < nearest) {
            nearest = d;
            monster = p;
        }
    }
    return nearest < 1e9f;
}

void Bot::flee(const Vec3& monster, float dt) {
    Scene& scene = s_.engine.scene();
    PlayerController* player = thePlayer(scene);
    const Navigation* nav = s_.navigation();
    if (!player || !nav)
        return;
    const Vec3 at = player->transform().position();
    if (path_.empty() || flat(pathGoal_, monster) < 4.0f) {
        // The route's points and the targets' places: the reachable one that is
        // furthest from the monster and not behind it.
        std::vector<Vec3> spots;
        for (WayPoints* w : scene.findObjectsOfType<WayPoints>())
            for (auto& child : w->gameObject().children())
                spots.push_back(child->transform().position());
        std::vector<Target> targets;
        collectTargets(targets);
        for (auto& t : targets)
            spots.push_back(t.stand);
        // The way it came is a way it knows is clear.
        spots.insert(spots.end(), trail_.begin(), trail_.end());
        // Score each spot by the race to it: how much sooner the bot, running, gets
        // there than the monster walking the mesh after it, and how close the bot's
        // own way passes the monster.
        float best = -1e9f;
        Vec3 goal = at;
        const Vec3 feet = at - Vec3{0, 0.9f, 0};
        // Running from one monster into the arms of another is no escape.
        std::vector<Vec3> monsters;
        for (Enemy* e : scene.findObjectsOfType<Enemy>())
            monsters.push_back(e->transform().position());
        for (const Vec3& spot : spots) {
            if (flat(spot, at) < 3 ||
                std::any_of(badSpots_.begin(), badSpots_.end(),
                            [&](const Vec3& bad) { return flat(bad, spot) < 1.5f; }))
                continue;
            const auto walk = nav->findPath(feet, spot);
            if (walk.size() < 2 || throughDoor(walk))
                continue;
            const auto chase = nav->findPath(monster, spot);
            float closest = 1e9f;
            for (std::size_t i = 1; i < walk.size(); ++i)
                for (float f = 0; f <= 1.0f; f += 0.25f)
                    for (const Vec3& m : monsters)
                        closest =
                            std::min(closest, flat(walk[i - 1] + (walk[i] - walk[i - 1]) * f, m));
            const float lead = pathLength(chase) - pathLength(walk) * 0.5f;
            float score = lead + std::min(closest, 4.0f) * 3;
            // A way out that brushes past a monster ends in its hands.
            if (closest < 2.5f)
                score -= 40;
            // Out of every monster's sight the chase runs cold: a monster that no longer
            // sees the bot gives up after a while.
            bool seen = false;
            for (Enemy* e : scene.findObjectsOfType<Enemy>())
                seen = seen || seenFrom(*e, walk.back());
            if (!seen)
                score += 6;
            if (score > best) {
                best = score;
                goal = walk.back();
            }
        }
        path_.clear();
        if (best == -1e9f) {
            // Nowhere it knows to run to (hemmed in, or pushed off its mesh): straight
            // away from the monster, backing off, a little to one side.
            sideStep_ = -sideStep_;
            backUntil_ = clock() + 0.8;
            const Vec3 away = at + (at - monster) * (3 / std::max(flat(at, monster), 0.1f));
            if (!nav->closestPoint(away, goal))
                goal = at;
        }
        pathGoal_ = goal;
        walkTo(goal, dt, true);
        return;
    }
    walkTo(pathGoal_, dt, true);
}

}  // namespace sf::app
