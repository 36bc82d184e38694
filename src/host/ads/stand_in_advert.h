#pragma once
// The full-screen advert that stands in for a real one: it counts real seconds down
// (the game may stop its own clock meanwhile) and offers a Skip button. It is plain
// state; the window front end draws it and scripts press its buttons.

#include <string>

#include "host/ads/ad_settings.h"
#include "platform/ads.h"
#include "platform/ui_types.h"

namespace sf::host {

struct StandInAdvertView {
    bool showing = false;
    std::string placement;
    double secondsLeft = 0;
    bool canSkip = false;
    bool testMode = false;
};

// Where the advert's Skip button sits on a screen of `screen` units (origin lower left),
// for the window that draws it and the window that takes presses on it.
Rect standInSkipRect(Vec2 screen);

class StandInAdvert {
  public:
    void start(std::string placement, AdListener<AdShowListener> listener,
               const StandInSettings& settings, bool testMode, double now);
    bool showing() const { return showing_; }
    bool ranOut(double now) const;
    bool canSkip(double now) const;
    StandInAdvertView view(double now) const;

    struct Ended {
        std::string placement;
        AdListener<AdShowListener> listener;
    };
    Ended end();
    // The listener and placement of the advert on screen, for its click.
    const std::string& placement() const { return placement_; }
    const AdListener<AdShowListener>& listener() const { return listener_; }

  private:
    bool showing_ = false;
    bool testMode_ = false;
    std::string placement_;
    AdListener<AdShowListener> listener_;
    StandInSettings settings_;
    double startedAt_ = 0;
};

}  // namespace sf::host
