#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// An action asset that cannot be loaded: names the asset, the faulty entry and the fault.
class InputActionAssetError : public std::runtime_error {
public:
    InputActionAssetError(std::string assetName, std::string entry, std::string reason)
        : std::runtime_error(Compose(assetName, entry, reason)),
          _assetName(std::move(assetName)), _entry(std::move(entry)), _reason(std::move(reason)) {}

    const std::string& assetName() const { return _assetName; }
    // `map "Player", action "Move", binding #3 "<Keyboard>/w"`; empty for faults of the whole asset.
    const std::string& entry() const { return _entry; }
    const std::string& reason() const { return _reason; }

private:
    static std::string Compose(const std::string& asset, const std::string& entry, const std::string& reason) {
        std::string text = "Input action asset \"" + asset + "\"";
        if (!entry.empty()) text += ", " + entry;
        return text + ": " + reason;
    }

    std::string _assetName;
    std::string _entry;
    std::string _reason;
};

}  // namespace engine
