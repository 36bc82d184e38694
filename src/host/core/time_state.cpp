/*
 * Advances game time, real time and the frame count once per frame, and passes setting changes to
 * an optional observer as floats.
 */
#include "host/core/time_state.h"

#include <algorithm>
#include <cmath>

namespace sf::host {

void TimeState::setTimeScale(float scale) {
    // A negative or broken scale would run time backwards; treat it as a pause.
    scale_ = std::isfinite(scale) ? std::max(0.0f, scale) : 0.0f;
    if (observer_)
        observer_("time_scale", scale_);
}

void TimeState::setTargetFrameRate(int fps) {
    targetFrameRate_ = fps;
    if (observer_)
        observer_("target_frame_rate", static_cast<float>(fps));
}

void TimeState::setSleepTimeout(int seconds) {
    sleepTimeout_ = seconds;
    if (observer_)
        observer_("sleep_timeout", static_cast<float>(seconds));
}

void TimeState::beginFrame(float realDeltaTime, bool held) {
    ++frame_;
    unscaledDelta_ = realDeltaTime;
    delta_ = held ? 0 : realDeltaTime * scale_;
    // At scale 0.5 a 0.02 s frame adds 0.01 s here and the full 0.02 s to real time.
    time_ += delta_;
    realtime_ += realDeltaTime;
}

}  // namespace sf::host
