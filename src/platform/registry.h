#pragma once
// The component registry: type names used in scene files, mapped to a factory and to
// the class's one field table. Each subsystem registers its classes explicitly.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    const std::vector<FieldInfo>* fields;
    const std::vector<OperationInfo>* operations;
    // Casts a component of this type (or derived from it) to the table's class.
    std::function<void*(Component&)> cast;
};

class ComponentRegistry {
  public:
    template <class T>
    void add(std::string name) {
        const auto& table = T::fieldTable();
        types_.push_back(ComponentType{
            std::move(name), std::type_index(typeid(T)),
            [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, &table.fields(),
            &table.operations(), [](Component& c) -> void* { return dynamic_cast<T*>(&c); }});
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const std::type_info& type) const;
    const std::vector<ComponentType>& types() const { return types_; }

  private:
    std::vector<ComponentType> types_;
};

}  // namespace sf
