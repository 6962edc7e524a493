#pragma once

#include <string>

#include "core/GameVariantType.h"
#include "platform/core/Asset.h"
#include "platform/core/Fields.h"

// The build's settings, shipped among the resources as "GameSettings".
class GameSettings : public engine::Asset {
public:
    // Which chapters this build holds.
    GameVariantType gameVariantType = GameVariantType::ChaptersAll;
    // Interstitial ad unit of the Android build.
    std::string androidInterstitialId;
    // Interstitial ad unit of the iOS build.
    std::string iosInterstitialId;
    // The game's store page, opened by the menu's rate button; empty: the button is hidden.
    std::string storeUrl;
    // Base address of the remote-configuration service ("http://host:port/path"); empty: none,
    // the game then never uses the network. DEADLINE_REMOTE_CONFIG_URL overrides it.
    std::string remoteConfigUrl;

    void Fields(engine::FieldVisitor& v) override {
        engine::Asset::Fields(v);
        v("gameVariantType", gameVariantType)("androidInterstitialId", androidInterstitialId)(
            "iosInterstitialId", iosInterstitialId)("storeUrl", storeUrl)("remoteConfigUrl", remoteConfigUrl);
    }

    // The loaded "GameSettings" asset; throws when the build has none (logged by the engine).
    static const GameSettings& Current();
    // The build variant.
    static GameVariantType CurrentGameVariantType() { return Current().gameVariantType; }
    // The Android interstitial ad unit.
    static std::string CurrentAndroidInterstitialId() { return Current().androidInterstitialId; }
    // The iOS interstitial ad unit.
    static std::string CurrentIosInterstitialId() { return Current().iosInterstitialId; }
    // The store page address.
    static std::string CurrentStoreUrl() { return Current().storeUrl; }
    // The remote-configuration address set in the asset.
    static std::string CurrentRemoteConfigUrl() { return Current().remoteConfigUrl; }
};
