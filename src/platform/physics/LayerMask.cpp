/*
 * Keeps one table of 32 layer names for the whole process and turns names into layer numbers and
 * bit masks through it. Reading a mask field uses the same table, so a game must name its own
 * layers before it loads data that mentions them.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {

// Built on first use, so code running during static initialization can already call in. Slots 3
// and 6 to 31 start empty, which means unnamed.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match slot 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // "Default" and "Water" give 1 | 16 = 17.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void FieldIO<LayerMask>::Read(const Json& j, LayerMask& v, FieldVisitor& fv) {
    auto layerOf = [&](const Json& e, int& out) {
        if (!e.is_string()) {
            fv.Fail("expected a layer name");
            return false;
        }
        out = LayerMask::NameToLayer(e.get<std::string>());
        if (out < 0) {
            fv.Fail("unknown layer '" + e.get<std::string>() + "'");
            return false;
        }
        return true;
    };
    if (j.is_number_integer()) {
        // A mask of all 32 layers may be written as an unsigned number.
        int64_t mask = 0;
        if (!NumberAs(j, mask) || mask < std::numeric_limits<int32_t>::min() || mask > std::numeric_limits<uint32_t>::max()) {
            fv.Fail("a layer mask must fit in 32 bits");
            return;
        }
        // Through uint32_t, -1 and 4294967295 both end up as the mask of all layers.
        v.value = static_cast<int>(static_cast<uint32_t>(mask));
    } else if (j.is_string()) {
        int layer = 0;
        if (layerOf(j, layer)) v.value = 1 << layer;
    } else if (j.is_array()) {
        // Gathered aside so that a bad entry leaves v as it was. An empty list is valid and gives
        // 0.
        int mask = 0;
        for (const Json& e : j) {
            int layer = 0;
            if (!layerOf(e, layer)) return;
            mask |= 1 << layer;
        }
        v.value = mask;
    } else {
        fv.Fail("expected a layer mask (number, layer name or list of names)");
    }
}

}  // namespace engine
