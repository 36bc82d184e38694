// Saved data must survive the game being killed at any moment, including halfway through a save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/host_engine.h"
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
std::string paddingFor(std::int64_t frame) {
    return std::string(256 * 1024, static_cast<char>('a' + frame % 26));
}

// Plays frames that each change the preferences, as the game does, and after each frame
// (whose end saves them) tells the parent which frame that was.
[[noreturn]] void playForever(const std::filesystem::path& path, int reportPipe) {
    EngineOptions options;
    options.prefsFile = path;
    options.consoleToStderr = false;
    HostEngine engine(std::move(options));
    for (std::int64_t frame = 1;; ++frame) {
        engine.prefs().setInt("Frame", static_cast<int>(frame));
        engine.prefs().setString("FrameText", std::to_string(frame));
        engine.prefs().setString("Padding", paddingFor(frame));
        engine.step(1.0f / 60.0f);
        if (!engine.prefsSaved() || ::write(reportPipe, &frame, sizeof frame) != sizeof frame) {
            ::_exit(1);
        }
    }
}

// The last frame the child reported before it died, or 0.
std::int64_t lastReported(int reportPipe) {
    std::int64_t last = 0, frame = 0;
    while (::read(reportPipe, &frame, sizeof frame) == sizeof frame) {
        last = frame;
    }
    return last;
}

TEST_F(FilePreferencesCrashTest, KillDuringSavesLeavesTheLatestCompleteSave) {
    // Many kills at staggered moments, so some land in each stage of a save.
    for (useconds_t delay = 0; delay < 20000; delay += 500) {
        SCOPED_TRACE("killed " + std::to_string(delay) + "us after the first save");
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            playForever(prefsPath(), report[1]);
        }
        ::close(report[1]);
        std::int64_t first = 0;
        const bool childSaved = ::read(report[0], &first, sizeof first) == sizeof first;
        ::usleep(delay);
        ::kill(child, SIGKILL);
        expectKilled(child);
        ASSERT_TRUE(childSaved);
        const std::int64_t last = std::max(first, lastReported(report[0]));
        ::close(report[0]);

        consoleLines_.clear();
        FilePreferences store(prefsPath(), collectConsole());
        ASSERT_TRUE(consoleLines_.empty()) << consoleLines_.front();
        ASSERT_FALSE(std::filesystem::exists(directory_ / "preferences.json.corrupt"));
        const int frame = store.getInt("Frame");
        ASSERT_EQ(store.getString("FrameText"), std::to_string(frame));
        ASSERT_TRUE(store.getString("Padding") == paddingFor(frame)) << "padding is torn";
        // The frame being played when the kill came may have saved before it could report.
        ASSERT_GE(frame, last) << "the save is older than the last frame played";
        ASSERT_LE(frame, last + 1);
    }
}

}  // namespace
}  // namespace sf::host
