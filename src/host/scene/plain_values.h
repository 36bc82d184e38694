#pragma once
// A load context for data that holds plain values only (numbers, colours, names),
// so that the field codecs can read it outside a scene file: material files, the
// field values that animation tracks write, and script steps.

#include <string>

#include "platform/fields.h"

namespace sf::host {

class PlainValues final : public LoadContext {
  public:
    void resolveLater(std::function<std::string()>) override {}
    GameObject* findObject(const std::string&) override { return nullptr; }
    std::string findTemplate(const std::string&, TemplateRef&) override {
        return "plain values cannot name templates";
    }
    std::string componentTypeName(const std::type_info&) override { return {}; }
    std::string bindAction(GameObject&, const std::string&, const std::string&, const DataValue*,
                           EventList::Action&) override {
        return "plain values cannot hold events";
    }
};

}  // namespace sf::host
