#pragma once
// The one definition of everything the game keeps in the preference store: the key
// literals, what an absent key stands for, and the bulk operations and scene choices
// that several behaviours share. Every behaviour names keys through this header only,
// so a key is spelled exactly once.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/preferences.h"

namespace sf {
class Scenes;
}

namespace sf {

namespace sceneNames {
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view LoadingScene = "LoadingScene";
inline constexpr std::string_view ForestLevel = "ForestLevel";
inline constexpr std::string_view Level1 = "Level1";
inline constexpr std::string_view Level2 = "Level2";
inline constexpr std::string_view Level3 = "Level3";
}  // namespace sceneNames

namespace keys {
// Run progress. The four stage flags share their literal with the scene they unlock.
inline constexpr std::string_view ForestLevel = "ForestLevel";
inline constexpr std::string_view Level1 = "Level1";
inline constexpr std::string_view Level2 = "Level2";
inline constexpr std::string_view Level3 = "Level3";
inline constexpr std::string_view Level2W = "Level2W";
inline constexpr std::string_view Level3W = "Level3W";
inline constexpr std::string_view Level1Opened = "Level1Opened";
inline constexpr std::string_view Level2Opened = "Level2Opened";
inline constexpr std::string_view Level3Opened = "Level3Opened";
inline constexpr std::string_view ForestFinish = "ForestFinish";
inline constexpr std::string_view HealthSave = "HealthSave";
inline constexpr std::string_view AddedHealth = "AddedHealth";

// One-shot signals between scenes.
inline constexpr std::string_view GameFinished = "GameFinished";
inline constexpr std::string_view ForestLevelRestart = "ForestLevelRestart";

// Bought with adverts.
inline constexpr std::string_view RemovedAds1 = "RemovedAds1";
inline constexpr std::string_view RemovedAds = "RemovedAds";
inline constexpr std::string_view InstinctSave = "InstinctSave";
inline constexpr std::string_view EnemyStopSave = "EnemyStopSave";
inline constexpr std::string_view InvisibilitySave = "InvisibilitySave";

// Settings.
inline constexpr std::string_view Joystick = "Joystick";
inline constexpr std::string_view Finger = "Finger";
inline constexpr std::string_view Volume = "Volume";
inline constexpr std::string_view Sensitivity = "Sensitivity";

// The setup menu's experience economy.
inline constexpr std::string_view XP = "XP";
inline constexpr std::string_view PLUS_XP = "PLUS_XP";
inline constexpr std::string_view ReturnFromGame = "ReturnFromGame";
inline constexpr std::string_view CollectedPictures = "CollectedPictures";
inline constexpr std::string_view GameLevel = "GameLevel";
inline constexpr std::string_view EnemyMode = "EnemyMode";
inline constexpr std::string_view GameDifficulty = "GameDifficulty";

// Lock state of a level, kept under its scene name: "Level2" -> "Level2LockState".
std::string levelLockState(std::string_view levelSceneName);
// Lock state of an enemy mode, kept under its id in decimal: 3 -> "Enemy3LockState".
std::string enemyLockState(int enemyModeId);

// Deleted, in this order, by every reset of the run.
inline constexpr std::array<std::string_view, 12> runProgress = {
    ForestLevel, ForestFinish, Level1,       Level2,       Level3,     Level2W,
    Level3W,     Level1Opened, Level2Opened, Level3Opened, HealthSave, AddedHealth};
}  // namespace keys

namespace absent {
// What every read of an absent key gives.
inline constexpr int Int = 0;
inline constexpr float Float = 0.0f;
inline constexpr std::string_view String = "";
// The master volume used while "Volume" was never stored.
inline constexpr float Volume = 1.0f;
}  // namespace absent

// Flags are ints that count as set only when exactly 1; a stored 0 and an absent key
// mean the same.
bool isFlagSet(const Preferences& prefs, std::string_view key);

// Ends the current run: deletes the run-progress keys in their fixed order and leaves
// everything else (ad removal, power charges, settings, experience, lock states and
// the one-shot signals).
void resetRunProgress(Preferences& prefs);
// Deletes every key in the store.
void clearAllSaves(Preferences& prefs);

// The scene a continued run resumes in: the furthest stage the progress flags name,
// else the forest intro.
std::string_view continueScene(const Preferences& prefs);
// The indoor level reloaded after a death or a continue advert; never the forest.
std::string_view sceneAfterDeath(const Preferences& prefs);
// What a death or a continue advert loads: sceneAfterDeath when the game has that
// scene; otherwise (a designer's own level outside the story) the active scene again.
std::string sceneToReload(const Scenes& scenes, const Preferences& prefs);

// Experience earned by leaving a level through an exit of kind 1 (100 per picture) or
// kind 2 (250 per picture), scaled by the hardness multiplier and rounded half to
// even. Other kinds earn nothing and store nothing.
std::optional<int> plusXpForExit(int exitKind, int collectedPictures, float hardnessMultiplier);

}  // namespace sf
