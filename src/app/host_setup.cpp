#include "app/host_setup.h"

namespace sf::app {

// Each service is a member here, constructed in frame order: input first, then
// physics, navigation, animation, audio, UI, advertising.
struct HostSetup::Services {
    explicit Services(host::HostEngine&, const HostOptions&) {}
};

HostSetup::HostSetup(host::HostEngine& engine, const HostOptions& options)
    : engine_(engine), services_(std::make_unique<Services>(engine, options)) {}

// The scene's components may call services while they are torn down, so the scene
// goes first.
HostSetup::~HostSetup() {
    engine_.quit();
}

}  // namespace sf::app
