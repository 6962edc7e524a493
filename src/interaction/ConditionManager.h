#pragma once

#include <array>
#include <vector>

#include "core/LocalSingleton.h"
#include "interaction/ConditionPack.h"
#include "interaction/LevelCondition.h"

// The level's flags, one per LevelCondition, all clear when the scene starts. Every change
// re-evaluates the condition packs under the manager at once; a pack fires when its flags
// come to hold. One per level scene.
class ConditionManager : public LocalSingleton<ConditionManager> {
public:
    // Collects the active packs on the manager's object and below it, in hierarchy order.
    void Start() override;

    // Sets or clears one flag, then re-evaluates every pack in play.
    void SetCondition(LevelCondition condition, bool value);
    // Whether every flag of `trueConditions` is set and every one of `falseConditions` clear.
    bool CheckConditionPack(const ConditionPack* conditionPack) const;
    // Whether a flag is set.
    bool GetCondition(LevelCondition condition) const;

    // The packs still in play, in scene order.
    const std::vector<engine::Ref<ConditionPack>>& conditionPacks() const { return _conditionPacks; }

private:
    // Fires the packs whose flags now hold and re-arms the others.
    void CheckAllConditions();
    // The flag's slot, or -1 for a value outside the enumeration.
    static int IndexOf(LevelCondition condition);

    std::array<bool, kLevelConditionCount> _conditions{};
    std::vector<engine::Ref<ConditionPack>> _conditionPacks;
};
