/*
 * Stores the flags in an array and answers each accepted write with a pass over the packs. A pack
 * fires on the change from not holding to holding, which isActivated records; a one-shot pack also
 * leaves the list as it fires. Start fills that list, so no pack can fire before it has run.
 */
#include "interaction/ConditionManager.h"

#include <string>

#include "platform/core/Debug.h"

ENGINE_REGISTER(ConditionManager);

void ConditionManager::Start() {
    _conditionPacks.clear();
    for (ConditionPack* pack : GetComponentsInChildren<ConditionPack>()) _conditionPacks.emplace_back(pack);
}

void ConditionManager::SetCondition(LevelCondition condition, bool value) {
    int index = IndexOf(condition);
    if (index < 0) {
        engine::Debug::LogError("No level condition " + std::to_string(static_cast<int>(condition)));
        return;
    }
    _conditions[static_cast<size_t>(index)] = value;
    CheckAllConditions();
}

// A pack with both lists empty holds, as neither loop finds a reason to refuse.
bool ConditionManager::CheckConditionPack(const ConditionPack* conditionPack) const {
    if (!conditionPack) return false;
    for (LevelCondition c : conditionPack->trueConditions)
        if (!GetCondition(c)) return false;
    for (LevelCondition c : conditionPack->falseConditions)
        if (GetCondition(c)) return false;
    return true;
}

bool ConditionManager::GetCondition(LevelCondition condition) const {
    int index = IndexOf(condition);
    // A value out of range reads as clear, so it fails among trueConditions and passes among
    // falseConditions.
    return index >= 0 && _conditions[static_cast<size_t>(index)];
}

void ConditionManager::CheckAllConditions() {
    // A pack's calls may set flags again; each pass walks its own snapshot.
    const std::vector<engine::Ref<ConditionPack>> snapshot = _conditionPacks;
    for (const engine::Ref<ConditionPack>& ref : snapshot) {
        ConditionPack* pack = ref.get();
        if (!pack) continue;
        if (!CheckConditionPack(pack)) {
            pack->isActivated = false;
            continue;
        }
        // A pack fired by a nested pass is still in this snapshot; its mark keeps it from firing
        // again here.
        if (pack->isActivated) continue;
        // Marked before its calls run, so a flag they set cannot fire it a second time.
        pack->isActivated = true;
        if (!pack->isRepeatable) std::erase(_conditionPacks, ref);
        pack->action.Invoke();
    }
}

int ConditionManager::IndexOf(LevelCondition condition) {
    int index = static_cast<int>(condition);
    return index >= 0 && index < kLevelConditionCount ? index : -1;
}
