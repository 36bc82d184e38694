/*
 * Fills a data folder with empty files, one for each path in a fixed list, so that test levels
 * naming these assets pass the loader's check. What counts is that a file of the right name is in
 * the right folder, not what it holds. EngineFixture's constructor calls this before any engine
 * exists.
 */
#include "support/asset_stubs.h"

#include <fstream>

namespace sf::test {

void writeAssetStubs(const std::filesystem::path& dataDir) {
    // Some names differ by case alone, such as Breath.wav and breath.wav. Where the file system
    // ignores case, the second simply opens the first again.
    static const char* const files[] = {
        "audio/Breath.wav",
        "audio/Chains.wav",
        "audio/Click.wav",
        "audio/Crash.wav",
        "audio/Creak.wav",
        "audio/Hiss.wav",
        "audio/Pick.wav",
        "audio/Rustle1.wav",
        "audio/Rustle2.wav",
        "audio/Rustle3.wav",
        "audio/Slam.wav",
        "audio/Song.wav",
        "audio/Thud.wav",
        "audio/a0.wav",
        "audio/a1.wav",
        "audio/a2.wav",
        "audio/b0.wav",
        "audio/b1.wav",
        "audio/b2.wav",
        "audio/breath.wav",
        "audio/cam_change.wav",
        "audio/cam_off.wav",
        "audio/cam_on.wav",
        "audio/catch.wav",
        "audio/click.wav",
        "audio/door_creak.wav",
        "audio/dying.wav",
        "audio/key_pickup.wav",
        "audio/kill.wav",
        "audio/monster_step_1.wav",
        "audio/paper_pickup.wav",
        "audio/shine.wav",
        "audio/stepA0.wav",
        "audio/stepA1.wav",
        "audio/stepB0.wav",
        "audio/stepB1.wav",
        "meshes/Saucer.obj",
        "shaders/S.glsl",
        "shaders/Scanlines.glsl",
        "sprites/Icons/Moon.png",
        "sprites/bar.png",
        "sprites/blank.png",
        "sprites/icon_a.png",
        "sprites/key_cellar.png",
        "sprites/key_gate.png",
        "sprites/never.png",
        "sprites/slot_empty.png",
        "sprites/template_icon.png",
        "textures/loading_screen.png",
    };
    for (const char* file : files) {
        const std::filesystem::path path = dataDir / file;
        std::filesystem::create_directories(path.parent_path());
        // The temporary creates the file and closes it at once. The braces matter: with round
        // brackets this line would declare a new variable called path.
        std::ofstream{path};
    }
}

}  // namespace sf::test
