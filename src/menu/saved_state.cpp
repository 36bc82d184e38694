/*
 * Turns the preference store into answers for the other behaviours: which scene to load, whether a
 * flag is set, what an exit earns. Nothing is cached, so each call sees the store as it is at that
 * moment. The scene choices test stage flags in a fixed order and take the first one set, and
 * sceneToReload adds a check that the chosen scene exists.
 */
#include "menu/saved_state.h"

#include "platform/engine.h"
#include "platform/math.h"

namespace sf {

namespace keys {

std::string levelLockState(std::string_view levelSceneName) {
    return std::string(levelSceneName) + "LockState";
}

std::string enemyLockState(int enemyModeId) {
    return "Enemy" + std::to_string(enemyModeId) + "LockState";
}

}  // namespace keys

bool isFlagSet(const Preferences& prefs, std::string_view key) {
    return prefs.getInt(key) == 1;
}

void resetRunProgress(Preferences& prefs) {
    for (std::string_view key : keys::runProgress)
        prefs.deleteKey(key);
}

void clearAllSaves(Preferences& prefs) {
    prefs.deleteAll();
}

std::string_view continueScene(const Preferences& prefs) {
    // The key can be returned as a scene name because both share one literal. ForestLevel is
    // tested first and wins even when Level3 is set.
    for (std::string_view stage : {keys::ForestLevel, keys::Level3, keys::Level2, keys::Level1})
        if (isFlagSet(prefs, stage))
            return stage;
    return sceneNames::ForestLevel;
}

std::string_view sceneAfterDeath(const Preferences& prefs) {
    if (isFlagSet(prefs, keys::Level3))
        return sceneNames::Level3;
    if (isFlagSet(prefs, keys::Level2))
        return sceneNames::Level2;
    return sceneNames::Level1;
}

std::string sceneToReload(const Scenes& scenes, const Preferences& prefs) {
    const std::string_view furthest = sceneAfterDeath(prefs);
    return std::string(scenes.sceneExists(furthest) ? furthest : scenes.activeSceneName());
}

std::optional<int> plusXpForExit(int exitKind, int collectedPictures, float hardnessMultiplier) {
    int perPicture = 0;
    if (exitKind == 1)
        perPicture = 100;
    else if (exitKind == 2)
        perPicture = 250;
    else
        return std::nullopt;
    // Kept in single precision like the multiplier itself, so that 187.5 stays a half.
    const float earned = static_cast<float>(collectedPictures * perPicture) * hardnessMultiplier;
    // One picture of kind 2 at 0.75 earns 187.5, rounded to 188; at 0.25 it earns 62.5, rounded to
    // 62.
    return mathf::roundHalfEven(earned);
}

}  // namespace sf
