#pragma once
// The pieces that the level, monster and player fixtures build their scenes from: one
// copy of each object record in support/kit/ (the floor, the player with its camera, a
// monster with its head, the level controller with its panels ...) and the few edits a
// fixture makes to its copy: another name, other fields, more components or children.
// A fixture that needs a thing the others do not have keeps that thing to itself.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/math.h"

namespace sf::test::kit {

using Json = nlohmann::ordered_json;

// A fresh copy of support/kit/NAME.json: one record (an object, a component or a
// template), or a list of records that go into a scene together and in that order.
Json piece(const std::string& name);
// The piece's object under another name; the paths inside it that start with its own
// name follow it ("Monster/Head" becomes "Monster0/Head").
Json piece(const std::string& name, const std::string& newName);
// Renames the object in the same way.
Json& rename(Json& object, const std::string& name);

Json vec(Vec3 v);
// Parses JSON text written in a test.
Json json(const std::string& text);
// Fields as a test writes them after a record's first field, each starting with a
// comma (`, "walkSpeed": 3`), as one JSON object; "" is no field.
Json fieldList(const std::string& text);
// Object or component records, each starting with a comma, as one JSON array.
Json recordList(const std::string& text);
// The other way round: each record of the list as text starting with a comma.
std::string recordText(const Json& list);

// Merges `values` into the object's first component of that type (which it must have), keeping the
// order of its fields; a null value takes the field away.
Json& setFields(Json& object, const std::string& type, const Json& values);
// The child at a path of names below the object ("Head/Camera"); throws when missing.
Json& child(Json& object, const std::string& path);
// Appends each record of a list (or the one record) to the object's `key` list
// ("components" or "children").
Json& append(Json& object, const std::string& key, const Json& records);
// Makes `object` a child of `parent`; the paths inside it that start with its own name
// start with the parent's name too ("Cam0/View" becomes "Cams/Cam0/View").
Json& nest(Json& parent, Json object);

// Objects gathered in scene order, then written as a scene file.
class SceneKit {
  public:
    // One object record, or each record of a list.
    SceneKit& add(const Json& records);
    std::string text() const;

  private:
    Json objects_ = Json::array();
};

}  // namespace sf::test::kit
