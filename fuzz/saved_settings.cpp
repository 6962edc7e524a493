// Saved settings: the input is the store's contents (a JSON object of keys and values, as a
// damaged or older store might hold them). The first level starts on it with a touchscreen,
// so every setup screen reads its options through the typed saver, and the records the saver
// keeps are read back directly too.

#include "FuzzSupport.h"
#include "input/SensitiveData.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "utils/saveload/PlayerPrefsSaver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Session session({}, true);
    if (!fuzz::FillStore(fuzz::Text(data, size))) return 0;
    // Every stored key read as every kind the saver knows (an empty global key: the key as stored).
    Vesk::Utils::SaveLoad::PlayerPrefsSaver saver("");
    for (const std::string& key : engine::PlayerPrefs::Keys()) {
        saver.Load<int>(key, [](int) {})
            .Load<float>(key, [](float) {})
            .Load<bool>(key, [](bool) {})
            .Load<std::string>(key, [](const std::string&) {})
            .Load<engine::Vector2>(key, [](engine::Vector2) {})
            .Load<Vesk::Input::SensitiveData>(key, [](const Vesk::Input::SensitiveData&) {});
    }
    if (engine::SceneManager::LoadSceneNow(1)) session.Step(3);
    return 0;
}
