/*
 * Loads a preference table from a file once, at construction, and writes the whole table back when
 * commit() finds unsaved changes. A path that cannot be read sets unusable_, after which commit()
 * refuses to write; contents that do not decode are moved aside. Repeated failure messages are
 * held back through lastReport_.
 */
#include "host/prefs/file_preferences.h"

#include <cstdlib>
#include <utility>

#include "host/data/durable_file.h"
#include "host/prefs/preference_file_format.h"

namespace sf::host {
namespace {

constexpr std::string_view kPrefix = "preferences: ";

std::string environment(const char* name) {
    // getenv returns null for an unset variable, and std::string cannot be built from null;
    // callers see unset and empty alike.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path path, PreferenceListener listener)
    : PreferenceStore(std::move(listener)), path_(std::move(path)) {
    load();
}

FilePreferences::~FilePreferences() {
    commit();
}

void FilePreferences::load() {
    const FileContents contents = readWholeFile(path_);
    // No file yet is an ordinary first run: unusable_ stays empty, so a later commit() may create
    // it.
    if (contents.status == FileContents::Status::Missing) {
        return;
    }
    if (contents.status == FileContents::Status::Failed) {
        // Not a damaged save: a directory, a device or a file we may not read belongs to
        // someone else, so it is neither renamed nor replaced.
        unusable_ = std::string(kPrefix) + path_.string() + " cannot be used (" + contents.error +
                    "); it was left as it is";
        return;
    }
    DecodedPreferences decoded = decodePreferences(contents.bytes);
    if (decoded.error.empty()) {
        replaceTable(std::move(decoded.table));
        return;
    }
    const MovedAside moved = moveAside(path_);
    std::string line =
        std::string(kPrefix) + path_.string() + " is unreadable (" + decoded.error + "); ";
    if (moved.error.empty()) {
        line += "moved it to " + moved.destination.string();
    } else {
        line += "could not move it to " + moved.destination.string() + " (" + moved.error + ")";
    }
    console(line + "; starting with no saved preferences");
}

bool FilePreferences::commit() {
    if (!unusable_.empty()) {
        return false;
    }
    if (!hasUnsavedChanges()) {
        return true;
    }
    const EncodedPreferences encoded = encodePreferences(table());
    if (!encoded.warning.empty()) {
        reportOnce(std::string(kPrefix) + path_.string() + ": " + encoded.warning);
    }
    if (const auto error = writeFileDurably(path_, encoded.text)) {
        reportOnce(std::string(kPrefix) + "cannot save " + path_.string() + " (" + *error +
                   "); keeping the values in memory and retrying");
        // markSaved() has not run, so the changes still count as unsaved and the next commit()
        // tries again.
        return false;
    }
    markSaved();
    // Forgetting the last report lets a failure that returns after a good save be reported anew.
    // After a warning it is kept, or the same warning would print at every save.
    if (encoded.warning.empty()) {
        lastReport_.clear();
    }
    return true;
}

void FilePreferences::reportOnce(std::string line) {
    if (line != lastReport_) {
        console(line);
        lastReport_ = std::move(line);
    }
}

std::string FilePreferences::defaultPath() {
    // Relative values are invalid for the XDG variable and would scatter saves by working
    // directory.
    const std::filesystem::path dataHome = environment("XDG_DATA_HOME");
    // An unset variable gives an empty path, which is not absolute, so it also falls through to
    // HOME.
    if (dataHome.is_absolute()) {
        return (dataHome / "stillframe" / "preferences.json").string();
    }
    const std::string home = environment("HOME");
    if (home.empty()) {
        return {};
    }
    return (std::filesystem::path(home) / ".local" / "share" / "stillframe" / "preferences.json")
        .string();
}

}  // namespace sf::host
