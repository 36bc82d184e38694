#include "host/animation/clip_reader.h"

#include <algorithm>

#include "host/scene/json_data.h"
#include "host/scene/scene_library.h"

namespace sf::host {

namespace {

std::string readNumber(const DataValue& v, float& out) {
    if (!v.isNumber())
        return expected("a number", v);
    out = static_cast<float>(v.asNumber());
    return {};
}

std::string readTime(const DataValue& v, float& out) {
    if (auto err = readNumber(v, out); !err.empty())
        return err;
    return out < 0 ? "a time cannot be negative" : "";
}

std::string readVec3(const DataValue& v, Vec3& out) {
    if (!v.isList() || v.asList().size() != 3)
        return expected("[x, y, z]", v);
    float c[3];
    for (int i = 0; i < 3; ++i)
        if (auto err = readNumber(v.asList()[i], c[i]); !err.empty())
            return err;
    out = {c[0], c[1], c[2]};
    return {};
}

std::string readProperty(const DataValue& v, TrackProperty& out) {
    static const std::pair<const char*, TrackProperty> names[] = {
        {"position", TrackProperty::Position},
        {"rotation", TrackProperty::Rotation},
        {"scale", TrackProperty::Scale},
        {"active", TrackProperty::Active}};
    if (v.isString())
        for (auto& [name, property] : names)
            if (v.asString() == name) {
                out = property;
                return {};
            }
    return "expected one of position, rotation, scale, active";
}

std::string readKey(const DataValue& v, TrackProperty property, AnimationKey& out) {
    if (!v.isList() || v.asList().size() != 2)
        return expected("[time, value]", v);
    if (auto err = readTime(v.asList()[0], out.time); !err.empty())
        return err;
    const DataValue& value = v.asList()[1];
    if (property != TrackProperty::Active)
        return readVec3(value, out.value);
    if (!value.isBool())
        return expected("true or false", value);
    out.active = value.asBool();
    return {};
}

std::string readTrack(const DataValue& v, AnimationTrack& out) {
    if (!v.isRecord())
        return expected("a track record", v);
    const DataValue* property = v.find("property");
    if (!property)
        return "property: missing";
    if (auto err = readProperty(*property, out.property); !err.empty())
        return "property: " + err;
    for (auto& [key, value] : v.asRecord()) {
        if (key == "property")
            continue;
        if (key == "path") {
            if (!value.isString())
                return "path: " + expected("a string", value);
            out.path = value.asString();
        } else if (key == "keys") {
            if (!value.isList() || value.asList().empty())
                return "keys: expected a list of at least one key";
            out.keys.resize(value.asList().size());
            for (std::size_t i = 0; i < out.keys.size(); ++i)
                if (auto err = readKey(value.asList()[i], out.property, out.keys[i]); !err.empty())
                    return "keys[" + std::to_string(i) + "]: " + err;
        } else {
            return key + ": unknown key (expected path, property, keys)";
        }
    }
    if (out.keys.empty())
        return "keys: missing";
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return {};
}

std::string readEvent(const DataValue& v, AnimationEventKey& out) {
    if (!v.isRecord())
        return expected("an event record", v);
    for (auto& [key, value] : v.asRecord()) {
        if (key == "time") {
            if (auto err = readTime(value, out.time); !err.empty())
                return "time: " + err;
        } else if (key == "operation" || key == "component") {
            if (!value.isString() || value.asString().empty())
                return key + ": expected a non-empty string";
            (key == "operation" ? out.operation : out.component) = value.asString();
        } else if (key == "argument") {
            out.argument = value;
        } else {
            return key + ": unknown key (expected time, operation, component, argument)";
        }
    }
    return out.operation.empty() ? "operation: missing" : "";
}

template <class T, class Read>
std::string readList(const DataValue& v, std::vector<T>& out, Read read) {
    if (!v.isList())
        return expected("a list", v);
    out.resize(v.asList().size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (auto err = read(v.asList()[i], out[i]); !err.empty())
            return "[" + std::to_string(i) + "]: " + err;
    return {};
}

float lastTime(const AnimationClip& clip) {
    float last = 0;
    for (auto& track : clip.tracks)
        last = std::max(last, track.keys.back().time);
    for (auto& event : clip.events)
        last = std::max(last, event.time);
    return last;
}

}  // namespace

std::string readClip(const DataValue& v, AnimationClip& out) {
    if (!v.isRecord())
        return expected("a clip record or a clip file name", v);
    for (auto& [key, value] : v.asRecord()) {
        std::string err;
        if (key == "name") {
            if (!value.isString() || value.asString().empty())
                err = "expected a non-empty string";
            else
                out.name = value.asString();
        } else if (key == "length") {
            err = readTime(value, out.length);
        } else if (key == "speed") {
            err = readNumber(value, out.speed);
        } else if (key == "wrap") {
            if (value.isString() && (value.asString() == "once" || value.asString() == "loop"))
                out.wrap = value.asString() == "once" ? WrapMode::Once : WrapMode::Loop;
            else
                err = "expected once or loop";
        } else if (key == "tracks") {
            err = readList(value, out.tracks, readTrack);
        } else if (key == "events") {
            err = readList(value, out.events, readEvent);
        } else {
            err = "unknown key (expected name, length, speed, wrap, tracks, events)";
        }
        if (!err.empty())
            return key + ": " + err;
    }
    if (out.name.empty())
        return "name: missing";
    if (out.length <= 0)
        out.length = lastTime(out);
    std::stable_sort(
        out.events.begin(), out.events.end(),
        [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    return {};
}

std::string loadClipFile(const std::filesystem::path& dataDir, AnimationClip& clip) {
    const std::string file = clip.file;
    if (!SceneLibrary::validName(file))
        return "clip file \"" + file + "\" refused: a clip file name is a plain name";
    const auto path = dataDir / "animations" / (file + ".json");
    std::string error;
    auto data = readJsonFile(path, error);
    if (!data)
        return error.empty() ? path.string() + ": cannot be read" : error;
    AnimationClip loaded;
    loaded.name = file;
    if (auto err = readClip(*data, loaded); !err.empty())
        return path.string() + ": " + err;
    loaded.file = file;
    clip = std::move(loaded);
    return {};
}

}  // namespace sf::host

namespace sf {

std::string FieldCodec<AnimationClip>::read(const DataValue& v, AnimationClip& out, LoadContext&) {
    if (v.isString()) {
        if (!host::SceneLibrary::validName(v.asString()))
            return "expected a clip file name (a plain name), got \"" + v.asString() + "\"";
        out = {};
        out.name = v.asString();
        out.file = v.asString();
        return {};
    }
    out = {};
    return host::readClip(v, out);
}

}  // namespace sf
