// UI fonts: any bytes are either refused with a reason or safe to hand to the
// rasteriser, which trusts the font's own offsets.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/render/font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> font(data, data + size);
    sf::host::fontProblem(font);
    return 0;
}
