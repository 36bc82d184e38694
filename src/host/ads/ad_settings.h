#pragma once
// The advertising settings file (data/settings/ads.json, format in
// docs/advertising.md): the game ids, the test-mode switch, the stand-in advert that
// players see, and for tests and headless runs the scripted answers to each call.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ads.h"
#include "platform/data_value.h"

namespace sf::host {

// One scripted answer. No failure means success; for a show, `completion` says how the
// advert ended.
struct AdOutcome {
    std::variant<std::monostate, AdInitializationError, AdLoadError, AdShowError> failure;
    AdShowCompletion completion = AdShowCompletion::Completed;
    // Empty: the service's own text for the error.
    std::string message;
    // Real seconds before the answer; for a show, how long the advert plays.
    double delay = 0;
    // A show reports a click on the advert after its start.
    bool click = false;

    bool failed() const { return failure.index() != 0; }
};

struct StandInSettings {
    double seconds = 5;
    // The Skip button works from this many seconds into the advert.
    double skipAfter = 0;
};

struct AdSettings {
    std::string androidGameId;
    std::string iosGameId;
    // Forces test adverts whatever the game asks for.
    bool testMode = true;
    // Absent: an advert that passes the service's checks completes at once.
    std::optional<StandInSettings> standIn;
    // Taken in order, one per call of that kind; afterwards the service answers as
    // itself.
    std::vector<AdOutcome> initialize;
    std::vector<AdOutcome> load;
    std::vector<AdOutcome> show;
};

// Reads `file`; the error names the file and the entry ("script.show[1].error: ...").
std::string loadAdSettings(const std::filesystem::path& file, AdSettings& out);
std::string readAdSettings(const DataValue& data, const std::string& file, AdSettings& out);

}  // namespace sf::host
