#pragma once
// Our engine host: owns the active scene, the clock, the routines, the services and
// the frame loop. Headless runs and the window front end both drive it one frame at a
// time with step().

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/console.h"
#include "host/core/event_log.h"
#include "host/core/host_service.h"
#include "host/core/lasting_counts.h"
#include "host/core/routine_scheduler.h"
#include "host/core/scene_source.h"
#include "host/core/script_commands.h"
#include "host/core/time_state.h"
#include "host/prefs/preference_store.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace sf::host {

class AsyncLoad;
class GameData;

struct EngineOptions {
    // The game's data folder: scenes/ and scenes/templates/ below it.
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
    // At most this many fixed steps per frame, so a long frame cannot snowball.
    int maxFixedStepsPerFrame = 8;
    bool consoleToStderr = true;
    // The preference file; empty keeps the store in memory, so that a headless run
    // never touches the player's saved data.
    std::filesystem::path prefsFile;
};

class HostEngine final : public Engine, private Scenes {
  public:
    explicit HostEngine(EngineOptions options);
    ~HostEngine() override;
    HostEngine(const HostEngine&) = delete;
    HostEngine& operator=(const HostEngine&) = delete;

    // Engine
    Time& time() override { return time_; }
    Scenes& scenes() override { return *this; }
    Scene& scene() override { return *scene_; }
    Preferences& prefs() override { return *prefs_; }
    Random& random() override { return random_; }
    LastingCounts& lasting() override { return lasting_; }
    void log(std::string_view line) override;
    Input& input() override { return need(input_, "input"); }
    Physics& physics() override { return need(physics_, "physics"); }
    Audio& audio() override { return need(audio_, "audio"); }
    Ui& ui() override { return need(ui_, "ui"); }
    Advertising& ads() override { return need(ads_, "advertising"); }
    SystemServices& system() override { return need(system_, "system"); }
    Rendering& render() override { return need(render_, "render"); }

    // The services behind those accessors; the host set-up (src/app/host_setup.cpp)
    // installs every one of them.
    void setInput(Input& s) { input_ = &s; }
    void setPhysics(Physics& s) { physics_ = &s; }
    void setAudio(Audio& s) { audio_ = &s; }
    void setUi(Ui& s) { ui_ = &s; }
    void setAds(Advertising& s) { ads_ = &s; }
    void setSystem(SystemServices& s) { system_ = &s; }
    void setRender(Rendering& s) { render_ = &s; }
    // The scene files and templates (host/scene's library, installed by the set-up).
    void setSceneSource(SceneSource& s) { sceneSource_ = &s; }

    // Host side.
    ComponentRegistry& registry() { return registry_; }
    EventLog& events() { return events_; }
    Console& console() { return console_; }
    RoutineScheduler& routines() { return routines_; }
    SceneSource& sceneSource() { return need(sceneSource_, "scene"); }
    // The data folder, its layer table and its assets.
    const GameData& data() const { return *data_; }
    TimeState& clock() { return time_; }
    ScriptCommands& scriptCommands() { return scriptCommands_; }
    const EngineOptions& options() const { return options_; }
    void addService(HostService& service) { services_.push_back(&service); }

    // Loads the first scene at once (before any frame). The error names the file, the
    // object path and the field.
    bool loadFirstScene(std::string_view name, std::string& error);
    // Runs one frame of `realDeltaTime` seconds.
    void step(float realDeltaTime);
    // Application quit: the hooks, then the scene torn down and preferences committed.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // A scene change failed while the game ran (a broken file, or a scene that does not
    // exist); the runner stops on it.
    const std::string& fatalError() const { return fatalError_; }
    // The preference file cannot be used at all (not a file the game may read and
    // replace); the store then holds values in memory only and the runner refuses to start.
    const std::string& startupError() const { return startupError_; }
    // Whether the last save of the preferences (at the end of a frame or at quit) left
    // nothing unsaved; the store itself writes the console line saying why not.
    bool prefsSaved() const { return prefsSaved_; }

    // Objects waiting for the end of the frame.
    void queueDestroy(GameObject& object);

  private:
    // Scenes
    std::string activeSceneName() const override;
    bool sceneExists(std::string_view name) const override;
    bool loadScene(std::string_view name) override;
    std::shared_ptr<const LoadProgress> loadSceneAsync(std::string_view name) override;

    template <class T>
    static T& need(T* service, const char* name) {
        if (!service)
            missingService(name);
        return *service;
    }
    [[noreturn]] static void missingService(const char* name);
    void runGame();
    void endOfFrame();
    bool switchTo(std::unique_ptr<Scene> next);
    void fail(std::string error);

    EngineOptions options_;
    ComponentRegistry registry_;
    TimeState time_;
    EventLog events_;
    Console console_;
    RoutineScheduler routines_;
    ScriptCommands scriptCommands_;
    Random random_;
    HostLastingCounts lasting_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<GameData> data_;
    std::unique_ptr<Scene> scene_;
    std::vector<HostService*> services_;
    Input* input_ = nullptr;
    Physics* physics_ = nullptr;
    Audio* audio_ = nullptr;
    Ui* ui_ = nullptr;
    Advertising* ads_ = nullptr;
    SystemServices* system_ = nullptr;
    Rendering* render_ = nullptr;
    SceneSource* sceneSource_ = nullptr;
    std::vector<Handle<GameObject>> pendingDestroy_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    double fixedAccumulator_ = 0;
    // Whether the last frame was held (see HostService::holdsGame).
    bool held_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    std::string fatalError_;
    std::string startupError_;
    bool prefsSaved_ = true;
};

// The host behind an engine reference: every Engine of this program is a HostEngine, and
// this is the one place that says so. Only the platform classes the host implements
// (objects, components, scenes, and its own components that record events) reach it,
// for what platform/ does not show them: routines, the event log, the registry. Services
// are given what they use when they are built.
inline HostEngine& hostOf(Engine& engine) {
    return static_cast<HostEngine&>(engine);
}

}  // namespace sf::host
