// A damaged file or a failing disk must never cost the player data silently or crash the game.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    // An AssertionResult instead of a bool makes a failed check print both the line and the
    // fragment it lacks.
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
    // A fragment the console line must contain, not its whole text.
    std::string reason;
};

TEST_F(FilePreferencesRecoveryTest, UnreadableFileIsMovedAsideWithOneConsoleLine) {
    // "this" fails at column 2 because a leading t can only begin true, and h does not continue
    // it. 3000000000 is above the largest int, 2147483647, and 1e39 is above the largest float,
    // about 3.4e38, so both are valid JSON that still cannot be stored. In the case with two
    // entries the first is fine, yet the whole file is rejected and no key is kept.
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
        {"nesting deep enough to exhaust the stack",
         R"({"format": 1, "keys": {"A": )" + std::string(100000, '[') + "}}", "nested deeper"},
        {"deep nesting inside a value that is reported",
         R"({"format": 1, "keys": {"A": {"int": )" + std::string(200, '[') + std::string(200, ']') +
             "}}}",
         "\"A\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The collected lines are shared by all cases, and the count below must cover this one
        // alone.
        consoleLines_.clear();
        // Each case has its own file name, so no earlier aside file exists and the plain .corrupt
        // name without a number is expected.
        const auto aside = directory_ / (c.name + ".json.corrupt");
        const auto path = directory_ / (c.name + ".json");
        testing::writeText(path, c.contents);

        FilePreferences store(path, collectConsole());

        EXPECT_TRUE(store.keys().empty());
        EXPECT_FALSE(std::filesystem::exists(path));
        // Compared with the original contents, so moving the file aside must not repair or
        // re-encode anything, not even the invalid bytes.
        EXPECT_EQ(testing::readText(aside), c.contents);
        // Asserted rather than expected, because the following checks index the first line.
        ASSERT_EQ(consoleLines_.size(), 1u);
        EXPECT_TRUE(mentions(consoleLines_[0], path.string()));
        EXPECT_TRUE(mentions(consoleLines_[0], c.reason));
        EXPECT_TRUE(mentions(consoleLines_[0], aside.string()));
        // Matters for the case with 100000 characters of text: the message has to name the key
        // without copying the whole value.
        EXPECT_LT(consoleLines_[0].size(), 1000u) << "the console line quotes too much";
    }
}

struct NotASaveCase {
    std::string name;
    // Puts something at the path that is not a damaged save.
    std::function<void(const std::filesystem::path& path)> make;
    std::string reason;
};

// What stands at the path now, so the test can tell it was neither renamed nor replaced.
std::string describeEntry(const std::filesystem::path& path) {
    // symlink_status looks at the link itself. Following it would report the device instead of the
    // link, and could not resolve the link that points to itself.
    const auto status = std::filesystem::symlink_status(path);
    std::string text = std::to_string(static_cast<int>(status.type()));
    if (status.type() == std::filesystem::file_type::symlink) {
        text += " -> " + std::filesystem::read_symlink(path).string();
    } else if (status.type() == std::filesystem::file_type::directory) {
        // The file inside shows that the directory is still the same one and not a fresh
        // replacement.
        text += " holding " + testing::readText(path / "inside");
    }
    return text;
}

TEST_F(FilePreferencesRecoveryTest, WhatIsNotADamagedFileIsLeftAloneAndNeverWritten) {
    const std::vector<NotASaveCase> cases = {
        {"directory",
         [](const std::filesystem::path& path) {
             std::filesystem::create_directory(path);
             testing::writeText(path / "inside", "evidence");
         },
         "directory"},
        {"named pipe",
         [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"link to a device",
         [](const std::filesystem::path& path) {
             std::filesystem::create_symlink("/dev/null", path);
         },
         "not a regular file"},
        {"link that loops",
         [](const std::filesystem::path& path) { std::filesystem::create_symlink(path, path); },
         "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the final check sees only this case; here the problem is told through
        // unusable() and the console must stay silent.
        consoleLines_.clear();
        testing::TempDirectory dir;
        const auto path = dir / "preferences.json";
        c.make(path);
        const std::string before = describeEntry(path);
        {
            // Opening a pipe for reading normally blocks until a writer appears, and none does
            // here, so a store that simply opened the path would hang the test. The inner scope
            // destroys the store before the entry is examined, which also covers a save attempted
            // on destruction.
            FilePreferences store(path, collectConsole());
            EXPECT_TRUE(mentions(store.unusable(), path.string()));
            EXPECT_TRUE(mentions(store.unusable(), c.reason));
            // Gives commit a change to write, so its refusal is not just a case of having nothing
            // to do.
            store.setInt("HealthSave", 3);
            EXPECT_FALSE(store.commit());
        }
        EXPECT_EQ(describeEntry(path), before);
        EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.corrupt"));
        EXPECT_TRUE(consoleLines_.empty()) << consoleLines_.front();
    }
}

TEST_F(FilePreferencesRecoveryTest, AFileThePlayerMayNotReadIsLeftAlone) {
    const std::string saved = R"({"format": 1, "keys": {"HealthSave": {"int": 2}}})";
    testing::writeText(prefsPath(), saved);
    std::filesystem::permissions(prefsPath(), std::filesystem::perms::none);
    // A privileged user reads anything, so the store is tried from an unprivileged child;
    // the folder must let that child rename the file for the test to show anything.
    std::filesystem::permissions(directory_.path(), std::filesystem::perms::all);
    // The child reports through its exit status, since a failed expectation in a forked process
    // would not reach the parent's test result.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 65534 is an unprivileged user id. A child that is not root already lacks the right to
        // read the file and keeps its id.
        if (::geteuid() == 0 && ::setuid(65534) != 0) {
            ::_exit(10);
        }
        FilePreferences store(prefsPath());
        // A pending change and a commit tempt the store to replace the file. The commit's result
        // is not looked at, because the parent checks the file itself.
        store.setInt("HealthSave", 3);
        store.commit();
        ::_exit(store.unusable().find("Permission denied") == std::string::npos ? 11 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: not refused";
    // Reading is allowed again only now, after the child has ended, so that the parent can compare
    // the contents even without privileges.
    std::filesystem::permissions(prefsPath(), std::filesystem::perms::owner_read);
    EXPECT_EQ(testing::readText(prefsPath()), saved);
    EXPECT_FALSE(std::filesystem::exists(directory_ / "preferences.json.corrupt"));
}

TEST_F(FilePreferencesRecoveryTest, LaterCorruptFilesNeverOverwriteEarlierOnes) {
    const std::vector<std::string> asideNames = {
        "preferences.json.corrupt", "preferences.json.corrupt-2", "preferences.json.corrupt-3"};
    // Each round puts a new damaged file at the same path. The store gets no values, so it has
    // nothing of its own to save there.
    for (std::size_t i = 0; i < asideNames.size(); ++i) {
        const std::string contents = "broken #" + std::to_string(i);
        testing::writeText(prefsPath(), contents);
        FilePreferences store(prefsPath(), collectConsole());
        // The first name is also the beginning of the other two, so this check alone would accept
        // a numbered name in the first round; reading the files back below settles which contents
        // went where.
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
    // Makes the same path writable again, so that one store can be seen failing, succeeding and
    // failing once more.
    std::function<void(const std::filesystem::path& dir)> unblock;
    // The system's own error text, which the console line must pass on.
    std::string osError;
    // Root ignores permission bits, so such a case would not fail for it and would prove nothing.
    bool privilegedUsersCanWrite;
};

TEST_F(FilePreferencesRecoveryTest, FailedSaveKeepsValuesReportsOnceAndRetries) {
    const std::vector<WriteFailureCase> cases = {
        {"path under a regular file",
         [](const std::filesystem::path& dir) {
             // block runs twice per case. By the second time the successful save has created a
             // directory of this name, which must go before a regular file can take its place.
             std::filesystem::remove_all(dir / "blocker");
             testing::writeText(dir / "blocker", "");
             return dir / "blocker" / "preferences.json";
         },
         [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "blocker"); },
         "Not a directory", false},
        {"read-only directory",
         [](const std::filesystem::path& dir) {
             // On the second call the directory already exists, which create_directory accepts
             // without an error. It then also holds a save, so the failure expected there means
             // that saving needs write access to the folder and not just to the file.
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
        // The skip is written to stderr so that a run as root does not pass for a full check.
        if (c.privilegedUsersCanWrite && ::geteuid() == 0) {
            std::cerr << "not checked as a privileged user: " << c.name << '\n';
            c.unblock(dir.path());
            continue;
        }
        FilePreferences store(path, collectConsole());
        store.setInt("HealthSave", 3);
        EXPECT_FALSE(store.commit());
        // A second change before the second failure: both values must stay in memory, while the
        // repeated failure adds no console line.
        store.setString("GameLevel", "Forest");
        EXPECT_FALSE(store.commit());

        ASSERT_EQ(consoleLines_.size(), 1u);
        EXPECT_TRUE(mentions(consoleLines_[0], path.string()));
        EXPECT_TRUE(mentions(consoleLines_[0], c.osError));
        EXPECT_EQ(store.getInt("HealthSave"), 3);
        EXPECT_EQ(store.getString("GameLevel"), "Forest");

        c.unblock(dir.path());
        EXPECT_TRUE(store.commit());
        // A separate store reads the path, which shows that the value set during the failures
        // reached the disk.
        EXPECT_EQ(FilePreferences(path).getString("GameLevel"), "Forest");

        c.block(dir.path());
        // Differs from the 3 already saved, so there is something to write and the commit can
        // fail.
        store.setInt("HealthSave", 4);
        EXPECT_FALSE(store.commit());
        EXPECT_EQ(consoleLines_.size(), 2u) << "a failure after a success is reported again";
        // Locals are destroyed in reverse order, so the store goes before dir while still holding
        // the unsaved 4; by then the path is writable again.
        c.unblock(dir.path());
    }
}

TEST_F(FilePreferencesRecoveryTest, TextThatIsNotUtf8IsSavedWithReplacementsAndReported) {
    {
        FilePreferences store(prefsPath(), collectConsole());
        // The byte 0xff cannot occur in UTF-8. It comes back below as EF BF BD, the encoding of
        // the replacement character U+FFFD.
        store.setString("GameLevel", "Forest\xff");
        store.setInt("HealthSave", 3);
        EXPECT_TRUE(store.commit());
        store.setInt("HealthSave", 4);
        // This save still includes the bad text, but the console must have just one line after
        // both commits.
        EXPECT_TRUE(store.commit());
    }
    ASSERT_EQ(consoleLines_.size(), 1u);
    EXPECT_TRUE(mentions(consoleLines_[0], "UTF-8"));
    FilePreferences reopened(prefsPath(), collectConsole());
    EXPECT_EQ(reopened.getInt("HealthSave"), 4);
    EXPECT_EQ(reopened.getString("GameLevel"), "Forest\xEF\xBF\xBD");
    // Still 1, so reading the file back adds no complaint: what was written is valid UTF-8.
    EXPECT_EQ(consoleLines_.size(), 1u);
}

}  // namespace
}  // namespace sf::host
