// Behaviour every preference store must share, whether it lives in memory or in a file.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/prefs/file_preferences.h"
#include "host/prefs/memory_preferences.h"
#include "prefs/temp_directory.h"

namespace sf::host {
namespace {

using MakeStore = std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& dir,
                                                                 PreferenceListener listener)>;

// One kind of store as a test parameter. The name also ends up in the test's own name, so it must
// be unique among the kinds and made of characters googletest accepts there, such as letters and
// digits.
struct StoreKind {
    std::string name;
    MakeStore make;
};

// Test listings show the kind by name, not as raw bytes that differ from run to run.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

// Runs each test body once per StoreKind. The stores are locals of the test bodies, so they are
// destroyed before the fixture's directory is removed.
class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    std::unique_ptr<PreferenceStore> makeStore(PreferenceListener listener = {}) {
        return GetParam().make(directory_.path(), std::move(listener));
    }

  private:
    testing::TempDirectory directory_;
};

TEST_P(PreferenceStoreTest, FreshStoreGivesAbsentValuesForEveryType) {
    auto store = makeStore();
    EXPECT_FALSE(store->hasKey("HealthSave"));
    EXPECT_EQ(store->getInt("HealthSave"), 0);
    EXPECT_EQ(store->getFloat("HealthSave"), 0.0f);
    EXPECT_EQ(store->getString("HealthSave"), "");
    // Checked after the reads, so a getter that created the key it was asked for would fail here.
    EXPECT_TRUE(store->keys().empty());
}

// One row: what is written under "Key", and what each of the three getters must then return.
// Getters of the types not written last expect 0, 0.0f or "".
struct TypedValueCase {
    std::string name;
    std::function<void(sf::Preferences&)> write;
    int expectedInt;
    float expectedFloat;
    std::string expectedString;
};

TEST_P(PreferenceStoreTest, ReadsGiveTheLastWrittenTypeAndAbsentValuesForOthers) {
    const std::vector<TypedValueCase> cases = {
        {"int", [](sf::Preferences& p) { p.setInt("Key", -7); }, -7, 0.0f, ""},
        {"float", [](sf::Preferences& p) { p.setFloat("Key", 0.5f); }, 0, 0.5f, ""},
        {"string", [](sf::Preferences& p) { p.setString("Key", "Menu"); }, 0, 0.0f, "Menu"},
        {"float over int",
         [](sf::Preferences& p) {
             p.setInt("Key", 3);
             // After 3 and then 2.5f, getInt must give 0: neither the old 3 nor a truncated 2.
             p.setFloat("Key", 2.5f);
         },
         0, 2.5f, ""},
        {"string over float",
         [](sf::Preferences& p) {
             p.setFloat("Key", 2.5f);
             // Text that looks like a number is still a string, so getInt gives 0 rather than 3.
             p.setString("Key", "3");
         },
         0, 0.0f, "3"},
        {"int over string",
         [](sf::Preferences& p) {
             p.setString("Key", "Menu");
             p.setInt("Key", 4);
         },
         4, 0.0f, ""},
        {"int over int",
         [](sf::Preferences& p) {
             p.setInt("Key", 4);
             p.setInt("Key", 9);
         },
         9, 0.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = makeStore();
        // All rows share the fixture's directory, so a store kept in a file could start with the
        // key of the row before. Clearing it first keeps the rows independent.
        store->deleteAll();
        c.write(*store);
        EXPECT_TRUE(store->hasKey("Key"));
        EXPECT_EQ(store->getInt("Key"), c.expectedInt);
        EXPECT_EQ(store->getFloat("Key"), c.expectedFloat);
        EXPECT_EQ(store->getString("Key"), c.expectedString);
        // Exactly one entry: writing another type replaces the old value instead of adding a
        // second record under the same name.
        EXPECT_EQ(store->keys(), std::vector<std::string>{"Key"});
    }
}

TEST_P(PreferenceStoreTest, KeysAreCaseSensitive) {
    auto store = makeStore();
    store->setInt("Volume", 1);
    store->setInt("volume", 2);
    EXPECT_EQ(store->getInt("Volume"), 1);
    EXPECT_EQ(store->getInt("volume"), 2);
    // A third spelling that was never written, which a lookup that ignores case would find.
    EXPECT_FALSE(store->hasKey("VOLUME"));
}

TEST_P(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
    auto store = makeStore();
    store->setInt("HealthSave", 3);
    store->setFloat("Volume", 0.5f);
    store->setString("GameLevel", "Menu");

    store->deleteKey("Volume");
    // Deleting an absent key is allowed and must leave the other entries as they are.
    store->deleteKey("NeverSet");
    EXPECT_FALSE(store->hasKey("Volume"));
    EXPECT_EQ(store->getFloat("Volume"), 0.0f);
    // The keys come back in alphabetical order, not in the order of the calls, which set
    // HealthSave before GameLevel. The outer parentheses keep the macro from splitting the braced
    // list at its comma.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"GameLevel", "HealthSave"}));

    store->deleteAll();
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(store->getInt("HealthSave"), 0);
    EXPECT_EQ(store->getString("GameLevel"), "");
}

TEST_P(PreferenceStoreTest, ListenerSeesEveryCallIncludingOnesThatChangeNothing) {
    std::vector<std::string> events;
    PreferenceListener listener;
    // The views are copied into strings, so the recorded events do not depend on how long the
    // store keeps the text alive.
    listener.onSet = [&](std::string_view key, std::string_view type, std::string_view text) {
        events.push_back("set " + std::string(key) + " " + std::string(type) + " " +
                         std::string(text));
    };
    listener.onDelete = [&](std::string_view key) {
        events.push_back("delete " + std::string(key));
    };
    listener.onDeleteAll = [&] { events.push_back("deleteAll"); };
    auto store = makeStore(listener);

    store->setInt("HealthSave", 3);
    store->setInt("HealthSave", 3);
    // The floats are chosen for their text: 0.1f must not show as 0.100000001, -0.0f keeps its
    // sign, 3.0f loses its fraction, and 1e-45f, which rounds to the smallest float above zero,
    // must not become 0.
    store->setFloat("Volume", 0.1f);
    store->setFloat("Volume", -0.0f);
    store->setFloat("Volume", 3.0f);
    store->setFloat("Volume", 1e10f);
    store->setFloat("Volume", 1e-45f);
    store->setString("GameLevel", "Menu");
    store->deleteKey("NeverSet");
    store->deleteAll();
    store->deleteAll();

    const std::vector<std::string> expected = {
        "set HealthSave int 3",
        "set HealthSave int 3",
        "set Volume float 0.1",
        "set Volume float -0",
        "set Volume float 3",
        "set Volume float 1e+10",
        "set Volume float 1e-45",
        "set GameLevel string Menu",
        "delete NeverSet",
        "deleteAll",
        "deleteAll",
    };
    EXPECT_EQ(events, expected);
}

TEST_P(PreferenceStoreTest, EmptyListenerMembersAreSkipped) {
    // Only onDelete is set, so setInt and deleteAll reach members that hold no function and must
    // pass over them.
    PreferenceListener onlyDeletes;
    int deletes = 0;
    onlyDeletes.onDelete = [&](std::string_view) { ++deletes; };
    auto store = makeStore(onlyDeletes);
    store->setInt("A", 1);
    store->deleteKey("A");
    store->deleteAll();
    // The one call comes from deleteKey. The store is already empty when deleteAll runs, and that
    // adds none.
    EXPECT_EQ(deletes, 1);
}

// A kind added to this list gets every test above. The last argument names the instances, as in
// Stores/PreferenceStoreTest.KeysAreCaseSensitive/Memory.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&, PreferenceListener listener) {
                                    return std::make_unique<MemoryPreferences>(std::move(listener));
                                }},
                      StoreKind{"File",
                                [](const std::filesystem::path& dir, PreferenceListener listener) {
                                    return std::make_unique<FilePreferences>(
                                        dir / "preferences.json", std::move(listener));
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace sf::host
