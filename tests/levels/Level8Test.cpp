// Level 8, the pairs yard, played as a player plays it: past the grave, along the rows of lidded
// wagons pressing their red buttons two at a time and remembering who sat in each, picking up
// the key every matched pair leaves, then the three padlocks on the gate and out to the exit.
// Two chickens together let loose a monster that runs at the player: it can be outwalked, and
// standing still it kills; Restart deals the wagons anew.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/ListExtensions.h"
#include "core/SaveManager.h"
#include "interaction/Inventory.h"
#include "interaction/ItemPickup.h"
#include "interaction/Lock.h"
#include "interaction/OpenableCharacter.h"
#include "interaction/OpenableGhost.h"
#include "interaction/PlayerController.h"
#include "levels/C2_Level3.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/runner/UiPointer.h"
#include "platform/ui/EventSystem.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "trains/WagonEnemy.h"
#include "trains/WagonOpenable.h"

using namespace engine;

namespace {

constexpr int kLevel = 8;
constexpr float kAisleX = 6.4f;    // the free lanes beside the rows, left and right
constexpr float kGateLaneZ = 44.0f;  // the open ground between the last row and the gate
constexpr float kStandBack = 4.2f;   // how far before a wagon's middle its button is pressed from

using test::LoggedErrors;

class Level8Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }
    void BeforeLoad() override { ListExtensions::SetSeed(static_cast<uint32_t>(GetParam())); }

    PlayerController* Player() const { return Object::FindObjectOfType<PlayerController>(); }
    int Keys() const {
        PlayerController* player = Player();
        if (!player || !player->inventory) return 0;
        for (const Ref<HandItem>& item : player->inventory->items)
            if (item && item->itemType == ItemType::Key) return item->count;
        return 0;
    }

    // The wagons standing in the yard, as a player sees them (not those vanishing).
    static std::vector<WagonOpenable*> Standing() {
        std::vector<WagonOpenable*> wagons;
        for (WagonOpenable* wagon : Object::FindObjectsOfType<WagonOpenable>())
            if (wagon->transform()->localScale().x > 0.99f) wagons.push_back(wagon);
        return wagons;
    }
    static Vector3 StandFor(const Vector3& wagonMiddle) { return {wagonMiddle.x, 0, wagonMiddle.z - kStandBack}; }

    // Walks to `target` the way the yard lets one: along the open lane between two rows out to
    // the aisle by the fence, along the aisle, and in along the target's lane.
    void GoTo(Vector3 target, float radius = 0.3f) {
        Vector3 feet = bot.Feet();
        if (std::abs(feet.z - target.z) > 0.6f) {
            const float side = feet.x + target.x < 0 ? -kAisleX : kAisleX;
            ASSERT_TRUE(bot.WalkTo({side, 0, feet.z}, 0.4f, 20.0f)) << "to the aisle from " << feet.x << " " << feet.z;
            ASSERT_TRUE(bot.WalkTo({side, 0, target.z}, 0.4f, 30.0f)) << "along the aisle to " << target.z;
        }
        ASSERT_TRUE(bot.WalkTo(target, radius, 20.0f)) << "to " << target.x << " " << target.z;
    }

    // Presses the wagon's button and notes who sits inside once the lid is up.
    void Open(WagonOpenable* wagon) {
        Ref<WagonOpenable> alive(wagon);
        GoTo(StandFor(wagon->transform()->position()));
        Transform* button = wagon->transform()->Find("openButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(bot.TapAt(button->position()));
        ASSERT_TRUE(alive && alive->isOpen) << "the button did not open the wagon";
        bot.WaitUntil([] { return false; }, 0.5f);  // the lid lifts, the character rises
        if (alive && alive->myCharacter) seen[alive.get()] = alive->myCharacter->type;
    }

    // Picks up the key that appeared over a matched pair.
    void TakeKey() {
        ItemPickup* key = nullptr;
        ASSERT_TRUE(bot.WaitUntil([&] {
            std::vector<ItemPickup*> keys = Object::FindObjectsOfType<ItemPickup>();
            key = keys.empty() ? nullptr : keys.front();
            return key != nullptr;
        }, 1.5f));
        bot.WaitUntil([] { return false; }, 0.3f);  // its wagons shrink away
        const Vector3 at = key->transform()->position();
        const Vector3 stand = StandFor(at);
        GoTo(stand);
        const int before = Keys();
        ASSERT_TRUE(bot.WalkTo({at.x, 0, at.z - 1.3f}, 0.3f, 10.0f));
        ASSERT_TRUE(bot.TapAt(key->transform()->position()));
        ASSERT_EQ(Keys(), before + 1);
        ASSERT_TRUE(bot.WalkTo(stand, 0.3f, 10.0f));
    }

    // A remembered wagon (still standing) holding `type`, other than `besides`.
    WagonOpenable* Remembered(OpenableWagonType type, WagonOpenable* besides = nullptr) {
        std::vector<WagonOpenable*> standing = Standing();
        for (WagonOpenable* wagon : standing) {
            auto it = seen.find(wagon);
            if (wagon != besides && it != seen.end() && it->second == type) return wagon;
        }
        return nullptr;
    }
    // The nearest standing wagon not seen yet, other than `besides`.
    WagonOpenable* Unseen(WagonOpenable* besides = nullptr) {
        WagonOpenable* best = nullptr;
        float bestDistance = 1e9f;
        for (WagonOpenable* wagon : Standing()) {
            if (wagon == besides || seen.count(wagon)) continue;
            const float d = Vector3::Distance(wagon->transform()->position(), bot.Feet());
            if (d < bestDistance) {
                bestDistance = d;
                best = wagon;
            }
        }
        return best;
    }
    // A remembered pair that can be matched: two standing wagons seen with the same character.
    std::pair<WagonOpenable*, WagonOpenable*> KnownPair() {
        for (OpenableWagonType type : {OpenableWagonType::Shrek, OpenableWagonType::Pepe, OpenableWagonType::Kermit,
                                       OpenableWagonType::Mike}) {
            WagonOpenable* a = Remembered(type);
            WagonOpenable* b = a ? Remembered(type, a) : nullptr;
            if (a && b) return {a, b};
        }
        return {nullptr, nullptr};
    }
    static bool Keeps(OpenableWagonType type) {
        return type != OpenableWagonType::Chicken && type != OpenableWagonType::Ghost;
    }

    // Opens `second` after `first` stands open, then waits for the pair to shut or go.
    void Second(WagonOpenable* second, bool match) {
        Ref<WagonOpenable> alive(second);
        Open(second);
        if (match) {
            TakeKey();
            return;
        }
        ASSERT_TRUE(bot.WaitUntil([&] { return !alive || !alive->isOpen; }, 1.5f)) << "a mismatch stays open";
        bot.WaitUntil([] { return false; }, 0.5f);
    }

    // The memory game as a careful player plays it: a remembered pair first; else a new wagon,
    // then its remembered twin, or a new one (never a second chicken on purpose); ghosts and
    // chickens give nothing, so they are only remembered.
    void PlayThePairs() {
        for (int turn = 0; turn < 20 && Keys() < 3; ++turn) {
            auto [a, b] = KnownPair();
            if (a) {
                Open(a);
                Second(b, true);
                continue;
            }
            WagonOpenable* first = Unseen();
            ASSERT_NE(first, nullptr) << "every wagon seen, " << Keys() << " keys";
            Ref<WagonOpenable> firstAlive(first);
            Open(first);
            const OpenableWagonType kind = seen[first];
            if (kind == OpenableWagonType::Ghost) {
                // It screams and shuts by itself.
                ASSERT_TRUE(bot.WaitUntil([&] { return !firstAlive->isOpen; }, 1.5f));
                bot.WaitUntil([] { return false; }, 0.5f);
                continue;
            }
            if (Keeps(kind)) {
                if (WagonOpenable* twin = Remembered(kind, first)) {
                    Second(twin, true);
                    continue;
                }
            }
            // Something to shut it with: a wagon already seen that cannot match, or a new one.
            WagonOpenable* other = nullptr;
            if (kind == OpenableWagonType::Chicken) {
                for (WagonOpenable* wagon : Standing())
                    if (wagon != first && seen.count(wagon) && seen[wagon] != OpenableWagonType::Chicken) other = wagon;
            }
            if (!other) other = Unseen(first);
            ASSERT_NE(other, nullptr);
            const bool newOne = !seen.count(other);
            Ref<WagonOpenable> otherAlive(other);
            Open(other);
            ASSERT_FALSE(kind == OpenableWagonType::Chicken && seen[other] == OpenableWagonType::Chicken)
                << "this seed lets two chickens out on the first turn";
            if (newOne && seen[other] == kind) {
                TakeKey();
                continue;
            }
            ASSERT_TRUE(bot.WaitUntil([&] { return !otherAlive || !otherAlive->isOpen; }, 1.5f));
            bot.WaitUntil([] { return false; }, 0.5f);
        }
        ASSERT_GE(Keys(), 3);
    }

    // Puts the keys in the hand as the device in use does it.
    virtual void EquipKeys() {
        Keyboard::current()->QueueKey(Key::Digit1, true);
        Frame();
        Keyboard::current()->QueueKey(Key::Digit1, false);
        bot.WaitUntil([] { return false; }, 0.4f);  // the item's first taps are ignored for a moment
    }

    void OpenTheGateAndLeave() {
        GoTo({0.0f, 0, kGateLaneZ});
        ASSERT_TRUE(bot.WalkTo({-0.05f, 0, 46.6f}, 0.25f, 10.0f));
        EquipKeys();
        ASSERT_NE(Player()->equippedHandItem(), nullptr);
        ASSERT_EQ(Player()->equippedHandItem()->itemType, ItemType::Key);
        Transform* gate = GameObject::Find("GateLeft")->transform();
        std::vector<Lock*> locks;
        for (const char* name : {"Padlock1", "Padlock2", "Padlock3"}) {
            Transform* t = gate->Find(name);
            ASSERT_NE(t, nullptr) << name;
            locks.push_back(t->GetComponent<Lock>());
        }
        for (size_t i = 0; i < locks.size(); ++i) {
            const int before = Keys();
            ASSERT_TRUE(bot.TapAt(locks[i]->transform()->position() + Vector3(0, 0.05f, 0)));
            ASSERT_TRUE(locks[i]->isOpened) << "padlock " << i + 1;
            EXPECT_EQ(Keys(), before - 1);
            if (i + 1 < locks.size()) {
                bot.WaitUntil([] { return false; }, 1.5f);
                EXPECT_NEAR(gate->localEulerAngles().y, 0.0f, 0.01f) << "the gate stays shut until the last lock";
            }
        }
        ASSERT_TRUE(bot.WaitUntil([&] { return std::abs(gate->localEulerAngles().y - 270.0f) < 1.0f; }, 4.5f));
        ASSERT_TRUE(bot.WalkTo({0.0f, 0, 49.0f}, 0.3f, 10.0f));
        EXPECT_TRUE(bot.WalkTo(GameObject::Find("Finish")->transform()->position(), 0.2f, 10.0f,
                               [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
        StepSeconds(1.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel + 1);
        EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel + 1);
    }

    void PlayThrough() {
        PlayThePairs();
        for (WagonEnemy* monster : Object::FindObjectsOfType<WagonEnemy>())
            EXPECT_FALSE(monster->IsAwakened()) << "no chicken got loose";
        OpenTheGateAndLeave();
        EXPECT_NE(std::find(heard.begin(), heard.end(), "C2_Level3_Grave"), heard.end());
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }

    std::map<WagonOpenable*, OpenableWagonType> seen;
};

TEST_P(Level8Test, APlayerMatchesThePairsTakesTheKeysOpensThePadlocksAndLeaves) { PlayThrough(); }

TEST_P(Level8Test, TheShutGateHoldsThePlayerBackUntilItsPadlocksAreOpen) {
    GoTo({0.0f, 0, kGateLaneZ});
    // Straight on into the bars for a while.
    EXPECT_FALSE(bot.WalkTo({0.0f, 0, 51.0f}, 0.2f, 6.0f,
                            [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_LT(bot.Feet().z, 47.9f);
    // A padlock tapped without a key in the hand stays shut.
    Transform* padlock = GameObject::Find("GateLeft")->transform()->Find("Padlock2");
    ASSERT_TRUE(bot.TapAt(padlock->position() + Vector3(0, 0.05f, 0)));
    EXPECT_FALSE(padlock->GetComponent<Lock>()->isOpened);
}

// The kinds of the deal in the order the wagons stand, row by row.
std::vector<int> Deal() {
    std::vector<std::pair<Vector3, int>> wagons;
    for (WagonOpenable* wagon : Object::FindObjectsOfType<WagonOpenable>())
        wagons.push_back({wagon->transform()->position(), static_cast<int>(wagon->myCharacter->type)});
    std::sort(wagons.begin(), wagons.end(), [](const auto& a, const auto& b) {
        return a.first.z != b.first.z ? a.first.z < b.first.z : a.first.x < b.first.x;
    });
    std::vector<int> kinds;
    for (const auto& w : wagons) kinds.push_back(w.second);
    return kinds;
}

TEST_P(Level8Test, TwoChickensLetLooseAMonsterThatCanBeOutwalkedButKillsAndRestartDealsAnew) {
    const std::vector<int> first = Deal();
    std::vector<WagonOpenable*> chickens;
    for (WagonOpenable* wagon : Standing())
        if (wagon->myCharacter->type == OpenableWagonType::Chicken) chickens.push_back(wagon);
    ASSERT_EQ(chickens.size(), 2u);
    Open(chickens[0]);
    Open(chickens[1]);
    WagonEnemy* monster = nullptr;
    for (WagonEnemy* m : Object::FindObjectsOfType<WagonEnemy>())
        if (!m->transform()->parent()) monster = m;
    ASSERT_NE(monster, nullptr) << "no chicken let loose";
    Ref<WagonEnemy> alive(monster);
    EXPECT_NEAR(monster->transform()->localScale().y, 0.2f, 1e-4f);
    EXPECT_TRUE(Object::FindObjectsOfType<ItemPickup>().empty()) << "chickens give no key";
    ASSERT_TRUE(bot.WaitUntil([&] { return alive->IsWalking(); }, 3.0f));

    // Walking away down the aisle keeps it behind.
    auto* health = Player()->GetComponent<Vesk::PlayerStats::PlayerHealth>();
    const float side = bot.Feet().x < 0 ? -kAisleX : kAisleX;
    ASSERT_TRUE(bot.WalkTo({side, 0, bot.Feet().z}, 0.4f, 10.0f));
    bot.WalkTo({side, 0, -4.0f}, 0.4f, 8.0f);
    EXPECT_FLOAT_EQ(health->health, 100.0f);
    EXPECT_GT(Vector3::Distance(alive->transform()->position(), bot.Feet()), monster->distanceToAttack + 1.0f);

    // Standing still, it comes up and attacks.
    Ref<Vesk::PlayerStats::PlayerHealth> life(health);
    ASSERT_TRUE(bot.WaitUntil([&] { return !life || life->health <= 0.0f; }, 40.0f));
    auto* death = Object::FindObjectOfType<Vesk::PlayerStats::DeathScreen>();
    ASSERT_NE(death, nullptr);
    ASSERT_TRUE(bot.WaitUntil([&] { return death->buttonsParent && death->buttonsParent->activeInHierarchy(); }, 5.0f));
    ASSERT_TRUE(bot.ClickUi("RestartButton"));
    StepSeconds(1.5f);

    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
    ASSERT_NE(Player(), nullptr);
    EXPECT_FLOAT_EQ(Player()->GetComponent<Vesk::PlayerStats::PlayerHealth>()->health, 100.0f);
    const std::vector<int> again = Deal();
    EXPECT_EQ(again.size(), 10u);
    EXPECT_NE(again, first);
    EXPECT_EQ(Keys(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level8Test, ::testing::Values(5, 19, 42), test::SeedName);

// The same level with a gamepad: the right stick turns, the left stick walks, the right trigger
// presses, the d-pad puts the keys in the hand.
class Level8GamepadTest : public test::WithDevice<Level8Test, test::LevelBot::Device::Gamepad> {
protected:
    void EquipKeys() override {
        Gamepad::current()->QueueButton(GamepadButton::DpadRight, true);
        Frame();
        Gamepad::current()->QueueButton(GamepadButton::DpadRight, false);
        bot.WaitUntil([] { return false; }, 0.4f);
    }
};

TEST_P(Level8GamepadTest, APlayerWithAGamepadSolvesTheLevel) { PlayThrough(); }

INSTANTIATE_TEST_SUITE_P(Seeds, Level8GamepadTest, ::testing::Values(19), test::SeedName);

// The same level on a touchscreen: the keys go in the hand with a finger on their slot.
class Level8TouchTest : public test::WithDevice<Level8Test, test::LevelBot::Device::Touch> {
protected:
    void EquipKeys() override {
        Vector2 at;
        std::string error;
        ASSERT_TRUE(UiPointer::CentreOf("InventorySlot(Clone)", at, error)) << error;
        // The left part of the slot: the look field of the right half lies over the rest.
        at.x -= 25.0f;
        constexpr int kFinger = 3;
        UiPointer::Finger(*Touchscreen::current(), kFinger, TouchPhase::Began, at);
        Frame();
        UiPointer::Finger(*Touchscreen::current(), kFinger, TouchPhase::Ended, at);
        Frame();
        bot.WaitUntil([] { return false; }, 0.4f);
    }
};

TEST_P(Level8TouchTest, APlayerOnATouchscreenSolvesTheLevel) { PlayThrough(); }

INSTANTIATE_TEST_SUITE_P(Seeds, Level8TouchTest, ::testing::Values(42), test::SeedName);

// The yard's characters as the pairs game deals them: each template carries its kind, every kind
// of a pair is its own figure, and the ghost has its scream.
class Level8ContentTest : public test::EngineTest {};

TEST_F(Level8ContentTest, EveryCharacterTemplateCarriesItsKind) {
    struct Case {
        const char* name;
        OpenableWagonType kind;
    };
    for (const Case& c : {Case{"level8/Ogre", OpenableWagonType::Shrek}, Case{"level8/Frog", OpenableWagonType::Pepe},
                          Case{"level8/Cyclops", OpenableWagonType::Mike},
                          Case{"level8/GhostCharacter", OpenableWagonType::Ghost},
                          Case{"level8/ChickenMonster", OpenableWagonType::Chicken}}) {
        std::string error;
        GameObject* tmpl = Resources::LoadTemplate(c.name, error);
        ASSERT_NE(tmpl, nullptr) << c.name << ": " << error;
        auto* character = tmpl->GetComponent<OpenableCharacter>();
        ASSERT_NE(character, nullptr) << c.name;
        EXPECT_EQ(character->type, c.kind) << c.name;
    }
    std::string error;
    auto* ghost = Resources::LoadTemplate("level8/GhostCharacter", error)->GetComponent<OpenableGhost>();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(ghost->ghostSound && ghost->ghostSound->clip);
    EXPECT_EQ(ghost->ghostSound->clip->name(), "Audio/C2L3/GhostScream");
    auto* chicken = Resources::LoadTemplate("level8/ChickenMonster", error)->GetComponent<WagonEnemy>();
    ASSERT_NE(chicken, nullptr);
    EXPECT_TRUE(chicken->dontInteractAutomatically) << "a tap on a chicken in its wagon must not wake it";
}

}  // namespace
