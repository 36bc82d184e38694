/*
 * Registers the script commands "move", "invoke" and "quit", each as a check and a run function.
 * The check sees only the step's data, while the run function gets the engine and looks up the
 * object. The run functions rely on the check having passed: they use required keys without
 * testing for them. Both return an empty string for success and a message otherwise.
 */
#include "host/scene/core_script_commands.h"

#include "host/core/host_engine.h"
#include "host/scene/operations.h"
#include "host/scene/plain_values.h"
#include "platform/fields.h"

namespace sf::host {

namespace {
// Scripts name objects by their path from the scene root.
std::string findObject(HostEngine& engine, const DataValue& step, GameObject*& out) {
    const std::string& path = step.find("object")->asString();
    out = engine.scene().findPath(path);
    return out ? std::string() : "no object at \"" + path + "\"";
}

std::string checkMove(const DataValue& step) {
    if (auto e = allowKeys(step, {"object", "position", "rotation"}); !e.empty())
        return e;
    if (auto e = requireString(step, "object"); !e.empty())
        return e;
    if (!step.find("position") && !step.find("rotation"))
        return "give \"position\" and/or \"rotation\"";
    // The values read here are thrown away; reading them is the test. It lets runMove ignore what
    // the codecs return.
    PlainValues none;
    Vec3 v;
    Quat q;
    if (auto* p = step.find("position"))
        if (auto e = FieldCodec<Vec3>::read(*p, v, none); !e.empty())
            return "position: " + e;
    if (auto* r = step.find("rotation"))
        if (auto e = FieldCodec<Quat>::read(*r, q, none); !e.empty())
            return "rotation: " + e;
    return {};
}

// The object is looked up at run time, so a step may name one that did not exist when the step was
// checked. The position and rotation are set with the plain setters, not the local ones that scene
// files go through.
std::string runMove(HostEngine& engine, const DataValue& step) {
    GameObject* o = nullptr;
    if (auto e = findObject(engine, step, o); !e.empty())
        return e;
    PlainValues none;
    if (auto* p = step.find("position")) {
        Vec3 v;
        FieldCodec<Vec3>::read(*p, v, none);
        o->transform().setPosition(v);
    }
    if (auto* r = step.find("rotation")) {
        Quat q;
        FieldCodec<Quat>::read(*r, q, none);
        o->transform().setRotation(q);
    }
    return {};
}

std::string checkInvoke(const DataValue& step) {
    if (auto e = allowKeys(step, {"object", "operation", "component", "argument"}); !e.empty())
        return e;
    if (auto e = requireString(step, "object"); !e.empty())
        return e;
    if (auto e = requireString(step, "operation"); !e.empty())
        return e;
    // The argument is not checked here, because its type depends on the operation, which is known
    // only once the object is found.
    if (auto* c = step.find("component"); c && !c->isString())
        return "\"component\" is a name";
    return {};
}

std::string runInvoke(HostEngine& engine, const DataValue& step) {
    GameObject* o = nullptr;
    if (auto e = findObject(engine, step, o); !e.empty())
        return e;
    const DataValue* c = step.find("component");
    EventList::Action action;
    if (auto e = bindOperation(engine.registry(), *o, step.find("operation")->asString(),
                               c ? c->asString() : std::string(), step.find("argument"), action);
        !e.empty())
        return e;
    // Binding succeeded, so `call` is set. The action is used once and dropped.
    action.call();
    return {};
}
}  // namespace

void addCoreScriptCommands(HostEngine& engine) {
    auto& commands = engine.scriptCommands();
    commands.add("move", checkMove, runMove);
    commands.add("invoke", checkInvoke, runInvoke);
    commands.add(
        "quit", [](const DataValue& step) { return allowKeys(step, {}); },
        [](HostEngine& e, const DataValue&) {
            e.requestQuit();
            return std::string();
        });
}

}  // namespace sf::host
