// What a run can report besides its events lines: the component list, the monsters'
// states and tracks, and the map of the level.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "support/runner_fixture.h"

namespace sf::test {
namespace {

// A field shows its kind, then the value a new component holds (as a scene file writes
// it), and an enum the names it accepts.
TEST_F(RunnerTest, ComponentsListsEveryTypeWithItsFieldsAndOperations) {
    EXPECT_EQ(run({"--components"}), 0) << err_.str();
    const std::string list = out_.str();
    for (const char* line :
         {"\nDoor\n", "\n  m_openDoorAnimationName: string = \"\" -- ", "\n  Unlock() -- ",
          "\nPlayerController\n", "\nGameControll\n", "\n  SetPower() -- ",
          "\n  size: vector = [1, 1, 1] -- ", "\n  direction: enum (X, Y, Z) = \"Y\" -- ",
          "\n  cullingMask: layer mask = \"everything\" -- ", "\n  clip: audio clip = null -- "})
        EXPECT_NE(list.find(line), std::string::npos) << line;
}

// Each kind --components prints is a row of the kind table designers read.
TEST_F(RunnerTest, ComponentsNameEveryKindInTheWordsOfTheSceneFormat) {
    ASSERT_EQ(run({"--components"}), 0);
    std::ifstream docs(std::string(STILLFRAME_DOCS_DIR) + "/scene-format.md");
    std::stringstream table;
    table << docs.rdbuf();
    std::istringstream list(out_.str());
    for (std::string line; std::getline(list, line);) {
        const auto colon = line.find(": ");
        // Operations carry their argument in brackets; fields do not.
        if (!line.starts_with("  ") || colon == std::string::npos ||
            line.substr(0, colon).find('(') != std::string::npos)
            continue;
        std::string kind = line.substr(colon + 2);
        kind = kind.substr(0, kind.find(" = "));
        kind = kind.substr(0, kind.find(" ("));
        while (kind.starts_with("list of "))
            kind = kind.substr(8);
        const bool row = table.str().find("\n| " + kind + " |") != std::string::npos ||
                         table.str().find(" " + kind + ",") != std::string::npos ||
                         table.str().find(", " + kind + " |") != std::string::npos;
        EXPECT_TRUE(row) << line;
    }
}

// On the shipped first level: the player put in front of the monster is chased and
// caught, each change told once, and --track adds positions every second.
TEST_F(RunnerTest, MonsterStatesAndTrackedPositionsAreEvents) {
    write("front.json", R"([{"at": 0.5, "do": "move", "object": "Player",
                             "position": [20, 1, 8]}])");
    std::vector<std::string> args = {"--headless", "--scene",  "Level1",
                                     "--seconds",  "3",        "--track",
                                     "1",          "--script", (dir_ / "front.json").string(),
                                     "--events",   "-"};
    ASSERT_EQ(app::run(args, out_, err_), 0) << err_.str();
    std::istringstream lines(out_.str());
    std::vector<std::string> states;
    int playerPositions = 0;
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.find(R"("event":"monster_state","object":"Monster","state":")");
            at != std::string::npos)
            states.push_back(line.substr(at + 52, line.rfind('"') - at - 52));
        playerPositions +=
            line.find(R"("event":"position","object":"Player")") != std::string::npos;
    }
    EXPECT_EQ(states, (std::vector<std::string>{"patrol", "chase", "kill"}));
    // At the start and after each of the three seconds.
    EXPECT_EQ(playerPositions, 4);
}

// The map of the first level after the player was chased and caught: the rooms, the
// walkable mesh, the patrol route, the named zones and both tracks, the monster's
// coloured apart where it went from patrol to chase.
TEST_F(RunnerTest, MapDrawsTheLevelAndTheTracks) {
    write("front.json", R"([{"at": 0.5, "do": "move", "object": "Player",
                             "position": [20, 1, 8]}])");
    const std::string map = (dir_ / "level.svg").string();
    ASSERT_EQ(app::run({"--headless", "--scene", "Level1", "--seconds", "3", "--script",
                        (dir_ / "front.json").string(), "--map", map},
                       out_, err_),
              0)
        << err_.str();
    const std::string svg = read("level.svg");
    ASSERT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 200);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    const auto count = [&](const std::string& part) {
        int n = 0;
        for (auto at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_GT(count(R"(<polygon class="collider" points=")"), 4);
    EXPECT_GT(count(R"(<polygon class="navmesh" points=")"), 4);
    EXPECT_GT(count(R"(<polygon class="trigger" points=")"), 0);
    EXPECT_EQ(count(R"(<polyline class="route" points=")"), 1);
    EXPECT_EQ(count(R"(<polygon class="sight" points=")"), 1);
    EXPECT_EQ(count("<!-- Player: player -->"), 1);
    EXPECT_EQ(count("<!-- Monster: patrol -->"), 1);
    EXPECT_EQ(count("<!-- Monster: chase -->"), 1);
    // Every zone drawn carries its object's name.
    EXPECT_EQ(count(R"(<text class="zone")"), count(R"(<polygon class="trigger")"));
    // The player's track passes the point it was moved to.
    const auto line = svg.find("points=\"", svg.find("<!-- Player: player -->"));
    ASSERT_NE(line, std::string::npos);
    std::istringstream points(svg.substr(line + 8, svg.find('"', line + 8) - line - 8));
    bool passed = false;
    for (std::string point; points >> point;) {
        const double x = std::stod(point), y = std::stod(point.substr(point.find(',') + 1));
        passed = passed || std::hypot(x - 20, y + 8) < 1;
    }
    EXPECT_TRUE(passed) << svg.substr(line, 200);
}

}  // namespace
}  // namespace sf::test
