/*
 * Turns JSON text or a JSON file into a DataValue. readJsonFile loads the whole file and passes it
 * to parseJson, which parses it and converts the tree from the top down. Failures come back as an
 * empty optional with `error` filled in.
 */
#include "host/scene/json_data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sf::host {

namespace {
template <class J>
DataValue convert(const J& j) {
    using T = typename J::value_t;
    switch (j.type()) {
        case T::null:
            return {};
        case T::boolean:
            return DataValue(j.template get<bool>());
        case T::number_integer:
        case T::number_unsigned:
        case T::number_float:
            // All numbers become doubles, so whole numbers past 2^53 can lose their last digits:
            // 9007199254740993 reads as 9007199254740992.
            return DataValue(j.template get<double>());
        case T::string:
            return DataValue(j.template get<std::string>());
        case T::array: {
            DataValue::List list;
            list.reserve(j.size());
            for (auto& e : j)
                list.push_back(convert(e));
            return DataValue(std::move(list));
        }
        case T::object: {
            DataValue::Record rec;
            for (auto& [k, v] : j.items())
                rec.emplace_back(k, convert(v));
            return DataValue(std::move(rec));
        }
        default:
            return {};
    }
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}
}  // namespace

std::optional<DataValue> parseJson(const std::string& text, const std::string& where,
                                   std::string& error) {
    // Objects keep their keys in file order so that events and lists read as written.
    try {
        return convert(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Cuts off the library's own prefix, since the position is given in front. A message
        // without these words is kept whole.
        if (auto p = what.find("syntax error"); p != std::string::npos)
            what = what.substr(p);
        // The library counts bytes from 1, while lineAndColumn wants the number of bytes before
        // the error.
        error = where + ":" + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
    } catch (const std::exception& e) {
        error = where + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<DataValue> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    return parseJson(buf.str(), file.string(), error);
}

}  // namespace sf::host
