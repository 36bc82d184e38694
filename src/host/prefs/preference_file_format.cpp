/*
 * Turns a preference table into JSON text and back. The document holds a "format" number and a
 * "keys" object, where each key maps to an object whose single member names the type, such as
 * {"lives": {"int": 3}}. Decoding goes from text to document to entry to value, and the first
 * fault found ends it with an empty table and a message, so a caller never receives part of a
 * file.
 */
#include "host/prefs/preference_file_format.h"

#include "host/data/json_limits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace sf::host {
namespace {

// Numbers are held as float so the writer emits the shortest text that reads back bit-exact
// (0.1 rather than 0.10000000149011612) and the reader parses straight to float.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// Any other number makes decodeDocument reject the whole file, so raising this turns existing
// saves undecodable unless the reader also accepts the old one.
constexpr int kFormat = 1;
constexpr std::string_view kNanPrefix = "nan:0x";

// JSON has no infinities or NaNs, so those are written as strings; a NaN is written with its
// whole bit pattern so that it, too, reads back exactly as it was set.
Json encodeFloat(float value) {
    if (std::isfinite(value)) {
        return Json(value);
    }
    if (std::isinf(value)) {
        return Json(value < 0 ? "-inf" : "inf");
    }
    // Eight digits hold any 32-bit value, so to_chars cannot run out of room and its error code
    // goes unchecked. A quiet NaN with bits 7fc00000 comes out as "nan:0x7fc00000".
    char digits[8];
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const auto end = std::to_chars(std::begin(digits), std::end(digits), bits, 16).ptr;
    const std::string_view hex(digits, static_cast<std::size_t>(end - digits));
    return Json(std::string(kNanPrefix) + std::string(8 - hex.size(), '0') + std::string(hex));
}

std::optional<float> decodeNonFinite(std::string_view text) {
    if (text == "inf") {
        return std::numeric_limits<float>::infinity();
    }
    if (text == "-inf") {
        return -std::numeric_limits<float>::infinity();
    }
    if (!text.starts_with(kNanPrefix) || text.size() != kNanPrefix.size() + 8) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    const char* first = text.data() + kNanPrefix.size();
    const char* last = text.data() + text.size();
    const auto parsed = std::from_chars(first, last, bits, 16);
    // from_chars succeeds on a valid start and stops at the first other character, so
    // "nan:0x7fc0zzzz" is caught only by comparing ptr with the end.
    if (parsed.ec != std::errc{} || parsed.ptr != last) {
        return std::nullopt;
    }
    const auto value = std::bit_cast<float>(bits);
    // Only NaN patterns count: "nan:0x3f800000" would be 1.0 and is refused.
    return std::isnan(value) ? std::optional<float>(value) : std::nullopt;
}

Json encodeValue(const PreferenceValue& value) {
    Json entry = Json::object();
    if (const int* i = std::get_if<int>(&value)) {
        entry["int"] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        entry["float"] = encodeFloat(*f);
    } else {
        entry["string"] = std::get<std::string>(value);
    }
    return entry;
}

std::optional<int> decodeInt(const Json& value) {
    // Unsigned must be tested first, because is_number_integer is true for it as well:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check. A number
    // written with a fraction or exponent, even 3.0, matches neither branch.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::optional<int>(static_cast<int>(n))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()
                   ? std::optional<int>(static_cast<int>(n))
                   : std::nullopt;
    }
    return std::nullopt;
}

std::optional<float> decodeFloat(const Json& value) {
    if (value.is_string()) {
        return decodeNonFinite(value.get_ref<const std::string&>());
    }
    return value.is_number() ? std::optional<float>(value.get<float>()) : std::nullopt;
}

// Console lines quote the offending text; a damaged file can hold megabytes of it.
std::string excerpt(const Json& value) {
    constexpr std::size_t kLongest = 60;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kLongest) {
        text.resize(kLongest);
        text += "...";
    }
    return text;
}

// Dumping the key as JSON adds the quotes and escapes line breaks, so a key cannot split a console
// line.
std::string quoted(const std::string& key) {
    return excerpt(Json(key));
}

// Returns the decoded value, or sets error to why the entry is not one.
std::optional<PreferenceValue> decodeEntry(const std::string& key, const Json& entry,
                                           std::string& error) {
    if (!entry.is_object() || entry.size() != 1) {
        error =
            "key " + quoted(key) + " is not an object with one of \"int\", \"float\", \"string\"";
        return std::nullopt;
    }
    const auto member = entry.begin();
    const std::string& type = member.key();
    const Json& value = member.value();
    std::optional<PreferenceValue> decoded;
    if (type == "int") {
        if (const auto i = decodeInt(value)) {
            decoded = *i;
        }
    } else if (type == "float") {
        if (const auto f = decodeFloat(value)) {
            decoded = *f;
        }
    } else if (type == "string") {
        if (value.is_string()) {
            decoded = value.get<std::string>();
        }
    } else {
        error = "key " + quoted(key) + " has unknown type " + quoted(type);
        return std::nullopt;
    }
    // Nothing is decoded here when the type is known but its value does not fit, as with {"int":
    // 2147483648}, one past the largest int.
    if (!decoded) {
        error = "key " + quoted(key) + " holds " + excerpt(value) + ", which is not a valid \"" +
                type + "\" value";
    }
    return decoded;
}

DecodedPreferences decodeDocument(const Json& document) {
    if (!document.is_object()) {
        return {{}, "the top level is not an object"};
    }
    const auto format = document.find("format");
    if (format == document.end()) {
        return {{}, "\"format\" is missing"};
    }
    // The type is tested first because get() throws on a string or object; 1.0 is a float and is
    // refused.
    if (!format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        return {{}, "\"format\" is " + format->dump() + ", expected " + std::to_string(kFormat)};
    }
    const auto keys = document.find("keys");
    if (keys == document.end() || !keys->is_object()) {
        return {{}, "\"keys\" is missing or not an object"};
    }
    DecodedPreferences decoded;
    for (const auto& [key, entry] : keys->items()) {
        auto value = decodeEntry(key, entry, decoded.error);
        if (!value) {
            return {{}, decoded.error};
        }
        decoded.table.emplace(key, std::move(*value));
    }
    return decoded;
}

}  // namespace

EncodedPreferences encodePreferences(const PreferenceTable& table) {
    Json keys = Json::object();
    for (const auto& [key, value] : table) {
        keys[key] = encodeValue(value);
    }
    const Json document = {{"format", kFormat}, {"keys", std::move(keys)}};
    EncodedPreferences encoded;
    // The strict dump doubles as the UTF-8 check: it throws on an invalid byte, and only then is
    // the document dumped again with replacements, which do not read back as the text that was
    // set.
    try {
        encoded.text = document.dump(2);
    } catch (const Json::type_error&) {
        encoded.warning = "some keys or strings are not valid UTF-8 and were saved with U+FFFD";
        encoded.text = document.dump(2, ' ', false, Json::error_handler_t::replace);
    }
    encoded.text += '\n';
    return encoded;
}

DecodedPreferences decodePreferences(std::string_view text) {
    // This runs on the raw text, before a document is built, so the recursive dump in excerpt()
    // only meets nesting within the limit.
    if (const auto tooDeep = findTooDeepNesting(text)) {
        const TextPosition at = positionOf(text, *tooDeep);
        return {{},
                "invalid JSON: " + tooDeepMessage() + " at line " + std::to_string(at.line) +
                    ", column " + std::to_string(at.column)};
    }
    try {
        // Json::exception is the base of the library's own exceptions, so bad syntax, invalid
        // UTF-8 and numbers too large for float, such as 1e39, all come back as a message.
        return decodeDocument(Json::parse(text));
    } catch (const Json::exception& error) {
        return {{}, "invalid JSON: " + parserMessage(error.what())};
    }
}

}  // namespace sf::host
