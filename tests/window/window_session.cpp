/*
 * Runs a window game inside a test process and supplies the input and scratch files such tests
 * use. Constructing a session parses the arguments, then builds the engine, window, setup and game
 * in dependency order; a failed step returns early and leaves the later parts null. The push
 * functions put synthetic events on SDL's queue, and TempFolder holds a test's files until it is
 * destroyed.
 */
#include "window_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace sf::test {

WindowSession::WindowSession(const std::vector<std::string>& args,
                             const std::function<void(ComponentRegistry&)>& types) {
    if (auto e = app::parseCommandLine(args, cl_); !e.empty()) {
        error_ = e;
        return;
    }
    host::EngineOptions options;
    options.dataDir = cl_.dataDir.empty() ? STILLFRAME_DATA_DIR : cl_.dataDir;
    options.seed = cl_.seed;
    options.prefsFile = cl_.prefsFile;
    options.consoleToStderr = false;
    engine_ = std::make_unique<host::HostEngine>(std::move(options));
    if (!cl_.eventsFile.empty()) {
        events_.open(cl_.eventsFile, std::ios::binary | std::ios::trunc);
        engine_->events().setOutput(&events_);
    }
    host::WindowOptions w;
    w.width = cl_.windowWidth;
    w.height = cl_.windowHeight;
    w.vsync = false;
    window_ = host::Window::open(w, error_);
    if (!window_)
        return;
    app::HostOptions hostOptions;
    hostOptions.window = window_.get();
    // As the game adds it: its events are part of what a window game writes.
    monsterWatch_ =
        std::make_unique<app::MonsterWatch>(engine_->time(), engine_->events(), cl_.trackEvery);
    setup_ = std::make_unique<app::HostSetup>(*engine_, hostOptions);
    app::registerGameComponents(engine_->registry());
    engine_->addService(*monsterWatch_);
    // Extra component types are registered before the first scene loads, so that scene can use
    // them.
    if (types)
        types(engine_->registry());
    if (!engine_->loadFirstScene(cl_.scene, error_))
        return;
    game_ = std::make_unique<app::WindowGame>(cl_, *engine_, *setup_, *window_, nullptr, cl_.dt);
}

// The engine quits while the parts built on it still exist. The game goes first, since it was
// given references to the engine, setup and window.
WindowSession::~WindowSession() {
    if (engine_)
        engine_->quit();
    game_.reset();
    setup_.reset();
    monsterWatch_.reset();
    engine_.reset();
    window_.reset();
}

void pushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&e);
}

void pushFinger(SDL_EventType type, float x, float y, SDL_FingerID finger) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL finger positions run from 0 to 1 with y downwards, while callers give pixels of a
    // 1280x720 screen with y upwards: (640, 180) becomes (0.5, 0.75).
    e.tfinger.x = x / 1280;
    e.tfinger.y = 1 - y / 720;
    SDL_PushEvent(&e);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/stillframe-window-XXXXXX";
    path = mkdtemp(pattern);
    // The game's own fonts, so that text is drawn as it is in the game. Removing the
    // folder removes the link, not the fonts.
    std::filesystem::create_directory_symlink(std::filesystem::path(STILLFRAME_DATA_DIR) / "fonts",
                                              path / "fonts");
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void TempFolder::write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((path / rel).parent_path());
    std::ofstream(path / rel, std::ios::binary) << text;
}

}  // namespace sf::test
