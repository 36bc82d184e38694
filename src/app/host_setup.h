#pragma once
// Builds every host service for one engine and installs it: the one place that knows
// which implementation stands behind each platform interface.

#include <memory>

#include "host/core/host_engine.h"

namespace sf::app {

struct HostOptions {
    // Headless: nothing is drawn or heard, input comes from scripts only.
    bool headless = true;
};

class HostSetup {
  public:
    HostSetup(host::HostEngine& engine, const HostOptions& options);
    ~HostSetup();
    HostSetup(const HostSetup&) = delete;
    HostSetup& operator=(const HostSetup&) = delete;

  private:
    struct Services;
    host::HostEngine& engine_;
    std::unique_ptr<Services> services_;
};

}  // namespace sf::app
