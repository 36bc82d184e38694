#pragma once

#include <iosfwd>

#include "platform/registry.h"

namespace sf::app {

enum class ListFormat { Text, Markdown };

// Every registered component type with its designer fields and operations, straight
// from the field tables that scene loading uses: the level designer's reference.
// Markdown is the page kept as docs/components.md.
void printComponentList(const ComponentRegistry& registry, std::ostream& out,
                        ListFormat format = ListFormat::Text);

}  // namespace sf::app
