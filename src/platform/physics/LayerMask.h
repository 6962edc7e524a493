#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"

namespace engine {

// A set of the 32 object layers, one bit per layer, as ray casts and overlap tests take it.
// Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built
// in; the game names more with SetLayerName.
struct LayerMask {
    int value = 0;  // bit n set: layer n is in the set

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int UILayer = 5;
    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast": what casts see unless told otherwise.
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" when it has none).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    // Names a layer (8..31 are free for the game); an empty name clears it.
    static void SetLayerName(int layer, std::string name);
};

// A mask is written as its number, or read from a number, a layer name or a list of names.
template <>
struct FieldIO<LayerMask> {
    static void Read(const Json& j, LayerMask& v, FieldVisitor& fv);
    static Json Write(const LayerMask& v, FieldVisitor&) { return v.value; }
};

}  // namespace engine
