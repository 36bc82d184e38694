#pragma once
// Moving between scenes: the loading scene's picture and its choice of stage, the
// background loader with its fill bar, and the application's frame rate.

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/routine.h"
#include "platform/ui_components.h"
#include "platform/ui_types.h"

namespace sf {

class LoadProgress;

// In the loading scene: shows its picture over the whole screen for a second, then
// loads the furthest stage the run has reached.
class LoadManager : public Component {
  public:
    static const FieldTable<LoadManager>& fieldTable();
    static constexpr float kWait = 1.0f;

    TextureRef _background;

    Routine LoadingManager();

    void onStart() override;
    void onGui(Gui& gui) override;
};

// Loads a scene in the background and fills a bar with its progress: the menu when
// it is the start scene, otherwise the scene the setup menu or a level exit stored.
class SceneLoader : public Component {
  public:
    static const FieldTable<SceneLoader>& fieldTable();
    // The host reports this progress once the scene is read; the bar is full there.
    static constexpr float kReadProgress = 0.9f;

    bool isStartScene = false;
    std::string sceneName;
    std::string mainMenuSceneName;
    Handle<Image> loadingBar;

    Routine SceneLoad();

    void onCreate() override;
    void onStart() override;

  private:
    std::shared_ptr<const LoadProgress> load_;
};

class FrameRate : public Component {
  public:
    static const FieldTable<FrameRate>& fieldTable();
    static constexpr int kTargetFrameRate = 60;

    void onStart() override;
};

}  // namespace sf
