/*
 * Builds objects in a scene from data records, in two stages. buildObject creates an object,
 * applies its keys, adds its components and then recurses into its children; field readers that
 * need other objects queue that work through resolveLater. resolveAll runs the queue and belongs
 * after the build, when the objects of the file exist. The builder is itself the load context that
 * field readers call back, and location_ tells them where in the file they are. A template is
 * built by a second builder with its own queue and file root.
 */
#include "host/scene/scene_builder.h"

#include "host/data/game_data.h"
#include "host/scene/operations.h"
#include "host/scene/scene_library.h"
#include "platform/name_hint.h"

namespace sf::host {

namespace {
constexpr const char* kObjectKeys =
    "name, tag, layer, active, position, rotation, scale, components, children, template";

bool isTransformKey(const std::string& k) {
    return k == "position" || k == "rotation" || k == "scale";
}
}  // namespace

SceneBuilder::SceneBuilder(const ComponentRegistry& registry, SceneLibrary& library, Scene& scene,
                           std::string file, GameObject* fileRoot)
    : registry_(registry),
      library_(library),
      scene_(scene),
      file_(std::move(file)),
      fileRoot_(fileRoot) {}

// Gives messages such as "level.json: Hall/Door: Light.range". An empty object path reads
// "(file)", and an empty field is left out.
std::string SceneBuilder::where(const std::string& objectPath, const std::string& field) const {
    std::string s = file_ + ": " + (objectPath.empty() ? "(file)" : objectPath);
    if (!field.empty())
        s += ": " + field;
    return s;
}

// With a file root set, the path starts at that root and not at the top of the scene. For
// Hall/Lamp/Stand/Bulb with root Lamp, the loop builds "Stand/Bulb" and the result is
// "Lamp/Stand/Bulb".
std::string SceneBuilder::localPath(const GameObject& o) const {
    if (!fileRoot_)
        return o.path();
    if (&o == fileRoot_)
        return o.name();
    std::string p = o.name();
    for (const GameObject* at = o.parent(); at && at != fileRoot_; at = at->parent())
        p = at->name() + "/" + p;
    return fileRoot_->name() + "/" + p;
}

// Returns null with `error` set at the first problem. In the messages "?" stands for an object
// whose name could not be read.
GameObject* SceneBuilder::buildObject(const DataValue& data, GameObject* parent,
                                      std::string& error) {
    const std::string parentPath = parent ? localPath(*parent) + "/" : "";
    if (!data.isRecord()) {
        error = where(parentPath + "?", "") + ": " + expected("an object record", data);
        return nullptr;
    }
    const DataValue* name = data.find("name");
    if (!name || !name->isString() || name->asString().empty()) {
        error = where(parentPath + "?", "name") + ": every object needs a non-empty name";
        return nullptr;
    }
    // Paths are split at '/', so such a name could not be told from a parent and its child.
    if (name->asString().find('/') != std::string::npos) {
        error = where(parentPath + name->asString(), "name") + ": a name cannot contain '/'";
        return nullptr;
    }
    // Handled before any object is created, because the template's root becomes the object.
    if (const DataValue* t = data.find("template")) {
        if (!t->isString()) {
            error = where(parentPath + name->asString(), "template") + ": " +
                    expected("a template name", *t);
            return nullptr;
        }
        return buildInstance(data, t->asString(), parent, error);
    }

    GameObject& o = scene_.createObject(name->asString(), parent);
    // Components and children wait until after this loop, so the object's own keys are in place
    // before them, whatever order the record lists them in.
    for (auto& [key, value] : data.asRecord()) {
        if (key == "name" || key == "children" || key == "components")
            continue;
        if (!applyObjectKey(o, key, value, error))
            return nullptr;
    }
    if (const DataValue* comps = data.find("components")) {
        if (!comps->isList()) {
            error = where(localPath(o), "components") + ": " + expected("a list", *comps);
            return nullptr;
        }
        for (std::size_t i = 0; i < comps->asList().size(); ++i)
            if (!buildComponent(o, comps->asList()[i], i, error))
                return nullptr;
    }
    if (const DataValue* children = data.find("children")) {
        if (!children->isList()) {
            error = where(localPath(o), "children") + ": " + expected("a list", *children);
            return nullptr;
        }
        for (auto& child : children->asList())
            if (!buildObject(child, &o, error))
                return nullptr;
    }
    return &o;
}

// Shared by plain objects and template copies; for a copy, the value replaces what the template
// set. Nothing is changed when the value does not read.
bool SceneBuilder::applyObjectKey(GameObject& o, const std::string& key, const DataValue& value,
                                  std::string& error) {
    auto fail = [&](const std::string& msg) {
        error = where(localPath(o), key) + ": " + msg;
        return false;
    };
    if (key == "tag") {
        if (!value.isString())
            return fail(expected("a string", value));
        o.setTag(value.asString());
    } else if (key == "active") {
        if (!value.isBool())
            return fail(expected("true or false", value));
        // The flag is written directly, so the scene has to be told here that its structure
        // changed.
        o.activeSelf_ = value.asBool();
        o.scene().structureChanged();
    } else if (key == "layer") {
        int layer = -1;
        if (value.isString()) {
            layer = library_.data().layers().index(value.asString());
            if (layer < 0) {
                std::string known;
                // Layer slots without a name are left out of the list shown to the user.
                for (const std::string& n : library_.data().layers().names())
                    if (!n.empty())
                        known += (known.empty() ? "" : ", ") + n;
                return fail("unknown layer \"" + value.asString() + "\" (known layers: " + known +
                            ")");
            }
        } else if (value.isNumber() && value.asNumber() >= 0 && value.asNumber() <= 31 &&
                   value.asNumber() == static_cast<int>(value.asNumber())) {
            // Only whole numbers from 0 to 31 get here: 5 passes, while 2.5 fails because it
            // differs from its cast, 2. The range is tested first because casting a double too
            // large for an int is undefined.
            layer = static_cast<int>(value.asNumber());
        } else {
            return fail("expected a layer name or a number 0..31");
        }
        o.setLayer(layer);
    } else if (isTransformKey(key)) {
        // These are local values, relative to the parent.
        std::string err;
        if (key == "rotation") {
            Quat q;
            err = FieldCodec<Quat>::read(value, q, *this);
            if (err.empty())
                o.transform().setLocalRotation(q);
        } else {
            Vec3 v;
            err = FieldCodec<Vec3>::read(value, v, *this);
            if (err.empty()) {
                if (key == "position")
                    o.transform().setLocalPosition(v);
                else
                    o.transform().setLocalScale(v);
            }
        }
        if (!err.empty())
            return fail(err);
    } else {
        return fail(std::string("unknown key (expected one of ") + kObjectKeys + ")");
    }
    return true;
}

// The index serves only the messages, as in "components[2].type".
bool SceneBuilder::buildComponent(GameObject& o, const DataValue& data, std::size_t index,
                                  std::string& error) {
    const std::string at = "components[" + std::to_string(index) + "]";
    if (!data.isRecord()) {
        error = where(localPath(o), at) + ": " + expected("a component record", data);
        return false;
    }
    const DataValue* typeName = data.find("type");
    if (!typeName || !typeName->isString()) {
        error = where(localPath(o), at + ".type") + ": every component needs a \"type\"";
        return false;
    }
    const ComponentType* type = registry_.find(typeName->asString());
    if (!type) {
        std::vector<std::string_view> known;
        for (const ComponentType& t : registry_.types())
            known.push_back(t.name);
        error = where(localPath(o), at + ".type") + ": unknown component type \"" +
                typeName->asString() + "\"" + nearestNameHint(typeName->asString(), known);
        return false;
    }
    // The component stays apart from the object until its fields are read. On an early return the
    // unique_ptr deletes it, so the object never holds a half-read one.
    std::unique_ptr<Component> c = type->create();
    c->setTypeName(type->name);
    // Field readers take a bare pointer, so the type's own cast has to produce it; a void pointer
    // can no longer be adjusted from base to derived.
    void* fields = type->cast(*c);
    for (auto& [key, value] : data.asRecord()) {
        if (key == "type")
            continue;
        // Set before the read, because a reader may call resolveLater, which stores this text for
        // later messages.
        location_ = where(localPath(o), type->name + "." + key);
        // "enabled" belongs to every component and is handled ahead of the type's field table.
        if (key == "enabled") {
            if (!value.isBool()) {
                error = location_ + ": " + expected("true or false", value);
                return false;
            }
            c->setEnabled(value.asBool());
            continue;
        }
        const FieldInfo* field = nullptr;
        for (auto& f : *type->fields)
            if (f.name == key)
                field = &f;
        if (!field) {
            error = location_ + ": unknown field of " + type->name +
                    nearestFieldHint(key, *type->fields);
            return false;
        }
        if (auto err = field->read(fields, value, *this); !err.empty()) {
            error = location_ + ": " + err;
            return false;
        }
    }
    o.attach(std::move(c));
    return true;
}

// Builds a copy of a template, resolves its inner references, then applies the name and keys given
// at the place of use. A template whose root names another template comes through here again.
GameObject* SceneBuilder::buildInstance(const DataValue& data, const std::string& templateName,
                                        GameObject* parent, std::string& error) {
    // buildObject has already checked that the name is a non-empty string.
    const std::string name = data.find("name")->asString();
    const std::string path = (parent ? localPath(*parent) + "/" : "") + name;
    TemplateRef ref;
    if (auto err = library_.findTemplate(templateName, ref); !err.empty()) {
        error = where(path, "template") + ": " + err;
        return nullptr;
    }
    // Given the template's file so that messages point there. The file root is still null, since
    // the root object does not exist yet.
    SceneBuilder inner(registry_, library_, scene_, ref.data->file, nullptr);
    GameObject* root = inner.buildObject(ref.data->root, parent, error);
    if (!root)
        return nullptr;
    // Must come before resolveAll, so that paths inside the template are searched from this copy
    // and not from the whole scene, where another copy may have the same inner names.
    inner.setFileRoot(root);
    if (auto err = inner.resolveAll(); !err.empty()) {
        error = err;
        return nullptr;
    }
    // Renamed only after resolving, so messages up to then show the template's own root name.
    root->setName(name);
    for (auto& [key, value] : data.asRecord()) {
        if (key == "name" || key == "template")
            continue;
        if (key == "components" || key == "children") {
            error = where(path, key) +
                    ": a template copy takes only name, tag, layer, active, "
                    "position, rotation and scale";
            return nullptr;
        }
        if (!applyObjectKey(*root, key, value, error))
            return nullptr;
    }
    return root;
}

std::string SceneBuilder::resolveAll() {
    // Resolving may queue more (an event list inside a list); run until none are left.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        location_ = pending_[i].first;
        // Moved out first, because running it may add to pending_ and reallocate the vector under
        // it. The loop uses an index and rereads the size for the same reason: if the second of
        // two entries adds a third, that one runs too.
        auto resolve = std::move(pending_[i].second);
        if (auto err = resolve(); !err.empty())
            return pending_[i].first + ": " + err;
    }
    pending_.clear();
    return {};
}

// Keeps the current location with the work, so that a failure in resolveAll can still name the
// field it came from.
void SceneBuilder::resolveLater(std::function<std::string()> resolve) {
    pending_.emplace_back(location_, std::move(resolve));
}

// Without a file root, paths are looked up in the whole scene and "." has no special meaning. With
// one, "." is the root itself and other paths are searched from it.
GameObject* SceneBuilder::findObject(const std::string& path) {
    if (!fileRoot_)
        return scene_.findPath(path);
    if (path == ".")
        return fileRoot_;
    return fileRoot_->findPath(path);
}

std::string SceneBuilder::findTemplate(const std::string& name, TemplateRef& out) {
    return library_.findTemplate(name, out);
}

const std::vector<std::string>& SceneBuilder::layerNames() {
    return library_.data().layers().names();
}

std::string SceneBuilder::findAsset(AssetKind kind, const std::string& name) {
    return library_.data().assets().find(kind, name);
}

std::string SceneBuilder::componentTypeName(const std::type_info& type) {
    const ComponentType* t = registry_.find(type);
    // The fallback is worded to fit into a message where a type name would stand.
    return t ? t->name : std::string("component of the needed type");
}

std::string SceneBuilder::bindAction(GameObject& target, const std::string& operation,
                                     const std::string& component, const DataValue* arg,
                                     EventList::Action& out) {
    // Uses the same binding as the "invoke" script command, so both accept the same operations and
    // arguments.
    return bindOperation(registry_, target, operation, component, arg, out);
}

}  // namespace sf::host
