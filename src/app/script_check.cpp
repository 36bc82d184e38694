/*
 * Checks a parsed script against the engine before it is played: whether something feeds the axes
 * and buttons it names, and whether its objects and operations exist. checkScriptTargets gathers
 * the input names once, walks the steps and returns the first error. An object is looked up in the
 * live starting scene; if it is missing there, the other scene files are read as plain data and
 * searched record by record, without being loaded. The starting scene must be in the engine by
 * then, since the on-screen buttons and the object lookup depend on it.
 */
#include "app/script_check.h"

#include <algorithm>
#include <set>

#include "host/data/game_data.h"
#include "host/data/json_data.h"
#include "host/input/controls.h"
#include "host/input/key_map.h"
#include "host/scene/operations.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "player/button_controll.h"

namespace sf::app {

namespace {
// The key must be present, as the result of find() is used without a null test. The text belongs
// to the step and is returned by reference, so it holds as long as the step does.
const std::string& text(const DataValue& step, std::string_view key) {
    return step.find(key)->asString();
}

// The set is sorted, so the list in a message reads the same each time: Fire and Jump give "Fire,
// Jump".
std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The names a script may feed: those the keys, the gamepad and the mouse feed, the
// axes the starting scene's on-screen controls registered and the buttons they press.
struct InputNames {
    std::set<std::string> axes, buttons;

    InputNames(host::HostEngine& engine, const host::Controls& controls) {
        // The conditional picks the set itself, so each key binding lands in axes or in buttons
        // according to its kind.
        for (const host::KeyBinding& b : controls.keys)
            (b.to == host::KeyBinding::To::Axis ? axes : buttons).insert(b.name);
        for (const host::StickBinding& s : controls.sticks)
            axes.insert(s.axis);
        for (const host::PadButtonBinding& b : controls.padButtons)
            buttons.insert(b.to);
        axes.emplace(host::kMouseXAxis);
        axes.emplace(host::kMouseYAxis);
        for (const ButtonControll* control : engine.scene().findObjectsOfType<ButtonControll>())
            if (!control->Name.empty())
                buttons.insert(control->Name);
        registered_ = &engine.input();
    }
    // Asks the engine's input as well, since axes registered there at run time are in no binding.
    // The names listed in an error message come from the set alone.
    bool axis(const std::string& name) const {
        return axes.contains(name) || registered_->axisExists(name);
    }

  private:
    const Input* registered_;
};

// An object record of another scene file at `path`, or nullptr.
const DataValue* findRecord(const DataValue& objects, std::string_view path) {
    if (!objects.isList())
        return nullptr;
    // "Room/Door/Handle" splits into "Room" and "Door/Handle", and the rest is searched among the
    // children. Without a slash, first is the whole path and a matching record is the answer.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const DataValue& o : objects.asList()) {
        const DataValue* name = o.isRecord() ? o.find("name") : nullptr;
        if (!name || !name->isString() || name->asString() != first)
            continue;
        if (slash == std::string_view::npos)
            return &o;
        // A miss below this record does not end the search: a later sibling of the same name may
        // hold the rest of the path.
        if (const DataValue* children = o.find("children"))
            if (const DataValue* found = findRecord(*children, path.substr(slash + 1)))
                return found;
    }
    return nullptr;
}

bool recordHasOperation(const ComponentRegistry& registry, const DataValue& record,
                        const std::string& operation) {
    // These belong to the object and not to a component, so they hold for a record that lists no
    // components.
    static const std::set<std::string> kHostOperations = {"show", "hide", "destroy", "setActive"};
    // A template copy's components are the template's; take its operations on trust.
    if (kHostOperations.contains(operation) || record.find("template"))
        return true;
    const DataValue* components = record.find("components");
    if (!components || !components->isList())
        return false;
    for (const DataValue& c : components->asList()) {
        const DataValue* type = c.isRecord() ? c.find("type") : nullptr;
        // A type the registry does not know gives null and is passed over; another component of
        // the record may still have the operation.
        const ComponentType* t =
            type && type->isString() ? registry.find(type->asString()) : nullptr;
        if (t && std::ranges::any_of(*t->operations,
                                     [&](const OperationInfo& op) { return op.name == operation; }))
            return true;
    }
    return false;
}

// The other scene files' objects, read once when a step names one the starting scene
// lacks.
class OtherScenes {
  public:
    OtherScenes(host::HostEngine& engine, const host::SceneLibrary& library)
        : engine_(engine), library_(library) {}

    // "" when some other scene has the object (and, as far as its file tells, the
    // operation); else why not.
    std::string check(const std::string& path, const std::string* operation) {
        read();
        for (const DataValue& scene : scenes_) {
            const DataValue* record = findRecord(*scene.find("objects"), path);
            if (!record)
                continue;
            // A null operation means the step needs just the object, as for move and click.
            if (operation && !recordHasOperation(engine_.registry(), *record, *operation))
                return "\"" + path + "\" has no operation \"" + *operation + "\"";
            return {};
        }
        return "no object at \"" + path + "\" in the starting scene or any other scene";
    }

  private:
    void read() {
        if (done_)
            return;
        // Set before the reading starts, so files that fail are not tried again for the next
        // missing object.
        done_ = true;
        for (const std::string& name : library_.sceneNames()) {
            if (name == engine_.scene().name())
                continue;
            std::string ignored;
            auto data =
                host::readJsonFile(engine_.data().dir() / "scenes" / (name + ".json"), ignored);
            // An unreadable file or one without "objects" is left out silently. check() counts on
            // this when it uses find("objects") without a null test.
            if (data && data->isRecord() && data->find("objects"))
                scenes_.push_back(std::move(*data));
        }
    }

    host::HostEngine& engine_;
    const host::SceneLibrary& library_;
    std::vector<DataValue> scenes_;
    bool done_ = false;
};

// Returns "" for a step that passes. Actions other than the five named here have no target to look
// up and pass as well.
std::string checkStep(const ScriptStep& step, host::HostEngine& engine, const InputNames& input,
                      OtherScenes& others) {
    const DataValue& s = step.data;
    if (step.action == "axis" && !input.axis(text(s, "name")))
        return "nothing feeds an axis \"" + text(s, "name") + "\" (known: " + joined(input.axes) +
               ")";
    if (step.action == "button" && !input.buttons.contains(text(s, "name")))
        return "nothing reads a button \"" + text(s, "name") +
               "\" (known: " + joined(input.buttons) + ")";
    const bool invoke = step.action == "invoke";
    if (!invoke && step.action != "move" && step.action != "click")
        return {};
    const std::string& path = text(s, "object");
    GameObject* target = engine.scene().findPath(path);
    // The object may belong to a scene that the script reaches later, so its absence here is not
    // yet an error.
    if (!target)
        return others.check(path, invoke ? &text(s, "operation") : nullptr);
    if (!invoke)
        return {};
    const DataValue* component = s.find("component");
    // The binding is made for its error message and then dropped; nothing is invoked. A step
    // without "component" passes an empty name, and one without "argument" a null pointer.
    EventList::Action bound;
    return host::bindOperation(engine.registry(), *target, text(s, "operation"),
                               component ? component->asString() : std::string(),
                               s.find("argument"), bound);
}
}  // namespace

std::string checkScriptTargets(const Script& script, host::HostEngine& engine,
                               const host::SceneLibrary& library, const host::Controls& controls) {
    const InputNames input(engine, controls);
    // Shared by all the steps, so the other scene files are read at most once, and not at all when
    // the starting scene has each object.
    OtherScenes others(engine, library);
    for (const ScriptStep& step : script.steps())
        if (auto e = checkStep(step, engine, input, others); !e.empty())
            return step.where + ": \"" + step.action + "\": " + e;
    return {};
}

}  // namespace sf::app
