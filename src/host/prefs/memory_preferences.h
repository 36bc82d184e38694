#pragma once
// A preference store that lives only as long as the process, for headless runs that must never
// touch the player's saved data.

#include <utility>

#include "host/prefs/preference_store.h"

namespace sf::host {

class MemoryPreferences final : public PreferenceStore {
  public:
    explicit MemoryPreferences(PreferenceListener listener = {})
        : PreferenceStore(std::move(listener)) {}

    // Nothing here outlives the process, so there is never anything left to save.
    bool commit() override {
        markSaved();
        return true;
    }
};

}  // namespace sf::host
