/*
 * Asks the manager about the flags as they stand, without firing the pack.
 */
#include "interaction/ConditionPack.h"

#include "interaction/ConditionManager.h"

ENGINE_REGISTER(ConditionPack);

bool ConditionPack::Check() const {
    ConditionManager* manager = ConditionManager::Instance();
    return manager && manager->CheckConditionPack(this);
}
