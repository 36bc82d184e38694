#include "app/host_setup.h"

namespace sf::app {

// Each service is a member here, constructed in frame order: input first, then
// physics, navigation, animation, audio, UI, advertising.
struct HostSetup::Services {
    explicit Services(host::HostEngine&, const HostOptions&) {}
};

HostSetup::HostSetup(host::HostEngine& engine, const HostOptions& options)
    : services_(std::make_unique<Services>(engine, options)) {}

HostSetup::~HostSetup() = default;

}  // namespace sf::app
