/*
 * Writes one section per registered component type, in name order, as plain text or Markdown. A
 * throwaway instance of each type is created and its field values are printed as the defaults, so
 * they follow whatever construction sets. Both formats word kinds through `kindText` and arguments
 * through `argumentText`; Markdown also escapes kinds, defaults and descriptions with `cell`. A
 * field that holds records makes either printer call itself: text indents the inner fields,
 * Markdown gives them a table of their own.
 */
#include "app/component_list.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace sf::app {

namespace {
// The field tables' type names in the words of the kind table of docs/scene-format.md.
std::string kindWords(const std::string& typeName) {
    static constexpr std::string_view kListOf = "list of ";
    // Only the element type is translated, so the prefix is cut off and put back: "list of vec3"
    // becomes "list of " plus "vector". The recursion handles lists of lists the same way.
    if (typeName.starts_with(kListOf))
        return std::string(kListOf) + kindWords(typeName.substr(kListOf.size()));
    if (typeName == "vec2" || typeName == "vec3")
        return "vector";
    if (typeName == "color")
        return "colour";
    // Any other type name passes through unchanged, so a new field type shows up under its raw
    // name until it gets a case here.
    return typeName;
}

// "enum (once, loop)": an enum's kind with the names it accepts.
std::string kindText(const FieldInfo& f) {
    std::string kind = kindWords(f.typeName);
    if (f.choices.empty())
        return kind;
    std::string names;
    for (const std::string& c : f.choices)
        names += (names.empty() ? "" : ", ") + c;
    return kind + " (" + names + ")";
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
    // Reached only by a value outside the cases above. The switch has no default, which lets a
    // compiler warn when a new `ArgKind` is not handled.
    return "";
}

// Sorts pointers rather than the registry itself, which is const here. They point at the elements
// `types()` yields, so the registry must not change while the result is in use.
std::vector<const ComponentType*> byName(const ComponentRegistry& registry) {
    std::vector<const ComponentType*> types;
    for (auto& t : registry.types())
        types.push_back(&t);
    std::sort(types.begin(), types.end(),
              [](const ComponentType* a, const ComponentType* b) { return a->name < b->name; });
    return types;
}

// A table cell: a pipe would end the cell early.
std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += '\\';
        out += c;
    }
    return out;
}

// A record field's own fields follow it, one step further in.
void printFields(const std::vector<FieldInfo>& fields, const void* defaults,
                 const std::string& indent, std::ostream& out) {
    for (auto& f : fields) {
        out << indent << f.name << ": " << kindText(f) << " = " << f.text(defaults);
        if (!f.description.empty())
            out << " -- " << f.description;
        out << '\n';
        // A field without records has null `fields`, which ends the recursion. Inner fields are
        // read from the record's own `defaults`, because their accessors expect a record and not
        // the component that holds it.
        if (const RecordInfo record = f.record(); record.fields)
            printFields(*record.fields, record.defaults, indent + "  ", out);
    }
}

void printText(const ComponentType& t, const void* defaults, std::ostream& out) {
    out << t.name << '\n';
    printFields(*t.fields, defaults, "  ", out);
    for (auto& op : *t.operations) {
        out << "  " << op.name << "(" << argumentText(op.arg) << ")";
        if (!op.description.empty())
            out << " -- " << op.description;
        out << '\n';
    }
}

// `owner` names the table: "GameControll", or "GameControll.m_enemyModes" for the
// records of that field.
void printFieldTable(const std::string& owner, const std::vector<FieldInfo>& fields,
                     const void* defaults, std::ostream& out) {
    out << "\n| Field | Kind | Default | Description |\n|---|---|---|---|\n";
    for (auto& f : fields)
        out << "| `" << f.name << "` | " << cell(kindText(f)) << " | `" << cell(f.text(defaults))
            << "` | " << cell(f.description) << " |\n";
    // The record tables wait for a second pass: printed inside the first loop, they would cut the
    // outer table off between two rows. The name grows with each level, as in "Owner.list.inner".
    for (auto& f : fields)
        if (const RecordInfo record = f.record(); record.fields) {
            const std::string name = owner + "." + f.name;
            out << "\nEach record of `" << name << "`:\n";
            printFieldTable(name, *record.fields, record.defaults, out);
        }
}

void printMarkdown(const ComponentType& t, const void* defaults, std::ostream& out) {
    out << "\n## " << t.name << "\n";
    // Without this line a type with both tables empty would leave a bare heading.
    if (t.fields->empty() && t.operations->empty())
        out << "\nNo fields or operations.\n";
    if (!t.fields->empty())
        printFieldTable(t.name, *t.fields, defaults, out);
    if (!t.operations->empty()) {
        out << "\n| Operation | Argument | Description |\n|---|---|---|\n";
        for (auto& op : *t.operations)
            out << "| `" << op.name << "` | " << argumentText(op.arg) << " | "
                << cell(op.description) << " |\n";
    }
}
}  // namespace

void printComponentList(const ComponentRegistry& registry, std::ostream& out, ListFormat format) {
    if (format == ListFormat::Markdown)
        out << "# Components\n\n"
               "Every component type a scene file can use: its fields (kind, default value,\n"
               "meaning) and the operations that events, scripts and animations can call.\n"
               "The kinds are those of [the scene format](scene-format.md#components).\n\n"
               "This page is written by `stillframe --components --markdown`; the\n"
               "descriptions live beside the fields in the code, so change them there and\n"
               "write the page again.\n";
    for (const ComponentType* t : byName(registry)) {
        // Defaults are whatever a new component holds before its scene data is read.
        const auto instance = t->create();
        // `defaults` is taken from `instance`, which must therefore live until the printing below
        // is done. `cast` turns the created object into the untyped pointer that the field tables
        // read from.
        const void* defaults = t->cast(*instance);
        if (format == ListFormat::Markdown)
            printMarkdown(*t, defaults, out);
        else
            printText(*t, defaults, out);
    }
}

}  // namespace sf::app
