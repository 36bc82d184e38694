#include "app/host_setup.h"

#include "host/ads/ad_script_commands.h"
#include "host/ads/host_advertising.h"
#include "host/animation/animation_service.h"
#include "host/audio/audio_service.h"
#include "host/input/input_install.h"
#include "host/input/input_service.h"
#include "host/navigation/navigation_service.h"
#include "host/physics/physics_install.h"
#include "host/render/render_service.h"
#include "host/system/host_system.h"
#include "host/ui/ui_install.h"
#include "host/ui/ui_service.h"
#include "platform/outline.h"

namespace sf::app {

// Each service is a member here. The constructor installs them in the order their
// frame hooks must run: input first, then physics, advertising, navigation,
// animation, audio, the renderer and, last, the UI with its GUI pass.
struct HostSetup::Services {
    explicit Services(host::HostEngine& engine, const HostOptions& options)
        : ads(engine),
          system(engine),
          navigation(engine),
          input(engine),
          ui(engine, input),
          audio(engine, audioBackend),
          render(engine),
          physics(engine) {
        // Input is added first so that it is read before any other service runs.
        host::installInput(engine, input);
        physics.install(engine);
        error = ads.loadSettings(options.adsSettingsFile);
        if (auto e = system.loadSettings(); error.empty())
            error = e;
        engine.setAds(ads);
        engine.addService(ads);
        engine.setSystem(system);
        engine.registry().add<Outline>("Outline");
        host::addAdScriptCommands(engine.scriptCommands(), ads);
        engine.addService(navigation);
        host::registerNavigationTypes(engine.registry());
        engine.addService(animation);
        host::registerAnimationTypes(engine);
        engine.setAudio(audio);
        engine.addService(audio);
        host::registerAudioTypes(engine);
        engine.setRender(render);
        engine.addService(render);
        host::registerRenderTypes(engine);
        host::installUi(engine, ui);
    }

    host::HostAdvertising ads;
    host::HostSystem system;
    host::NavigationService navigation;
    host::InputService input;
    host::UiService ui;
    host::AnimationService animation;
    // Headless and windowed alike until a mixer back end is added.
    host::RecordingAudioBackend audioBackend;
    host::AudioService audio;
    host::RenderService render;
    host::PhysicsInstall physics;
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

const std::string& HostSetup::error() const {
    return services_->error;
}

}  // namespace sf::app
