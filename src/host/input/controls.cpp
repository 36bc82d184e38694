/*
 * Turns controls data into a Controls value, checking it entry by entry on the way. The overload
 * taking a path parses the JSON and hands over to the one taking a DataValue, which gives the
 * "keys" and "gamepad" parts to a reader of their own. Errors travel up as strings: an empty one
 * means success, and the first complaint ends the reading and gets the file name put in front.
 * Both readers fill a local Controls, so the caller's object changes only once the whole document
 * is accepted.
 */
#include "host/input/controls.h"

#include <limits>

#include "host/data/json_data.h"
#include "platform/quote_text.h"

namespace sf::host {

namespace {
constexpr double kLargestFloat = std::numeric_limits<float>::max();
// Spells out the limits of kLargestFloat for error messages, so the two must stay in step.
constexpr char kFloatRange[] = " from -3.4028234663852886e+38 to 3.4028234663852886e+38";

// Axis values and scales are floats; a larger number would become infinity and make
// every axis it feeds infinite or not a number.
bool fitsFloat(const DataValue& v) {
    // The range is tested on the double, before any cast to float; a NaN fails both comparisons
    // and is refused too.
    return v.isNumber() && v.asNumber() >= -kLargestFloat && v.asNumber() <= kLargestFloat;
}

// Null stands for both a missing field and one that is not a string. The pointer leads into
// `entry` and lasts no longer than it does.
const std::string* stringAt(const DataValue& entry, std::string_view key) {
    const DataValue* v = entry.find(key);
    return v && v->isString() ? &v->asString() : nullptr;
}

std::string readKeys(const DataValue& list, Controls& out) {
    if (!list.isList())
        return "\"keys\": expected a list of bindings";
    for (std::size_t i = 0; i < list.asList().size(); ++i) {
        const DataValue& e = list.asList()[i];
        // Entries are counted from 1 in messages, so the first one in the list is "entry 1".
        const std::string where = "\"keys\" entry " + std::to_string(i + 1) + ": ";
        const std::string* keyName = e.isRecord() ? stringAt(e, "key") : nullptr;
        if (!keyName)
            return where + "expected {\"key\": NAME, \"axis\" or \"button\": NAME}";
        const auto key = keyNamed(*keyName);
        if (!key)
            return where + "unknown key " + quoteText(*keyName) + "; keys are " + keyNames();
        const std::string* axis = stringAt(e, "axis");
        const std::string* button = stringAt(e, "button");
        // True when both names are given or neither is, so exactly one must be present. A field
        // that is not a string counts as absent here.
        if ((axis != nullptr) == (button != nullptr))
            return where + "give \"axis\" or \"button\"";
        if (button) {
            // A button binding carries no axis value, so a "value" field in such an entry is not
            // looked at.
            out.keys.push_back({*key, KeyBinding::To::Button, *button});
            continue;
        }
        const DataValue* value = e.find("value");
        if (!value || !fitsFloat(*value))
            return where + "an axis binding needs a number \"value\"" + kFloatRange;
        out.keys.push_back(
            {*key, KeyBinding::To::Axis, *axis, static_cast<float>(value->asNumber())});
    }
    return {};
}

std::string readGamepad(const DataValue& pad, Controls& out) {
    if (!pad.isRecord())
        return "\"gamepad\": expected a record";
    // The three parts are optional: a missing "deadZone" keeps the default from Controls, and
    // missing lists stay empty.
    if (const DataValue* dz = pad.find("deadZone")) {
        // 0 is accepted and 1 is refused.
        if (!dz->isNumber() || dz->asNumber() < 0 || dz->asNumber() >= 1)
            return "\"gamepad\": \"deadZone\" is a number from 0 up to 1";
        out.deadZone = static_cast<float>(dz->asNumber());
    }
    if (const DataValue* axes = pad.find("axes")) {
        if (!axes->isList())
            return "\"gamepad\": \"axes\" is a list";
        for (std::size_t i = 0; i < axes->asList().size(); ++i) {
            const DataValue& e = axes->asList()[i];
            const std::string* stick = e.isRecord() ? stringAt(e, "stick") : nullptr;
            const std::string* axis = e.isRecord() ? stringAt(e, "axis") : nullptr;
            const DataValue* scale = e.isRecord() ? e.find("scale") : nullptr;
            // "scale" may be left out, but one that is present must be a number that fits a float;
            // it is not quietly replaced by 1.
            if (!stick || !axis || (scale && !fitsFloat(*scale)))
                return "\"gamepad\" axes entry " + std::to_string(i + 1) +
                       ": expected {\"stick\": NAME, \"axis\": NAME, \"scale\": NUMBER}" +
                       kFloatRange;
            // Unlike key names, which keyNamed must know, the stick name is stored as written.
            out.sticks.push_back(
                {*stick, *axis, scale ? static_cast<float>(scale->asNumber()) : 1.0f});
        }
    }
    if (const DataValue* buttons = pad.find("buttons")) {
        if (!buttons->isList())
            return "\"gamepad\": \"buttons\" is a list";
        for (std::size_t i = 0; i < buttons->asList().size(); ++i) {
            const DataValue& e = buttons->asList()[i];
            const std::string* button = e.isRecord() ? stringAt(e, "button") : nullptr;
            const std::string* to = e.isRecord() ? stringAt(e, "to") : nullptr;
            if (!button || !to)
                return "\"gamepad\" buttons entry " + std::to_string(i + 1) +
                       ": expected {\"button\": NAME, \"to\": NAME}";
            out.padButtons.push_back({*button, *to});
        }
    }
    return {};
}
}  // namespace

std::string readControls(const std::filesystem::path& file, Controls& out) {
    std::string error;
    auto data = readJsonFile(file, error);
    // The parser's own message wins; the general one covers a failure that left `error` empty.
    if (!data)
        return error.empty() ? file.string() + ": cannot be read" : error;
    return readControls(*data, file.string(), out);
}

std::string readControls(const DataValue& data, const std::string& file, Controls& out) {
    if (!data.isRecord())
        return file + ": expected a record with \"keys\" and \"gamepad\"";
    // Starts from the defaults rather than from `out`, so nothing of earlier bindings is mixed
    // into the new ones.
    Controls read;
    if (const DataValue* keys = data.find("keys"))
        if (auto err = readKeys(*keys, read); !err.empty())
            return file + ": " + err;
    if (const DataValue* pad = data.find("gamepad"))
        if (auto err = readGamepad(*pad, read); !err.empty())
            return file + ": " + err;
    out = std::move(read);
    return {};
}

}  // namespace sf::host
