/*
 * Converts level-data values into typed C++ values and formats them back as text in the same
 * notation. A reader returns an empty string on success, else a message, and the enclosing readers
 * put their key or index in front, so a bad list entry reads like `offset: [1]: expected a number,
 * got ...`. Object references and event actions are bound later: their readers queue a callback
 * through LoadContext::resolveLater that holds the address of the destination. That destination
 * and the context must therefore stay in place until the callbacks have run. Once bound, an
 * event's actions are run by invoke().
 */
#include "platform/fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/game_object.h"
#include "platform/name_hint.h"
#include "platform/ui_types.h"

namespace sf {

// The switch has no default, so compilers that check enum switches can report a kind added without
// a name; the final return covers values outside the enum.
std::string_view argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a boolean argument";
        case ArgKind::Int:
            return "an integer argument";
        case ArgKind::Float:
            return "a number argument";
        case ArgKind::String:
            return "a string argument";
    }
    return "";
}

std::string LoadContext::findAsset(AssetKind, const std::string&) {
    return {};
}

// Returned by reference, so an override needs a list that outlives the call, as the static one
// does here.
const std::vector<std::string>& LoadContext::layerNames() {
    static const std::vector<std::string> defaultOnly{"Default"};
    return defaultOnly;
}

std::string nearestFieldHint(std::string_view name, const std::vector<FieldInfo>& fields) {
    std::vector<std::string_view> names;
    names.reserve(fields.size());
    for (const FieldInfo& f : fields)
        names.push_back(f.name);
    return nearestNameHint(name, names);
}

std::string expected(std::string_view what, const DataValue& got) {
    return "expected " + std::string(what) + ", got " + std::string(got.kindName());
}

// Puts a backslash before quotes and backslashes, so `a"b` becomes `"a\"b"`.
std::string quotedText(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// A length above 1 means something already follows the opening bracket, so the comma goes before
// each number but the first. The record and event writers use the same test.
std::string numbersText(std::initializer_list<float> numbers) {
    std::string out = "[";
    for (float n : numbers)
        out += (out.size() > 1 ? ", " : "") + floatText(n);
    return out + "]";
}

// Walks from the object up to its root, putting each parent in front: Lid in Box in Room gives
// "Room/Box/Lid". Quoting comes last, so the whole path is escaped once.
std::string objectPathText(const GameObject* object) {
    if (!object)
        return "null";
    std::string path = object->name();
    for (const GameObject* p = object->parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return quotedText(path);
}

// `record` must point to the type the table was built for, because the text functions cast it back
// without a check.
std::string recordText(const void* record, const std::vector<FieldInfo>& fields) {
    std::string out = "{";
    for (const FieldInfo& f : fields)
        out += (out.size() > 1 ? ", " : "") + quotedText(f.name) + ": " + f.text(record);
    return out + "}";
}

// Angles are recomputed from the quaternion, so they may differ from the ones in the level data
// while describing the same rotation.
std::string FieldCodec<Quat>::text(const Quat& q) {
    const Vec3 e = q.eulerAngles();
    return numbersText({e.x, e.y, e.z});
}

// An action stores no component name or argument value, so just its target and operation are
// written.
std::string FieldCodec<EventList>::text(const EventList& events) {
    std::string out = "[";
    for (const EventList::Action& a : events.actions())
        out += (out.size() > 1 ? ", " : "") + std::string("{\"target\": ") +
               objectPathText(a.target.get()) + ", \"operation\": " + quotedText(a.operation) + "}";
    return out + "]";
}

// Kept apart from the double version because widening would expose rounding digits: 0.1f prints as
// 0.1 here, but as 0.10000000149011612 after conversion to double.
std::string floatText(float f) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    return std::string(buf, end);
}

// The shortest form of a double takes at most 24 characters, so the buffer can't run out and the
// error code isn't needed.
std::string numberText(double d) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
    return std::string(buf, end);
}

std::string rangeText(NumberRange range) {
    return "from " + numberText(range.min) + " to " + numberText(range.max);
}

std::string checkRange(const DataValue& v, NumberRange range) {
    if (!v.isNumber() || (v.asNumber() >= range.min && v.asNumber() <= range.max))
        return {};
    return "expected a number " + rangeText(range) + ", got " + numberText(v.asNumber());
}

// The data's keys drive the loop, so a field that isn't mentioned keeps the value it had in `out`.
// Reading stops at the first error, with the fields before it already written.
std::string readRecord(const DataValue& v, void* out, const std::vector<FieldInfo>& fields,
                       LoadContext& ctx) {
    if (!v.isRecord())
        return expected("a record", v);
    for (auto& [key, value] : v.asRecord()) {
        const FieldInfo* field = nullptr;
        // The search doesn't stop at a match, so if a table holds a name twice, the later entry is
        // used.
        for (auto& f : fields)
            if (f.name == key)
                field = &f;
        if (!field)
            return key + ": unknown field" + nearestFieldHint(key, fields);
        if (auto err = field->read(out, value, ctx); !err.empty())
            return key + ": " + err;
    }
    return {};
}

std::string FieldCodec<int>::read(const DataValue& v, int& out, LoadContext&) {
    if (!v.isNumber())
        return expected("an integer", v);
    const double d = v.asNumber();
    // Checked before the cast, since converting an out-of-range double to int is undefined. 3.0
    // passes and 3.5 fails the floor test; NaN fails it too, as it is unequal to itself, and
    // infinity fails the limits.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return "expected an integer from " + numberText(std::numeric_limits<int>::min()) + " to " +
               numberText(std::numeric_limits<int>::max()) + ", got " + numberText(d);
    out = static_cast<int>(d);
    return {};
}

namespace {
// Converting a double beyond float's range is undefined, not infinity.
std::string checkFloat(double d) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Written as a test for acceptance, so NaN falls through to the error along with values such
    // as 1e39.
    if (d >= -kLargest && d <= kLargest)
        return {};
    return "expected a number from -" + numberText(kLargest) + " to " + numberText(kLargest) +
           ", got " + numberText(d);
}
}  // namespace

std::string FieldCodec<float>::read(const DataValue& v, float& out, LoadContext&) {
    if (!v.isNumber())
        return expected("a number", v);
    if (auto err = checkFloat(v.asNumber()); !err.empty())
        return err;
    out = static_cast<float>(v.asNumber());
    return {};
}

namespace {
// `out` needs room for `max` floats; the size is checked before anything is written. Slots past
// the end of a shorter list are left alone, which lets a caller preset defaults. An error can
// leave earlier slots filled, so callers pass a local array and copy it to the real field on
// success.
std::string readNumbers(const DataValue& v, std::size_t min, std::size_t max, float* out,
                        std::string_view what) {
    if (!v.isList())
        return expected(what, v);
    if (const std::size_t n = v.asList().size(); n < min || n > max)
        return "expected " + std::string(what) + ", got a list of " + std::to_string(n) +
               (n == 1 ? " value" : " values");
    for (std::size_t i = 0; i < v.asList().size(); ++i) {
        const DataValue& e = v.asList()[i];
        if (!e.isNumber())
            return "[" + std::to_string(i) + "]: " + expected("a number", e);
        if (auto err = checkFloat(e.asNumber()); !err.empty())
            return "[" + std::to_string(i) + "]: " + err;
        out[i] = static_cast<float>(e.asNumber());
    }
    return {};
}
}  // namespace

std::string FieldCodec<Vec2>::read(const DataValue& v, Vec2& out, LoadContext&) {
    float n[2];
    if (auto err = readNumbers(v, 2, 2, n, "[x, y]"); !err.empty())
        return err;
    out = {n[0], n[1]};
    return {};
}

std::string FieldCodec<Vec3>::read(const DataValue& v, Vec3& out, LoadContext&) {
    float n[3];
    if (auto err = readNumbers(v, 3, 3, n, "[x, y, z]"); !err.empty())
        return err;
    out = {n[0], n[1], n[2]};
    return {};
}

std::string FieldCodec<Rect>::read(const DataValue& v, Rect& out, LoadContext&) {
    float n[4];
    if (auto err = readNumbers(v, 4, 4, n, "[x, y, width, height]"); !err.empty())
        return err;
    out = {n[0], n[1], n[2], n[3]};
    return {};
}

std::string FieldCodec<Quat>::read(const DataValue& v, Quat& out, LoadContext&) {
    float n[3];
    if (auto err = readNumbers(v, 3, 3, n, "[pitch, yaw, roll] in degrees"); !err.empty())
        return err;
    out = Quat::euler(n[0], n[1], n[2]);
    return {};
}

// Text is read as hex digits, two per channel, and anything else as a list. "#ff8000" gives
// 255/255 = 1, 128/255 = about 0.502 and 0, with alpha staying at 1.
std::string FieldCodec<Color>::read(const DataValue& v, Color& out, LoadContext&) {
    if (v.isString()) {
        const std::string& s = v.asString();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        // Either length leaves an even number of digits after the '#', so s[i + 1] below stays
        // inside the string.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                const int hi = hex(s[i]), lo = hex(s[i + 1]);
                if (hi < 0 || lo < 0)
                    return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
                ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {ch[0], ch[1], ch[2], ch[3]};
            return {};
        }
        return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
    }
    // With three numbers the fourth slot is not written, so alpha stays 1.
    float n[4] = {1, 1, 1, 1};
    if (auto err = readNumbers(v, 3, 4, n, "[r, g, b] or [r, g, b, a]"); !err.empty())
        return err;
    out = {n[0], n[1], n[2], n[3]};
    return {};
}

std::string FieldCodec<Handle<GameObject>>::read(const DataValue& v, Handle<GameObject>& out,
                                                 LoadContext& ctx) {
    if (v.isNull()) {
        out = {};
        return {};
    }
    if (!v.isString())
        return expected("an object path", v);
    // The callback gets its own copy of the path, so it doesn't depend on `v`. Until it runs,
    // `out` keeps its previous value.
    Handle<GameObject>* target = &out;
    std::string path = v.asString();
    ctx.resolveLater([target, path, &ctx]() -> std::string {
        GameObject* o = ctx.findObject(path);
        if (!o)
            return "no object at \"" + path + "\"";
        *target = Handle<GameObject>(o);
        return {};
    });
    return {};
}

// Shared by the component handle codecs, which differ by type: `take` stores the component it
// finds and returns whether there was one, while `type` serves to name it in the message.
std::string resolveComponentPath(const std::string& path, LoadContext& ctx,
                                 const std::function<bool(GameObject&)>& take,
                                 const std::type_info& type) {
    GameObject* o = ctx.findObject(path);
    if (!o)
        return "no object at \"" + path + "\"";
    if (!take(*o))
        return "\"" + path + "\" has no " + ctx.componentTypeName(type);
    return {};
}

// Checks the shape of each action now and queues its binding, so the list is empty after a
// successful read until the callbacks run. Actions then appear in the order the callbacks are run.
std::string FieldCodec<EventList>::read(const DataValue& v, EventList& out, LoadContext& ctx) {
    if (!v.isList())
        return expected("a list of actions", v);
    out.clear();
    for (std::size_t i = 0; i < v.asList().size(); ++i) {
        const DataValue& a = v.asList()[i];
        const std::string at = "[" + std::to_string(i) + "]";
        if (!a.isRecord())
            return at + ": " + expected("an action record", a);
        std::string target, operation, component;
        const DataValue* argument = nullptr;
        for (auto& [key, value] : a.asRecord()) {
            // Handled apart from the other keys because an argument may be any kind of value,
            // while those must be strings.
            if (key == "argument") {
                argument = &value;
                continue;
            }
            std::string* slot = key == "target"      ? &target
                                : key == "operation" ? &operation
                                : key == "component" ? &component
                                                     : nullptr;
            if (!slot)
                return at + "." + key + ": unknown key (target, operation, component, argument)";
            if (!value.isString())
                return at + "." + key + ": " + expected("a string", value);
            *slot = value.asString();
        }
        // An absent key and an empty string look the same here, and both are refused. An empty
        // component is allowed and passed on to bindAction.
        if (target.empty())
            return at + ": missing \"target\"";
        if (operation.empty())
            return at + ": missing \"operation\"";
        // Copied because the pointer leads into `v`, which the callback must not rely on. The
        // optional also keeps "no argument" distinct from an argument that is null.
        std::optional<DataValue> arg;
        if (argument)
            arg = *argument;
        // The strings are captured by value since they end with this loop pass; `at` goes along so
        // that a late error still names the action's index.
        ctx.resolveLater([&out, &ctx, target, operation, component, arg, at]() -> std::string {
            GameObject* o = ctx.findObject(target);
            if (!o)
                return at + ": no object at \"" + target + "\"";
            EventList::Action action;
            if (auto err = ctx.bindAction(*o, operation, component, arg ? &*arg : nullptr, action);
                !err.empty())
                return at + ": " + err;
            // Added after binding succeeds, so a failed action leaves no half-built entry.
            out.addAction(std::move(action));
            return {};
        });
    }
    return {};
}

void EventList::invoke() const {
    // Copies, because an action may rebuild this very list (a reloaded object).
    const auto actions = actions_;
    // Both lists are copied before anything runs, so a listener added during this call is first
    // heard on the next one.
    const auto listeners = listeners_;
    // Each target is tested just before its own call, so an earlier action can still cause a later
    // one to be skipped.
    for (auto& a : actions)
        if (a.target && a.call)
            a.call();
    // Listeners are called untested, and an empty std::function throws, so addListener must be
    // given a callable one.
    for (auto& l : listeners)
        l();
}

}  // namespace sf
