/*
 * Keeps a set of textures with their step sounds and picks a sound at random without repeating the
 * previous index. OnLoaded builds the texture set that OnValidate compares between assets, so it
 * has to run before that check can find anything.
 */
#include "player/footsteps/StepData.h"

#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Resources.h"
#include "platform/math/Random.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::StepData);

void StepData::OnLoaded() {
    TextureHashSet.clear();
    for (const engine::Ref<engine::Texture2D>& texture : textures)
        if (texture) TextureHashSet.insert(texture.get());
}

engine::AudioClip* StepData::GetStepSFX() {
    // Callers have to expect null from a set without sounds.
    if (stepSFX.empty()) return nullptr;
    return stepSFX[static_cast<size_t>(GetNewRandomValue())].get();
}

int StepData::GetNewRandomValue() {
    int count = static_cast<int>(stepSFX.size());
    // Nothing differs from the previous choice in a set of one: play that one.
    if (count < 2) {
        previousStepIndex = 0;
        return 0;
    }
    // At least two sounds exist here, so the redraw can end: with three sounds and a previous
    // index of 1, it draws until it gets 0 or 2.
    int r = previousStepIndex;
    while (r == previousStepIndex) r = engine::Random::Range(0, count);
    previousStepIndex = r;
    return r;
}

void StepData::OnValidate() const {
    for (StepData* other : engine::Resources::LoadAll<StepData>("StepsData")) {
        if (other == this) continue;
        for (const engine::Texture2D* texture : other->TextureHashSet) {
            if (TextureHashSet.count(texture)) {
                engine::Debug::LogError("In (" + name() + " => " + other->name() + ") repeating textures");
                // Leaves only the texture loop: one message per overlapping asset, and the
                // remaining assets are still compared.
                break;
            }
        }
    }
}

}  // namespace Vesk
