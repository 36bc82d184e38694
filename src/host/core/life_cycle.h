#pragma once
// The order in which the host calls component hooks. All of it lives here so that the
// rules (created when first active, started before the first frame call, disabled
// before destroyed) are written down once.

#include <memory>
#include <vector>

#include "platform/game_object.h"

namespace sf {

class LifeCycle {
  public:
    // The object just became active in the scene (loaded, shown, copied, moved under
    // an active parent): create and enable what it holds.
    static void activated(GameObject& object);
    // The object is about to stop being active in the scene.
    static void deactivated(GameObject& object);
    static void componentAttached(Component& component);
    static void componentEnabledChanged(Component& component);

    // Frame stages.
    static void startPending(Scene& scene);
    static void update(Scene& scene);
    static void gui(Scene& scene, Gui& gui);
    static void applicationQuit(Scene& scene);

    // Destroys the object now: disable, destroy hooks, routines stopped, memory freed.
    static void destroyNow(GameObject& object);
    static void destroyScene(Scene& scene);

    // Every component in scene order (active objects only unless asked).
    static std::vector<Handle<Component>> collect(const Scene& scene, bool includeInactive);
    // The same for active objects, kept by the scene until its tree changes. A frame
    // stage holds on to the list it walks, so changes made by the hooks it calls take
    // effect from the next stage on, as they did when every stage collected anew.
    static std::shared_ptr<const std::vector<Handle<Component>>> activeComponents(
        const Scene& scene);

  private:
    static void collectFrom(const GameObject& object, bool includeInactive,
                            std::vector<Handle<Component>>& out);
    static void notifyEnable(Component& c);
    static void notifyDisable(Component& c);
};

}  // namespace sf
