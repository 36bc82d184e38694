#pragma once
// A preference file in a fresh directory, with the console lines the store wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/prefs/preference_listener.h"
#include "prefs/temp_directory.h"

namespace sf::host::testing {

class PreferenceFileTest : public ::testing::Test {
  protected:
    std::filesystem::path prefsPath() const { return directory_ / "preferences.json"; }

    PreferenceListener collectConsole() {
        PreferenceListener listener;
        listener.console = [this](std::string_view line) { consoleLines_.emplace_back(line); };
        return listener;
    }

    TempDirectory directory_;
    std::vector<std::string> consoleLines_;
};

}  // namespace sf::host::testing
