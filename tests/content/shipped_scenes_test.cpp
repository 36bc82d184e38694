// The scenes the game ships with: each loads, runs a few seconds without a single
// complaint in the console (a clip event, a designer action or a field track that
// does not bind shows up there, not as a load error), and every level builds its
// walking mesh. The advertising service's failures are written there by design: a
// level asks for its interstitial before the service has answered its initialisation.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/runner.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(fs::path(STILLFRAME_DATA_DIR) / "scenes"))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScene, RunsWithoutConsoleComplaints) {
    const fs::path events =
        fs::temp_directory_path() / ("stillframe-shipped-" + GetParam() + ".jsonl");
    std::ostringstream out, err;
    ASSERT_EQ(app::run({"--headless", "--scene", GetParam(), "--seconds", "3", "--events",
                        events.string()},
                       out, err),
              0)
        << err.str();
    std::ifstream scene(fs::path(STILLFRAME_DATA_DIR) / "scenes" / (GetParam() + ".json"));
    const bool isLevel =
        std::string(std::istreambuf_iterator<char>(scene), {}).find("\"GameControll\"") !=
        std::string::npos;
    std::ifstream in(events);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("\"event\":\"console\"") == std::string::npos ||
            line.find("\"line\":\"Reklam ") != std::string::npos)
            continue;
        // Only the mesh report and the advert service's own failure lines (a start-up
        // advert asked for before the service is ready) are expected.
        const bool expected = line.find("\"line\":\"navigation: ") != std::string::npos ||
                              line.find("\"line\":\"Reklam ") != std::string::npos;
        EXPECT_TRUE(expected) << line;
        if (isLevel) {
            EXPECT_EQ(line.find("no mesh"), std::string::npos) << line;
        }
    }
    fs::remove(events);
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedScene, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sf::test
