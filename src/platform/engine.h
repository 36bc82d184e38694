#pragma once
// The game's one way into its host. Every component reaches it through engine();
// there are no globals. Services added by later host parts (input, physics, audio,
// UI, advertising, ...) are reached from here as well.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lasting.h"
#include "platform/preferences.h"
#include "platform/random.h"

namespace sf {

class Scene;
class Input;
class Physics;
class Audio;
class Ui;
class Advertising;
class SystemServices;
class Rendering;

class Time {
  public:
    virtual ~Time() = default;
    // Seconds of game time that this frame covers: real frame time times the scale.
    virtual float deltaTime() const = 0;
    virtual float unscaledDeltaTime() const = 0;
    virtual float timeScale() const = 0;
    virtual void setTimeScale(float scale) = 0;
    // Game time since start-up: the sum of the scaled frame times.
    virtual double time() const = 0;
    virtual double realtimeSinceStartup() const = 0;
    virtual std::uint64_t frameCount() const = 0;
    // -1 asks for the platform's default rate.
    virtual int targetFrameRate() const = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    // Screen sleep time-out in seconds; -1 never sleeps, -2 uses the system setting.
    virtual int sleepTimeout() const = 0;
    virtual void setSleepTimeout(int seconds) = 0;
};

// A background scene load. Progress runs 0..1; when done the scene is the active one.
class LoadProgress {
  public:
    virtual ~LoadProgress() = default;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
};

class Scenes {
  public:
    virtual ~Scenes() = default;
    virtual std::string activeSceneName() const = 0;
    virtual bool sceneExists(std::string_view name) const = 0;
    // Takes effect at the end of the current frame. An unknown name, or one with a
    // path in it, is refused with a console line and false.
    virtual bool loadScene(std::string_view name) = 0;
    // Never null: an unknown name gives a load that never finishes (and a console line).
    virtual std::shared_ptr<const LoadProgress> loadSceneAsync(std::string_view name) = 0;
};

class Engine {
  public:
    virtual ~Engine() = default;

    virtual Time& time() = 0;
    virtual Scenes& scenes() = 0;
    virtual Scene& scene() = 0;
    virtual Preferences& prefs() = 0;
    virtual Random& random() = 0;
    // The counts that outlive a scene (platform/lasting.h).
    virtual LastingCounts& lasting() = 0;
    // The debug console: one line to standard error and to the event log.
    virtual void log(std::string_view line) = 0;

    // Services of the host (platform/input.h, physics.h, audio.h, ui.h, ads.h,
    // system.h, render.h). Each is always present once the host is set up.
    virtual Input& input() = 0;
    virtual Physics& physics() = 0;
    virtual Audio& audio() = 0;
    virtual Ui& ui() = 0;
    virtual Advertising& ads() = 0;
    virtual SystemServices& system() = 0;
    virtual Rendering& render() = 0;
};

}  // namespace sf
