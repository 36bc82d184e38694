#pragma once
// The behaviour every host preference store shares: typed reads with absent values, listener
// events for every call, and tracking whether anything changed since the last save.

#include <string>
#include <string_view>
#include <vector>

#include "host/prefs/preference_listener.h"
#include "host/prefs/preference_table.h"
#include "platform/preferences.h"

namespace sf::host {

class PreferenceStore : public sf::Preferences {
  public:
    explicit PreferenceStore(PreferenceListener listener);

    bool hasKey(std::string_view key) const final;
    int getInt(std::string_view key) const final;
    float getFloat(std::string_view key) const final;
    std::string getString(std::string_view key) const final;

    void setInt(std::string_view key, int value) final;
    void setFloat(std::string_view key, float value) final;
    void setString(std::string_view key, std::string_view value) final;

    void deleteKey(std::string_view key) final;
    void deleteAll() final;

    std::vector<std::string> keys() const;

    // Makes every value durable. Returns false when something is still unsaved; the store
    // keeps all values and tries again on the next call.
    virtual bool commit() = 0;

  protected:
    const PreferenceTable& table() const { return table_; }
    void replaceTable(PreferenceTable table) { table_ = std::move(table); }
    bool hasUnsavedChanges() const { return unsaved_; }
    void markSaved() { unsaved_ = false; }
    void console(std::string_view line) const;

  private:
    template <typename T>
    T read(std::string_view key) const;
    void store(std::string_view key, PreferenceValue value);

    PreferenceListener listener_;
    PreferenceTable table_;
    bool unsaved_ = false;
};

}  // namespace sf::host
