/*
 * Turns what the bot sees between frames into touches and axis values. Each call of beforeFrame
 * takes the first case that applies: a finger step still queued, an advert on screen, then the
 * menu or the level, after a reset if the scene is new. Taps and drags send their first touch at
 * once and queue the rest, so no new decision is made until the finger has lifted. Waits run on
 * clock(), which stands still under adverts.
 */
#include "app/bot/bot.h"

#include <algorithm>
#include <cmath>

#include "host/ads/host_advertising.h"
#include "host/input/input_service.h"
#include "host/ui/ui_service.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui_components.h"

namespace sf::app {

namespace {
constexpr int kFinger = 0;
constexpr int kCharges = 25;
// A player takes a moment to find the Skip button.
constexpr double kSkipAfter = 1.0;
}  // namespace

Bot::Bot(BotServices services, BotPlan plan) : s_(std::move(services)), plan_(plan) {}

void Bot::report(const std::string& action, const std::string& what) {
    s_.engine.events().emit("bot", {{"action", action}, {"what", what}});
}

void Bot::beforeFrame() {
    if (done_)
        return;
    if (!finger_.empty()) {
        // A tap or drag under way: its next step, and nothing else this frame.
        const FingerStep step = finger_.front();
        finger_.erase(finger_.begin());
        s_.touch(kFinger, static_cast<TouchPhase>(step.phase), step.at);
        return;
    }
    const double real = s_.engine.time().realtimeSinceStartup();
    // Tested after the finger queue, so a tap on Skip is still lifted while the advert shows.
    if (s_.ads.standInAdvert().showing) {
        watchAdvert();
        return;
    }
    if (advertSince_) {
        // Moves the finished advert into the running total, so clock() does not jump when it
        // closes.
        advertTime_ += real - *advertSince_;
        advertSince_.reset();
    }
    const std::string name = s_.engine.scenes().activeSceneName();
    // A death reloads the level under the same name: a new scene all the same, whose
    // objects are not the ones the bot remembers.
    if (name != scene_ || &s_.engine.scene() != sceneSeen_) {
        sceneSeen_ = &s_.engine.scene();
        sceneStarted(name);
    }
    if (name == "Menu")
        menu();
    else if (name != "LoadingScene")
        level();
}

double Bot::clock() const {
    const double real = s_.engine.time().realtimeSinceStartup();
    // An advert first seen at 100 s holds the result at 100 while it shows. If it is gone at 130,
    // the 30 s are in advertTime_ and 130 - 30 still gives 100.
    return real - advertTime_ - (advertSince_ ? real - *advertSince_ : 0.0);
}

void Bot::watchAdvert() {
    const host::StandInAdvertView advert = s_.ads.standInAdvert();
    const double real = s_.engine.time().realtimeSinceStartup();
    // Only a rewarded advert pays for being watched to its end.
    const bool reward = advert.placement.find("Rewarded") != std::string::npos;
    if (!advertSince_) {
        advertSince_ = real;
        report("advert", reward ? "watches it for its reward" : "waits to skip it");
    }
    // If the advert is still up once this tap has lifted, the next call taps again.
    if (!reward && advert.canSkip && real - *advertSince_ >= kSkipAfter)
        tapAt(host::standInSkipRect(s_.engine.ui().screenSize()).center(), "the advert's Skip");
}

void Bot::sceneStarted(const std::string& name) {
    scene_ = name;
    for (const std::string& axis : ownAxes_)
        s_.engine.input().removeAxis(axis);
    ownAxes_.clear();
    report("scene", name);
    target_.reset();
    path_.clear();
    blockedUntil_.clear();
    visited_.clear();
    used_.clear();
    openDoors_.clear();
    trail_.clear();
    badSpots_.clear();
    nextChoice_ = fleeUntil_ = waitUntil_ = panelWait_ = backUntil_ = 0;
    // Starts from now, not zero, or time from earlier scenes would count as time without progress.
    lastProgress_ = clock();
    stopMoving();
    Preferences& prefs = s_.engine.prefs();
    // Not reset by later scenes, because menu() tests it after the game has left this one.
    if (name == "ForestLevel" && prefs.getInt("Level3") == 1)
        sawFinale_ = true;
}

void Bot::menu() {
    Preferences& prefs = s_.engine.prefs();
    // A finished game is over once the menu has shown its credits for it.
    GameObject* credits = s_.engine.scene().find("CreditsFinished");
    const bool runOver = plan_ == BotPlan::GetCaught ? continued_ && scene_ == "Menu"
                                                     : credits && credits->activeInHierarchy();
    // BotPlan::Finish needs both the finale seen and the credits showing; for GetCaught the
    // continue taken earlier is enough.
    if ((sawFinale_ || plan_ == BotPlan::GetCaught) && runOver) {
        report("finished",
               plan_ == BotPlan::Finish ? "the run, back at the menu" : "the run is lost");
        done_ = true;
        return;
    }
    const double now = clock();
    if (now < waitUntil_)
        return;
    // Set before anything is tried, so the menu is acted on at most once a second even when no
    // button is found.
    waitUntil_ = now + 1.0;
    // Before a run that is to be finished: a few charges of invisibility, one rewarded
    // advert each, for the rooms with two monsters.
    if (plan_ == BotPlan::Finish) {
        GameObject* store = s_.engine.scene().findPath("Canvas/Store");
        const bool stocked = prefs.getInt("InvisibilitySave") >= kCharges;
        // An open store ends the call either way, so a start button is not tried beneath it. At 24
        // charges it taps for another advert; at 25 it closes the store, and the next pass goes on
        // to the start buttons.
        if (store && store->activeInHierarchy()) {
            tapButton(stocked ? "Canvas/Store/CloseButton" : "Canvas/Store/WatchInvisibility");
            return;
        }
        if (!stocked && tapButton("Canvas/Menu/StoreButton"))
            return;
    }
    for (const char* button : {"NewGame", "Start", "Play"})
        if (GameObject* o = s_.engine.scene().find(button);
            o && o->activeInHierarchy() && tapButton(o->path()))
            return;
}

// True means a tap was sent, not that the button reacted. False means nothing was touched, so a
// caller can try something else.
bool Bot::tapButton(const std::string& path) {
    GameObject* o = s_.engine.scene().findPath(path);
    if (!o || !o->activeInHierarchy())
        return false;
    UiRect* rect = o->getComponent<UiRect>();
    if (!rect)
        return false;
    tapAt(rect->screenRect().center(), path);
    return true;
}

void Bot::tapAt(Vec2 point, const std::string& what) {
    report("tap", what);
    s_.touch(kFinger, TouchPhase::Began, point);
    finger_.push_back({static_cast<int>(TouchPhase::Ended), point});
}

void Bot::dragFromTo(Vec2 from, Vec2 to, const std::string& what) {
    report("drag", what);
    s_.touch(kFinger, TouchPhase::Began, from);
    // From x = 100 to 300 the moves land at 150, 200, 250 and 300, one a frame, before the finger
    // lifts at 300.
    for (int i = 1; i <= 4; ++i) {
        const float t = i / 4.0f;
        finger_.push_back({static_cast<int>(TouchPhase::Moved), from + (to - from) * t});
    }
    finger_.push_back({static_cast<int>(TouchPhase::Ended), to});
}

std::optional<Vec2> Bot::screenPoint(Vec3 world) const {
    Camera* camera = Camera::main(s_.engine.scene());
    if (!camera)
        return std::nullopt;
    const Transform& t = camera->gameObject().transform();
    const Vec3 local = t.rotation().inverse() * (world - t.position());
    // A point behind the camera would come out mirrored by the division by z, and one at z = 0 has
    // no projection.
    if (local.z <= camera->nearClip)
        return std::nullopt;
    const Vec2 screen = s_.engine.ui().screenSize();
    const float halfHeight = std::tan(camera->fieldOfView * 0.5f * mathf::kDegToRad);
    const float halfWidth = halfHeight * screen.x / screen.y;
    // With a 90 degree view on a 1600 by 800 screen, halfHeight is 1 and halfWidth 2. A local
    // point (2, 0, 4) then gives x = (0.25 + 0.5) * 1600 = 1200 before halving is applied to the
    // first term, so the
    const Vec2 p{(local.x / local.z / halfWidth * 0.5f + 0.5f) * screen.x,
                 (local.y / local.z / halfHeight * 0.5f + 0.5f) * screen.y};
    if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y)
        return std::nullopt;
    return p;
}

void Bot::setAxis(const char* name, float value) {
    Input& input = s_.engine.input();
    // The level's own stick or finger area owns its axes; the bot adds only what is
    // missing, and takes it away again with the scene.
    if (!input.axisExists(name)) {
        // A missing axis already reads as no input here, so stopMoving() never registers one.
        if (value == 0)
            return;
        input.registerAxis(name);
        ownAxes_.insert(name);
    }
    input.setAxis(name, value);
}

void Bot::stopMoving() {
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
        setAxis(axis, 0);
    Input& input = s_.engine.input();
    if (input.button("Run"))
        input.releaseButton("Run");
}

}  // namespace sf::app
