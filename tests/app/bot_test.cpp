// The bot drives the game through its real input: it walks the house's mesh, picks a
// key up through the level's own probe and drags it onto the door it opens.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/runner.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

std::string botRun(const std::vector<std::string>& extra) {
    // Tests may run side by side: each run has a file of its own.
    static int runs = 0;
    const fs::path events =
        fs::temp_directory_path() /
        ("stillframe-bot-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".jsonl");
    std::vector<std::string> args = {"--headless", "--bot", "--events", events.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    EXPECT_EQ(app::run(args, out, err), 0) << err.str();
    std::ifstream in(events);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(events);
    return text.str();
}

TEST(Bot, TakesAKeyThroughTheProbeAndDragsItOntoItsDoor) {
    const std::string log = botRun({"--scene", "Level1", "--seconds", "25"});
    for (const char* line : {
             R"("event":"bot","action":"tap","what":"Things/StudyKey")",
             R"("text":"You take a key.")",
             R"("object":"Canvas/HUD/Slots/Slot/Count","text":"1")",
             R"("event":"bot","action":"drag","what":"item 1 onto Doors/Study/Panel")",
             R"("event":"animation_played","object":"Doors/Study/Panel","clip":"OpenB")",
         })
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST(Bot, CaughtContinuesOnceThroughTheAdvertThenLosesTheRun) {
    const std::string log = botRun({"--bot-plan", "caught"});
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    };
    // The forest intro is played through, so that the run has begun and the continue
    // is offered; then three catches, the continue, one more catch, and the menu.
    EXPECT_EQ(count(R"("key":"Level1","type":"int","value":"1")"), 1u);
    EXPECT_EQ(count(R"("event":"bot","action":"tap","what":"Canvas/Continue/Watch")"), 1u);
    EXPECT_EQ(count(R"("key":"AddedHealth","type":"int","value":"1")"), 1u);
    EXPECT_EQ(count(R"("key":"HealthSave","type":"int","value":"0")"), 2u);
    EXPECT_NE(log.find(R"("event":"bot","action":"finished","what":"the run is lost")"),
              std::string::npos);
    const std::string loaded = R"("event":"scene_loaded","scene":")";
    EXPECT_EQ(log.compare(log.rfind(loaded) + loaded.size(), 5, "Menu\""), 0);
}

TEST(Bot, FinishesTheWholeRunAndSeesTheCredits) {
    const std::string log = botRun({"--seed", "4", "--seconds", "1500"});
    for (const char* line : {
             R"("key":"Level3","type":"int","value":"1")",
             R"("key":"GameFinished","type":"int","value":"1")",
             R"("event":"object_shown","object":"Canvas/CreditsFinished")",
             R"("event":"bot","action":"finished","what":"the run, back at the menu")",
             // Interstitials skipped, rewarded adverts watched for their charges.
             R"("placement":"Android_Interstitial","state":"SKIPPED")",
             R"("placement":"Android_Rewarded","state":"COMPLETED")",
         })
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST(Bot, SameSeedSameRun) {
    const std::vector<std::string> args = {"--scene", "Level1", "--seconds", "12", "--seed", "4"};
    EXPECT_EQ(botRun(args), botRun(args));
}

}  // namespace
}  // namespace sf::test
