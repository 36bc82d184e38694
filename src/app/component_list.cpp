#include "app/component_list.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace sf::app {

namespace {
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
            out << "  " << f.name << ": " << f.typeName;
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
