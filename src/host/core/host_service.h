#pragma once
// A part of the host that takes part in the frame: input, physics, navigation,
// animation, audio, UI, advertising. The engine calls the hooks in the order of the
// frame described in docs/host.md, each with the active scene; services are called in
// the order they were added. Whatever else a service uses (the data folder, the clock,
// the event log, the console) it is given when it is built.

#include <functional>

namespace sf {
class Scene;
}

namespace sf::host {

// For a service that looks at the scene outside its hooks (the UI answering a pointer):
// the active scene, which a scene load replaces at the end of a frame.
using ActiveScene = std::function<Scene&()>;

class HostService {
  public:
    virtual ~HostService() = default;
    // Before anything else in the frame: input is read here.
    virtual void beginFrame(Scene&) {}
    // One fixed physics step, with its trigger and contact calls.
    virtual void fixedStep(Scene&, float) {}
    // After routines: navigation and animation advance by the scaled frame time.
    virtual void lateFrame(Scene&, float) {}
    // Drawing; the GUI pass of the components follows.
    virtual void render(Scene&) {}
    // After destroys and scene changes, before the next frame.
    virtual void endFrame(Scene&) {}
    // A new scene's objects exist and were created; before its first frame.
    virtual void sceneLoaded(Scene&) {}
    // The scene is about to be torn down.
    virtual void sceneUnloading(Scene&) {}

    // While any service says so (a full-screen advert covers the game), the game is
    // held: game time stands and a frame runs only heldFrame, render and endFrame, so
    // no behaviour, routine, body, walker or animation moves.
    virtual bool holdsGame() const { return false; }
    // In place of beginFrame while the game is held.
    virtual void heldFrame(Scene&) {}
    // Before the first held frame (true) and before the frame the game goes on (false).
    virtual void holdChanged(bool) {}
};

}  // namespace sf::host
