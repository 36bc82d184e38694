#pragma once
// The data folder of the story levels: the scenes of tests/data/story ("Level1",
// "Level2", "Level3", "ForestLevel" and "Cellar" are each one copy of the template
// "StoryLevel", beside a "LoadingScene" and a "Menu") and that template, made of the
// kit's floor and player, the player carrying the level script's fields, and the
// level's notices, props and row of named zones.

#include <filesystem>

namespace sf::test {

void writeStoryData(const std::filesystem::path& dataDir);

}  // namespace sf::test
