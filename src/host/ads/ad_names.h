#pragma once
// The service's names for its error values and completion states, both ways, and the
// message it gives with each error when nothing more specific is known.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ads.h"

namespace sf::host {

std::optional<AdInitializationError> initializationErrorNamed(std::string_view name);
std::optional<AdLoadError> loadErrorNamed(std::string_view name);
std::optional<AdShowError> showErrorNamed(std::string_view name);

// Every name of one enum, comma-separated, for messages about a wrong name.
std::string initializationErrorNames();
std::string loadErrorNames();
std::string showErrorNames();

std::string_view adErrorMessage(AdInitializationError error);
std::string_view adErrorMessage(AdLoadError error);
std::string_view adErrorMessage(AdShowError error);

}  // namespace sf::host
