// Template files: the input is a template beside the shipped ones (it may place them, or
// itself); a good one is copied into the scene and runs a frame.

#include "FuzzSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& assets = fuzz::AssetMirror();
    fuzz::WriteFile(assets / "templates" / "Fuzz.json", fuzz::Text(data, size));
    fuzz::Session session(assets);
    if (engine::GameObject* original = engine::Resources::LoadTemplate("Fuzz")) {
        engine::Object::Instantiate(original);
        session.Step(1);
    }
    return 0;
}
