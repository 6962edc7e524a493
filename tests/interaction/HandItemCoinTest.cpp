// A coin in the hand: each tap feeds what takes coins at once (no delay between taps), and the
// coin leaves the inventory; a tap at what takes no coin keeps it.
#include "InteractionTestSupport.h"
#include "interaction/HandItemCoin.h"
#include "interaction/IItemTarget.h"

using namespace engine;

namespace {

// A slot that takes every coin offered.
class CoinSlotProbe : public Behaviour, public IItemTarget {
public:
    int coins = 0;
    bool ReceiveItem(HandItem& item) override {
        if (item.itemType != ItemType::Coin) return false;
        ++coins;
        return true;
    }
};

class HandItemCoinTest : public test::InteractionTest {
protected:
    void SetUp() override {
        test::InteractionTest::SetUp();
        GameObject* tmpl = Resources::CreateTemplate("Coin");
        coin = tmpl->AddComponent<HandItemCoin>();
        coin->itemType = ItemType::Coin;
        coin->countable = true;
        coin->interactSound = clink;
        coin->interactSoundWithObject = drop;
        for (int i = 0; i < 3; ++i) inventory->AddItem(coin);
        player->EquipItem(0);
        Step();
    }
    HandItemCoin* coin = nullptr;
    AudioClip* clink = AudioClip::CreateSilence("Clink", 5.0f);
    AudioClip* drop = AudioClip::CreateSilence("Drop", 5.0f);
};

TEST_F(HandItemCoinTest, EachTapFeedsACoinAtOnceUntilTheLastLeavesTheHand) {
    auto* slot = MakeBox("Slot", {0, 0, 2})->AddComponent<CoinSlotProbe>();
    Step();
    // Taps on consecutive frames: none is ignored.
    Click();
    Click();
    EXPECT_EQ(slot->coins, 2);
    EXPECT_EQ(coin->count, 1);
    EXPECT_EQ(Played(drop), 2);
    Click();
    EXPECT_EQ(slot->coins, 3);
    EXPECT_FALSE(inventory->HasItem(ItemType::Coin));
    Step();
    EXPECT_EQ(player->equippedHandItem(), nullptr);
}

TEST_F(HandItemCoinTest, ATapAtNothingClinksAndATapAtAWallKeepsTheCoin) {
    Click();
    EXPECT_EQ(Played(clink), 1);
    MakeBox("Wall", {0, 0, 2});
    Step();
    Click();
    EXPECT_EQ(coin->count, 3);
    EXPECT_EQ(Played(clink), 1);
    EXPECT_EQ(Played(drop), 0);
}

}  // namespace
