// The bot inside a level: panels first, then monsters, then the next thing to fetch.

#include <algorithm>
#include <string>

#include "app/bot/bot.h"
#include "app/bot/bot_geometry.h"
#include "enemy/enemy.h"
#include "levelcontrol/game_controll.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf::app {

using namespace bot;

namespace {
constexpr double kGiveUpAfter = 40.0;
constexpr std::size_t kTrailLength = 40;  // places the bot has passed, kept to retreat to
}  // namespace

// The plan to lose the run plays the forest intro like any other, so that the run
// has begun and the continue is offered; from the first indoor level on it walks
// into the monsters.
bool Bot::seeksCapture() const {
    return plan_ == BotPlan::GetCaught && s_.engine.prefs().getInt("Level1") == 1;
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
        panelWait_ = clock() + 1.0;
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
    const double now = clock();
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
    const bool hidden = invisible() && !chasedWithin(scene, player->transform().position(), 12);
    // A charge about to run out with a monster at arm's length: step away first, or it
    // sees the bot the moment the charge ends.
    if (hidden && chargeEnding())
        for (Enemy* e : scene.findObjectsOfType<Enemy>())
            if (flat(e->transform().position(), player->transform().position()) < 3.5f) {
                if (now >= fleeUntil_)
                    report("slip_away", e->gameObject().path());
                fleeUntil_ = now + 1.0;
                flee(e->transform().position(), dt);
                return;
            }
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
    // What it was after has gone (taken, or destroyed by the level): choose again.
    if (target_ && !target_->object)
        target_.reset();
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
        blockedUntil_.set(target_->object.get(), now + kBlockedFor * 3);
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
        used_.set(t.object.get());
        target_.reset();
        // Let a presentation run its course before the next tap.
        waitUntil_ = now + (t.kind == Target::Drop ? 2.0 : 4.5);
    }
}

}  // namespace sf::app
