#pragma once
// Material files, data/materials/NAME.json:
//   {"shader": "Standard", "color": [1, 1, 1], "texture": "Rust",
//    "floats": {"_Glossiness": 0.4}, "colors": {"_EmissionColor": [0, 0, 0]},
//    "keywords": ["_EMISSION"]}
// Every key may be left out.

#include <memory>
#include <string>

#include "platform/data_value.h"
#include "platform/render.h"

namespace sf::host {

// Makes the material of that name from the file's record; "" or "key: message".
std::string readMaterial(const DataValue& v, const std::string& name,
                         std::shared_ptr<Material>& material);

}  // namespace sf::host
