// Level 3, the freight yard, played as a player plays it: the laptop's arrows, the spray on every
// plate, the guitar on the coin wagons and the box, a coin into each mouth, out through the door.
// A monster woken by the guitar walks up and kills; Restart lays out a fresh line.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/ListExtensions.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/AimActionChecker.h"
#include "interaction/Inventory.h"
#include "interaction/ItemPickup.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/CoinBox.h"
#include "puzzles/MouthCoinKeeper.h"
#include "puzzles/PuzzleCoins.h"
#include "trains/Wagon.h"
#include "trains/WagonEnemy.h"

using namespace engine;

namespace {

constexpr int kLevel = 3;
constexpr int kMousePointer = -1;

using test::LoggedErrors;

// What a sprayed plate shows, read from its picture as a player reads it.
enum class Shown { Nothing, Coin, Chicken, Spider, Cross };

class Level3Test : public test::EngineTest {
protected:
    void Load(int seed) {
        Random::InitState(seed);
        ListExtensions::SetSeed(static_cast<uint32_t>(seed));
        // A desktop player, as the game's first start on a desktop leaves it.
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(kLevel);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(kLevel, &error)) << error;
        StepSeconds(0.5f);
    }

    PlayerController* Player() const { return Object::FindObjectOfType<PlayerController>(); }
    Inventory* Items() const { return Player() ? Player()->inventory.get() : nullptr; }
    int Count(ItemType type) const {
        Inventory* inventory = Items();
        if (!inventory) return 0;
        for (const Ref<HandItem>& item : inventory->items)
            if (item && item->itemType == type) return item->countable ? item->count : 1;
        return 0;
    }

    // Presses the number key of the slot that shows `type`, as the slot bar shows it.
    bool Equip(ItemType type) {
        Inventory* inventory = Items();
        for (int i = 0; i < inventory->ItemsCount(); ++i) {
            if (inventory->GetItem(i)->itemType != type) continue;
            Key key = static_cast<Key>(static_cast<int>(Key::Digit1) + i);
            Keyboard::current()->QueueKey(key, true);
            Step();
            Keyboard::current()->QueueKey(key, false);
            StepSeconds(0.4f);  // the item's first taps are ignored for a moment
            return Player()->equippedHandItem() && Player()->equippedHandItem()->itemType == type;
        }
        return false;
    }

    // Every wagon of the line, nearest the spawn first.
    std::vector<Wagon*> Line() const {
        std::vector<Wagon*> wagons = Object::FindObjectsOfType<Wagon>();
        std::sort(wagons.begin(), wagons.end(), [](Wagon* a, Wagon* b) {
            Vector3 pa = a->transform()->position(), pb = b->transform()->position();
            return pa.z != pb.z ? pa.z < pb.z : pa.x < pb.x;
        });
        return wagons;
    }
    static Transform* Plate(Wagon* wagon) { return wagon->transform()->Find("sprayPlate"); }
    static Shown ShownOn(Wagon* wagon) {
        Texture2D* picture = Plate(wagon)->GetComponent<Renderer>()->material()->mainTexture();
        std::string name = picture ? picture->name() : "";
        if (name.find("SprayedCoin") != std::string::npos) return Shown::Coin;
        if (name.find("SprayedChicken") != std::string::npos) return Shown::Chicken;
        if (name.find("SprayedSpider") != std::string::npos) return Shown::Spider;
        if (name.find("SprayedCross") != std::string::npos) return Shown::Cross;
        return Shown::Nothing;
    }
    // A point in the aisle beside the wagon's face, `along` units past its middle.
    static Vector3 AisleBeside(Wagon* wagon, float along = 0.0f, float out = 2.0f) {
        Vector3 p = wagon->transform()->position();
        float side = p.x < 0 ? -1.0f : 1.0f;
        return {side * (3.7f - out), 0.0f, p.z + along};
    }

    // Walks to `point` the way a player does here: out to the middle of the aisle, along it,
    // then straight across to the point.
    static bool Go(test::LevelBot& bot, Vector3 point, float radius = 0.3f) {
        Vector3 feet = bot.Feet();
        if (std::abs(feet.z - point.z) > 1.0f) {
            if (std::abs(feet.x) > 0.5f && !bot.WalkTo({0, 0, feet.z}, 0.4f)) return false;
            if (!bot.WalkTo({0, 0, point.z}, 0.4f, 25.0f)) return false;
        }
        return bot.WalkTo(point, radius);
    }

    // Up the ladder onto the roof of the wagon it hangs on, to `onRoof`.
    void Climb(test::LevelBot& bot, const char* ladder, Vector3 onRoof) {
        GameObject* found = GameObject::Find(ladder);
        ASSERT_NE(found, nullptr) << ladder;
        Vector3 foot = found->transform()->position();
        float out = foot.x < 0 ? 1.0f : -1.0f;
        ASSERT_TRUE(Go(bot, {foot.x + out * 0.9f, 0, foot.z}));
        // Straight on into the ladder, up it and onto the roof.
        ASSERT_TRUE(bot.WalkTo({foot.x - out * 1.2f, 0, foot.z}, 0.4f, 20.0f)) << "at " << bot.Feet().x << " " << bot.Feet().y << " " << bot.Feet().z;
        ASSERT_GT(bot.Feet().y, 3.0f) << "not on the roof";
        ASSERT_TRUE(bot.WalkTo(onRoof, 0.4f));
    }

    void ClickAt(Vector2 screen) {
        Mouse::current()->QueuePosition(screen);
        Step();
        Mouse::current()->QueueButton(MouseButton::Left, true);
        EventSystem::PointerDown(kMousePointer, screen);
        Step();
        Mouse::current()->QueueButton(MouseButton::Left, false);
        EventSystem::PointerUp(kMousePointer, screen);
        Step();
    }
    Vector2 CentreOf(const char* name) {
        Vector3 corners[4];
        GameObject* widget = GameObject::Find(name);
        if (!widget) return {-1, -1};
        widget->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    // The laptop on the first roof: its arrows show where every wagon's plate is.
    void ReadTheLaptop(test::LevelBot& bot) {
        Transform* laptop = GameObject::Find("Laptop")->transform();
        Vector3 at = laptop->position();
        Climb(bot, "LadderToLaptop", {at.x, 0, at.z + 1.4f});
        ASSERT_TRUE(bot.TapAt(at + Vector3(0, 0.2f, 0)));
        StepSeconds(0.2f);
        for (Wagon* wagon : Line()) EXPECT_TRUE(wagon->mark && wagon->mark->activeSelf());
        // Down into the aisle: step off the roof's edge.
        ASSERT_TRUE(bot.WalkTo({-2.5f, 0, at.z + 1.4f}, 0.4f));
        StepSeconds(0.5f);
    }

    // The spray on the plate of every wagon; returns what each one showed.
    void SprayEveryPlate(test::LevelBot& bot) {
        ASSERT_TRUE(Equip(ItemType::Spray));
        for (Wagon* wagon : Line()) {
            Vector3 plate = Plate(wagon)->position();
            ASSERT_TRUE(Go(bot, {plate.x < 0 ? -2.0f : 2.0f, 0, plate.z}, 0.4f));
            ASSERT_TRUE(bot.TapAt(plate));
            StepSeconds(0.45f);
            ASSERT_NE(ShownOn(wagon), Shown::Nothing);
        }
    }

    void TakeTheGuitar(test::LevelBot& bot) {
        Vector3 guitar = GameObject::Find("GuitarPickup")->transform()->position();
        Climb(bot, "LadderToGuitar", {guitar.x - 0.3f, 0, guitar.z + 1.3f});
        ASSERT_TRUE(bot.TapAt(guitar + Vector3(0, 0.1f, 0)));
        ASSERT_EQ(Count(ItemType::Guitar), 1);
        ASSERT_EQ(Player()->equippedHandItem()->itemType, ItemType::Guitar);
        ASSERT_TRUE(bot.WalkTo({2.5f, 0, guitar.z + 1.3f}, 0.4f));
        StepSeconds(0.5f);
    }

    // Three strikes on each wagon whose plate shows a coin, then the coin it drops.
    void BreakTheCoinWagons(test::LevelBot& bot) {
        for (Wagon* wagon : Line()) {
            if (ShownOn(wagon) != Shown::Coin) continue;
            Ref<Wagon> alive(wagon);
            Vector3 middle = wagon->transform()->position() + Vector3(0, 1.6f, 0);
            ASSERT_TRUE(Go(bot, AisleBeside(wagon, -0.6f), 0.4f));
            const int before = Count(ItemType::Coin);
            for (int strike = 0; strike < 3; ++strike) {
                Vector3 face = middle + Vector3(middle.x < 0 ? 1.3f : -1.3f, 0, -0.6f);
                ASSERT_TRUE(bot.TapAt(face));
                StepSeconds(0.7f);  // the shake settles
            }
            ASSERT_TRUE(bot.WaitUntil([&] { return !alive; }, 1.0f)) << "the coin wagon did not break";
            ItemPickup* coin = nullptr;
            for (ItemPickup* p : Object::FindObjectsOfType<ItemPickup>())
                if (p->handItem && p->handItem->itemType == ItemType::Coin) coin = p;
            ASSERT_NE(coin, nullptr);
            Vector3 lies = coin->transform()->position();
            ASSERT_TRUE(Go(bot, {lies.x < 0 ? lies.x + 1.6f : lies.x - 1.6f, 0, lies.z}));
            // It bobs slowly: aim where it is now.
            ASSERT_TRUE(bot.TapAt(coin->transform()->position()));
            ASSERT_EQ(Count(ItemType::Coin), before + 1);
        }
    }

    // Strikes the box until it is empty: a coin each time, and the last strike takes the guitar.
    void EmptyTheBox(test::LevelBot& bot) {
        CoinBox* box = Object::FindObjectOfType<CoinBox>();
        ASSERT_NE(box, nullptr);
        Vector3 at = box->transform()->position();
        ASSERT_TRUE(Go(bot, {at.x - 1.6f, 0, at.z}));
        const int before = Count(ItemType::Coin);
        for (int strike = 0; strike < box->coinsCount; ++strike) {
            ASSERT_TRUE(bot.TapAt(at));
            StepSeconds(0.5f);
        }
        EXPECT_EQ(Count(ItemType::Coin), before + box->coinsCount);
        EXPECT_FALSE(Items()->HasItem(ItemType::Guitar));
    }

    void FeedTheMouths(test::LevelBot& bot) {
        ASSERT_TRUE(Equip(ItemType::Coin));
        for (const Ref<MouthCoinKeeper>& keeper : Object::FindObjectOfType<PuzzleCoins>()->coinKeepers) {
            MouthCoinKeeper* mouth = keeper.get();
            Vector3 at = mouth->transform()->position();
            ASSERT_TRUE(Go(bot, {at.x, 0, at.z - 1.8f}));
            ASSERT_TRUE(bot.TapAt(at));
            EXPECT_TRUE(mouth->isAdded);
        }
    }
};

class Level3SeedTest : public Level3Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level3SeedTest, APlayerReadsSpraysBreaksFeedsAndLeavesThroughTheDoor) {
    Load(GetParam());
    ASSERT_EQ(Count(ItemType::Spray), 1);
    ASSERT_EQ(Line().size(), 10u);
    test::LevelBot bot([this] { Step(); });

    ReadTheLaptop(bot);
    SprayEveryPlate(bot);
    int coins = 0;
    for (Wagon* wagon : Line()) coins += ShownOn(wagon) == Shown::Coin;
    EXPECT_EQ(coins, 4);
    TakeTheGuitar(bot);
    BreakTheCoinWagons(bot);
    EXPECT_EQ(Count(ItemType::Coin), 4);
    EmptyTheBox(bot);
    FeedTheMouths(bot);
    EXPECT_EQ(Count(ItemType::Coin), 1);  // one to spare

    // The door swings open behind the last mouth; through it to the exit.
    StepSeconds(3.0f);
    ASSERT_TRUE(Go(bot, {0, 0, 34.5f}));
    EXPECT_TRUE(bot.WalkTo(GameObject::Find("Finish")->transform()->position(), 0.3f, 15.0f,
                           [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
    StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel + 1);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel + 1);
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

// Holding forward from the spawn walks down the aisle into the shut double door: the level goes on,
// and Jack says what the mouths want.
TEST_F(Level3Test, HoldingForwardFromTheSpawnEndsAtTheShutDoor) {
    Load(5);
    DialogSystem* dialogs = DialogSystem::Instance();
    ASSERT_NE(dialogs, nullptr);
    Keyboard::current()->QueueKey(Key::W, true);
    bool told = false;
    for (float t = 0; t < 20.0f; t += 1.0f / 60.0f) {
        Step();
        told = told || dialogs->subtitleText->text.find("Locked.") != std::string::npos;
    }
    Keyboard::current()->QueueKey(Key::W, false);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_LT(Object::FindObjectOfType<Vesk::Player>()->transform()->position().z, 35.8f);
    EXPECT_TRUE(told);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
}

// The guitar on a monster's wagon wakes it; it walks up, takes the player's gaze and bursts. The
// death screen's Restart brings a fresh line of wagons, the hint, and the same stored level.
TEST_F(Level3Test, AWokenMonsterKillsAndRestartLaysOutAFreshLineWithTheHint) {
    Load(11);
    test::LevelBot bot([this] { Step(); });
    const std::vector<WagonType> first = Object::FindObjectOfType<PuzzleCoins>()->WagonTypes();
    TakeTheGuitar(bot);
    ASSERT_TRUE(Equip(ItemType::Spray));
    Wagon* monster = nullptr;
    for (Wagon* wagon : Line()) {
        Vector3 plate = Plate(wagon)->position();
        ASSERT_TRUE(Go(bot, {plate.x < 0 ? -2.0f : 2.0f, 0, plate.z}, 0.4f));
        ASSERT_TRUE(bot.TapAt(plate));
        StepSeconds(0.45f);
        if (ShownOn(wagon) == Shown::Chicken || ShownOn(wagon) == Shown::Spider) {
            monster = wagon;
            break;
        }
    }
    ASSERT_NE(monster, nullptr);
    auto* enemy = dynamic_cast<WagonEnemy*>(monster);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(Equip(ItemType::Guitar));
    Vector3 middle = monster->transform()->position() + Vector3(0, 1.6f, 0);
    ASSERT_TRUE(Go(bot, AisleBeside(monster, 0.0f, 1.6f), 0.4f));
    ASSERT_TRUE(bot.TapAt(middle + Vector3(middle.x < 0 ? 1.3f : -1.3f, 0, 0)));
    ASSERT_TRUE(enemy->monsterLook && enemy->monsterLook->activeSelf());
    EXPECT_FALSE(enemy->IsAwakened());

    // Standing by it: awake after 2 s, then it walks up and attacks.
    Ref<Vesk::PlayerStats::PlayerHealth> health = Player()->GetComponent<Vesk::PlayerStats::PlayerHealth>();
    Ref<WagonEnemy> alive(enemy);
    ASSERT_TRUE(bot.WaitUntil([&] { return alive && alive->IsAwakened(); }, 2.5f));
    ASSERT_TRUE(bot.WaitUntil([&] { return alive && alive->IsAttacked(); }, 12.0f));
    EXPECT_EQ(Player()->equippedHandItem(), nullptr);
    ASSERT_TRUE(bot.WaitUntil([&] { return !health || health->health <= 0.0f || !alive; }, 3.0f));
    StepSeconds(0.1f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Object::FindObjectOfType<PlayerController>(), nullptr);
    // The camera tumbles away on its own.
    ASSERT_NE(Camera::main(), nullptr);
    Transform* holder = Camera::main()->transform()->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->parent(), nullptr);

    auto* death = Object::FindObjectOfType<Vesk::PlayerStats::DeathScreen>();
    ASSERT_NE(death, nullptr);
    GameObject* buttons = death->buttonsParent.get();
    ASSERT_NE(buttons, nullptr);
    StepSeconds(3.1f);
    ASSERT_TRUE(buttons->activeInHierarchy());
    ClickAt(CentreOf("RestartButton"));
    StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
    ASSERT_NE(Player(), nullptr);
    EXPECT_FLOAT_EQ(Player()->GetComponent<Vesk::PlayerStats::PlayerHealth>()->health, 100.0f);
    const std::vector<WagonType> again = Object::FindObjectOfType<PuzzleCoins>()->WagonTypes();
    EXPECT_NE(again, first);
    EXPECT_EQ(std::count(again.begin(), again.end(), WagonType::Coin), 4);
    EXPECT_EQ(Count(ItemType::Spray), 1);
    EXPECT_EQ(Count(ItemType::Guitar), 0);
    // The second start of the level brings the hint.
    DialogSystem* dialogs = DialogSystem::Instance();
    ASSERT_TRUE(bot.WaitUntil([&] { return dialogs->subtitleText->text.find("Spray the plates") != std::string::npos; },
                              3.0f));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level3SeedTest, ::testing::Values(3, 17, 2024), test::SeedName);

}  // namespace
