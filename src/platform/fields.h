#pragma once
// Field tables: each component class lists its designer fields and public operations
// once, and that one list drives scene loading, validation and debugging views.
//
//   const FieldTable<Door>& Door::fieldTable() {
//       static const auto table = FieldTable<Door>()
//           .field("openAngle", &Door::openAngle)
//           .field("doorSound", &Door::doorSound)
//           .operation("Unlock", &Door::Unlock)
//           .operation("SetPower", &Door::SetPower);   // takes one int argument
//       return table;
//   }
//
// Every field and operation carries a one-line description (units, range, what it
// does), shown by `stillframe --components` with each field's default value:
//
//           .field("openAngle", &Door::openAngle, "degrees the door swings open")
//
// A behaviour made of parts keeps each part's fields and operations in the part's
// own table; the behaviour's table includes it, flattened, so level data stays flat:
//
//   struct LevelScript { float tipTime = 0; void ShowObjective(int); ... };
//   static const auto table = FieldTable<PlayerController>()
//       .field("walkSpeed", &P::walkSpeed, "metres per second")
//       .include(&P::levelScript, LevelScript::fieldTable());

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/data_value.h"
#include "platform/events.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace sf {

class Component;
class GameObject;
enum class AssetKind;

// A template: a copyable object tree kept beside the scenes, referenced by name.
struct TemplateData;
struct TemplateRef {
    std::string name;
    std::shared_ptr<const TemplateData> data;
    explicit operator bool() const { return data != nullptr; }
};

// The argument of an operation called from an event, a script or an animation.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };
std::string_view argKindName(ArgKind kind);

// What a field reader needs from the loader. Errors are returned as text; the loader
// adds the file, object path and field name.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // Object paths are resolved after every object of the file exists.
    virtual void resolveLater(std::function<std::string()> resolve) = 0;
    // Paths are relative to the file's roots (or to a template's own root).
    virtual GameObject* findObject(const std::string& path) = 0;
    virtual std::string findTemplate(const std::string& name, TemplateRef& out) = 0;
    // Builds one designer-event action (a host operation such as "show", or one that a
    // component of the target registered).
    // Layer names by number (an empty name is an unused layer), for layer masks.
    // Data read outside a scene file knows only "Default".
    virtual const std::vector<std::string>& layerNames();
    // "" when the data folder has the asset, else why not. Data read outside a scene
    // file is not checked.
    virtual std::string findAsset(AssetKind kind, const std::string& name);
    // The registered name of a component type, for messages.
    virtual std::string componentTypeName(const std::type_info& type) = 0;
    virtual std::string bindAction(GameObject& target, const std::string& operation,
                                   const std::string& component, const DataValue* arg,
                                   EventList::Action& out) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;

// Nested plain records (designer data with a field table but no scene object).
template <class T>
concept HasFieldTable = requires {
    T::fieldTable();
};

// The values a number field accepts, both ends included. A value from outside is checked
// against it before it is converted, so no file can overflow a conversion or reach code
// that expects a sane size.
struct NumberRange {
    double min;
    double max;
};
// "" when `v` is not a number (the field's codec reports that) or lies in `range`.
std::string checkRange(const DataValue& v, NumberRange range);
// "from MIN to MAX", for messages and descriptions.
std::string rangeText(NumberRange range);
// The shortest text that reads back as `d`.
std::string numberText(double d);
std::string floatText(float f);

struct FieldInfo;
// A record field's own fields and the values a new record holds, for listings; empty
// for other fields.
struct RecordInfo {
    const std::vector<FieldInfo>* fields = nullptr;
    const void* defaults = nullptr;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<std::string(void* object, const DataValue&, LoadContext&)> read;
    std::string description;
    // The field's value on `object` as a scene file would write it, for listings.
    std::function<std::string(const void* object)> text;
    // The names an enum field (or a list of one) accepts; empty for other fields.
    std::vector<std::string> choices;
    RecordInfo (*record)() = nullptr;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* object, const OperationArg&)> call;
    std::string description;
};

template <class T>
struct ArgKindOf;
template <>
struct ArgKindOf<bool> : std::integral_constant<ArgKind, ArgKind::Bool> {};
template <>
struct ArgKindOf<int> : std::integral_constant<ArgKind, ArgKind::Int> {};
template <>
struct ArgKindOf<float> : std::integral_constant<ArgKind, ArgKind::Float> {};
template <>
struct ArgKindOf<std::string> : std::integral_constant<ArgKind, ArgKind::String> {};

template <class T>
struct FieldChoices {
    static std::vector<std::string> names() { return {}; }
};
template <class T>
struct FieldRecord {
    static RecordInfo info() { return {}; }
};

template <class C>
class FieldTable {
  public:
    template <class T>
    FieldTable&& field(std::string name, T C::*member, std::string description = {}) && {
        fields_.push_back({std::move(name), FieldCodec<T>::typeName(),
                           [member](void* obj, const DataValue& v, LoadContext& ctx) {
                               return FieldCodec<T>::read(v, static_cast<C*>(obj)->*member, ctx);
                           },
                           std::move(description), textOf(member), FieldChoices<T>::names(),
                           &FieldRecord<T>::info});
        return std::move(*this);
    }

    // A number field that accepts only `range`; the range is added to the description.
    template <class T>
    requires std::is_arithmetic_v<T> FieldTable &&
        field(std::string name, T C::*member, std::string description, NumberRange range) && {
        fields_.push_back({std::move(name),
                           FieldCodec<T>::typeName(),
                           [member, range](void* obj, const DataValue& v, LoadContext& ctx) {
                               if (auto err = checkRange(v, range); !err.empty())
                                   return err;
                               return FieldCodec<T>::read(v, static_cast<C*>(obj)->*member, ctx);
                           },
                           description.empty() ? rangeText(range)
                                               : std::move(description) + ", " + rangeText(range),
                           textOf(member),
                           {},
                           &FieldRecord<T>::info});
        return std::move(*this);
    }

    FieldTable&& operation(std::string name, void (C::*fn)(), std::string description = {}) && {
        operations_.push_back(
            {std::move(name), ArgKind::None,
             [fn](void* obj, const OperationArg&) { (static_cast<C*>(obj)->*fn)(); },
             std::move(description)});
        return std::move(*this);
    }

    template <class A>
    FieldTable&& operation(std::string name, void (C::*fn)(A), std::string description = {}) && {
        using Arg = std::decay_t<A>;
        operations_.push_back({std::move(name), ArgKindOf<Arg>::value,
                               [fn](void* obj, const OperationArg& arg) {
                                   if (auto* a = std::get_if<Arg>(&arg))
                                       (static_cast<C*>(obj)->*fn)(*a);
                               },
                               std::move(description)});
        return std::move(*this);
    }

    // Flattens a part's table into this one: the part's fields and operations act on
    // the member `part` of the behaviour, under their own names.
    template <class P>
    FieldTable&& include(P C::*part, const FieldTable<P>& table) && {
        for (const FieldInfo& f : table.fields())
            fields_.push_back(
                {f.name, f.typeName,
                 [part, read = f.read](void* obj, const DataValue& v, LoadContext& ctx) {
                     return read(&(static_cast<C*>(obj)->*part), v, ctx);
                 },
                 f.description,
                 [part, text = f.text](const void* obj) {
                     return text(&(static_cast<const C*>(obj)->*part));
                 },
                 f.choices, f.record});
        for (const OperationInfo& op : table.operations())
            operations_.push_back({op.name, op.arg,
                                   [part, call = op.call](void* obj, const OperationArg& arg) {
                                       call(&(static_cast<C*>(obj)->*part), arg);
                                   },
                                   op.description});
        return std::move(*this);
    }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }

  private:
    template <class T>
    static auto textOf(T C::*member) {
        return [member](const void* obj) {
            return FieldCodec<T>::text(static_cast<const C*>(obj)->*member);
        };
    }

    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

// Reads a whole record into `out` with the record's field table; unknown keys are
// errors. Returns "" or "key: message".
std::string readRecord(const DataValue& v, void* out, const std::vector<FieldInfo>& fields,
                       LoadContext& ctx);

// Codecs for the field types that level data uses. Each reads a value from level data
// and writes one back as text in the same notation.

std::string quotedText(std::string_view s);
// "[1, 0.5, 2]"
std::string numbersText(std::initializer_list<float> numbers);
// An object's path from its scene root, or null.
std::string objectPathText(const GameObject* object);
// {"a": 1, "b": true}
std::string recordText(const void* record, const std::vector<FieldInfo>& fields);

std::string expected(std::string_view what, const DataValue& got);
// " (did you mean "x"?)" naming the field nearest to an unknown `name`, or "" when none
// is near enough.
std::string nearestFieldHint(std::string_view name, const std::vector<FieldInfo>& fields);

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static std::string read(const DataValue& v, bool& out, LoadContext&) {
        if (!v.isBool())
            return expected("true or false", v);
        out = v.asBool();
        return {};
    }
    static std::string text(bool b) { return b ? "true" : "false"; }
};

template <>
struct FieldCodec<int> {
    static std::string typeName() { return "int"; }
    static std::string read(const DataValue& v, int& out, LoadContext&);
    static std::string text(int i) { return std::to_string(i); }
};

template <>
struct FieldCodec<float> {
    static std::string typeName() { return "float"; }
    static std::string read(const DataValue& v, float& out, LoadContext&);
    static std::string text(float f) { return floatText(f); }
};

template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static std::string read(const DataValue& v, std::string& out, LoadContext&) {
        if (!v.isString())
            return expected("a string", v);
        out = v.asString();
        return {};
    }
    static std::string text(const std::string& s) { return quotedText(s); }
};

template <>
struct FieldCodec<Vec2> {
    static std::string typeName() { return "vec2"; }
    static std::string read(const DataValue& v, Vec2& out, LoadContext&);
    static std::string text(Vec2 v) { return numbersText({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static std::string typeName() { return "vec3"; }
    static std::string read(const DataValue& v, Vec3& out, LoadContext&);
    static std::string text(Vec3 v) { return numbersText({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles in degrees, [pitch, yaw, roll].
template <>
struct FieldCodec<Quat> {
    static std::string typeName() { return "rotation"; }
    static std::string read(const DataValue& v, Quat& out, LoadContext&);
    static std::string text(const Quat& q);
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static std::string typeName() { return "color"; }
    static std::string read(const DataValue& v, Color& out, LoadContext&);
    static std::string text(Color c) { return numbersText({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<TemplateRef> {
    static std::string typeName() { return "template"; }
    static std::string read(const DataValue& v, TemplateRef& out, LoadContext& ctx) {
        if (v.isNull()) {
            out = {};
            return {};
        }
        if (!v.isString())
            return expected("a template name", v);
        return ctx.findTemplate(v.asString(), out);
    }
    static std::string text(const TemplateRef& t) {
        return t.name.empty() ? "null" : quotedText(t.name);
    }
};

// An object reference is its path; null leaves the handle empty.
template <>
struct FieldCodec<Handle<GameObject>> {
    static std::string typeName() { return "object"; }
    static std::string read(const DataValue& v, Handle<GameObject>& out, LoadContext& ctx);
    static std::string text(const Handle<GameObject>& h) { return objectPathText(h.get()); }
};

std::string resolveComponentPath(const std::string& path, LoadContext& ctx,
                                 const std::function<bool(GameObject&)>& take,
                                 const std::type_info& type);

// A component reference is the path of its object; the first component of the field's
// type on that object is taken.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() { return "component"; }
    static std::string read(const DataValue& v, Handle<T>& out, LoadContext& ctx) {
        if (v.isNull()) {
            out = {};
            return {};
        }
        if (!v.isString())
            return expected("an object path", v);
        Handle<T>* target = &out;
        std::string path = v.asString();
        ctx.resolveLater([target, path, &ctx]() {
            return resolveComponentPath(
                path, ctx,
                [target](GameObject& o) {
                    T* c = o.getComponent<T>();
                    *target = Handle<T>(c);
                    return c != nullptr;
                },
                typeid(T));
        });
        return {};
    }
    static std::string text(const Handle<T>& h) {
        return objectPathText(h ? &h->gameObject() : nullptr);
    }
};

// [{"target": "Door", "operation": "show"}, {"target": "Door", "operation": "SetPower",
//   "argument": 2, "component": "Door"}]
template <>
struct FieldCodec<EventList> {
    static std::string typeName() { return "event"; }
    static std::string read(const DataValue& v, EventList& out, LoadContext& ctx);
    static std::string text(const EventList& events);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
    static std::string read(const DataValue& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.isList())
            return expected("a list", v);
        // Elements live in a stable buffer before references into them are resolved.
        out.clear();
        out.resize(v.asList().size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            T& element = out[i];
            if (auto err = FieldCodec<T>::read(v.asList()[i], element, ctx); !err.empty())
                return "[" + std::to_string(i) + "]: " + err;
        }
        return {};
    }
    static std::string text(const std::vector<T>& list) {
        std::string out = "[";
        for (const T& element : list)
            out += (out.size() > 1 ? ", " : "") + FieldCodec<T>::text(element);
        return out + "]";
    }
};

template <class T>
struct FieldChoices<std::vector<T>> : FieldChoices<T> {};
template <class T>
struct FieldRecord<std::vector<T>> : FieldRecord<T> {};

template <class T>
requires HasFieldTable<T> &&(!std::is_base_of_v<Component, T>)struct FieldCodec<T> {
    static std::string typeName() { return "record"; }
    static std::string read(const DataValue& v, T& out, LoadContext& ctx) {
        return readRecord(v, &out, T::fieldTable().fields(), ctx);
    }
    static std::string text(const T& record) {
        return recordText(&record, T::fieldTable().fields());
    }
};

template <class T>
requires HasFieldTable<T> &&(!std::is_base_of_v<Component, T>)struct FieldRecord<T> {
    static RecordInfo info() {
        static const T defaults{};
        return {&T::fieldTable().fields(), &defaults};
    }
};

// Enums are written by name; each enum lists its names once.
template <class E>
struct EnumNames;

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static std::string typeName() { return "enum"; }
    static std::string read(const DataValue& v, E& out, LoadContext&) {
        const auto& names = EnumNames<E>::names();
        if (v.isNumber()) {
            for (auto& [name, value] : names)
                if (static_cast<double>(static_cast<int>(value)) == v.asNumber()) {
                    out = value;
                    return {};
                }
        }
        if (v.isString()) {
            for (auto& [name, value] : names)
                if (name == v.asString()) {
                    out = value;
                    return {};
                }
        }
        std::string all;
        for (auto& [name, value] : names)
            all += (all.empty() ? "" : ", ") + std::string(name);
        return "expected one of " + all;
    }
    static std::string text(E e) {
        for (auto& [name, value] : EnumNames<E>::names())
            if (value == e)
                return quotedText(name);
        return std::to_string(static_cast<int>(e));
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldChoices<E> {
    static std::vector<std::string> names() {
        std::vector<std::string> all;
        for (auto& [name, value] : EnumNames<E>::names())
            all.emplace_back(name);
        return all;
    }
};

}  // namespace sf
