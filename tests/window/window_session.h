#pragma once
// A window game built in the test's own process, as `stillframe` without --headless
// builds it, so that a test can push SDL events between frames and look at the frames.

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_components.h"
#include "app/host_setup.h"
#include "app/monster_watch.h"
#include "app/window_game.h"
#include "host/core/host_engine.h"

namespace sf::test {

class WindowSession {
  public:
    // `args` as for `stillframe` (a scene, a data folder, --window, --record ...);
    // `types` registers the test's own components.
    explicit WindowSession(const std::vector<std::string>& args,
                           const std::function<void(ComponentRegistry&)>& types = {});
    ~WindowSession();

    // Empty when the session is ready.
    const std::string& error() const { return error_; }
    bool frame() { return game_->frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    std::string finish() { return game_->finish(); }
    host::HostEngine& engine() { return *engine_; }
    app::HostSetup& setup() { return *setup_; }
    GameObject* object(const std::string& path) { return engine_->scene().findPath(path); }

  private:
    app::CommandLine cl_;
    std::ofstream events_;
    std::unique_ptr<host::HostEngine> engine_;
    std::unique_ptr<host::Window> window_;
    std::unique_ptr<app::MonsterWatch> monsterWatch_;
    std::unique_ptr<app::HostSetup> setup_;
    std::unique_ptr<app::WindowGame> game_;
    std::string error_;
};

// A key pressed or released as the keyboard reports it.
void pushKey(SDL_Scancode key, bool down);

// A finger at a point of the game's 1280x720 UI screen (origin lower left), as SDL
// reports it: in parts of the window, y down.
void pushFinger(SDL_EventType type, float x, float y, SDL_FingerID finger);

// The whole file, or "" when there is none.
std::string readFile(const std::filesystem::path& file);

// A folder of its own under /tmp, removed at the end.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    void write(const std::string& rel, const std::string& text) const;
    std::filesystem::path path;
};

}  // namespace sf::test
