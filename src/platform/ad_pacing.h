#pragma once
// The pace of asking the advertising service again after it failed. Each failure
// earns one new request, but not at once: the first waits 1 s, each further failure
// in a row doubles the wait, up to 60 s, and a success starts over. A service that
// fails at once can then never spin the game. Waits count real time (so they go on
// while the game is paused), read from the clock passed in: headless runs step that
// clock by their fixed frame time, which keeps them deterministic.
//
//   void onAdFailedToLoad(...) override { reloads_.failed(engine().time()); }
//   void onAdLoaded(...) override { reloads_.succeeded(); }
//   void onUpdate() override {
//       if (reloads_.takeDue(engine().time()))
//           engine().ads().load(placement, this);
//   }

namespace sf {

class Time;

class AdRetryPacing {
  public:
    static constexpr double kFirstWait = 1.0;
    static constexpr double kLongestWait = 60.0;

    // A request failed: one new request falls due after the current wait. A failure
    // that comes while a request is already waiting changes nothing.
    void failed(const Time& clock);
    // A request succeeded: the next failure waits the shortest time again.
    void succeeded();
    // True once for each due request, when its wait is over; the caller then sends it.
    bool takeDue(const Time& clock);

    bool waiting() const { return waiting_; }
    // Real seconds the next failure will wait.
    double nextWait() const { return nextWait_; }

  private:
    double nextWait_ = kFirstWait;
    double dueAt_ = 0;
    bool waiting_ = false;
};

}  // namespace sf
