#pragma once
// Builds every host service for one engine and installs it: the one place that knows
// which implementation stands behind each platform interface.

#include <filesystem>
#include <memory>
#include <string>

#include "host/core/host_engine.h"
#include "host/input/controls.h"
#include "host/window/window.h"

namespace sf::host {
class OpenGlBackend;
}

namespace sf {
class Navigation;
namespace host {
class HostAdvertising;
class InputService;
class NavigationService;
class SceneLibrary;
class UiService;
}  // namespace host
}  // namespace sf

namespace sf::app {

struct HostOptions {
    // The window to draw and play in; none for a headless run, where nothing is drawn
    // or heard and input comes from scripts only.
    host::Window* window = nullptr;
    // Advertising settings (docs/advertising.md); empty: settings/ads.json of the data
    // folder, when it has one.
    std::filesystem::path adsSettingsFile;
    // Plays an iOS device (the platform queries and so the advert ids); otherwise the
    // game runs as on Android.
    bool iOS = false;
};

class HostSetup {
  public:
    HostSetup(host::HostEngine& engine, const HostOptions& options);
    ~HostSetup();
    HostSetup(const HostSetup&) = delete;
    HostSetup& operator=(const HostSetup&) = delete;

    // The first settings file that did not read, naming the file and the entry; the
    // services then run on their defaults. The runner stops with status 2 on it.
    const std::string& error() const;
    // What keys, mouse buttons and gamepads do (settings/controls.json).
    const host::Controls& controls() const;
    // The window's renderer; nullptr headless.
    host::OpenGlBackend* windowRenderer();

    // The scene files and templates of the data folder, which the engine loads from.
    host::SceneLibrary& library();
    // What a driver of the game (the bot) feeds and reads, as the script commands do.
    host::InputService& input();
    host::UiService& ui();
    // The advertising service, whose stand-in advert the window draws and presses.
    host::HostAdvertising& ads();
    const Navigation* navigation() const;
    // The scene's mesh service, which bakes meshes too.
    host::NavigationService& navigationService();

  private:
    struct Services;
    host::HostEngine& engine_;
    std::unique_ptr<Services> services_;
};

}  // namespace sf::app
