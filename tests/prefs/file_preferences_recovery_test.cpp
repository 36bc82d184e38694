// A damaged file or a failing disk must never cost the player data silently or crash the game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "host/prefs/file_preferences.h"
#include "prefs/preference_file_fixture.h"

namespace sf::host {
namespace {

::testing::AssertionResult mentions(const std::string& line, const std::string& fragment) {
    if (line.find(fragment) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << '"' << line << "\" does not mention \"" << fragment << '"';
}

class FilePreferencesRecoveryTest : public testing::PreferenceFileTest {};

struct CorruptCase {
    std::string name;
    std::string contents;
    std::string reason;
};

TEST_F(FilePreferencesRecoveryTest, UnreadableFileIsMovedAsideWithOneConsoleLine) {
    const std::vector<CorruptCase> cases = {
        {"garbage", "this is not json", "line 1, column 2"},
        {"truncated", R"({"format": 1, "keys": {"HealthSave": {"int": 3})", "parse error"},
        {"empty file", "", "invalid JSON"},
        {"bytes that are not UTF-8",
         "{\"format\": 1, \"keys\": {\"GameLevel\": {\"string\": \"\xff\xfe\"}}}", "UTF-8"},
        {"top level array", "[1, 2]", "top level"},
        {"future format", R"({"format": 2, "keys": {}})", "\"format\" is 2"},
        {"missing keys", R"({"format": 1})", "\"keys\""},
        {"string where int belongs",
         R"({"format": 1, "keys": {"A": {"int": 1}, "HealthSave": {"int": "three"}}})",
         "\"HealthSave\""},
        {"int out of range", R"({"format": 1, "keys": {"HealthSave": {"int": 3000000000}}})",
         "\"HealthSave\""},
        {"float out of range", R"({"format": 1, "keys": {"Volume": {"float": 1e39}}})", "1e39"},
        {"huge text where int belongs",
         R"({"format": 1, "keys": {"HealthSave": {"int": ")" + std::string(100000, 'x') + "\"}}}",
         "\"HealthSave\""},
        {"unknown type", R"({"format": 1, "keys": {"Muted": {"bool": true}}})", "\"bool\""},
        {"two types for one key", R"({"format": 1, "keys": {"A": {"int": 1, "float": 2}}})",
         "\"A\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        consoleLines_.clear();
        const auto aside = directory_ / (c.name + ".json.corrupt");
        const auto path = directory_ / (c.name + ".json");
        testing::writeText(path, c.contents);

        FilePreferences store(path, collectConsole());

        EXPECT_TRUE(store.keys().empty());
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(testing::readText(aside), c.contents);
        ASSERT_EQ(consoleLines_.size(), 1u);
        EXPECT_TRUE(mentions(consoleLines_[0], path.string()));
        EXPECT_TRUE(mentions(consoleLines_[0], c.reason));
        EXPECT_TRUE(mentions(consoleLines_[0], aside.string()));
        EXPECT_LT(consoleLines_[0].size(), 1000u) << "the console line quotes too much";
    }
}

TEST_F(FilePreferencesRecoveryTest, DirectoryInPlaceOfTheFileIsMovedAside) {
    std::filesystem::create_directory(prefsPath());
    testing::writeText(prefsPath() / "inside", "evidence");
    {
        FilePreferences store(prefsPath(), collectConsole());
        EXPECT_TRUE(store.keys().empty());
        store.setInt("HealthSave", 3);
        EXPECT_TRUE(store.commit());
    }
    ASSERT_EQ(consoleLines_.size(), 1u);
    EXPECT_TRUE(mentions(consoleLines_[0], "directory"));
    EXPECT_EQ(testing::readText(directory_ / "preferences.json.corrupt" / "inside"), "evidence");
    EXPECT_EQ(FilePreferences(prefsPath()).getInt("HealthSave"), 3);
}

TEST_F(FilePreferencesRecoveryTest, LaterCorruptFilesNeverOverwriteEarlierOnes) {
    const std::vector<std::string> asideNames = {
        "preferences.json.corrupt", "preferences.json.corrupt-2", "preferences.json.corrupt-3"};
    for (std::size_t i = 0; i < asideNames.size(); ++i) {
        const std::string contents = "broken #" + std::to_string(i);
        testing::writeText(prefsPath(), contents);
        FilePreferences store(prefsPath(), collectConsole());
        EXPECT_TRUE(mentions(consoleLines_.back(), asideNames[i]));
    }
    EXPECT_EQ(consoleLines_.size(), asideNames.size());
    for (std::size_t i = 0; i < asideNames.size(); ++i) {
        EXPECT_EQ(testing::readText(directory_ / asideNames[i]), "broken #" + std::to_string(i));
    }
}

struct WriteFailureCase {
    std::string name;
    // Returns the preference path, which the store cannot write to.
    std::function<std::filesystem::path(const std::filesystem::path& dir)> block;
    std::function<void(const std::filesystem::path& dir)> unblock;
    std::string osError;
    bool privilegedUsersCanWrite;
};

TEST_F(FilePreferencesRecoveryTest, FailedSaveKeepsValuesReportsOnceAndRetries) {
    const std::vector<WriteFailureCase> cases = {
        {"path under a regular file",
         [](const std::filesystem::path& dir) {
             std::filesystem::remove_all(dir / "blocker");
             testing::writeText(dir / "blocker", "");
             return dir / "blocker" / "preferences.json";
         },
         [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "blocker"); },
         "Not a directory", false},
        {"read-only directory",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directory(dir / "locked");
             std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
             return dir / "locked" / "preferences.json";
         },
         [](const std::filesystem::path& dir) {
             std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
         },
         "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        consoleLines_.clear();
        testing::TempDirectory dir;
        const auto path = c.block(dir.path());
        if (c.privilegedUsersCanWrite && ::geteuid() == 0) {
            std::cerr << "not checked as a privileged user: " << c.name << '\n';
            c.unblock(dir.path());
            continue;
        }
        FilePreferences store(path, collectConsole());
        store.setInt("HealthSave", 3);
        EXPECT_FALSE(store.commit());
        store.setString("GameLevel", "Forest");
        EXPECT_FALSE(store.commit());

        ASSERT_EQ(consoleLines_.size(), 1u);
        EXPECT_TRUE(mentions(consoleLines_[0], path.string()));
        EXPECT_TRUE(mentions(consoleLines_[0], c.osError));
        EXPECT_EQ(store.getInt("HealthSave"), 3);
        EXPECT_EQ(store.getString("GameLevel"), "Forest");

        c.unblock(dir.path());
        EXPECT_TRUE(store.commit());
        EXPECT_EQ(FilePreferences(path).getString("GameLevel"), "Forest");

        c.block(dir.path());
        store.setInt("HealthSave", 4);
        EXPECT_FALSE(store.commit());
        EXPECT_EQ(consoleLines_.size(), 2u) << "a failure after a success is reported again";
        c.unblock(dir.path());
    }
}

TEST_F(FilePreferencesRecoveryTest, TextThatIsNotUtf8IsSavedWithReplacementsAndReported) {
    {
        FilePreferences store(prefsPath(), collectConsole());
        store.setString("GameLevel", "Forest\xff");
        store.setInt("HealthSave", 3);
        EXPECT_TRUE(store.commit());
        store.setInt("HealthSave", 4);
        EXPECT_TRUE(store.commit());
    }
    ASSERT_EQ(consoleLines_.size(), 1u);
    EXPECT_TRUE(mentions(consoleLines_[0], "UTF-8"));
    FilePreferences reopened(prefsPath(), collectConsole());
    EXPECT_EQ(reopened.getInt("HealthSave"), 4);
    EXPECT_EQ(reopened.getString("GameLevel"), "Forest\xEF\xBF\xBD");
    EXPECT_EQ(consoleLines_.size(), 1u);
}

}  // namespace
}  // namespace sf::host
