/*
 * Hands the process's arguments to the runner and returns its exit code.
 */
#include "app/runner.h"

int main(int argc, char** argv) {
    return sf::app::runMain(argc, argv);
}
