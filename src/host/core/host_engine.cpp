/*
 * Owns the scene, clock, preferences and event record, and drives the services frame by frame.
 * step() either runs the game through runGame() or, while a service holds it, calls only
 * heldFrame(); rendering and endOfFrame() follow in both cases. Destroys and scene loads asked for
 * during a frame are queued, and endOfFrame() carries them out once the updates are over. Only
 * loadFirstScene() switches scenes at once. quit() tears everything down early, and the destructor
 * does so if quit() never ran.
 */
#include "host/core/host_engine.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "host/core/life_cycle.h"
#include "host/data/game_data.h"
#include "host/data/plain_name.h"
#include "host/prefs/file_preferences.h"
#include "host/prefs/memory_preferences.h"

namespace sf::host {

// A background load: the file is read and built over a few frames, then the scene
// becomes the active one at the end of a frame.
class AsyncLoad final : public LoadProgress {
  public:
    explicit AsyncLoad(std::string name) : name_(std::move(name)) {}
    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }

    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int framesWaited_ = 0;
    std::unique_ptr<Scene> built_;
};

namespace {
// Frames a background load takes before its scene is built, so that a loading screen
// shows its progress at least briefly even for small scenes.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

HostEngine::HostEngine(EngineOptions options)
    : options_(std::move(options)),
      events_([this] {
          return std::pair{time_.frameCount(), time_.time()};
      }),
      console_(events_, options_.consoleToStderr),
      random_(options_.seed) {
    PreferenceListener listener{
        [this](std::string_view key, std::string_view type, std::string_view value) {
            events_.emit("pref_set", {{"key", key}, {"type", type}, {"value", value}});
        },
        [this](std::string_view key) {
            events_.emit("pref_deleted", {{"key", key}});
        },
        [this] { events_.emit("prefs_cleared"); }, [this](std::string_view line) { log(line); }};
    if (options_.prefsFile.empty()) {
        prefs_ = std::make_unique<MemoryPreferences>(std::move(listener));
    } else {
        auto file = std::make_unique<FilePreferences>(options_.prefsFile, std::move(listener));
        startupError_ = file->unusable();
        prefs_ = std::move(file);
    }
    std::string dataProblem;
    data_ = std::make_unique<GameData>(options_.dataDir, dataProblem);
    if (!dataProblem.empty())
        log(dataProblem);
    // An empty scene without a name, so that *scene_ is valid before the first load.
    scene_ = std::make_unique<Scene>(*this, "");
    time_.setObserver([this](const char* what, float value) {
        events_.emit(what, {{"value", value}});
    });
}

HostEngine::~HostEngine() {
    // quit() has already destroyed the scene and committed the preferences; doing it again would
    // run the teardown twice.
    if (!quitDone_) {
        LifeCycle::destroyScene(*scene_);
        routines_.clear();
        prefs_->commit();
    }
}

void HostEngine::missingService(const char* name) {
    // Every program sets up the whole host; reaching this is a wiring mistake.
    std::cerr << "stillframe: the " << name << " service was never installed\n";
    std::abort();
}

void HostEngine::log(std::string_view line) {
    console_.log(line);
}

bool HostEngine::loadFirstScene(std::string_view name, std::string& error) {
    if (!plainName(name)) {
        error = sceneSource().refusal(name);
        return false;
    }
    auto next = sceneSource().load(name, error);
    if (!next)
        return false;
    return switchTo(std::move(next));
}

bool HostEngine::switchTo(std::unique_ptr<Scene> next) {
    // Services hear of the unloading while the old scene's objects still exist.
    for (auto* s : services_)
        s->sceneUnloading(*scene_);
    LifeCycle::destroyScene(*scene_);
    scene_ = std::move(next);
    // Time left over from the old scene must not give the new one extra fixed steps.
    fixedAccumulator_ = 0;
    events_.emit("scene_loaded", {{"scene", scene_->name()}});
    // Roots go active before the services get sceneLoaded(), so those see a live scene. An
    // inactive root is passed over with its subtree.
    for (auto& r : scene_->roots()) {
        if (r->activeSelf())
            LifeCycle::activated(*r);
    }
    for (auto* s : services_)
        s->sceneLoaded(*scene_);
    return true;
}

void HostEngine::step(float realDeltaTime) {
    // Asked once per frame, so a hold that begins in the middle of a frame takes effect in the
    // next one.
    const bool held =
        std::ranges::any_of(services_, [](const HostService* s) { return s->holdsGame(); });
    time_.beginFrame(realDeltaTime, held);
    if (held != held_) {
        held_ = held;
        events_.emit("game_held", {{"held", held}});
        for (auto* s : services_)
            s->holdChanged(held);
    }
    if (held) {
        for (auto* s : services_)
            s->heldFrame(*scene_);
    } else {
        runGame();
    }
    for (auto* s : services_)
        s->render(*scene_);
    endOfFrame();
}

void HostEngine::runGame() {
    for (auto* s : services_)
        s->beginFrame(*scene_);

    fixedAccumulator_ += time_.deltaTime();
    int steps = 0;
    const double fixedDt = options_.fixedDeltaTime;
    // With fixed steps of 0.02, a frame of 0.05 runs two and leaves 0.01; another 0.05 makes 0.06
    // and runs three. The small tolerance keeps rounding from pushing a due step into the next
    // frame.
    while (fixedAccumulator_ + 1e-9 >= fixedDt && steps < options_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDt;
        ++steps;
        for (auto* s : services_)
            s->fixedStep(*scene_, options_.fixedDeltaTime);
    }
    // At the limit the remaining time is dropped, so after a long stall the game falls behind the
    // clock instead of running the limit frame after frame to catch up.
    if (steps == options_.maxFixedStepsPerFrame)
        fixedAccumulator_ = 0;

    // The order is part of the game's behaviour: starts come before updates, routines after them,
    // and the services' late work last, when the game's own moves are done.
    LifeCycle::startPending(*scene_);
    LifeCycle::update(*scene_);
    routines_.step(time_.time(), time_.frameCount());
    for (auto* s : services_)
        s->lateFrame(*scene_, time_.deltaTime());
}

void HostEngine::queueDestroy(GameObject& object) {
    pendingDestroy_.emplace_back(&object);
}

void HostEngine::endOfFrame() {
    // Destroys may queue further destroys from their hooks; run until none are left.
    while (!pendingDestroy_.empty()) {
        // Hooks append to pendingDestroy_ while the batch runs, so the batch is moved out first;
        // growing the vector being walked would break the loop.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // An object that went with its parent earlier in the batch is gone by now; its handle
        // gives null and is skipped.
        for (auto& h : batch)
            if (GameObject* o = h.get())
                LifeCycle::destroyNow(*o);
    }

    for (auto& load : asyncLoads_) {
        if (load->done_ || load->failed_)
            continue;
        ++load->framesWaited_;
        // Progress goes 0.3, 0.6, 0.9 over three frames and reaches 1 only when the scene is
        // switched.
        load->progress_ = std::min(0.9f, 0.9f * load->framesWaited_ / kAsyncLoadFrames);
        if (load->framesWaited_ < kAsyncLoadFrames)
            continue;
        std::string error;
        // The whole scene is read and built in this one call, on the last waiting frame.
        load->built_ = sceneSource().load(load->name_, error);
        if (!load->built_) {
            load->failed_ = true;
            fail(error);
        }
    }

    // Taken out before any switch, so a load requested by the new scene's hooks stays queued for
    // the next frame instead of being wiped.
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    std::shared_ptr<AsyncLoad> ready;
    // At most one scene switch happens per frame, so only the first built load is taken.
    for (auto& load : asyncLoads_)
        if (load->built_ && !ready)
            ready = load;
    if (ready) {
        ready->progress_ = 1;
        ready->done_ = true;
        switchTo(std::move(ready->built_));
        std::erase(asyncLoads_, ready);
    } else if (!next.empty()) {
        std::string error;
        auto scene = sceneSource().load(next, error);
        if (scene)
            switchTo(std::move(scene));
        else
            fail(error);
    }

    for (auto* s : services_)
        s->endFrame(*scene_);
    // Committed last, so that changes made by this frame's hooks and services are included.
    prefsSaved_ = prefs_->commit();
}

// The runner prints the failure itself; on standard error it would show twice.
void HostEngine::fail(std::string error) {
    events_.emit("console", {{"line", error}});
    // Keeps the first failure, which later ones may only follow from; those still show up as
    // events.
    if (fatalError_.empty())
        fatalError_ = std::move(error);
}

void HostEngine::quit() {
    if (quitDone_)
        return;
    // Set before the hooks run, so a hook that calls quit() again returns at once.
    quitDone_ = true;
    LifeCycle::applicationQuit(*scene_);
    for (auto* s : services_)
        s->sceneUnloading(*scene_);
    LifeCycle::destroyScene(*scene_);
    routines_.clear();
    prefsSaved_ = prefs_->commit();
}

std::string HostEngine::activeSceneName() const {
    return scene_->name();
}

bool HostEngine::sceneExists(std::string_view name) const {
    return need(sceneSource_, "scene").exists(name);
}

bool HostEngine::loadScene(std::string_view name) {
    if (!sceneSource().exists(name)) {
        fail(sceneSource().refusal(name));
        return false;
    }
    // Only noted here, so the caller goes on in the old scene until the frame ends. A second call
    // in the same frame replaces the first.
    pendingScene_ = std::string(name);
    return true;
}

std::shared_ptr<const LoadProgress> HostEngine::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncLoad>(std::string(name));
    if (!sceneSource().exists(name)) {
        fail(sceneSource().refusal(name));
        // A refused load is still returned, so the caller need not test for null, but it is not
        // queued and its progress stays at 0.
        load->failed_ = true;
        return load;
    }
    asyncLoads_.push_back(load);
    return load;
}

}  // namespace sf::host
