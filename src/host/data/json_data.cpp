/*
 * Turns JSON text or a JSON file into a DataValue tree. Text passes the nesting check first, then
 * the parser, then convert(), which copies the parsed tree. A failure returns nothing and fills
 * `error` with the source name, plus line and column where a position is known.
 */
#include "host/data/json_data.h"

#include "host/data/durable_file.h"
#include "host/data/json_limits.h"

#include <nlohmann/json.hpp>

namespace sf::host {

namespace {
// Calls itself for each nested value; the nesting check made before parsing bounds how deep that
// goes. Integers become doubles too, so those beyond 2^53 may be rounded: 9007199254740993 becomes
// 9007199254740992.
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
    const TextPosition at = positionOf(text, byte);
    return std::to_string(at.line) + ":" + std::to_string(at.column);
}
}  // namespace

std::optional<DataValue> parseJson(const std::string& text, const std::string& where,
                                   std::string& error) {
    // Objects keep their keys in file order so that events and lists read as written.
    if (const auto tooDeep = findTooDeepNesting(text)) {
        error = where + ":" + lineAndColumn(text, *tooDeep) + ": " + tooDeepMessage();
        return std::nullopt;
    }
    try {
        return convert(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = parserMessage(e.what());
        // Drops the parser's own position text, because the message below already begins with one.
        if (auto p = what.find("syntax error"); p != std::string::npos)
            what = what.substr(p);
        // The parser counts bytes from 1 and positionOf takes an offset from 0, so byte 5 becomes
        // offset 4. A byte of 0 stays 0, as subtracting would wrap around.
        error = where + ":" + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
    } catch (const std::exception& e) {
        // Other exceptions carry no byte position, so only the source is named.
        error = where + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<DataValue> readJsonFile(const std::filesystem::path& file, std::string& error) {
    // The whole-file reader refuses directories and pipes rather than hanging on them.
    FileContents contents = readWholeFile(file);
    switch (contents.status) {
        case FileContents::Status::Missing:
            error = file.string() + ": cannot be read (no such file)";
            return std::nullopt;
        case FileContents::Status::Failed:
            error = file.string() + ": cannot be read (" + contents.error + ")";
            return std::nullopt;
        case FileContents::Status::Read:
            break;
    }
    return parseJson(contents.bytes, file.string(), error);
}

}  // namespace sf::host
