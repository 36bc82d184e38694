/*
 * Blends the tracks of several clips into one value per object property, then writes the results
 * to the scene. PoseBlend::add samples a track and gathers it into the target for that object and
 * property; apply then writes each target once, so the order is all adds first, then apply.
 * Targets hold plain pointers to the object and the track, so both must live until apply is done.
 * Nothing here empties the targets, so each new pose needs a new PoseBlend. checkFieldTrack tells
 * beforehand why a field track would not fit, where the write itself just skips an unknown
 * component or field.
 */
#include "host/animation/pose.h"

#include <algorithm>

#include "host/scene/plain_values.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace sf::host {

namespace {

// The keys' numbers at `t`: linear between the key pair around it, held past the ends.
std::array<float, 4> sample(const std::vector<AnimationKey>& keys, float t) {
    // Needs at least one key, sorted by time.
    if (t <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            const float span = b.time - a.time;
            // For keys 10 at time 1 and 20 at time 3, t = 1.5 gives f = 0.5 / 2 = 0.25 and the
            // value 12.5.
            const float f = span > 0 ? (t - a.time) / span : 1.0f;
            std::array<float, 4> out{};
            for (std::size_t k = 0; k < out.size(); ++k)
                out[k] = a.value[k] + (b.value[k] - a.value[k]) * f;
            return out;
        }
    return keys.back().value;
}

// Steps rather than blends: the last key at or before `t` decides, and before the first key its
// value already holds.
bool sampleActive(const std::vector<AnimationKey>& keys, float t) {
    bool active = keys.front().active;
    for (auto& k : keys)
        if (k.time <= t)
            active = k.active;
    return active;
}

Vec3 vec3(const std::array<float, 4>& v) {
    return {v[0], v[1], v[2]};
}

// Leaves out the object, which add compares by pointer, and the shape of the keys.
bool sameTarget(const AnimationTrack& a, const AnimationTrack& b) {
    return a.property == b.property && a.component == b.component && a.field == b.field;
}

// Returns the first component with that type name; the object keeps ownership.
Component* componentOf(const GameObject& object, const std::string& typeName) {
    for (auto& c : object.components())
        if (c->typeName() == typeName)
            return c.get();
    return nullptr;
}

const FieldInfo* fieldOf(const ComponentType& type, const std::string& name) {
    for (auto& f : *type.fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

}  // namespace

void PoseBlend::add(GameObject& object, const AnimationTrack& track, float t, float weight) {
    auto it = std::find_if(targets_.begin(), targets_.end(), [&](const Target& target) {
        return target.object == &object && sameTarget(*target.track, track);
    });
    // The active weight starts at -1 so that even a clip of weight 0 can set the flag.
    if (it == targets_.end())
        it = targets_.insert(targets_.end(), Target{&object, &track, 0, {}, {}, -1, true});
    Target& target = *it;
    const float total = target.weight + weight;
    switch (track.property) {
        case TrackProperty::Rotation: {
            const Quat q = Quat::euler(vec3(sample(track.keys, t)));
            // A running blend: weights 1 and then 3 turn 3/4 of the way to the second rotation.
            // The first rotation is taken whole, which also avoids dividing by a zero total.
            target.rotation = target.weight == 0 ? q : slerp(target.rotation, q, weight / total);
            break;
        }
        case TrackProperty::Active:
            // A show flag cannot be blended: the heaviest clip decides.
            if (weight > target.activeWeight) {
                target.activeWeight = weight;
                target.active = sampleActive(track.keys, t);
            }
            break;
        default: {
            const auto v = sample(track.keys, t);
            // Sums are weighted here and divided in write: 10 at weight 1 and 20 at weight 3 give
            // 70 / 4 = 17.5.
            for (std::size_t k = 0; k < v.size(); ++k)
                target.sum[k] += v[k] * weight;
        }
    }
    // Updated last, because the rotation case needs the weight from before this track.
    target.weight = total;
}

void PoseBlend::apply(const ComponentRegistry& registry) const {
    for (auto& target : targets_)
        write(target, registry);
}

void PoseBlend::write(const Target& target, const ComponentRegistry& registry) const {
    Transform& tr = target.object->transform();
    // Needs a total weight other than zero; rotation and active targets do not use the mean.
    const Vec3 mean = vec3(target.sum) / target.weight;
    switch (target.track->property) {
        case TrackProperty::Position:
            tr.setLocalPosition(mean);
            return;
        case TrackProperty::Scale:
            tr.setLocalScale(mean);
            return;
        case TrackProperty::Rotation:
            tr.setLocalRotation(target.rotation);
            return;
        case TrackProperty::Active:
            // Calls setActive only on a real change, not every frame.
            if (target.object->activeSelf() != target.active)
                target.object->setActive(target.active);
            return;
        case TrackProperty::Field:
            break;
    }
    // Scalar or list, and the list's width, come from the first track added for this target.
    const AnimationTrack& track = *target.track;
    Component* component = componentOf(*target.object, track.component);
    const ComponentType* type = registry.find(track.component);
    const FieldInfo* field = type ? fieldOf(*type, track.field) : nullptr;
    if (!component || !field)
        return;
    DataValue value;
    if (track.scalar) {
        value = DataValue(static_cast<double>(target.sum[0] / target.weight));
    } else {
        DataValue::List numbers;
        for (int k = 0; k < track.width; ++k)
            numbers.emplace_back(static_cast<double>(target.sum[k] / target.weight));
        value = DataValue(std::move(numbers));
    }
    PlainValues plain;
    field->read(type->cast(*component), value, plain);
    // The value went in through the field table, not a scene object's own setter, so the scene is
    // told here.
    target.object->scene().looksChanged();
}

std::string checkFieldTrack(const ComponentRegistry& registry, const GameObject& object,
                            const AnimationTrack& track) {
    const ComponentType* type = registry.find(track.component);
    if (!type || !componentOf(object, track.component))
        return "\"" + object.path() + "\" has no " + track.component;
    const FieldInfo* field = fieldOf(*type, track.field);
    if (!field)
        return track.component + " has no field \"" + track.field + "\"";
    const std::string& kind = field->typeName;
    // A float takes bare numbers only; a list of one number fits no kind. Three numbers suit a
    // vec3 or a color, four only a color.
    const bool fits = track.scalar
                          ? kind == "float"
                          : (track.width == 2 && kind == "vec2") ||
                                (track.width == 3 && (kind == "vec3" || kind == "color")) ||
                                (track.width == 4 && kind == "color");
    if (!fits)
        return track.component + "." + track.field + " is a " + kind +
               " field, which keys of this shape cannot animate";
    return {};
}

}  // namespace sf::host
