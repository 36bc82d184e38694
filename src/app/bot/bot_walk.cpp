// The bot's body in a level: walking a path, turning to look, and tapping or dragging
// onto what it faces.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/bot/bot.h"
#include "app/bot/bot_geometry.h"
#include "interaction/door.h"
#include "interaction/inventory.h"
#include "interaction/slot.h"
#include "levelcontrol/game_controll.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui_components.h"
#include "player/player_controller.h"

namespace sf::app {

using namespace bot;

bool Bot::walkTo(const Vec3& point, float dt, bool run) {
    Scene& scene = s_.engine.scene();
    PlayerController* player = thePlayer(scene);
    const Navigation* nav = s_.navigation();
    if (!player || !nav)
        return false;
    const double now = clock();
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
        // Something is in the way: a closed door is opened; anything else is backed away
        // from below.
        const Vec3 eye = at + Vec3{0, 0.6f, 0};
        const Vec3 ahead = player->transform().forward();
        auto hit =
            s_.engine.physics().raycast(eye, ahead, 1.6f, s_.engine.physics().layerMask({"Doors"}));
        GameObject* door = hit ? hit->object.get() : nullptr;
        if (door && door->getComponent<Door>()) {
            if (!openDoors_.contains(door)) {
                if (auto p = screenPoint(hit->point)) {
                    tapAt(*p, door->path());
                    openDoors_.set(door);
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
            blockedUntil_.set(target_->object.get(), now + kBlockedFor);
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

}  // namespace sf::app
