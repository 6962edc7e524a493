#pragma once

#include <string>

#include "core/Singleton.h"
#include "platform/core/Engine.h"

// The in-game ad layer the level loader calls at level transitions. Its hooks have no visible
// effect. Unlike the other services it never claims the slot on creation and is not kept
// across scene loads: Instance finds or makes one whenever the slot is empty.
class AdsManager : public Singleton<AdsManager> {
public:
    // Whether test ad units are used.
    bool isTest = false;
    // The ad network's published test interstitial unit.
    std::string interstitialTestId = "ca-app-pub-3940256099942544/1033173712";

    void Fields(engine::FieldVisitor& v) override {
        Singleton<AdsManager>::Fields(v);
        v("isTest", isTest)("interstitialTestId", interstitialTestId);
    }
    static void Methods(engine::MethodTable<AdsManager>& m) {
        m("ShowInterstitial", &AdsManager::ShowInterstitial)("CountTransition", &AdsManager::CountTransition);
    }

    // Claims nothing and stays with its scene.
    void Awake() override {}

    // Before a level transition; shows nothing.
    void ShowInterstitial();
    // After a restart; counts nothing.
    void CountTransition();

    // Level transitions of this run (kept for the ad network; never advanced).
    static int transitionsCount() { return s_transitionsCount.value; }

private:
    static engine::RunStatic<int> s_transitionsCount;
    int _interstitialShowCount = 0;
};
