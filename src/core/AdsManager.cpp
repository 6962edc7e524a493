#include "core/AdsManager.h"

#include "platform/core/TypeRegistry.h"

ENGINE_REGISTER(AdsManager);

engine::RunStatic<int> AdsManager::s_transitionsCount{0};

void AdsManager::ShowInterstitial() {
    // Interstitials at level transitions are off in this game: the hook stays for the loader.
}

void AdsManager::CountTransition() {
    // Nothing is counted: transitions do not lead to ads.
}
