/*
 * Draws a random star and publishes its index in a static that all marks of this class share, so
 * the latest draw on any of them wins. Interact adds the first-use dialog before drawing; Mark
 * draws without it.
 */
#include "puzzles/WallMarkLevel3_3.h"

#include "dialog/DialogSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

ENGINE_REGISTER(WallMarkLevel3_3);

engine::RunStatic<int> WallMarkLevel3_3::currentStarIndex{-1};

void WallMarkLevel3_3::Awake() { _renderer = GetComponent<engine::Renderer>(); }

void WallMarkLevel3_3::Interact() {
    if (isFirst)
        if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::C3_Level3_Variatns, [] {});
    isFirst = false;
    Mark();
}

void WallMarkLevel3_3::Mark() {
    if (textures.empty()) {
        engine::Debug::LogWarning("WallMarkLevel3_3: '" + gameObject()->name() + "' has no star pictures to draw");
        return;
    }
    // With four pictures the index runs from 0 to 3. The last star is not excluded, so the same
    // one can come up twice running.
    const int i = engine::Random::Range(0, static_cast<int>(textures.size()));
    if (_renderer && _renderer->material()) _renderer->material()->SetMainTexture(textures[static_cast<size_t>(i)].get());
    currentStarIndex.value = i;
}
