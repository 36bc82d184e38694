/*
 * Keeps the script commands by name, each with a function that checks a step and one that runs it,
 * and offers helpers for checking steps. The helpers return an empty string when the step is fine
 * and otherwise the message to show.
 */
#include "host/core/script_commands.h"

#include <algorithm>
#include <limits>

#include "platform/fields.h"

namespace sf::host {

void ScriptCommands::add(std::string name, Check check, Run run) {
    // Adding a name again replaces both of its functions.
    commands_[std::move(name)] = Entry{std::move(check), std::move(run)};
}

// Null means the name is unknown; otherwise the pointer leads into the stored entry, not to a
// copy.
const ScriptCommands::Check* ScriptCommands::check(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second.check;
}

const ScriptCommands::Run* ScriptCommands::run(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second.run;
}

std::string ScriptCommands::names() const {
    std::string all;
    for (auto& [name, entry] : commands_)
        all += (all.empty() ? "" : ", ") + name;
    return all;
}

namespace {
// The type test is passed as a member pointer, so one function serves each kind of value. A
// missing key and a wrong type give different messages.
std::string require(const DataValue& step, std::string_view key, bool (DataValue::*is)() const,
                    std::string_view what) {
    const DataValue* v = step.find(key);
    if (!v)
        return "missing \"" + std::string(key) + "\"";
    if (!(v->*is)())
        return "\"" + std::string(key) + "\" must be " + std::string(what);
    return {};
}
}  // namespace

std::string requireString(const DataValue& step, std::string_view key) {
    return require(step, key, &DataValue::isString, "a string");
}

std::string requireNumber(const DataValue& step, std::string_view key) {
    if (auto err = require(step, key, &DataValue::isNumber, "a number"); !err.empty())
        return err;
    // Every number a step carries becomes a float.
    constexpr double kLargest = std::numeric_limits<float>::max();
    // A value such as 1e39 is a valid double but exceeds the largest float, about 3.4e38. The
    // lookup cannot be null here, as the key was found above.
    if (auto err = checkRange(*step.find(key), {-kLargest, kLargest}); !err.empty())
        return "\"" + std::string(key) + "\": " + err;
    return {};
}

std::string allowKeys(const DataValue& step, std::initializer_list<std::string_view> keys) {
    for (auto& [k, v] : step.asRecord()) {
        // These three keys are accepted in every step, so callers list only their own; the first
        // unknown key ends the check.
        if (k == "at" || k == "frame" || k == "do")
            continue;
        if (std::find(keys.begin(), keys.end(), k) == keys.end())
            return "unknown key \"" + k + "\"";
    }
    return {};
}

}  // namespace sf::host
