#include "app/host_setup.h"

#include <iostream>

#include "host/ads/ad_script_commands.h"
#include "host/ads/host_advertising.h"
#include "host/animation/animation_service.h"
#include "host/audio/audio_service.h"
#include "host/audio/mixer_backend.h"
#include "host/data/game_data.h"
#include "host/gl/opengl_backend.h"
#include "host/input/controls.h"
#include "host/input/input_install.h"
#include "host/input/input_service.h"
#include "host/navigation/navigation_service.h"
#include "host/physics/physics_install.h"
#include "host/render/render_backend.h"
#include "host/render/render_service.h"
#include "host/scene/core_script_commands.h"
#include "host/scene/scene_library.h"
#include "host/system/host_system.h"
#include "host/ui/text_settings.h"
#include "host/ui/ui_install.h"
#include "host/ui/ui_service.h"
#include "platform/outline.h"

namespace sf::app {

namespace {
// Headless runs and tests record what would be seen and heard; the window draws and
// plays it. Chosen once, here.
struct Devices {
    Devices(host::HostEngine& engine, const HostOptions& options) {
        // Read headless too, so that a broken file stops every kind of run alike.
        settingsError =
            host::readTextSettings(engine.data().dir() / "settings" / "text.json", text);
        // Device messages go to the console only: the events of a window game must
        // match its headless replay.
        auto toConsole = [](std::string_view line) { std::cerr << line << '\n'; };
        if (options.window) {
            auto gl = std::make_unique<host::OpenGlBackend>(
                *options.window, engine.data().assets(), text.font,
                [&engine] { return engine.time().realtimeSinceStartup(); }, toConsole);
            windowRenderer = gl.get();
            render = std::move(gl);
        } else {
            render = std::make_unique<host::RecordingRenderBackend>();
        }
        if (options.window)
            audio = std::make_unique<host::MixerAudioBackend>(engine.data().assets(), toConsole);
        else
            audio = std::make_unique<host::RecordingAudioBackend>();
    }
    host::TextSettings text;
    std::string settingsError;
    std::unique_ptr<host::RenderBackend> render;
    host::OpenGlBackend* windowRenderer = nullptr;
    std::unique_ptr<host::AudioBackend> audio;
};
}  // namespace

// Each service is a member here. Every one installs the same way: its install puts it
// behind its engine accessor and registers its component types and script actions;
// then the frame list below adds them to the frame, the one place that orders them.
struct HostSetup::Services {
    explicit Services(host::HostEngine& engine, const HostOptions& options)
        : library(engine, engine.registry(), engine.data()),
          devices(engine, options),
          ads(engine.data(), engine.time(), engine.events()),
          system(engine.data(), engine.events(), [&engine] { engine.requestQuit(); }),
          navigation(engine.data(), engine.console()),
          input(engine.time(), engine.console()),
          ui([&engine]() -> Scene& { return engine.scene(); }, input),
          audio(engine.data(), engine.time(), engine.events(), engine.console(), *devices.audio),
          render(engine.data(), engine.events(), engine.console(), *devices.render),
          screen(*devices.render, ui),
          physics(engine.data(), engine.time(), engine.events(), engine.console()) {
        engine.setSceneSource(library);
        host::addCoreScriptCommands(engine);
        error = ads.loadSettings(options.adsSettingsFile);
        if (auto e = system.loadSettings(); error.empty())
            error = e;
        if (error.empty())
            error = devices.settingsError;
        const auto controlsFile = engine.data().dir() / "settings" / "controls.json";
        if (!std::filesystem::exists(controlsFile))
            engine.log(controlsFile.string() + ": no such file; keys and gamepads do nothing");
        else if (auto e = host::readControls(controlsFile, controls); error.empty())
            error = e;
        input.setBindings(controls.keys);
        host::installInput(engine, input);
        physics.install(engine);
        host::installAds(engine, ads);
        system.setIOS(options.iOS);
        engine.setSystem(system);
        engine.registry().add<Outline>("Outline");
        host::registerNavigationTypes(engine.registry());
        host::registerAnimationTypes(engine.registry());
        host::installAudio(engine, audio);
        host::installRender(engine, render);
        host::installUi(engine, ui);
        for (host::HostService* service : frameOrder())
            engine.addService(*service);
        if (devices.windowRenderer)
            devices.windowRenderer->setAdvertSource([this] { return ads.standInAdvert(); });
    }

    // The services in the order their hooks run in every frame (docs/host.md): input
    // is read first; the scene is drawn before the UI's GUI pass, and the screen pass
    // draws the UI over it last.
    std::vector<host::HostService*> frameOrder() {
        return {&input, &physics.service(), &ads, &navigation, &animation, &audio, &render, &ui,
                &screen};
    }

    host::SceneLibrary library;
    Devices devices;
    host::HostAdvertising ads;
    host::HostSystem system;
    host::NavigationService navigation;
    host::InputService input;
    host::UiService ui;
    host::AnimationService animation;
    host::AudioService audio;
    host::RenderService render;
    host::ScreenPass screen;
    host::PhysicsInstall physics;
    host::Controls controls;
    // The first settings file that did not read.
    std::string error;
};

HostSetup::HostSetup(host::HostEngine& engine, const HostOptions& options)
    : engine_(engine), services_(std::make_unique<Services>(engine, options)) {}

// The scene's components may call services while they are torn down, so the scene
// goes first.
HostSetup::~HostSetup() {
    engine_.quit();
}

host::SceneLibrary& HostSetup::library() {
    return services_->library;
}

host::HostAdvertising& HostSetup::ads() {
    return services_->ads;
}

host::OpenGlBackend* HostSetup::windowRenderer() {
    return services_->devices.windowRenderer;
}

const host::Controls& HostSetup::controls() const {
    return services_->controls;
}

const std::string& HostSetup::error() const {
    return services_->error;
}

host::InputService& HostSetup::input() {
    return services_->input;
}

host::UiService& HostSetup::ui() {
    return services_->ui;
}

const Navigation* HostSetup::navigation() const {
    return services_->navigation.navigation();
}

host::NavigationService& HostSetup::navigationService() {
    return services_->navigation;
}

}  // namespace sf::app
