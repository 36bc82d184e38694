#include "host/ads/ad_script_commands.h"

namespace sf::host {

void addAdScriptCommands(ScriptCommands& commands, HostAdvertising& ads) {
    auto noKeys = [](const DataValue& step) { return allowKeys(step, {}); };
    commands.add("ad_skip", noKeys,
                 [&ads](HostEngine&, const DataValue&) { return ads.pressSkip(); });
    commands.add("ad_watch", noKeys,
                 [&ads](HostEngine&, const DataValue&) { return ads.watchToEnd(); });
    commands.add("ad_click", noKeys,
                 [&ads](HostEngine&, const DataValue&) { return ads.clickAdvert(); });
}

}  // namespace sf::host
