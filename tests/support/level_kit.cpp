/*
 * Builds level JSON for tests out of stored pieces. A piece is read from the kit folder, renamed,
 * edited through setFields(), child() and append(), put under a parent with nest(), and collected
 * in a SceneKit whose text() is the finished scene. References in level data are object paths, so
 * rename() and nest() also rewrite the paths inside the object. Editing functions change their
 * argument in place and return it, so calls can be chained.
 */
#include "support/level_kit.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace sf::test::kit {

namespace {

void renamePaths(Json& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // The slash in the prefix keeps other names out: renaming Door to Gate turns Door/Knob
        // into Gate/Knob but leaves Doorway/Knob alone. The bare string Door also stays as it is.
        if (s.rfind(from + "/", 0) == 0)
            value = to + s.substr(from.size());
    } else if (value.is_structured()) {
        for (Json& v : value)
            renamePaths(v, from, to);
    }
}

Json& named(Json& list, const std::string& name, const std::string& path) {
    for (Json& o : list)
        if (o.value("name", "") == name)
            return o;
    throw std::runtime_error("no child \"" + name + "\" on the path " + path);
}

// Items that each start with a comma, between the brackets; "" is an empty list.
Json commaList(const std::string& text, char open, char close) {
    if (text.find_first_not_of(" \n") == std::string::npos)
        return Json::parse(std::string{open, close});
    // Drops all text up to the first comma, so , "a": 1 becomes { "a": 1}. Text with several items
    // must therefore start with its comma, or the first item is lost. With no comma at all, npos +
    // 1 wraps to 0 and the whole text is kept.
    return Json::parse(open + text.substr(text.find(',') + 1) + close);
}

Json& component(Json& object, const std::string& type) {
    for (Json& c : object["components"])
        if (c.value("type", "") == type)
            return c;
    throw std::runtime_error("no " + type + " on " + object.value("name", "?"));
}

// Appends each record of a list, or the one record.
void extend(Json& list, const Json& records) {
    // An object without the list yet (no "children") gets one.
    if (list.is_null())
        list = Json::array();
    if (records.is_array())
        list.insert(list.end(), records.begin(), records.end());
    else
        list.push_back(records);
}

}  // namespace

Json piece(const std::string& name) {
    const std::string file = std::string(STILLFRAME_TEST_KIT_DIR) + "/" + name + ".json";
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("no level piece " + file);
    return Json::parse(in);
}

Json piece(const std::string& name, const std::string& newName) {
    Json object = piece(name);
    return rename(object, newName);
}

Json& rename(Json& object, const std::string& name) {
    // The old name is copied out first, because the next line overwrites it and renamePaths()
    // still needs it.
    const std::string old = object["name"];
    object["name"] = name;
    renamePaths(object, old, name);
    return object;
}

Json vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

Json json(const std::string& text) {
    return Json::parse(text);
}

Json fieldList(const std::string& text) {
    return commaList(text, '{', '}');
}

Json recordList(const std::string& text) {
    return commaList(text, '[', ']');
}

// The reverse of recordList(): each record gets a leading comma, and an empty list gives "", which
// recordList() reads back as an empty list.
std::string recordText(const Json& list) {
    std::string text;
    for (const Json& record : list)
        text += ", " + record.dump();
    return text;
}

Json& setFields(Json& object, const std::string& type, const Json& values) {
    Json& c = component(object, type);
    for (const auto& [key, value] : values.items()) {
        // A null removes the field from the component, so this function cannot be used to write a
        // null value.
        if (value.is_null())
            c.erase(key);
        else
            c[key] = value;
    }
    return object;
}

Json& child(Json& object, const std::string& path) {
    Json* at = &object;
    std::size_t from = 0;
    // For A/B the first pass takes A (from 0, slash 1) and the second B (from 2, slash 3, the
    // path's size); from is then 4 and the loop ends. A missing step throws in named().
    while (from <= path.size()) {
        const auto slash = std::min(path.find('/', from), path.size());
        at = &named((*at)["children"], path.substr(from, slash - from), path);
        from = slash + 1;
    }
    return *at;
}

Json& append(Json& object, const std::string& key, const Json& records) {
    extend(object[key], records);
    return object;
}

// Takes the object by value, so the caller's piece stays unchanged. Under a parent Hall, a path
// Door/Knob inside Door becomes Hall/Door/Knob. Just one level is added, so nest the innermost
// objects first; nesting Hall later extends the paths that now start with Hall/.
Json& nest(Json& parent, Json object) {
    const std::string name = object["name"];
    renamePaths(object, name, parent["name"].get<std::string>() + "/" + name);
    return append(parent, "children", object);
}

SceneKit& SceneKit::add(const Json& records) {
    extend(objects_, records);
    return *this;
}

std::string SceneKit::text() const {
    return Json{{"objects", objects_}}.dump();
}

}  // namespace sf::test::kit
