// What the file-backed store keeps across runs, and where it keeps it.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/prefs/file_preferences.h"
#include "prefs/preference_file_fixture.h"

namespace sf::host {
namespace {

// Writes values through one store, opens a second one on the same path and compares what comes
// back, which shows what really reached the file. Many tests never call commit and let the first
// store go out of scope, so they rely on its destructor saving pending changes; the inner blocks
// exist to force that before the path is read again. A separate fixture checks how the default
// path follows from environment variables and restores them afterwards.
class FilePreferencesTest : public testing::PreferenceFileTest {};

// Comparing floats as numbers would not do here: NaN differs from itself, and 0.0 equals -0.0.
std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(FilePreferencesTest, ValuesAndOddKeysSurviveReopening) {
    // Each entry fills exactly one of the three optionals, which decides the type it is stored as.
    // The writing loop takes the text when the other two are absent, so an entry with none would
    // be dereferenced while empty.
    struct Entry {
        std::string key;
        std::optional<int> i;
        std::optional<float> f;
        std::optional<std::string> s;
    };
    // Strings with a zero byte are built with an explicit length, since a plain literal would end
    // at that byte: 3 + 1 + 6 = 10 for the key.
    const std::vector<Entry> entries = {
        {"HealthSave", 3, {}, {}},
        {"Lowest", std::numeric_limits<int>::min(), {}, {}},
        {"Highest", std::numeric_limits<int>::max(), {}, {}},
        {"Volume", {}, 0.5f, {}},
        {"GameLevel", {}, {}, "Menu"},
        {"", 1, {}, {}},
        {"Ключ ✓ 🎮", {}, {}, "значение ✓"},
        {"say \"hi\"\\ now", {}, {}, "\"quoted\" \\ back"},
        {"line\nbreak\ttab", {}, {}, "line\nbreak"},
        {std::string("nul\0inside", 10), {}, {}, std::string("a\0b", 3)},
        {"EmptyText", {}, {}, ""},
    };
    {
        FilePreferences store(prefsPath(), collectConsole());
        for (const auto& e : entries) {
            if (e.i) {
                store.setInt(e.key, *e.i);
            } else if (e.f) {
                store.setFloat(e.key, *e.f);
            } else {
                store.setString(e.key, *e.s);
            }
        }
        ASSERT_TRUE(store.commit());
    }
    FilePreferences reopened(prefsPath(), collectConsole());
    EXPECT_EQ(reopened.keys().size(), entries.size());
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        EXPECT_TRUE(reopened.hasKey(e.key));
        // All three getters are called on every key, so a getter of the wrong type must give its
        // default. Volume, stored as a float, reads as 0 here.
        EXPECT_EQ(reopened.getInt(e.key), e.i.value_or(0));
        EXPECT_EQ(bitsOf(reopened.getFloat(e.key)), bitsOf(e.f.value_or(0.0f)));
        EXPECT_EQ(reopened.getString(e.key), e.s.value_or(""));
    }
    EXPECT_TRUE(consoleLines_.empty());
}

std::vector<float> floatsThatMustRoundTrip() {
    using Limits = std::numeric_limits<float>;
    // Picked for edges of the format: both zeros, the smallest and largest magnitudes, infinities,
    // and NaNs of either sign and with extra payload bits. 16777217 is 2^24 + 1, which a float
    // cannot hold, so it is already rounded to 16777216 here.
    std::vector<float> values = {
        0.0f,
        -0.0f,
        0.1f,
        1.0f / 3.0f,
        16777217.0f,
        Limits::min(),
        Limits::denorm_min(),
        -Limits::denorm_min(),
        Limits::max(),
        Limits::lowest(),
        Limits::epsilon(),
        Limits::infinity(),
        -Limits::infinity(),
        Limits::quiet_NaN(),
        -Limits::quiet_NaN(),
        std::bit_cast<float>(std::uint32_t{0x7f800001}),
        std::bit_cast<float>(std::uint32_t{0xffc12345}),
    };
    // A fixed sequence of arbitrary bit patterns reaches corners nobody thought to list.
    std::uint32_t state = 12345;
    for (int i = 0; i < 4000; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, so each run tests the same values
        // and a failing index can be reproduced.
        state = state * 1664525u + 1013904223u;
        values.push_back(std::bit_cast<float>(state));
    }
    return values;
}

TEST_F(FilePreferencesTest, FloatsReadBackWithTheirExactBits) {
    const std::vector<float> values = floatsThatMustRoundTrip();
    {
        FilePreferences store(prefsPath());
        for (std::size_t i = 0; i < values.size(); ++i) {
            store.setFloat("f" + std::to_string(i), values[i]);
        }
    }
    FilePreferences reopened(prefsPath(), collectConsole());
    EXPECT_TRUE(consoleLines_.empty());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Asserted so that the first mismatch ends the loop instead of printing up to 4017
        // failures.
        ASSERT_EQ(bitsOf(reopened.getFloat("f" + std::to_string(i))), bitsOf(values[i]))
            << "value " << values[i] << " at index " << i;
    }
}

TEST_F(FilePreferencesTest, ChangesThatCompareEqualAsNumbersAreStillSaved) {
    {
        FilePreferences store(prefsPath());
        store.setFloat("Volume", 0.0f);
        ASSERT_TRUE(store.commit());
        // 0.0f == -0.0f is true, so a store that used == to detect changes would skip this save
        // and the sign would be lost.
        store.setFloat("Volume", -0.0f);
    }
    FilePreferences reopened(prefsPath());
    EXPECT_TRUE(std::signbit(reopened.getFloat("Volume")));
}

TEST_F(FilePreferencesTest, FileIsReadableJsonWithOneTypedEntryPerKey) {
    {
        FilePreferences store(prefsPath());
        store.setInt("HealthSave", 3);
        store.setFloat("Volume", 0.1f);
        store.setString("GameLevel", "Menu");
    }
    const auto document = nlohmann::json::parse(testing::readText(prefsPath()));
    const auto expected = nlohmann::json::parse(R"({"format": 1, "keys": {
        "HealthSave": {"int": 3}, "Volume": {"float": 0.1}, "GameLevel": {"string": "Menu"}}})");
    // Compared as parsed JSON, so layout and key order do not matter, but digits do: 0.1f widened
    // to double is 0.10000000149..., which would not equal the expected 0.1.
    EXPECT_EQ(document, expected);
}

TEST_F(FilePreferencesTest, DeletionsAreSavedToo) {
    {
        FilePreferences store(prefsPath());
        store.setInt("Kept", 1);
        store.setInt("Dropped", 2);
        ASSERT_TRUE(store.commit());
        // Happens after the commit, so the deletion itself has to count as a change for the
        // destructor to save it.
        store.deleteKey("Dropped");
    }
    {
        FilePreferences store(prefsPath());
        EXPECT_EQ(store.keys(), std::vector<std::string>{"Kept"});
        store.deleteAll();
    }
    EXPECT_TRUE(FilePreferences(prefsPath()).keys().empty());
}

TEST_F(FilePreferencesTest, StoreThatNeverChangedLeavesNoFileBehind) {
    {
        FilePreferences store(prefsPath(), collectConsole());
        EXPECT_EQ(store.getInt("HealthSave"), 0);
        // Removing a key that is not there, or clearing an empty store, must not count as a
        // change, or a file would appear.
        store.deleteKey("HealthSave");
        store.deleteAll();
        // Having nothing to write counts as success.
        EXPECT_TRUE(store.commit());
    }
    EXPECT_FALSE(std::filesystem::exists(prefsPath()));
    EXPECT_TRUE(consoleLines_.empty());
}

TEST_F(FilePreferencesTest, CommitCreatesMissingParentDirectories) {
    // Neither a nor b has been created, so the save has to make both levels.
    const auto nested = directory_ / "a" / "b" / "preferences.json";
    FilePreferences store(nested);
    store.setInt("HealthSave", 3);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(FilePreferences(nested).getInt("HealthSave"), 3);
}

class DefaultPathTest : public ::testing::Test {
  protected:
    // The environment belongs to the whole process, so the values are remembered here and put back
    // in TearDown for later tests.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copied into a string because the pointer from getenv may become invalid once the
            // variable is changed. A variable that was unset is kept as nullopt, so that it is
            // removed again rather than set.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            setOrUnset(name.c_str(), value);
        }
    }
    static void setOrUnset(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DefaultPathTest, PrefersDataHomeThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // A relative data directory is passed over and the path is built from HOME instead, so the
    // save location does not depend on the working directory.
    const std::vector<Case> cases = {
        {"/data", "/home/p", "/data/stillframe/preferences.json"},
        {std::nullopt, "/home/p", "/home/p/.local/share/stillframe/preferences.json"},
        {"", "/home/p", "/home/p/.local/share/stillframe/preferences.json"},
        {"relative/dir", "/home/p", "/home/p/.local/share/stillframe/preferences.json"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("<unset>") + " / " + c.home.value_or("<unset>"));
        setOrUnset("XDG_DATA_HOME", c.dataHome);
        setOrUnset("HOME", c.home);
        EXPECT_EQ(FilePreferences::defaultPath(), c.expected);
    }
}

}  // namespace
}  // namespace sf::host
