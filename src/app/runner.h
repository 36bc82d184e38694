#pragma once
// The headless runner: `stillframe --headless --scene NAME ...` (see --help).

#include <iosfwd>
#include <string>
#include <vector>

namespace sf::app {

// Runs the program with these arguments (without the program name); messages go to
// `err`, and "--events -" writes to `out`. Returns the exit code.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int runMain(int argc, char** argv);

}  // namespace sf::app
