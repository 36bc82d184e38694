// Saved data must survive the game being killed at any moment, including halfway through a save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/prefs/file_preferences.h"
#include "prefs/preference_file_fixture.h"

namespace sf::host {
namespace {

class FilePreferencesCrashTest : public testing::PreferenceFileTest {};

// Fails the test unless the child died from SIGKILL rather than exiting early on its own.
void expectKilled(pid_t child) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(FilePreferencesCrashTest, CommittedValuesSurviveTheProcessBeingKilled) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FilePreferences store(prefsPath());
        store.setInt("HealthSave", 3);
        store.setFloat("Volume", 0.25f);
        store.setString("GameLevel", "Forest");
        if (!store.commit()) {
            ::_exit(1);
        }
        ::kill(::getpid(), SIGKILL);
    }
    expectKilled(child);

    FilePreferences store(prefsPath(), collectConsole());
    EXPECT_EQ(store.getInt("HealthSave"), 3);
    EXPECT_EQ(store.getFloat("Volume"), 0.25f);
    EXPECT_EQ(store.getString("GameLevel"), "Forest");
    EXPECT_TRUE(consoleLines_.empty());
}

// Large enough that a save takes several writes, so a kill can land between them.
std::string paddingFor(int round) {
    return std::string(256 * 1024, static_cast<char>('a' + round % 26));
}

[[noreturn]] void saveForever(const std::filesystem::path& path, int readyPipe) {
    FilePreferences store(path);
    for (int round = 0;; ++round) {
        store.setInt("Round", round);
        store.setString("RoundText", std::to_string(round));
        store.setString("Padding", paddingFor(round));
        if (!store.commit()) {
            ::_exit(1);
        }
        if (round == 0 && ::write(readyPipe, "!", 1) != 1) {
            ::_exit(1);
        }
    }
}

TEST_F(FilePreferencesCrashTest, KillDuringSavingLeavesOneCompleteSave) {
    // Many kills at staggered moments, so some land in each stage of a save.
    for (useconds_t delay = 0; delay < 20000; delay += 500) {
        SCOPED_TRACE("killed " + std::to_string(delay) + "us after the first save");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveForever(prefsPath(), ready[1]);
        }
        ::close(ready[1]);
        char signal = 0;
        const bool childSaved = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        ::usleep(delay);
        ::kill(child, SIGKILL);
        expectKilled(child);
        ASSERT_TRUE(childSaved);

        consoleLines_.clear();
        FilePreferences store(prefsPath(), collectConsole());
        ASSERT_TRUE(consoleLines_.empty()) << consoleLines_.front();
        const int round = store.getInt("Round");
        ASSERT_EQ(store.getString("RoundText"), std::to_string(round));
        ASSERT_TRUE(store.getString("Padding") == paddingFor(round)) << "padding is torn";
    }
}

}  // namespace
}  // namespace sf::host
