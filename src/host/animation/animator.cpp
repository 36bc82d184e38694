#include <map>
#include <string>

#include "host/core/host_engine.h"
#include "platform/animation.h"
#include "platform/game_object.h"

namespace sf {

namespace {
// Discrete parameters change rarely and mark moments worth seeing in a run's record;
// floats move every frame and are left out.
void logChange(Animator& animator, std::string_view name, host::EventField value) {
    host::hostOf(animator.engine())
        .events()
        .emit("animator_parameter",
              {{"object", animator.gameObject().path()}, {"name", name}, value});
}

template <class T>
using Parameters = std::map<std::string, T, std::less<>>;

// The parameter named `name`, made with its default value the first time.
template <class T>
T& parameterOf(Parameters<T>& parameters, std::string_view name) {
    auto it = parameters.find(name);
    if (it == parameters.end())
        it = parameters.emplace(std::string(name), T{}).first;
    return it->second;
}

// Setting a discrete parameter to the value it already has is no change to record.
template <class T>
void setDiscrete(Animator& animator, Parameters<T>& parameters, std::string_view name, T value) {
    auto it = parameters.find(name);
    if (it != parameters.end() && it->second == value)
        return;
    parameters[std::string(name)] = value;
    logChange(animator, name, host::EventField("value", value));
}
}  // namespace

const FieldTable<Animator>& Animator::fieldTable() {
    static const auto table = FieldTable<Animator>();
    return table;
}

void Animator::setFloat(std::string_view name, float value) {
    parameterOf(floats_, name) = {value, 0};
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    FloatParameter& p = parameterOf(floats_, name);
    p.value = mathf::smoothDamp(p.value, value, p.velocity, dampTime, deltaTime);
}

float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second.value;
}

void Animator::setBool(std::string_view name, bool value) {
    setDiscrete(*this, bools_, name, value);
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setInt(std::string_view name, int value) {
    setDiscrete(*this, ints_, name, value);
}

int Animator::getInt(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

}  // namespace sf
