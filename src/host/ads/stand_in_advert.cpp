#include "host/ads/stand_in_advert.h"

#include <algorithm>

namespace sf::host {

namespace {
// Real time is a sum of frame times; a countdown that lands on a frame boundary must
// not miss it by a rounding error.
constexpr double kTimeSlack = 1e-9;
}  // namespace

Rect standInSkipRect(Vec2 screen) {
    constexpr float kWidth = 220, kHeight = 80, kMargin = 40;
    return {screen.x - kWidth - kMargin, kMargin, kWidth, kHeight};
}

void StandInAdvert::start(std::string placement, AdListener<AdShowListener> listener,
                          const StandInSettings& settings, bool testMode, double now) {
    showing_ = true;
    testMode_ = testMode;
    placement_ = std::move(placement);
    listener_ = std::move(listener);
    settings_ = settings;
    startedAt_ = now;
}

bool StandInAdvert::ranOut(double now) const {
    return showing_ && now - startedAt_ + kTimeSlack >= settings_.seconds;
}

bool StandInAdvert::canSkip(double now) const {
    return showing_ && now - startedAt_ + kTimeSlack >= settings_.skipAfter;
}

StandInAdvertView StandInAdvert::view(double now) const {
    if (!showing_)
        return {};
    return {true, placement_, std::max(0.0, settings_.seconds - (now - startedAt_)), canSkip(now),
            testMode_};
}

StandInAdvert::Ended StandInAdvert::end() {
    showing_ = false;
    Ended ended{std::move(placement_), std::move(listener_)};
    placement_.clear();
    listener_ = nullptr;
    return ended;
}

}  // namespace sf::host
