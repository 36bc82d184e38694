#include "host/core/host_engine.h"
#include "platform/animation.h"
#include "platform/game_object.h"

namespace sf {

namespace {
// Discrete parameters change rarely and mark moments worth seeing in a run's record;
// floats move every frame and are left out.
void logChange(Animator& animator, std::string_view name, host::EventField value) {
    host::EventField fields[] = {{"object", animator.gameObject().path()}, {"name", name}, value};
    static_cast<host::HostEngine&>(animator.engine())
        .events()
        .emit("animator_parameter",
              std::vector<host::EventField>(std::begin(fields), std::end(fields)));
}
}  // namespace

const FieldTable<Animator>& Animator::fieldTable() {
    static const auto table = FieldTable<Animator>();
    return table;
}

void Animator::setFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        it = floats_.emplace(std::string(name), FloatParameter{}).first;
    it->second = {value, 0};
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        it = floats_.emplace(std::string(name), FloatParameter{}).first;
    FloatParameter& p = it->second;
    p.value = mathf::smoothDamp(p.value, value, p.velocity, dampTime, deltaTime);
}

float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second.value;
}

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it != bools_.end() && it->second == value)
        return;
    bools_[std::string(name)] = value;
    logChange(*this, name, host::EventField("value", value));
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setInt(std::string_view name, int value) {
    auto it = ints_.find(name);
    if (it != ints_.end() && it->second == value)
        return;
    ints_[std::string(name)] = value;
    logChange(*this, name, host::EventField("value", value));
}

int Animator::getInt(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

}  // namespace sf
