#pragma once
// Script actions on the stand-in advert: "ad_skip" presses Skip, "ad_watch" lets the
// countdown run out at once, "ad_click" clicks the advert.

#include "host/ads/host_advertising.h"
#include "host/core/script_commands.h"

namespace sf::host {

class HostEngine;

// Puts the service behind engine().ads() and registers the "ad_skip", "ad_watch" and
// "ad_click" script actions.
void installAds(HostEngine& engine, HostAdvertising& ads);

}  // namespace sf::host
