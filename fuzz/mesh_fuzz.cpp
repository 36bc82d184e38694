// Mesh files: any bytes either read into triangles that index their own vertices, or
// are refused with a message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/data/obj_mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto mesh = sf::host::parseObj(text, "fuzz.obj", error);
    if (mesh == std::nullopt ? error.empty() : !error.empty())
        std::abort();
    if (!mesh)
        return 0;
    std::size_t covered = 0;
    for (const auto& part : mesh->parts) {
        if (part.first != covered || part.count == 0 || part.count % 3 != 0)
            std::abort();
        covered += part.count;
    }
    if (covered != mesh->indices.size())
        std::abort();
    for (std::uint32_t index : mesh->indices)
        if (index >= mesh->vertices.size())
            std::abort();
    return 0;
}
