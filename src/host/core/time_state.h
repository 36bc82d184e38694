#pragma once

#include <functional>

#include "platform/engine.h"

namespace sf::host {

// The clock as the frame loop advances it.
class TimeState final : public Time {
  public:
    float deltaTime() const override { return delta_; }
    float unscaledDeltaTime() const override { return unscaledDelta_; }
    float timeScale() const override { return scale_; }
    void setTimeScale(float scale) override;
    double time() const override { return time_; }
    double realtimeSinceStartup() const override { return realtime_; }
    std::uint64_t frameCount() const override { return frame_; }
    int targetFrameRate() const override { return targetFrameRate_; }
    void setTargetFrameRate(int fps) override;
    int sleepTimeout() const override { return sleepTimeout_; }
    void setSleepTimeout(int seconds) override;

    // A held frame moves real time only: game time and the scaled frame time stand.
    void beginFrame(float realDeltaTime, bool held = false);
    void setObserver(std::function<void(const char* what, float value)> observer) {
        observer_ = std::move(observer);
    }

  private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    float scale_ = 1;
    double time_ = 0;
    double realtime_ = 0;
    std::uint64_t frame_ = 0;
    int targetFrameRate_ = -1;
    int sleepTimeout_ = -2;
    std::function<void(const char*, float)> observer_;
};

}  // namespace sf::host
