// The bot plays in the window as it plays headless: its finger goes through the
// window's own input, the frames run in the same order on the same frame time, and
// the level it walks into is what the window draws.

#include <gtest/gtest.h>

#include <sstream>

#include "app/runner.h"
#include "picture.h"
#include "window_session.h"

namespace sf::test {
namespace {

// One invisibility charge fewer than the bot buys: it watches one rewarded advert in the
// store, the game held under it, and then goes into the forest.
constexpr const char* kStockedPrefs = R"({"format": 1, "keys": {"InvisibilitySave": {"int": 24}}})";

// Far enough for the bot to reach the forest's first picture and tap it.
constexpr const char* kFrames = "1160";

TEST(BotWindowTest, WalksIntoTheForestAsHeadlessAndTheWindowShowsIt) {
    TempFolder out;
    out.write("window.prefs", kStockedPrefs);
    out.write("headless.prefs", kStockedPrefs);
    const auto shot = out.path / "forest.png";
    const auto windowEvents = out.path / "window.jsonl";
    const auto headlessEvents = out.path / "headless.jsonl";
    {
        WindowSession s({"--bot", "--seed", "1", "--frames", kFrames, "--window", "320x180",
                         "--prefs", (out.path / "window.prefs").string(), "--events",
                         windowEvents.string(), "--screenshot", shot.string()});
        ASSERT_EQ(s.error(), "");
        while (s.frame()) {
        }
        ASSERT_EQ(s.finish(), "");
        EXPECT_EQ(s.engine().scenes().activeSceneName(), "ForestLevel");
    }
    std::ostringstream o, e;
    ASSERT_EQ(
        app::run({"--headless", "--bot", "--seed", "1", "--frames", kFrames, "--prefs",
                  (out.path / "headless.prefs").string(), "--events", headlessEvents.string()},
                 o, e),
        0)
        << e.str();
    const std::string played = readFile(windowEvents);
    for (const char* line : {
             R"("event":"bot","action":"advert","what":"watches it for its reward")",
             R"("event":"game_held","held":true)",
             R"("event":"bot","action":"tap","what":"Canvas/Menu/NewGame")",
             R"("event":"bot","action":"scene","what":"ForestLevel")",
             R"("event":"bot","action":"tap","what":"Things/Picture)",
         })
        EXPECT_NE(played.find(line), std::string::npos) << line;
    EXPECT_EQ(readFile(headlessEvents), played);

    const Picture forest(shot);
    ASSERT_TRUE(forest.loaded());
    // The level's HUD: the health bar in the top left, which the menu does not have.
    int healthBar = 0;
    for (int y = 150; y < forest.height; ++y)
        for (int x = 0; x < 80; ++x)
            healthBar += forest.at(x, y).g > 150 && forest.at(x, y).r < 100;
    EXPECT_GT(healthBar, 40) << "the health bar is drawn";
    // The forest itself, between the HUD's corners: a dark night, but much of it seen.
    int seen = 0;
    for (int y = 20; y < 140; ++y)
        for (int x = 80; x < 220; ++x) {
            const Pixel p = forest.at(x, y);
            seen += p.r + p.g + p.b > 10;
        }
    EXPECT_GT(seen, 140 * 120 / 3) << "the forest is drawn, not left black";
}

}  // namespace
}  // namespace sf::test
