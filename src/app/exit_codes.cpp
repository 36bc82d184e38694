/*
 * Holds the exit code table as one fixed text, separate from the `ExitCode` values, so a change to
 * either must be made in both.
 */
#include "app/exit_codes.h"

namespace sf::app {

const char* exitCodesText() {
    // The raw string keeps its line breaks and indentation exactly as typed here.
    return R"(Exit codes:
  0  the run finished, or a script asked to quit; --check-scenes found nothing;
     --bake left every mesh baked
  1  something failed while the game ran: a script step, a change of scene,
     or the bot, which did not finish; --check-scenes found something to fix;
     --bake met a scene that does not load or a mesh it could not write
  2  a file or the screen could not be used: a bad command line, a missing
     file, scene or data folder, a starting scene, script or settings file that
     does not load or does not check out, an events, preferences, recording,
     screenshot or map file that cannot be written, or no window
)";
}

}  // namespace sf::app
