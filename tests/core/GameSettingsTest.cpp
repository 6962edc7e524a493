#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "EngineTest.h"
#include "core/GameSettings.h"
#include "platform/core/Resources.h"

namespace {

class GameSettingsTest : public test::EngineTest {
protected:
    // Points the resources at a folder of this test holding only the given GameSettings file.
    void UseSettingsFile(const std::string& json) {
        std::filesystem::create_directories(tempDir() + "/assets/resources");
        if (!json.empty()) std::ofstream(tempDir() + "/assets/resources/GameSettings.json") << json;
        engine::Resources::SetAssetRoot(tempDir() + "/assets");
    }
};

TEST_F(GameSettingsTest, ShippedAssetHoldsAllChaptersAndItsAdUnits) {
    EXPECT_EQ(GameSettings::CurrentGameVariantType(), GameVariantType::ChaptersAll);
    EXPECT_FALSE(GameSettings::CurrentAndroidInterstitialId().empty());
    EXPECT_FALSE(GameSettings::CurrentIosInterstitialId().empty());
    // No store page yet: the menu hides its rate button rather than open a made-up address.
    EXPECT_EQ(GameSettings::CurrentStoreUrl(), "");
    // The shipped build talks to no service unless told to.
    EXPECT_EQ(GameSettings::CurrentRemoteConfigUrl(), "");
}

TEST_F(GameSettingsTest, SingleChapterBuildIsOneFieldAway) {
    UseSettingsFile(R"({"type": "GameSettings", "gameVariantType": "Chapter2", "androidInterstitialId": "a", "iosInterstitialId": "i"})");
    EXPECT_EQ(GameSettings::CurrentGameVariantType(), GameVariantType::Chapter2);
    EXPECT_EQ(GameSettings::CurrentAndroidInterstitialId(), "a");
    EXPECT_EQ(GameSettings::CurrentIosInterstitialId(), "i");
}

TEST_F(GameSettingsTest, AccessorsFailWithoutTheAsset) {
    UseSettingsFile("");
    EXPECT_THROW(GameSettings::CurrentGameVariantType(), std::runtime_error);
    EXPECT_TRUE(test::Logged("GameSettings"));
}

TEST_F(GameSettingsTest, ABrokenAssetIsLoggedAndTreatedAsMissing) {
    UseSettingsFile(R"({"type": "GameSettings", "gameVariantType": "Chapter9"})");
    EXPECT_THROW(GameSettings::CurrentGameVariantType(), std::runtime_error);
    EXPECT_TRUE(test::Logged("Chapter9"));
}

}  // namespace
