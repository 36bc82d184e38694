#pragma once
// What `stillframe` returns, in one place: --help prints exitCodesText() and
// docs/headless-runner.md quotes it word for word.

namespace sf::app {

enum ExitCode : int {
    // The run finished (or a script asked to quit); --check-scenes found nothing.
    kExitFinished = 0,
    // A script step, a change of scene or the bot failed while running; --check-scenes
    // found something.
    kExitFailedWhileRunning = 1,
    // A file or the screen could not be used: a bad command line, a missing file, a
    // starting scene, script or settings file that does not load or does not check
    // out, an output file that cannot be written, or no window.
    kExitBadInput = 2,
};

const char* exitCodesText();

}  // namespace sf::app
