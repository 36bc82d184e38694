#include "menu/scene_loading.h"

#include "menu/saved_state.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace sf {

const FieldTable<LoadManager>& LoadManager::fieldTable() {
    static const auto table = FieldTable<LoadManager>().field(
        "_background", &LoadManager::_background,
        "picture drawn over the whole screen while the loading scene shows; none: nothing "
        "is drawn and the scene's canvas shows");
    return table;
}

void LoadManager::onStart() {
    startRoutine(LoadingManager());
    engine().time().setTimeScale(1);
}

Routine LoadManager::LoadingManager() {
    co_await wait(kWait);
    engine().scenes().loadScene(continueScene(engine().prefs()));
}

// Without a picture the scene's own canvas is the loading screen; drawing the empty
// name would paint the whole screen white over it.
void LoadManager::onGui(Gui& gui) {
    if (!_background)
        return;
    const Vec2 screen = gui.screenSize();
    gui.drawTexture(Rect{0, 0, screen.x, screen.y}, _background);
}

const FieldTable<SceneLoader>& SceneLoader::fieldTable() {
    using S = SceneLoader;
    static const auto table =
        FieldTable<S>()
            .field("isStartScene", &S::isStartScene,
                   "true: load mainMenuSceneName; false: the scene stored under \"GameLevel\"")
            .field("sceneName", &S::sceneName,
                   "the scene being loaded; chosen when the loader is created")
            .field("mainMenuSceneName", &S::mainMenuSceneName, "the main menu scene")
            .field("loadingBar", &S::loadingBar,
                   "image whose fill shows the progress, full once the scene is read");
    return table;
}

void SceneLoader::onCreate() {
    sceneName = isStartScene ? mainMenuSceneName : engine().prefs().getString(keys::GameLevel);
    if (sceneName.empty())
        sceneName = mainMenuSceneName;
}

void SceneLoader::onStart() {
    startRoutine(SceneLoad());
}

Routine SceneLoader::SceneLoad() {
    // "GameLevel" comes from the store, which anyone can edit: a name that is not one
    // of the game's scenes goes to the menu instead of reaching the loader.
    Scenes& scenes = engine().scenes();
    if (!scenes.sceneExists(sceneName)) {
        engine().log("SceneLoader: \"" + sceneName + "\" is not a scene of the game; loading \"" +
                     mainMenuSceneName + "\" instead");
        sceneName = mainMenuSceneName;
    }
    load_ = scenes.loadSceneAsync(sceneName);
    while (!load_->isDone()) {
        if (Image* bar = loadingBar.get())
            bar->setFillAmount(load_->progress() / kReadProgress);
        co_await nextFrame();
    }
}

const FieldTable<FrameRate>& FrameRate::fieldTable() {
    static const auto table = FieldTable<FrameRate>();
    return table;
}

void FrameRate::onStart() {
    engine().time().setTargetFrameRate(kTargetFrameRate);
}

}  // namespace sf
