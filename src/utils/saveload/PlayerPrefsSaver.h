#pragma once

#include <string>
#include <string_view>

#include "utils/saveload/ISaver.h"

namespace Vesk::Utils::SaveLoad {

// A saver over the persistent key-value store. Every value goes under its local key followed
// by this saver's global key, and the store is flushed after each write.
class PlayerPrefsSaver : public ISaver {
public:
    explicit PlayerPrefsSaver(std::string globalSaveKey) : _globalSaveKey(std::move(globalSaveKey)) {}

    // The stored key: the local key immediately followed by the global key.
    std::string GetKey(std::string_view localKey) const { return std::string(localKey) + _globalSaveKey; }

protected:
    void SaveValue(std::string_view key, const Value& value) override;
    bool LoadValue(std::string_view key, Value& value) override;
    std::string StoredKey(std::string_view key) const override { return GetKey(key); }

private:
    std::string _globalSaveKey;
};

}  // namespace Vesk::Utils::SaveLoad
