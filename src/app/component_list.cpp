#include "app/component_list.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace sf::app {

namespace {
// The field tables' type names in the words of the kind table of docs/scene-format.md.
std::string kindWords(const std::string& typeName) {
    static constexpr std::string_view kListOf = "list of ";
    if (typeName.starts_with(kListOf))
        return std::string(kListOf) + kindWords(typeName.substr(kListOf.size()));
    if (typeName == "vec2" || typeName == "vec3")
        return "vector";
    if (typeName == "color")
        return "colour";
    return typeName;
}

std::string_view argumentText(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
    }
    return "";
}
}  // namespace

void printComponentList(const ComponentRegistry& registry, std::ostream& out) {
    std::vector<const ComponentType*> types;
    for (auto& t : registry.types())
        types.push_back(&t);
    std::sort(types.begin(), types.end(),
              [](const ComponentType* a, const ComponentType* b) { return a->name < b->name; });
    for (const ComponentType* t : types) {
        out << t->name << '\n';
        for (auto& f : *t->fields) {
            out << "  " << f.name << ": " << kindWords(f.typeName);
            if (!f.description.empty())
                out << " -- " << f.description;
            out << '\n';
        }
        for (auto& op : *t->operations) {
            out << "  " << op.name << "(" << argumentText(op.arg) << ")";
            if (!op.description.empty())
                out << " -- " << op.description;
            out << '\n';
        }
    }
}

}  // namespace sf::app
