#pragma once

namespace sf::app {

int runMain(int argc, char** argv);

}  // namespace sf::app
