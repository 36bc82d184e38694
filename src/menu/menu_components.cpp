/*
 * Ties each menu component class to a registry name equal to its class name; the name is a
 * separate string, so renaming a class does not change it.
 */
#include "menu/menu_components.h"

#include "menu/main_menu.h"
#include "menu/main_menu_cutscene.h"
#include "menu/on_click.h"
#include "menu/scene_loading.h"

namespace sf {

void registerMenuComponents(ComponentRegistry& registry) {
    registry.add<LoadManager>("LoadManager");
    registry.add<SceneLoader>("SceneLoader");
    registry.add<FrameRate>("FrameRate");
    registry.add<MainMenuCutscene>("MainMenuCutscene");
    registry.add<OnClick>("OnClick");
    registry.add<MainMenu>("MainMenu");
}

}  // namespace sf
