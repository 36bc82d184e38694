#pragma once
// The actions a headless script can take. Each host service registers the actions it
// understands; the runner checks every step against this list before the first frame,
// so a typo in a script is an error that names the step, not a silent no-op.
//
// A script is a JSON list of steps, each with a time ("at", seconds of real time since
// start-up, or "frame") and an action name in "do"; the other keys belong to the action:
//   [{"at": 0.5, "do": "axis", "name": "Horizontal", "value": 1},
//    {"frame": 90, "do": "invoke", "object": "Door", "operation": "Unlock"}]

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/data_value.h"

namespace sf::host {

class HostEngine;

class ScriptCommands {
  public:
    // Checks a step's keys before the run ("" when fine); `step` is the whole record.
    using Check = std::function<std::string(const DataValue& step)>;
    // Carries the step out at its time; an error is written to the console.
    using Run = std::function<std::string(HostEngine&, const DataValue& step)>;

    void add(std::string name, Check check, Run run);
    const Check* check(std::string_view name) const;
    const Run* run(std::string_view name) const;
    std::string names() const;

  private:
    struct Entry {
        Check check;
        Run run;
    };
    std::map<std::string, Entry, std::less<>> commands_;
};

// Helpers for checks: a required key of a kind, or an error naming it.
std::string requireString(const DataValue& step, std::string_view key);
// A number that fits a float, which is what every step's numbers become.
std::string requireNumber(const DataValue& step, std::string_view key);
// Only these keys (besides "at", "frame" and "do") may appear.
std::string allowKeys(const DataValue& step, std::initializer_list<std::string_view> keys);

}  // namespace sf::host
