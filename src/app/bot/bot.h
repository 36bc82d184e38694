#pragma once
// A player that needs no hands: between frames it reads the scene, decides what to
// do, and feeds the same input a person would give (look and walk axes, taps and
// drags at screen points). It walks the navigation mesh to each picture and key, taps
// them through the level's own probe, drags keys onto doors, keeps away from the
// monsters it can see, and goes for the exit once it holds every picture. Each step it
// takes is one "bot" line in the event log, so a run reads as a story.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bot/object_marks.h"
#include "host/core/host_engine.h"
#include "platform/input.h"
#include "platform/math.h"

namespace sf {
class Navigation;
class GameObject;
class Scene;
class Enemy;
namespace host {
class HostAdvertising;
class InputService;
class UiService;
}  // namespace host
}  // namespace sf

namespace sf::app {

enum class BotPlan {
    // Finish the run: avoid monsters, collect, leave through every exit.
    Finish,
    // Walk into the first monster, take the continue once, then walk into it again
    // until the run is lost.
    GetCaught,
};

struct BotServices {
    host::HostEngine& engine;
    host::HostAdvertising& ads;
    host::InputService& input;
    host::UiService& ui;
    // The active scene's walking mesh; may change with each scene.
    std::function<const Navigation*()> navigation;
    // Where the bot's finger lands: straight into the input headless, as one of the
    // window's touch steps in the window.
    std::function<void(int finger, TouchPhase phase, Vec2 at)> touch;
};

class Bot {
  public:
    Bot(BotServices services, BotPlan plan);

    // Called before each frame: looks at the scene and sets this frame's input.
    void beforeFrame();
    // The run is over for the bot: back at the menu after the finale, or the run lost.
    bool done() const { return done_; }

  private:
    struct Target {
        enum Kind { Tap, Drop, Visit, Exit } kind = Visit;
        Handle<GameObject> object;
        int itemId = -1;
        Vec3 stand;
        std::string why;
    };

    // Real seconds, less the time adverts covered the screen: the game stood still
    // meanwhile, so every wait and every sign of being stuck is timed by this.
    double clock() const;
    // An advert covers the screen: wait, and Skip it unless its reward is wanted.
    void watchAdvert();
    void sceneStarted(const std::string& name);
    void menu();
    void level();
    bool answerPanels();
    std::optional<Target> chooseTarget();
    void collectTargets(std::vector<Target>& out);
    bool walkTo(const Vec3& point, float dt, bool run);
    bool aimAndTap(const Target& t, float dt);
    bool monsterNear(Vec3& monster);
    void flee(const Vec3& monster, float dt);
    bool throughDoor(const std::vector<Vec3>& walk);
    bool seenFrom(const Enemy& monster, Vec3 spot) const;
    float exposure(const std::vector<Vec3>& walk, bool unseen) const;
    bool seeksCapture() const;
    void usePower(const Vec3& monster);
    // An invisibility charge is running: the monsters cannot see the bot.
    bool invisible() const;
    // The running charge's countdown shows its last second or two.
    bool chargeEnding() const;
    void steer(float yawError, float pitchError, float forward, float dt);
    void stopMoving();
    void setAxis(const char* name, float value);

    // Input as a finger gives it: a tap lands this frame and lifts the next.
    void tapAt(Vec2 point, const std::string& what);
    void dragFromTo(Vec2 from, Vec2 to, const std::string& what);
    bool tapButton(const std::string& path);
    std::optional<Vec2> screenPoint(Vec3 world) const;

    void report(const std::string& action, const std::string& what);

    BotServices s_;
    BotPlan plan_;
    std::string scene_;
    // The scene object last played in; only compared, never used.
    const Scene* sceneSeen_ = nullptr;
    bool done_ = false;
    bool sawFinale_ = false;
    bool continued_ = false;

    // Pending finger steps: each entry runs in a later frame.
    struct FingerStep {
        int phase;
        Vec2 at;
    };
    std::vector<FingerStep> finger_;

    // Real time spent under adverts, and when the one on screen was first seen.
    double advertTime_ = 0;
    std::optional<double> advertSince_;

    std::optional<Target> target_;
    double targetSince_ = 0;
    double nextChoice_ = 0;
    double fleeUntil_ = 0;
    Vec3 lastPosition_;
    double lastProgress_ = 0;
    double waitUntil_ = 0;
    // A panel's button was tapped: give the panel time to go.
    double panelWait_ = 0;
    ObjectMarks<double> blockedUntil_;
    std::set<std::string> visited_;
    ObjectMarks<bool> used_;
    std::set<std::string> ownAxes_;
    // Doors the bot has opened (they stay open), and a short walk backwards away from one.
    ObjectMarks<bool> openDoors_;
    double backUntil_ = 0;
    // Which way the walk backwards leans: turns about each time something is in the way.
    float sideStep_ = 1;
    // The power panel was opened: the power itself is tapped next.
    bool powerNext_ = false;
    std::vector<Vec3> path_;
    Vec3 pathGoal_;
    // Where the bot has walked in this scene, oldest first.
    std::vector<Vec3> trail_;
    // Places it could not run to in this scene.
    std::vector<Vec3> badSpots_;
};

}  // namespace sf::app
