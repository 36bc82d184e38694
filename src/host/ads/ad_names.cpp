/*
 * Translates between enum values, their service names and their default messages through one
 * constant table per enum. Thin wrappers pick the table by function name or by argument type, and
 * three shared templates walk it: by value, by name, or to list its names. The directions differ
 * on a miss: an unknown name gives nullopt, while a value still yields some row. The views handed
 * out point at string literals, so they stay valid for the whole run.
 */
#include "host/ads/ad_names.h"

#include <array>

namespace sf::host {

namespace {
// The enum is part of the row's type, so looking up a load error in the show table does not
// compile.
template <class E>
struct Row {
    E value;
    std::string_view name;
    std::string_view message;
};

// The array's length is deduced, so a new row is found by the lookups and listed by
// initializationErrorNames without further edits.
constexpr std::array kInitializationErrors{
    Row<AdInitializationError>{AdInitializationError::InternalError, "INTERNAL_ERROR",
                               "The advertising service failed inside."},
    Row<AdInitializationError>{AdInitializationError::InvalidArgument, "INVALID_ARGUMENT",
                               "The game id is not valid."},
    Row<AdInitializationError>{AdInitializationError::AdBlockerDetected, "AD_BLOCKER_DETECTED",
                               "An advert blocker stops the service."},
};

constexpr std::array kLoadErrors{
    Row<AdLoadError>{AdLoadError::InitializeFailed, "INITIALIZE_FAILED",
                     "The service is not initialised."},
    Row<AdLoadError>{AdLoadError::InternalError, "INTERNAL_ERROR",
                     "The advertising service failed inside."},
    Row<AdLoadError>{AdLoadError::InvalidArgument, "INVALID_ARGUMENT",
                     "The placement id is not valid."},
    Row<AdLoadError>{AdLoadError::NoFill, "NO_FILL", "No advert is available for the placement."},
    Row<AdLoadError>{AdLoadError::Timeout, "TIMEOUT", "The advert took too long to load."},
};

constexpr std::array kShowErrors{
    Row<AdShowError>{AdShowError::NotInitialized, "NOT_INITIALIZED",
                     "The service is not initialised."},
    Row<AdShowError>{AdShowError::NotReady, "NOT_READY", "No advert is loaded for the placement."},
    Row<AdShowError>{AdShowError::VideoPlayerError, "VIDEO_PLAYER_ERROR",
                     "The advert could not be played."},
    Row<AdShowError>{AdShowError::InvalidArgument, "INVALID_ARGUMENT",
                     "The placement id is not valid."},
    Row<AdShowError>{AdShowError::NoConnection, "NO_CONNECTION", "There is no network connection."},
    Row<AdShowError>{AdShowError::AlreadyShowing, "ALREADY_SHOWING", "Another advert is showing."},
    Row<AdShowError>{AdShowError::InternalError, "INTERNAL_ERROR",
                     "The advertising service failed inside."},
    Row<AdShowError>{AdShowError::Timeout, "TIMEOUT", "The advert took too long to start."},
};

// adCompletionName is the only reader of this table and takes just the name, so the message column
// goes unread.
constexpr std::array kCompletions{
    Row<AdShowCompletion>{AdShowCompletion::Completed, "COMPLETED", ""},
    Row<AdShowCompletion>{AdShowCompletion::Skipped, "SKIPPED", ""},
    Row<AdShowCompletion>{AdShowCompletion::Undetermined, "UNDETERMINED", ""},
};

// Falls back to the first row for a value that has none, so the order matters there: a load error
// without a row would be reported as INITIALIZE_FAILED. A new enumerator therefore needs its own
// row.
template <class E, std::size_t N>
const Row<E>& rowOf(const std::array<Row<E>, N>& rows, E value) {
    for (auto& r : rows)
        if (r.value == value)
            return r;
    return rows.front();
}

// The match is exact and case-sensitive. Names repeat between tables, so the table decides the
// meaning: "TIMEOUT" is found for loading and for showing but gives nullopt for initialization.
template <class E, std::size_t N>
std::optional<E> named(const std::array<Row<E>, N>& rows, std::string_view name) {
    for (auto& r : rows)
        if (r.name == name)
            return r.value;
    return std::nullopt;
}

template <class E, std::size_t N>
std::string allNames(const std::array<Row<E>, N>& rows) {
    std::string out;
    // The separator goes in front of each name but the first, which leaves none at the end:
    // "INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED".
    for (auto& r : rows)
        out += (out.empty() ? "" : ", ") + std::string(r.name);
    return out;
}
}  // namespace

std::optional<AdInitializationError> initializationErrorNamed(std::string_view name) {
    return named(kInitializationErrors, name);
}
std::optional<AdLoadError> loadErrorNamed(std::string_view name) {
    return named(kLoadErrors, name);
}
std::optional<AdShowError> showErrorNamed(std::string_view name) {
    return named(kShowErrors, name);
}

std::string initializationErrorNames() {
    return allNames(kInitializationErrors);
}
std::string loadErrorNames() {
    return allNames(kLoadErrors);
}
std::string showErrorNames() {
    return allNames(kShowErrors);
}

std::string_view adErrorMessage(AdInitializationError error) {
    return rowOf(kInitializationErrors, error).message;
}
std::string_view adErrorMessage(AdLoadError error) {
    return rowOf(kLoadErrors, error).message;
}
std::string_view adErrorMessage(AdShowError error) {
    return rowOf(kShowErrors, error).message;
}

}  // namespace sf::host

namespace sf {

// The name lookups live in sf, outside host, and so reach the tables and rowOf through the host::
// prefix.
std::string_view adErrorName(AdInitializationError error) {
    return host::rowOf(host::kInitializationErrors, error).name;
}
std::string_view adErrorName(AdLoadError error) {
    return host::rowOf(host::kLoadErrors, error).name;
}
std::string_view adErrorName(AdShowError error) {
    return host::rowOf(host::kShowErrors, error).name;
}
std::string_view adCompletionName(AdShowCompletion state) {
    return host::rowOf(host::kCompletions, state).name;
}

}  // namespace sf
