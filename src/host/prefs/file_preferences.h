#pragma once
// The player's saved preferences, kept in a JSON file. Changes are batched in memory and
// written by commit(), which the engine calls at the end of every frame and at shutdown; the
// destructor commits as well. A regular file whose contents do not decode is moved aside
// rather than overwritten, and the store starts empty. Anything else at the path (a
// directory, a device, a pipe, a file we may not open) makes the store unusable: it is left
// alone, never read or written, and the program must refuse to start.

#include <filesystem>
#include <string>

#include "host/prefs/preference_store.h"

namespace sf::host {

class FilePreferences final : public PreferenceStore {
  public:
    // Loads path. Problems are reported through listener.console, which must outlive the
    // store because the destructor may report a failed save.
    explicit FilePreferences(std::filesystem::path path, PreferenceListener listener = {});
    ~FilePreferences() override;

    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    bool commit() override;

    const std::filesystem::path& path() const { return path_; }
    // Why the path cannot be used, or empty. While set, commit() writes nothing.
    const std::string& unusable() const { return unusable_; }

    // $XDG_DATA_HOME/stillframe/preferences.json, else under $HOME/.local/share; empty when
    // neither variable names a place.
    static std::string defaultPath();

  private:
    void load();
    // Repeating the same complaint every frame would bury everything else in the console.
    void reportOnce(std::string line);

    std::filesystem::path path_;
    std::string unusable_;
    std::string lastReport_;
};

}  // namespace sf::host
