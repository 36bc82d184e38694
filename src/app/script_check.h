#pragma once
// The second half of a script's check, made once the starting scene is loaded: the
// objects, operations, axes and buttons that the steps name must exist.

#include <string>

#include "app/script.h"
#include "host/core/host_engine.h"
#include "host/input/controls.h"
#include "host/scene/scene_library.h"

namespace sf::app {

// "" when every step names things that exist, else the first error naming the step.
// An object that is not in the starting scene may be in another scene file. Axes and
// buttons are known when the controls bind them, the mouse feeds them or the starting
// scene's on-screen controls register or press them.
std::string checkScriptTargets(const Script& script, host::HostEngine& engine,
                               const host::SceneLibrary& library, const host::Controls& controls);

}  // namespace sf::app
