#pragma once
// The saved preference file: readable JSON that a player or tester can inspect, e.g.
//   {"format": 1, "keys": {"HealthSave": {"int": 3}, "Volume": {"float": 0.5}}}
// Every float reads back with exactly the bits it was written with.

#include <string>
#include <string_view>

#include "host/prefs/preference_table.h"

namespace sf::host {

struct EncodedPreferences {
    std::string text;
    // Set when some text was not valid UTF-8 and had to be saved with replacement characters.
    std::string warning;
};

EncodedPreferences encodePreferences(const PreferenceTable& table);

struct DecodedPreferences {
    PreferenceTable table;
    // Why the text is not a preference file; empty when it decoded.
    std::string error;
};

DecodedPreferences decodePreferences(std::string_view text);

}  // namespace sf::host
