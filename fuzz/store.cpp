// The key-value store: the input is the store file as found on the disk (a damaged or foreign
// one included). It is opened, read, written and saved in a folder of its own.

#include <system_error>

#include "FuzzSupport.h"
#include <cstdlib>

#include "platform/core/Debug.h"
#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = fuzz::TempDir() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    fuzz::WriteFile(dir / "store.db", fuzz::Text(data, size));
    engine::Debug::SetEcho(std::getenv("FUZZ_ECHO") != nullptr);
    {
        engine::KeyValueStore store;
        store.Open(dir / "store.db");
        for (const std::string& key : store.Keys()) {
            const engine::KeyValueStore::Value* value = store.Find(key);
            if (value && std::holds_alternative<std::string>(*value)) store.Set(key + "_copy", std::get<std::string>(*value));
        }
        store.Set("currentLevel", 3);
        store.Set("sensitivity", 0.5f);
        store.Delete("isChapter1Done");
        store.Save();
        store.Close();
        // What was saved opens again.
        engine::KeyValueStore again;
        again.Open(dir / "store.db");
        again.Close();
    }
    engine::Debug::ClearLines();
    return 0;
}
