/*
 * Turns an operation name, a target object and an optional argument into an action that can be
 * called later. bindOperation tries the host's own operations first, then the operations of the
 * target's components. Names and argument types are checked while binding, so mistakes show up
 * then and not when the action runs. The bound calls hold handles and copies, not pointers to the
 * target or to the argument.
 */
#include "host/scene/operations.h"

#include <cmath>

#include "host/scene/plain_values.h"

namespace sf::host {

namespace {
// Returns an empty string on success, otherwise the end of a sentence that bindOperation begins
// with the operation and type, as in "\"open\" of Door needs a boolean argument". A null argument
// counts as none given.
std::string convertArgument(ArgKind kind, const DataValue* arg, OperationArg& out) {
    const bool absent = !arg || arg->isNull();
    // Read through the field codecs so that a number beyond the argument's type is refused
    // rather than converted.
    PlainValues none;
    int whole = 0;
    float number = 0;
    switch (kind) {
        case ArgKind::None:
            if (!absent)
                return "takes no argument";
            out = std::monostate{};
            return {};
        case ArgKind::Bool:
            if (absent || !arg->isBool())
                return "needs a boolean argument";
            out = arg->asBool();
            return {};
        case ArgKind::Int:
            if (absent || !arg->isNumber() || !FieldCodec<int>::read(*arg, whole, none).empty())
                return "needs an integer argument";
            out = whole;
            return {};
        case ArgKind::Float:
            if (absent || !arg->isNumber())
                return "needs a number argument";
            if (auto err = FieldCodec<float>::read(*arg, number, none); !err.empty())
                return "needs a number argument: " + err;
            out = number;
            return {};
        case ArgKind::String:
            if (absent || !arg->isString())
                return "needs a string argument";
            out = arg->asString();
            return {};
    }
    return "unknown argument kind";
}

// The result tells whether the name is a host operation, not whether binding worked: a wrong
// argument returns true with `error` set. False lets the caller go on to the components.
bool bindHostOperation(GameObject& target, const std::string& operation, const DataValue* arg,
                       EventList::Action& out, std::string& error) {
    Handle<GameObject> h(&target);
    const bool absent = !arg || arg->isNull();
    if (operation == "show" || operation == "hide" || operation == "destroy") {
        if (!absent) {
            error = "\"" + operation + "\" takes no argument";
            return true;
        }
        if (operation == "show")
            out.call = [h] { show(h); };
        if (operation == "hide")
            out.call = [h] { hide(h); };
        if (operation == "destroy")
            out.call = [h] { destroy(h); };
        return true;
    }
    if (operation == "setActive") {
        if (absent || !arg->isBool()) {
            error = "\"setActive\" needs a boolean argument";
            return true;
        }
        // Copied out because the call may run after the argument's data is gone.
        const bool value = arg->asBool();
        out.call = [h, value] { setActive(h, value); };
        return true;
    }
    return false;
}
}  // namespace

std::string bindOperation(const ComponentRegistry& registry, GameObject& target,
                          const std::string& operation, const std::string& component,
                          const DataValue* argument, EventList::Action& out) {
    out.target = Handle<GameObject>(&target);
    out.operation = operation;
    std::string error;
    // Without a component name the host's operations win. A component's own "show" is reached by
    // naming the component.
    if (component.empty() && bindHostOperation(target, operation, argument, out, error))
        return error;

    for (auto& c : target.components()) {
        if (!component.empty() && c->typeName() != component)
            continue;
        const ComponentType* type = registry.find(c->typeName());
        if (!type)
            continue;
        for (auto& op : *type->operations) {
            if (op.name != operation)
                continue;
            OperationArg value;
            // The first component that has the operation decides. If the argument does not suit
            // it, later components are not tried.
            if (auto err = convertArgument(op.arg, argument, value); !err.empty())
                return "\"" + operation + "\" of " + type->name + " " + err;
            Handle<Component> h(c.get());
            // Copied so that the action does not refer back into the registry's tables.
            auto call = op.call;
            auto cast = type->cast;
            out.call = [h, call, cast, value] {
                // A component destroyed since binding makes the call do nothing.
                if (Component* live = h.get())
                    call(cast(*live), value);
            };
            return {};
        }
    }
    if (!component.empty())
        return "\"" + target.path() + "\" has no " + component + " with operation \"" + operation +
               "\"";
    return "\"" + target.path() + "\" has no operation \"" + operation + "\"";
}

}  // namespace sf::host
