// Scene files: the input is a scene of the build, loaded the way the game loads a level, next
// to the shipped templates and resources; a good scene then runs two frames.

#include "FuzzSupport.h"
#include "platform/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& assets = fuzz::AssetMirror();
    fuzz::WriteFile(assets / "scenes" / "01_Fuzz.json", fuzz::Text(data, size));
    fuzz::Session session(assets);
    if (engine::SceneManager::LoadSceneNow(1)) session.Step(2);
    return 0;
}
