/*
 * Holds a material's named floats, colours and keywords, and reports colour and keyword changes to
 * one listener. Setting a float is silent, as is a colour or keyword call that changes nothing.
 * Keywords stay sorted and without duplicates, which the binary searches in the enable, disable
 * and query calls depend on.
 */
#include <algorithm>

#include "platform/render.h"

namespace sf {

Material::Material(std::string name, ShaderRef shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

// The listener is copied too, so later changes to the copy are reported through it, with the copy
// as the material passed.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      texture_(other.texture_),
      floats_(other.floats_),
      colors_(other.colors_),
      keywords_(other.keywords_),
      listener_(other.listener_) {}

void Material::notify(const MaterialChange& change) const {
    if (listener_)
        listener_(*this, change);
}

bool Material::hasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

float Material::getFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), value);
    else
        it->second = value;
}

bool Material::hasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    if (it != colors_.end())
        return it->second;
    // An unset "_Color" reads as white and any other unset colour as black; hasColor still says
    // false for both.
    return property == "_Color" ? Color::white() : Color::black();
}

void Material::setColor(std::string_view property, Color value) {
    auto it = colors_.find(property);
    if (it != colors_.end() && it->second == value)
        return;
    if (it == colors_.end())
        colors_.emplace(std::string(property), value);
    else
        it->second = value;
    // Told after the value is stored, so a listener that reads the material back sees the new
    // colour.
    notify({MaterialChange::Kind::Colour, property, false, value});
}

void Material::enableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (it != keywords_.end() && *it == keyword)
        return;
    // The search stopped at the first keyword not below this one, so inserting there keeps the
    // order: B lands between A and C.
    keywords_.insert(it, std::string(keyword));
    notify({MaterialChange::Kind::Keyword, keyword, true, {}});
}

void Material::disableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end() || *it != keyword)
        return;
    keywords_.erase(it);
    notify({MaterialChange::Kind::Keyword, keyword, false, {}});
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

}  // namespace sf
