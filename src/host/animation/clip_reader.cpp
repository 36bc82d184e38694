/*
 * Turns parsed data values into AnimationClip objects and answers malformed input with a message
 * saying where it went wrong. A clip field enters through FieldCodec<AnimationClip>::read: a
 * record goes straight to readClip, while a string only leaves a file name in the clip, which
 * loadClipFile later swaps for the file's content. readClip passes tracks and events through
 * readList to readTrack and readEvent, and readTrack reads its keys with readKey. An empty string
 * means success, and outer readers put their key or index before an inner message. Keys and events
 * end up sorted by time, which sampling relies on.
 */
#include "host/animation/clip_reader.h"

#include <algorithm>
#include <array>

#include "host/data/json_data.h"
#include "host/data/plain_name.h"
#include "host/scene/plain_values.h"

namespace sf::host {

namespace {

// Uses the float field codec, so a clip's numbers are accepted or refused by the same rule as a
// float field; PlainValues only fills the codec's context argument.
std::string readNumber(const DataValue& v, float& out) {
    PlainValues none;
    return FieldCodec<float>::read(v, out, none);
}

std::string readTime(const DataValue& v, float& out) {
    if (auto err = readNumber(v, out); !err.empty())
        return err;
    return out < 0 ? "a time cannot be negative" : "";
}

// Wants exactly `count` numbers; the slots of `out` past `count` stay as they were.
std::string readNumbers(const DataValue& v, int count, std::array<float, 4>& out) {
    if (!v.isList() || static_cast<int>(v.asList().size()) != count)
        return expected(count == 3 ? "[x, y, z]" : std::to_string(count) + " numbers", v);
    for (int i = 0; i < count; ++i)
        if (auto err = readNumber(v.asList()[i], out[i]); !err.empty())
            return err;
    return {};
}

std::string readProperty(const DataValue& v, TrackProperty& out) {
    static const std::pair<const char*, TrackProperty> names[] = {
        {"position", TrackProperty::Position},
        {"rotation", TrackProperty::Rotation},
        {"scale", TrackProperty::Scale},
        {"active", TrackProperty::Active},
        {"field", TrackProperty::Field}};
    if (v.isString())
        for (auto& [name, property] : names)
            if (v.asString() == name) {
                out = property;
                return {};
            }
    return "expected one of position, rotation, scale, active, field";
}

// A field track takes its width from its first key: a number, or a list of 1 to 4.
std::string fieldShape(const DataValue& firstValue, AnimationTrack& track) {
    // Kept beside `width` because 5 and [5] both have width 1, and later keys must repeat the form
    // of the first.
    track.scalar = firstValue.isNumber();
    if (track.scalar) {
        track.width = 1;
        return {};
    }
    if (!firstValue.isList() || firstValue.asList().empty() || firstValue.asList().size() > 4)
        return expected("a number or a list of 1 to 4 numbers", firstValue);
    track.width = static_cast<int>(firstValue.asList().size());
    return {};
}

// The track's property must be settled before this is called, and for a field track also `scalar`
// and `width`. Position, rotation and scale tracks skip fieldShape and use the values an
// AnimationTrack starts with.
std::string readKey(const DataValue& v, const AnimationTrack& track, AnimationKey& out) {
    if (!v.isList() || v.asList().size() != 2)
        return expected("[time, value]", v);
    if (auto err = readTime(v.asList()[0], out.time); !err.empty())
        return err;
    const DataValue& value = v.asList()[1];
    if (track.property == TrackProperty::Active) {
        if (!value.isBool())
            return expected("true or false", value);
        out.active = value.asBool();
        return {};
    }
    if (track.scalar)
        return readNumber(value, out.value[0]);
    return readNumbers(value, track.width, out.value);
}

std::string readName(const DataValue& v, std::string& out) {
    if (!v.isString() || v.asString().empty())
        return expected("a non-empty string", v);
    out = v.asString();
    return {};
}

std::string readTrack(const DataValue& v, AnimationTrack& out) {
    if (!v.isRecord())
        return expected("a track record", v);
    // Looked up ahead of the loop because the record may hold its keys in any order, while the
    // property decides how key values are read and whether component and field are allowed.
    const DataValue* property = v.find("property");
    if (!property)
        return "property: missing";
    if (auto err = readProperty(*property, out.property); !err.empty())
        return "property: " + err;
    const bool isField = out.property == TrackProperty::Field;
    const DataValue* keys = v.find("keys");
    // Refusing an empty list here lets the loop below call asList freely, and lets lastTime and
    // sample take the first or last key without a check.
    if (!keys || !keys->isList() || keys->asList().empty())
        return "keys: expected a list of at least one key";
    if (isField) {
        const DataValue& first = keys->asList()[0];
        // A first key that is not a pair is passed over, since readKey reports it below. A first
        // key [0, [1, 0, 0]] sets width 3, so a later [1, [0, 1]] fails under its own index.
        if (first.isList() && first.asList().size() == 2)
            if (auto err = fieldShape(first.asList()[1], out); !err.empty())
                return "keys[0]: " + err;
    }
    for (auto& [key, value] : v.asRecord()) {
        std::string err;
        if (key == "property") {
            continue;
        } else if (key == "path") {
            if (!value.isString())
                err = expected("a string", value);
            else
                out.path = value.asString();
        } else if (isField && (key == "component" || key == "field")) {
            err = readName(value, key == "component" ? out.component : out.field);
        } else if (key == "keys") {
            out.keys.resize(value.asList().size());
            for (std::size_t i = 0; i < out.keys.size(); ++i)
                if (auto e = readKey(value.asList()[i], out, out.keys[i]); !e.empty())
                    return "keys[" + std::to_string(i) + "]: " + e;
        } else {
            err = isField ? "unknown key (expected path, property, component, field, keys)"
                          : "unknown key (expected path, property, keys)";
        }
        if (!err.empty())
            return key + ": " + err;
    }
    // The loop sees only keys that are present, so a missing component or field shows up here.
    if (isField && (out.component.empty() || out.field.empty()))
        return "a field track needs \"component\" and \"field\"";
    // Stable, so keys with equal times keep their written order and make a jump: with values 0 at
    // 0, 5 at 1 and 9 at 1, sample climbs towards 5 and gives 9 from time 1 on.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return {};
}

// Only `operation` is required. The argument is stored as it comes, whatever its kind, and a time
// left out keeps the event's initial value.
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

// Adds the item's index to a failure, so together with readClip and readTrack a message begins
// like "tracks: [2]: keys[0]: ".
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

// The last key of a track is its latest because readTrack has sorted them. Events are not sorted
// yet when readClip calls this, so each one is compared.
float lastTime(const AnimationClip& clip) {
    float last = 0;
    for (auto& track : clip.tracks)
        last = std::max(last, track.keys.back().time);
    for (auto& event : clip.events)
        last = std::max(last, event.time);
    return last;
}

}  // namespace

// Expects a fresh `out`, since keys missing from the record leave their members untouched. On an
// error `out` may be partly filled.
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
    // A length of 0 counts as left out. With keys up to 1.5 and an event at 2 the length becomes
    // 2.
    if (out.length <= 0)
        out.length = lastTime(out);
    std::stable_sort(
        out.events.begin(), out.events.end(),
        [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    return {};
}

// Reads into a separate clip and moves it over at the end, so on any error the caller's clip is
// unchanged.
std::string loadClipFile(const std::filesystem::path& dataDir, AnimationClip& clip) {
    const std::string file = clip.file;
    // Must come before the path is built, because the name becomes part of it.
    if (!plainName(file))
        return "clip file \"" + file + "\" refused: a clip file name is a plain name";
    const auto path = dataDir / "animations" / (file + ".json");
    std::string error;
    auto data = readJsonFile(path, error);
    if (!data)
        return error.empty() ? path.string() + ": cannot be read" : error;
    AnimationClip loaded;
    // Set before reading, so the file may omit "name" without failing readClip's check; a name in
    // the file replaces it.
    loaded.name = file;
    if (auto err = readClip(*data, loaded); !err.empty())
        return path.string() + ": " + err;
    // readClip does not set `file`, so the clip's source is put back here.
    loaded.file = file;
    clip = std::move(loaded);
    return {};
}

}  // namespace sf::host

namespace sf {

std::string FieldCodec<AnimationClip>::read(const DataValue& v, AnimationClip& out, LoadContext&) {
    if (v.isString()) {
        if (!host::plainName(v.asString()))
            return "expected a clip file name (a plain name), got \"" + v.asString() + "\"";
        // The clip has a name and a file but no tracks or events until loadClipFile fills it in.
        out = {};
        out.name = v.asString();
        out.file = v.asString();
        return {};
    }
    // Clears old content first, because readClip leaves members alone when their key is absent.
    out = {};
    return host::readClip(v, out);
}

}  // namespace sf
