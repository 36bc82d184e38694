/*
 * Installs the service in the engine and adds script commands that forward to it.
 */
#include "host/ads/ad_script_commands.h"

#include "host/core/host_engine.h"

namespace sf::host {

void installAds(HostEngine& engine, HostAdvertising& ads) {
    engine.setAds(ads);
    auto& commands = engine.scriptCommands();
    auto noKeys = [](const DataValue& step) { return allowKeys(step, {}); };
    // Each handler keeps a reference to ads, so the service has to outlive the registered
    // commands.
    commands.add("ad_skip", noKeys,
                 [&ads](HostEngine&, const DataValue&) { return ads.pressSkip(); });
    commands.add("ad_watch", noKeys,
                 [&ads](HostEngine&, const DataValue&) { return ads.watchToEnd(); });
    commands.add("ad_click", noKeys,
                 [&ads](HostEngine&, const DataValue&) { return ads.clickAdvert(); });
}

}  // namespace sf::host
