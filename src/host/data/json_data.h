#pragma once
// Reading JSON files into plain data. Syntax errors name the file, line and column.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/data_value.h"

namespace sf::host {

std::optional<DataValue> readJsonFile(const std::filesystem::path& file, std::string& error);
std::optional<DataValue> parseJson(const std::string& text, const std::string& where,
                                   std::string& error);

}  // namespace sf::host
