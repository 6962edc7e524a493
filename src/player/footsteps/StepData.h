#pragma once

#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/render/Texture2D.h"

namespace Vesk {

// A set of footstep clips and the floor textures it is meant for (resources folder
// "StepsData"). Clips are drawn at random, never the same one twice in a row.
class StepData : public engine::Asset {
public:
    std::vector<engine::Ref<engine::Texture2D>> textures;   // floor textures the set is meant for
    std::vector<engine::Ref<engine::AudioClip>> stepSFX;     // the step clips, at least two
    int previousStepIndex = 0;                               // the clip chosen last

    void Fields(engine::FieldVisitor& v) override {
        engine::Asset::Fields(v);
        v("textures", textures)("stepSFX", stepSFX)("previousStepIndex", previousStepIndex);
    }

    // Rebuilds the texture set from the non-empty entries.
    void OnLoaded() override;

    // A step clip, never the previous one (null for an empty set).
    engine::AudioClip* GetStepSFX();
    // A random clip index other than the previous one, remembered as the new previous one.
    // With a single clip that clip is the only choice.
    int GetNewRandomValue();
    const std::vector<engine::Ref<engine::Texture2D>>& GetTextures() const { return textures; }
    // Authoring check: logs every other step set in "StepsData" that claims one of this set's
    // textures, as "In (this => other) repeating textures".
    void OnValidate() const;

    std::unordered_set<const engine::Texture2D*> TextureHashSet;   // built from `textures`
};

}  // namespace Vesk
