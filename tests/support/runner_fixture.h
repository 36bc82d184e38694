#pragma once
// A data folder of one small room for runs of the whole program, and the run's output
// kept for the test to read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"

namespace sf::test {

namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
  protected:
    RunnerTest() {
        char pattern[] = "/tmp/stillframe-runner-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "data" / "scenes" / "templates");
        write("data/scenes/Room.json", R"({"objects": [
            {"name": "Lamp"}, {"name": "Door"}, {"name": "Box", "position": [0, 0, 0]}]})");
    }
    ~RunnerTest() override { fs::remove_all(dir_); }

    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    std::string read(const std::string& rel) {
        std::ifstream in(dir_ / rel);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        args.insert(args.begin(), {"--data", (dir_ / "data").string()});
        return app::run(args, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

}  // namespace sf::test
