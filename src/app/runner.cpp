#include "app/runner.h"

namespace sf::app {

int runMain(int, char**) {
    return 0;
}

}  // namespace sf::app
