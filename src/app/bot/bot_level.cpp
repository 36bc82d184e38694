// The bot inside a level: panels first, then monsters, then the next thing to fetch.

#include <algorithm>
#include <cmath>

#include "app/bot/bot.h"
#include "enemy/enemy.h"
#include "enemy/way_points.h"
#include "interaction/automatic_door.h"
#include "interaction/door.h"
#include "interaction/interact_object.h"
#include "interaction/inventory.h"
#include "interaction/item.h"
#include "interaction/picture_paper.h"
#include "interaction/slot.h"
#include "levelcontrol/game_controll.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui_components.h"
#include "player/player_controller.h"

namespace sf::app {

namespace {

constexpr float kReach = 1.4f;        // how close the bot stands to what it taps
constexpr float kSeeMonster = 7.0f;   // a monster this near and in sight is fled from
constexpr float kHearMonster = 4.5f;  // a monster this near is fled from, seen or not
constexpr double kBlockedFor = 12.0;  // seconds a target that could not be reached is left
constexpr double kGiveUpAfter = 40.0;
constexpr std::size_t kTrailLength = 40;  // places the bot has passed, kept to retreat to

float flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float yawTo(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * mathf::kRadToDeg;
}

float wrap180(float a) {
    while (a > 180)
        a -= 360;
    while (a < -180)
        a += 360;
    return a;
}

float pathLength(const std::vector<Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += (path[i] - path[i - 1]).length();
    return length;
}

bool under(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

PlayerController* thePlayer(Scene& scene) {
    return scene.findObjectOfType<PlayerController>();
}

int heldCount(GameControll& level, int itemId) {
    Inventory* inventory = level.inventory.get();
    if (!inventory)
        return 0;
    for (auto& handle : inventory->m_slots)
        if (Slot* slot = handle.get(); slot && slot->m_itemID == itemId)
            return slot->m_itemCount;
    return 0;
}

}  // namespace

// The plan to lose the run plays the forest intro like any other, so that the run
// has begun and the continue is offered; from the first indoor level on it walks
// into the monsters.
bool Bot::seeksCapture() const {
    return plan_ == BotPlan::GetCaught && s_.engine.prefs().getInt("Level1") == 1;
}

// Close at hand and seen: invisibility, when a charge is left and none is running.
// Most charges are kept for the rooms with two monsters: one alone can mostly be
// outrun.
void Bot::usePower(const Vec3& monster) {
    PlayerController* player = thePlayer(s_.engine.scene());
    const int charges = s_.engine.prefs().getInt("InvisibilitySave");
    if (!player || charges <= (s_.engine.scene().findObjectsOfType<Enemy>().size() < 2 ? 8 : 0))
        return;
    // One that has seen the bot is used against early: it is already on its way.
    bool chased = false;
    for (Enemy* e : s_.engine.scene().findObjectsOfType<Enemy>())
        chased = chased || (e->seePlayer &&
                            flat(e->transform().position(), player->transform().position()) < 8);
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

bool Bot::answerPanels() {
    Scene& scene = s_.engine.scene();
    auto shown = [&](const char* path) {
        GameObject* o = scene.findPath(path);
        return o && o->activeInHierarchy();
    };
    if (shown("Canvas/Win"))
        return tapButton("Canvas/Win/Next") || true;
    if (shown("Canvas/Continue")) {
        const bool watch = plan_ == BotPlan::Finish || !continued_;
        if (watch)
            continued_ = true;
        tapButton(watch ? "Canvas/Continue/Watch" : "Canvas/Continue/No");
        // The advert plays for a few seconds; its panel stays up meanwhile.
        panelWait_ = s_.engine.time().realtimeSinceStartup() + (watch ? 8.0 : 1.0);
        return true;
    }
    if (shown("Canvas/Pause"))
        return tapButton("Canvas/Pause/Resume") || true;
    if (shown("Canvas/VidecamPanel"))
        return tapButton("Canvas/VidecamPanel/Exit") || true;
    if (shown("Canvas/EyesPanel"))
        return tapButton("Canvas/EyesPanel/Exit") || true;
    return false;
}

void Bot::level() {
    Scene& scene = s_.engine.scene();
    PlayerController* player = thePlayer(scene);
    GameControll* control = scene.findObjectOfType<GameControll>();
    if (!player || !control)
        return;
    const double now = s_.engine.time().realtimeSinceStartup();
    const float dt = std::max(s_.engine.time().unscaledDeltaTime(), 1e-3f);
    if (now < panelWait_)
        return;
    if (powerNext_) {
        powerNext_ = false;
        tapButton("Canvas/HUD/Store/Powers/Invisibility");
        return;
    }
    if (answerPanels()) {
        stopMoving();
        panelWait_ = std::max(panelWait_, now + 1.0);
        return;
    }
    if (player->locked || player->lockedByDying) {
        stopMoving();
        return;
    }
    const Vec3 here = player->transform().position() - Vec3{0, 0.9f, 0};
    if (trail_.empty() || flat(trail_.back(), here) > 2.5f) {
        trail_.push_back(here);
        if (trail_.size() > kTrailLength)
            trail_.erase(trail_.begin());
    }
    Vec3 monster;
    // Unseen, the bot goes about its business under the monsters' noses. Vanishing does
    // not shake off one already on its heels: that one follows for a while all the same.
    bool chased = false;
    for (Enemy* e : scene.findObjectsOfType<Enemy>())
        chased = chased || (e->seePlayer &&
                            flat(e->transform().position(), player->transform().position()) < 12);
    const bool hidden = invisible() && !chased;
    // Where two monsters share the rooms, one coming near is reason enough to vanish.
    if (!hidden && !seeksCapture() && scene.findObjectsOfType<Enemy>().size() > 1)
        for (Enemy* e : scene.findObjectsOfType<Enemy>())
            if (flat(e->transform().position(), player->transform().position()) < 6) {
                usePower(e->transform().position());
                if (!finger_.empty())
                    return;
            }
    if (!seeksCapture() && !hidden && monsterNear(monster)) {
        if (now >= fleeUntil_) {
            path_.clear();
            pathGoal_ = monster;
            usePower(monster);
        }
        if (now >= fleeUntil_)
            report("flee", "a monster " +
                               std::to_string(static_cast<int>(
                                   flat(monster, player->transform().position()))) +
                               " m away");
        fleeUntil_ = now + 3.5;
    }
    if (now < fleeUntil_ && !seeksCapture() && !hidden) {
        if (monsterNear(monster) || !path_.empty()) {
            flee(monster, dt);
            return;
        }
    }
    if (now < waitUntil_) {
        stopMoving();
        return;
    }
    if (!target_ || now >= nextChoice_) {
        auto chosen = chooseTarget();
        const bool changed = chosen && (!target_ || chosen->object != target_->object ||
                                        chosen->kind != target_->kind);
        if (changed) {
            report(chosen->why, chosen->object->path());
            targetSince_ = now;
            path_.clear();
        }
        target_ = chosen;
        nextChoice_ = now + 1.0;
    }
    if (!target_) {
        stopMoving();
        return;
    }
    if (now - targetSince_ > kGiveUpAfter) {
        report("give_up", target_->object->path());
        blockedUntil_[target_->object] = now + kBlockedFor * 3;
        target_.reset();
        return;
    }
    const Target t = *target_;
    const Vec3 feet = player->transform().position();
    const bool zone = t.kind == Target::Visit || t.kind == Target::Exit;
    const float off =
        zone ? flat(feet, t.stand)
             : std::min(flat(feet, t.stand) + kReach, flat(feet, t.object->transform().position()));
    if (off > (zone ? 0.4f : kReach)) {
        walkTo(t.stand, dt, false);
        return;
    }
    if (zone) {
        // Inside: the zone reacts by itself; a visit counts once.
        visited_.insert(t.object->path());
        report("reached", t.object->path());
        target_.reset();
        stopMoving();
        waitUntil_ = now + 1.0;
        return;
    }
    if (aimAndTap(t, dt)) {
        used_.insert(t.object);
        target_.reset();
        // Let a presentation run its course before the next tap.
        waitUntil_ = now + (t.kind == Target::Drop ? 2.0 : 4.5);
    }
}

std::optional<Bot::Target> Bot::chooseTarget() {
    std::vector<Target> candidates;
    collectTargets(candidates);
    Scene& scene = s_.engine.scene();
    const Navigation* nav = s_.navigation();
    PlayerController* player = thePlayer(scene);
    if (!nav || !player)
        return std::nullopt;
    const Vec3 from = player->transform().position() - Vec3{0, 0.9f, 0};
    const double now = s_.engine.time().realtimeSinceStartup();
    const bool hidden = invisible();
    std::optional<Target> best;
    float bestCost = 1e9f;
    for (Target& c : candidates) {
        if (auto it = blockedUntil_.find(c.object); it != blockedUntil_.end() && now < it->second)
            continue;
        Vec3 onMesh;
        if (!nav->closestPoint(c.stand, onMesh))
            continue;
        const auto path = nav->findPath(from, onMesh);
        if (path.empty() || flat(path.back(), c.stand) >
                                (c.kind == Target::Tap || c.kind == Target::Drop ? kReach : 1.0f))
            continue;
        // Stand where the walk ends: things on tables and beds are reached from the floor.
        c.stand = path.back();
        float cost = pathLength(path);
        // A walk that passes close to a monster, or through what it is looking at, is a
        // walk into its arms, unless unseen.
        if (!hidden)
            cost += exposure(path);
        // What the bot is already after keeps its lead: two targets of nearly the same
        // cost would otherwise win by turns and the bot would walk to neither.
        if (target_ && target_->object == c.object && target_->kind == c.kind)
            cost = cost * 0.7f - 4;
        if (c.why == "pill")
            cost += 8;
        if (c.kind == Target::Exit)
            cost += 1000;
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return best;
}

void Bot::collectTargets(std::vector<Target>& out) {
    Scene& scene = s_.engine.scene();
    GameControll* control = scene.findObjectOfType<GameControll>();
    PlayerController* player = thePlayer(scene);
    if (!control || !player)
        return;
    const GameObject* body = &player->gameObject();
    auto fresh = [&](GameObject& o) {
        return !under(&o, body) && !used_.count(&o) && !o.destroyPending();
    };
    if (seeksCapture()) {
        for (Enemy* e : scene.findObjectsOfType<Enemy>())
            out.push_back({Target::Visit, &e->gameObject(), -1, e->transform().position(),
                           "walk_to_monster"});
        return;
    }
    for (PicturePaper* p : scene.findObjectsOfType<PicturePaper>())
        if (fresh(p->gameObject()))
            out.push_back(
                {Target::Tap, &p->gameObject(), -1, p->transform().position(), "picture"});
    for (Item* i : scene.findObjectsOfType<Item>())
        if (fresh(i->gameObject()))
            out.push_back({Target::Tap, &i->gameObject(), -1, i->transform().position(),
                           i->itemID == 0 ? "pill" : "item"});
    for (AutomaticDoor* d : scene.findObjectsOfType<AutomaticDoor>()) {
        InteractObject* forcer = d->gameObject().getComponent<InteractObject>();
        if (d->m_jamned && forcer && !forcer->m_used &&
            heldCount(*control, forcer->m_itemToInteractId) > 0)
            out.push_back({Target::Drop, &d->gameObject(), forcer->m_itemToInteractId,
                           d->transform().position(), "force_door"});
        else if (d->m_locked && !d->m_jamned && heldCount(*control, d->m_keyId) > 0)
            out.push_back({Target::Drop, &d->gameObject(), d->m_keyId, d->transform().position(),
                           "unlock_door"});
    }
    for (InteractObject* io : scene.findObjectsOfType<InteractObject>()) {
        GameObject& o = io->gameObject();
        if (io->m_used || o.getComponent<AutomaticDoor>() || !fresh(o))
            continue;
        if (io->m_itemToInteractId < 0)
            out.push_back({Target::Tap, &o, -1, o.transform().position(), "switch"});
        else if (heldCount(*control, io->m_itemToInteractId) > 0)
            out.push_back(
                {Target::Drop, &o, io->m_itemToInteractId, o.transform().position(), "use_item"});
    }
    for (const char* name : {"Waypoint2", "Waypoint3"})
        if (GameObject* z = scene.find(name);
            z && z->activeInHierarchy() && !visited_.count(z->path()))
            out.push_back({Target::Visit, z, -1, z->transform().position(), "checkpoint"});
    if (control->m_currenPicturestCount >= control->m_needPicturesCount)
        for (GameEndTrigger* exit : scene.findObjectsOfType<GameEndTrigger>())
            if (!visited_.count(exit->gameObject().path()))
                out.push_back(
                    {Target::Exit, &exit->gameObject(), -1, exit->transform().position(), "exit"});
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
float Bot::exposure(const std::vector<Vec3>& walk) const {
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
                else if (seenFrom(*e, at))
                    cost += 8;
            }
        }
    }
    return cost;
}

bool Bot::walkTo(const Vec3& point, float dt, bool run) {
    Scene& scene = s_.engine.scene();
    PlayerController* player = thePlayer(scene);
    const Navigation* nav = s_.navigation();
    if (!player || !nav)
        return false;
    const double now = s_.engine.time().realtimeSinceStartup();
    const Vec3 at = player->transform().position();
    if (path_.empty() || flat(pathGoal_, point) > 0.3f) {
        path_ = nav->findPath(at - Vec3{0, 0.9f, 0}, point);
        pathGoal_ = point;
        lastPosition_ = at;
        lastProgress_ = now;
        if (!path_.empty())
            path_.erase(path_.begin());
    }
    if (now < backUntil_) {
        steer(0, 0, -1, dt);
        setAxis("Horizontal", sideStep_);
        lastProgress_ = now;
        return true;
    }
    while (!path_.empty() && flat(path_.front(), at) < 0.35f)
        path_.erase(path_.begin());
    if (path_.empty()) {
        stopMoving();
        return false;
    }
    if (flat(at, lastPosition_) > 0.3f) {
        lastPosition_ = at;
        lastProgress_ = now;
    } else if (now - lastProgress_ > 1.5) {
        lastProgress_ = now;
        if (run) {
            // Running away is no time to open doors: the bot backs off a step and finds
            // another way out.
            badSpots_.push_back(pathGoal_);
            sideStep_ = -sideStep_;
            backUntil_ = now + 0.8;
            path_.clear();
            return false;
        }
        // Something is in the way: a closed door is opened, anything else is left for now.
        const Vec3 eye = at + Vec3{0, 0.6f, 0};
        const Vec3 ahead = player->transform().forward();
        auto hit =
            s_.engine.physics().raycast(eye, ahead, 1.6f, s_.engine.physics().layerMask({"Doors"}));
        GameObject* door = hit ? hit->object.get() : nullptr;
        if (door && door->getComponent<Door>()) {
            if (!openDoors_.count(door)) {
                if (auto p = screenPoint(hit->point)) {
                    tapAt(*p, door->path());
                    openDoors_.insert(door);
                    // Stand back while it swings, then find the way again.
                    waitUntil_ = now + 1.4;
                    path_.clear();
                    return true;
                }
            } else {
                // Its own open leaf is in the way: step back and come round it.
                report("step_back", door->path());
                backUntil_ = now + 0.8;
                path_.clear();
                return true;
            }
        }
        // Anything else (a bucket kicked into a corner, a bed's end) is backed away
        // from, a little to one side, so that the next walk does not run into it again.
        sideStep_ = -sideStep_;
        backUntil_ = now + 0.8;
        if (target_) {
            report("blocked", target_->object->path());
            blockedUntil_[target_->object] = now + kBlockedFor;
            target_.reset();
        }
        path_.clear();
        stopMoving();
        return false;
    }
    const Vec3 next = path_.front();
    const float yawError =
        wrap180(yawTo(at, next) - player->transform().rotation().eulerAngles().y);
    const float forward =
        std::fabs(yawError) < 25 ? 1.0f : (std::fabs(yawError) < 70 ? 0.3f : 0.0f);
    GameObject* camera = player->motor.cameraTransform.get();
    const float pitch =
        camera
            ? std::asin(std::clamp(camera->transform().forward().y, -1.0f, 1.0f)) * mathf::kRadToDeg
            : 0;
    steer(yawError, -10 - pitch, forward, dt);
    // The run button toggles: a press when the gait is wrong, a release in between.
    Input& input = s_.engine.input();
    if (input.button("Run"))
        input.releaseButton("Run");
    else if (run != player->motor.m_running)
        input.pressButton("Run");
    return true;
}

void Bot::steer(float yawError, float pitchError, float forward, float dt) {
    (void)dt;
    Scene& scene = s_.engine.scene();
    PlayerController* player = thePlayer(scene);
    const float perUnit = 2.0f * std::max(player ? player->motor.mouseSensetivity : 1.0f, 0.01f);
    // Degrees per second asked of the look: a quarter-second closing, at most 300.
    auto rate = [&](float error) { return std::clamp(error * 5.0f, -300.0f, 300.0f) / perUnit; };
    setAxis("Mouse X", rate(yawError));
    setAxis("Mouse Y", rate(pitchError));
    setAxis("Vertical", forward);
    setAxis("Horizontal", 0);
}

bool Bot::aimAndTap(const Target& t, float dt) {
    Scene& scene = s_.engine.scene();
    PlayerController* player = thePlayer(scene);
    GameObject* camera = player ? player->motor.cameraTransform.get() : nullptr;
    if (!camera)
        return false;
    const Vec3 eye = camera->transform().position();
    const Vec3 aimAt = t.object->transform().position();
    const Vec3 to = aimAt - eye;
    const float yawError =
        wrap180(yawTo(eye, aimAt) - player->transform().rotation().eulerAngles().y);
    const float wantPitch = std::atan2(to.y, std::hypot(to.x, to.z)) * mathf::kRadToDeg;
    const float pitch =
        std::asin(std::clamp(camera->transform().forward().y, -1.0f, 1.0f)) * mathf::kRadToDeg;
    const float pitchError = wantPitch - pitch;
    if (std::fabs(yawError) > 4 || std::fabs(pitchError) > 4) {
        steer(yawError, pitchError, 0, dt);
        return false;
    }
    stopMoving();
    const auto point = screenPoint(aimAt);
    if (!point)
        return false;
    if (t.kind == Target::Drop) {
        GameControll* control = scene.findObjectOfType<GameControll>();
        Inventory* inventory = control ? control->inventory.get() : nullptr;
        if (!inventory)
            return false;
        for (auto& handle : inventory->m_slots) {
            Slot* slot = handle.get();
            if (!slot || slot->m_itemID != t.itemId)
                continue;
            Image* icon = slot->m_icon.get();
            UiRect* rect = icon ? icon->gameObject().getComponent<UiRect>() : nullptr;
            if (!rect)
                return false;
            dragFromTo(rect->screenRect().center(), *point,
                       "item " + std::to_string(t.itemId) + " onto " + t.object->path());
            return true;
        }
        return false;
    }
    tapAt(*point, t.object->path());
    return true;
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
            backUntil_ = s_.engine.time().realtimeSinceStartup() + 0.8;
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
