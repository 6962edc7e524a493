// Level 9, Trixy's waiting hall, played as a player plays it: he walks in, Trixy asks her four
// questions and he picks the kind answer of each pair off the screen; she runs off, he gathers
// the three coins she hid, feeds them to the dragon by the gate and walks out through it. A
// rude answer sets her on him instead, and the staff room's Keeper kills whoever wakes him.
// The bot reads only what a player sees: the answers' labels and the coins lying about.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "characters/KeyCharacter.h"
#include "characters/TrixyCharacter.h"
#include "core/SaveManager.h"
#include "dialog/DialogChooser.h"
#include "dialog/DialogSystem.h"
#include "interaction/Inventory.h"
#include "interaction/ItemPickup.h"
#include "interaction/PlayerController.h"
#include "levels/C2_Level4.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Touchscreen.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/Dragon.h"

using namespace engine;

namespace {

constexpr int kLevel = 9;

using test::LoggedErrors;

// Jack's kind replies, as the answer buttons show them.
const std::set<std::string> kKindAnswers = {
    "It's cosy. You keep it very tidy down here.",
    "I'm looking out for my friend Gerald. The Inspector tore him apart.",
    "I can't stay. But when I beat the Inspector, I'll come back for you. I promise.",
    "Your name is Trixie.",
};

// How the bot presses an answer.
enum class Answering { Mouse, Keys, Gamepad, Touch };

// The hall's open floor: the bot walks to the hub by the corridor, then on through these.
const Vector3 kHub(-1.2f, 0, 6.3f);
const Vector3 kMiddle(-1.2f, 0, 12.0f);
const Vector3 kBack(0.0f, 0, 16.0f);

struct Route {
    const char* place;              // the hiding place's object
    std::vector<Vector3> waypoints; // from the hub; the last is where he stands to pick it up
};

const std::vector<Route> kRoutes = {
    {"HideOnBenchFront", {{-4.8f, 0, 7.5f}}},
    {"HideOnBench", {kMiddle, {-4.8f, 0, 13.0f}}},
    {"HideTicketShelf", {kMiddle, kBack, {4.2f, 0, 16.5f}}},
    {"HideInTheBin", {kMiddle, kBack, {-4.6f, 0, 16.6f}}},
    {"HideBehindPillar", {kMiddle, {2.6f, 0, 10.8f}}},
    {"HideOnNewsStand", {{-4.4f, 0, 6.6f}}},
    {"HideBenchMid", {kMiddle, {-2.8f, 0, 13.2f}}},
};

class Level9Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }

    void WalkTo(Vector3 point, float radius = 0.3f) { ASSERT_TRUE(bot.WalkTo(point, radius, 20.0f)) << point.x << " " << point.z; }
    static bool PanelShown() {
        GameObject* panel = GameObject::Find("ChoicePanel");
        return panel && panel->activeInHierarchy();
    }
    static std::string Label(int answer) {
        GameObject* go = GameObject::Find(answer == 0 ? "Answer1Label" : "Answer2Label");
        return go ? go->GetComponent<Text>()->text : "";
    }
    static TrixyCharacter* Trixy() { return Object::FindObjectOfType<TrixyCharacter>(); }
    static Vesk::PlayerStats::PlayerHealth* Health() { return Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>(); }

    // Presses answer 0 or 1 of the answers on screen.
    void Press(int answer, Answering how) {
        if (how == Answering::Mouse) {
            ASSERT_TRUE(bot.ClickUi(answer == 0 ? "Answer1" : "Answer2"));
        } else if (how == Answering::Touch) {
            const Vector2 at = CentreOf(answer == 0 ? "Answer1" : "Answer2");
            Touchscreen* screen = Touchscreen::current();
            UiTouch(screen, TouchPhase::Began, at);
            UiTouch(screen, TouchPhase::Ended, at);
        } else if (how == Answering::Keys) {
            const Key key = answer == 0 ? Key::Digit1 : Key::Digit2;
            Keyboard::current()->QueueKey(key, true);
            Frame();
            Keyboard::current()->QueueKey(key, false);
            Frame();
        } else {
            Gamepad* pad = Gamepad::current() ? Gamepad::current() : &InputSystem::AddDevice<Gamepad>();
            // The first answer is picked when they show; the stick moves to the second.
            if (answer == 1) {
                pad->QueueStick(GamepadStick::Left, {1, 0});
                Frame();
                pad->QueueStick(GamepadStick::Left, {0, 0});
                Frame();
            }
            pad->QueueButton(GamepadButton::South, true);
            Frame();
            pad->QueueButton(GamepadButton::South, false);
            Frame();
        }
    }
    void UiTouch(Touchscreen* screen, TouchPhase phase, Vector2 at);

    // Waits for the answers and presses the kind one (or, on step `rudeStep`, the other).
    void Answer(Answering how, int rudeStep = -1) {
        for (int step = 0; step < 4; ++step) {
            ASSERT_TRUE(bot.WaitUntil(PanelShown, 60.0f)) << "step " << step;
            const std::string first = Label(0), second = Label(1);
            ASSERT_NE(kKindAnswers.count(first) + kKindAnswers.count(second), 0u) << first << " | " << second;
            ASSERT_EQ(kKindAnswers.count(first) + kKindAnswers.count(second), 1u) << first << " | " << second;
            const int kind = kKindAnswers.count(first) ? 0 : 1;
            Press(step == rudeStep ? 1 - kind : kind, how);
            ASSERT_FALSE(PanelShown()) << "step " << step;
            if (step == rudeStep) return;
        }
    }

    // Walks to each coin lying about, by the routes a player would take, and picks it up.
    void GatherTheCoins() {
        for (const Route& route : kRoutes) {
            GameObject* place = GameObject::Find(route.place);
            ASSERT_NE(place, nullptr) << route.place;
            ItemPickup* coin = nullptr;
            for (ItemPickup* p : Object::FindObjectsOfType<ItemPickup>())
                if (Vector3::Distance(p->transform()->position(), place->transform()->position()) < 0.5f) coin = p;
            if (!coin) continue;
            WalkTo(kHub);
            for (const Vector3& w : route.waypoints) WalkTo(w);
            const int before = Coins();
            ASSERT_TRUE(bot.TapAt(coin->transform()->position())) << route.place;
            bot.Step(2);
            ASSERT_EQ(Coins(), before + 1) << route.place;
            for (auto w = route.waypoints.rbegin() + 1; w != route.waypoints.rend(); ++w) WalkTo(*w);
            WalkTo(kHub);
        }
    }
    int Coins() const {
        Inventory* inventory = Object::FindObjectOfType<PlayerController>()->inventory.get();
        for (const Ref<HandItem>& item : inventory->items)
            if (item && item->itemType == ItemType::Coin) return item->count;
        return 0;
    }
    // Takes the coins' slot in hand with the device in use.
    void EquipTheCoins() {
        auto* player = Object::FindObjectOfType<PlayerController>();
        auto coinsInHand = [player] { return player->equippedHandItem() && player->equippedHandItem()->itemType == ItemType::Coin; };
        const int slot = test::LevelBot::SlotNamed("Coin");
        ASSERT_GE(slot, 0);
        ASSERT_TRUE(bot.Equip(slot, coinsInHand));
        StepSeconds(0.4f);
        ASSERT_TRUE(coinsInHand());
    }

    // The whole level: the talk, the coins, the dragon, through the gate into the next scene.
    void PlayThrough(Answering how) {
        WalkTo({0, 0, 5.4f});
        Answer(how);
        // Her last kind answer sends her off through the bars; the coins lie out once she is gone.
        ASSERT_TRUE(bot.WaitUntil([] { return Trixy() == nullptr; }, 120.0f));
        C2_Level4* level = Object::FindObjectOfType<C2_Level4>();
        ASSERT_TRUE(bot.WaitUntil([&] { return level->coinsPlaced(); }, 1.0f));
        // Still shut: the gate waits for the dragon.
        ASSERT_FALSE(bot.WalkTo({0, 0, 21.0f}, 0.3f, 12.0f, [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
        EXPECT_LT(bot.Feet().z, 19.0f);
        WalkTo(kBack);
        WalkTo(kMiddle);

        GatherTheCoins();
        ASSERT_EQ(Coins(), 3);
        EquipTheCoins();
        WalkTo(kMiddle);
        WalkTo(kBack);
        WalkTo({3.6f, 0, 16.4f}, 0.2f);
        Dragon* dragon = Object::FindObjectOfType<Dragon>();
        for (const Ref<DragonSlot>& slot : dragon->dragonSlots) {
            ASSERT_TRUE(bot.TapAt(slot->transform()->position()));
            bot.Step(3);
            EXPECT_TRUE(slot->isAdded);
        }
        EXPECT_TRUE(dragon->IsFilled());
        EXPECT_EQ(Coins(), 0);
        // The gate swings open a second after the gong.
        Transform* doorLeft = GameObject::Find("DoubleDoor")->transform()->Find("doorLeft");
        ASSERT_TRUE(bot.WaitUntil([&] { return std::abs(Mathf::DeltaAngle(doorLeft->localEulerAngles().y, -90.0f)) < 1.0f; }, 5.0f));
        WalkTo(kBack);
        WalkTo({0, 0, 18.5f});
        EXPECT_TRUE(bot.WalkTo(GameObject::Find("Finish")->transform()->position(), 0.2f, 15.0f,
                               [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
        StepSeconds(1.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel + 1);
        EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel + 1);

        std::set<std::string> distinct(heard.begin(), heard.end());
        EXPECT_EQ(distinct, (std::set<std::string>{"C2_Level4_0", "C2_Level4_1", "C2_Level4_3", "C2_Level4_5", "C2_Level4_7"}));
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }

    // Clicks the death screen's RESTART once it shows.
    void Restart() {
        ASSERT_TRUE(bot.WaitUntil([] { return GameObject::Find("RestartButton") != nullptr; }, 6.0f));
        ASSERT_TRUE(bot.ClickUi("RestartButton"));
        StepSeconds(1.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
        EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
        EXPECT_GT(Health()->health, 0.0f);
    }
    // What this run dealt: the answers' order and the coins' places.
    static std::string Layout() {
        C2_Level4* level = Object::FindObjectOfType<C2_Level4>();
        std::string out;
        for (const DialogGroup& group : level->chooser->dialogPairs) out += EnumName(group.dialogPairs[0].dialogType) + ",";
        for (const Ref<Transform>& place : level->coinPlaces()) out += place->gameObject()->name() + ",";
        return out;
    }

};

void Level9Test::UiTouch(Touchscreen* screen, TouchPhase phase, Vector2 at) {
    screen->QueueTouch(0, phase, at);
    if (phase == TouchPhase::Began) EventSystem::PointerDown(0, at);
    else EventSystem::PointerUp(0, at);
    Frame();
}

TEST_P(Level9Test, KindAnswersSendTrixyOffAndTheDragonsCoinsOpenTheGate) { PlayThrough(Answering::Mouse); }

TEST_P(Level9Test, KindAnswersWithTheNumberKeysWorkTheSame) {
    WalkTo({0, 0, 5.4f});
    Answer(Answering::Keys);
    ASSERT_TRUE(bot.WaitUntil([] { return Trixy() == nullptr; }, 120.0f));
    EXPECT_GT(Health()->health, 0.0f);
}

TEST_P(Level9Test, ARudeAnswerSetsTrixyOnThePlayerAndRestartDealsAnew) {
    const int step = GetParam() % 4;  // each seed is rude at another question
    const std::string before = Layout();
    WalkTo({0, 0, 5.4f});
    Answer(Answering::Mouse, step);
    TrixyCharacter* trixy = Trixy();
    ASSERT_NE(trixy, nullptr);
    // Her rude answer's lines play out, then she turns and comes.
    ASSERT_TRUE(bot.WaitUntil([&] { return trixy->isWalking(); }, 30.0f));
    const std::string rude = EnumName(static_cast<DialogType>(static_cast<int>(DialogType::C2_Level4_2) + 2 * step));
    EXPECT_EQ(heard.back(), rude);
    // Running is no escape for long: she quickens every second.
    bot.WalkTo({-1.2f, 0, 16.0f}, 0.3f, 30.0f, [] { return Health()->health <= 0.0f; });
    ASSERT_TRUE(bot.WaitUntil([] { return Health()->health <= 0.0f; }, 40.0f));
    EXPECT_TRUE(trixy->isAttacking());
    EXPECT_TRUE(trixy->cam->gameObject()->activeInHierarchy()) << "the kill is seen from her camera";
    Restart();
    EXPECT_NE(Layout(), before);
    ASSERT_NE(Trixy(), nullptr) << "she is back in her hall, calm";
    EXPECT_FALSE(Trixy()->isWalking());
}

TEST_P(Level9Test, WakingTheKeeperInTheStaffRoomKillsAndRestartKeepsTheLevel) {
    WalkTo({0, 0, 5.4f});
    Answer(Answering::Mouse);
    ASSERT_TRUE(bot.WaitUntil([] { return Trixy() == nullptr; }, 120.0f));
    WalkTo(kHub);
    WalkTo({5.3f, 0, 11.0f});
    ASSERT_TRUE(bot.TapAt(GameObject::Find("ClosetDoor")->transform()->position() + Vector3(0, 1.1f, 0.8f)));
    bot.WaitUntil([] { return false; }, 0.7f);  // the door swings in
    EXPECT_EQ(Object::FindObjectOfType<KeyCharacter>(), nullptr) << "the Keeper sleeps out of sight";
    WalkTo({6.0f, 0, 11.0f}, 0.2f);
    WalkTo({8.1f, 0, 11.0f}, 0.3f);
    KeyCharacter* keeper = Object::FindObjectOfType<KeyCharacter>();
    ASSERT_NE(keeper, nullptr) << "stepping in wakes him";
    ASSERT_TRUE(bot.WaitUntil([&] { return keeper->isWalking(); }, 2.5f));
    ASSERT_TRUE(bot.WaitUntil([] { return Health()->health <= 0.0f; }, 20.0f));
    EXPECT_TRUE(keeper->isAttacking());
    Restart();
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level9Test, ::testing::Values(11, 23, 46), test::SeedName);

// With a gamepad the stick picks an answer and the south button takes it; the d-pad takes the
// coins in hand and the right trigger feeds them to the dragon.
LEVEL_TEST_WITH_DEVICE(Level9, Gamepad, APlayerWithAGamepadAnswersKindlyFeedsTheDragonAndLeaves, 23, 46) {
    PlayThrough(Answering::Gamepad);
}

// On a phone a finger taps the answers, the coins' slot and, on the right half, the dragon.
LEVEL_TEST_WITH_DEVICE(Level9, Touch, APlayerOnATouchscreenAnswersKindlyFeedsTheDragonAndLeaves, 11, 46) {
    PlayThrough(Answering::Touch);
}

}  // namespace
