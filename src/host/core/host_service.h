#pragma once
// A part of the host that takes part in the frame: input, physics, navigation,
// animation, audio, UI, advertising. The engine calls the hooks in the order of the
// frame described in docs/host.md; services are called in the order they were added.

namespace sf {
class Scene;
}

namespace sf::host {

class HostEngine;

class HostService {
  public:
    virtual ~HostService() = default;
    // Before anything else in the frame: input is read here.
    virtual void beginFrame(HostEngine&) {}
    // One fixed physics step, with its trigger and contact calls.
    virtual void fixedStep(HostEngine&, float) {}
    // After routines: navigation and animation advance by the scaled frame time.
    virtual void lateFrame(HostEngine&, float) {}
    // Drawing; the GUI pass of the components follows.
    virtual void render(HostEngine&) {}
    // After destroys and scene changes, before the next frame.
    virtual void endFrame(HostEngine&) {}
    // A new scene's objects exist and were created; before its first frame.
    virtual void sceneLoaded(HostEngine&, Scene&) {}
    // The scene is about to be torn down.
    virtual void sceneUnloading(HostEngine&, Scene&) {}
};

}  // namespace sf::host
