#pragma once
// The 32 layers of scene objects and masks over them. Layer names are level data
// (data/layers.json); the physics service turns names into indices at run time.

#include <cstdint>
#include <string>

#include "platform/fields.h"

namespace sf {

inline constexpr int kLayerCount = 32;

// A set of layers, one bit per layer index. Casts test an object's layer against it.
class LayerMask {
  public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

    static constexpr LayerMask nothing() { return LayerMask(0); }
    static constexpr LayerMask everything() { return LayerMask(0xffffffffu); }
    // The mask of one layer; an index outside 0..31 gives the empty mask.
    static constexpr LayerMask of(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : nothing();
    }

    constexpr std::uint32_t bits() const { return bits_; }
    constexpr bool contains(int layer) const { return (bits_ & of(layer).bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr LayerMask with(int layer) const { return LayerMask(bits_ | of(layer).bits_); }
    constexpr LayerMask without(int layer) const { return LayerMask(bits_ & ~of(layer).bits_); }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) {
        return LayerMask(a.bits_ | b.bits_);
    }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) {
        return LayerMask(a.bits_ & b.bits_);
    }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.bits_); }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;

  private:
    std::uint32_t bits_ = 0;
};

// Written as a list of layer names (["Default", "Player"]), a single name, or one of
// "everything" and "nothing". An unknown name is a load error.
template <>
struct FieldCodec<LayerMask> {
    static std::string typeName() { return "layer mask"; }
    static std::string read(const DataValue& v, LayerMask& out, LoadContext& ctx);
    // Layer names belong to the data folder, so other masks are shown by layer number.
    static std::string text(LayerMask mask) {
        if (mask == LayerMask::everything())
            return "\"everything\"";
        if (mask.empty())
            return "\"nothing\"";
        std::string numbers;
        for (int layer = 0; layer < kLayerCount; ++layer)
            if (mask.contains(layer))
                numbers += (numbers.empty() ? "layers " : ", ") + std::to_string(layer);
        return numbers;
    }
};

}  // namespace sf
