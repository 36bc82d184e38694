// The pace of new advertising requests after failures: growing real-time waits,
// one request per failure, a success starting over.

#include <gtest/gtest.h>

#include <vector>

#include "host/core/time_state.h"
#include "platform/ad_pacing.h"

namespace sf::test {
namespace {

// Fails every request it sends and records the real time of each send.
std::vector<double> sendTimesOfAServiceThatAlwaysFails(host::TimeState& clock, double seconds,
                                                       float dt) {
    AdRetryPacing pacing;
    std::vector<double> sends;
    pacing.failed(clock);
    while (clock.realtimeSinceStartup() < seconds) {
        clock.beginFrame(dt);
        if (pacing.takeDue(clock)) {
            sends.push_back(clock.realtimeSinceStartup());
            pacing.failed(clock);
        }
    }
    return sends;
}

TEST(AdRetryPacing, TheGapsGrowByDoublingUpToTheLongestWait) {
    host::TimeState clock;
    const auto sends = sendTimesOfAServiceThatAlwaysFails(clock, 400, 0.25f);
    ASSERT_GE(sends.size(), 9u);
    const std::vector<double> gaps = {2, 4, 8, 16, 32, 60, 60};
    for (std::size_t i = 0; i < gaps.size(); ++i)
        EXPECT_DOUBLE_EQ(sends[i + 1] - sends[i], gaps[i]) << "gap " << i;
    EXPECT_DOUBLE_EQ(sends[0], 1.0);
}

TEST(AdRetryPacing, RealTimeCountsWhileTheGameIsPaused) {
    host::TimeState clock;
    clock.setTimeScale(0);
    const auto sends = sendTimesOfAServiceThatAlwaysFails(clock, 4, 0.5f);
    EXPECT_EQ(sends, (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(clock.time(), 0.0);
}

TEST(AdRetryPacing, OneRequestPerFailureAndASuccessStartsOver) {
    host::TimeState clock;
    AdRetryPacing pacing;
    EXPECT_FALSE(pacing.takeDue(clock));
    pacing.failed(clock);
    // A second failure while the first one's request waits asks for nothing more.
    pacing.failed(clock);
    clock.beginFrame(0.5f);
    EXPECT_FALSE(pacing.takeDue(clock));
    clock.beginFrame(0.5f);
    EXPECT_TRUE(pacing.takeDue(clock));
    EXPECT_FALSE(pacing.takeDue(clock));
    EXPECT_DOUBLE_EQ(pacing.nextWait(), 2.0);
    pacing.failed(clock);
    clock.beginFrame(2.0f);
    EXPECT_TRUE(pacing.takeDue(clock));
    pacing.succeeded();
    pacing.failed(clock);
    clock.beginFrame(1.0f);
    EXPECT_TRUE(pacing.takeDue(clock));
}

}  // namespace
}  // namespace sf::test
