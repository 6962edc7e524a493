// Level 2, the train tunnel, played as a keyboard-and-mouse player plays it: the bot dodges
// the pairs of trains by changing lanes, reads the digits off the numbered trains as they come,
// types them on the keypad in the side room and walks through the opened door to the exit.
// Trains and the wall button's crate kill; Restart brings a new code and keeps the stored level.
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "dialog/DialogTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/FallingObject.h"
#include "puzzles/PuzzleKeypad.h"
#include "puzzles/WallButton.h"
#include "trains/ThomasController.h"
#include "trains/TrainsController.h"

using namespace engine;

namespace {

constexpr int kLevel = 2;
constexpr float kLanes[] = {-1.9f, 0.0f, 1.9f};
// The side room with the keypad opens off the left wall between these z.
constexpr float kRoomDoorZ = 100.0f;

using test::LoggedErrors;

// What a player sees of a pair of trains coming: where its lanes are and how far it reaches.
struct PairView {
    float nose = 0;   // nearest end (smallest z)
    float rear = 0;   // farthest end
    float freeLane = 0;
    std::string digit;
    const ThomasController* first = nullptr;
};

// The extent of a train along z, from its solid body.
void Extent(const ThomasController* train, float& nose, float& rear) {
    nose = 1e9f;
    rear = -1e9f;
    for (BoxCollider* box : train->GetComponentsInChildren<BoxCollider>()) {
        Bounds b = box->bounds();
        nose = std::min(nose, b.min().z);
        rear = std::max(rear, b.max().z);
    }
}

float LaneOf(float x) {
    float best = kLanes[0];
    for (float lane : kLanes)
        if (std::abs(lane - x) < std::abs(best - x)) best = lane;
    return best;
}

std::vector<PairView> Pairs() {
    std::vector<PairView> out;
    auto* trains = Object::FindObjectOfType<TrainsController>();
    if (!trains) return out;
    for (const auto& [a, b] : trains->trains()) {
        if (!a && !b) continue;
        PairView v;
        v.first = a ? a.get() : b.get();
        float n1 = 1e9f, r1 = -1e9f, n2 = 1e9f, r2 = -1e9f;
        std::set<float> used;
        if (a) {
            Extent(a.get(), n1, r1);
            used.insert(LaneOf(a->transform()->position().x));
            if (a->numberText1) v.digit = a->numberText1->text;
        }
        if (b) {
            Extent(b.get(), n2, r2);
            used.insert(LaneOf(b->transform()->position().x));
        }
        v.nose = std::min(n1, n2);
        v.rear = std::max(r1, r2);
        for (float lane : kLanes)
            if (!used.count(lane)) v.freeLane = lane;
        out.push_back(v);
    }
    return out;
}

class Level2Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }

    static PuzzleKeypad* Keypad() { return Object::FindObjectOfType<PuzzleKeypad>(); }

    // Dodges along the tunnel up to the side room, reading the digits off the trains on the
    // way, and steps into the room. False when the player died or it took too long.
    bool CrossTheTunnel(float timeoutSeconds = 150.0f) {
        bot.Face(bot.Eye() + Vector3(0, 0, 20));
        bool w = false, a = false, d = false;
        auto hold = [&](Key key, bool& held, bool want) {
            if (held != want) bot.Hold(key, want);
            held = want;
        };
        bool done = false, entering = false;
        for (float t = 0; t < timeoutSeconds && !done && !Dead(); t += 1.0f / 60.0f) {
            Vector3 p = bot.Feet();
            std::optional<PairView> threat;
            for (const PairView& v : Pairs()) {
                // A number is read once the train is near enough to make out.
                if (!v.digit.empty() && v.nose - p.z < 25.0f && !readPairs.count(v.first)) {
                    readPairs.insert(v.first);
                    digitsRead += v.digit;
                }
                if (v.rear > p.z - 0.6f && (!threat || v.nose < threat->nose)) threat = v;
            }
            bool alongside = threat && threat->nose < p.z + 0.6f;
            float wantX = p.x;
            if (threat && threat->nose - p.z < 45.0f) wantX = threat->freeLane;
            bool atTheRoom = p.z > kRoomDoorZ - 2.0f;
            // At the room, with the next train far off, make for the left lane by the room.
            if (atTheRoom && (!threat || threat->nose - p.z > 30.0f)) wantX = kLanes[0];
            // Into the room from the left lane, once no train is about to come down it.
            bool leftClear = !threat || threat->freeLane == kLanes[0] || threat->nose - p.z > 8.0f;
            if (atTheRoom && std::abs(p.x - kLanes[0]) < 0.3f && leftClear) entering = true;
            if (entering) wantX = -6.0f;
            float dx = alongside && !entering ? 0.0f : wantX - p.x;
            hold(Key::D, d, dx > 0.1f);
            hold(Key::A, a, dx < -0.1f);
            bool forward = p.z < kRoomDoorZ && (std::abs(dx) < 0.3f || !threat || threat->nose - p.z > 14.0f);
            hold(Key::W, w, forward);
            bot.Step();
            done = p.x < -5.5f;
        }
        hold(Key::W, w, false);
        hold(Key::A, a, false);
        hold(Key::D, d, false);
        bot.Step();
        return done && !Dead();
    }

    // Taps the keys of `code` and then enter.
    void TypeCode(const std::string& code) {
        Transform* keypad = Keypad()->transform();
        for (char c : code) {
            Transform* key = keypad->Find(std::string("key") + c);
            ASSERT_NE(key, nullptr) << c;
            ASSERT_TRUE(bot.TapAt(key->position()));
        }
        ASSERT_TRUE(bot.TapAt(keypad->Find("keyEnter")->position()));
    }

    // The death screen's buttons come up, and Restart loads the level again.
    void RestartFromTheDeathScreen(const std::string& oldCode) {
        auto* death = Object::FindObjectOfType<Vesk::PlayerStats::DeathScreen>();
        ASSERT_NE(death, nullptr);
        GameObject* buttons = death->buttonsParent.get();
        ASSERT_NE(buttons, nullptr);
        StepSeconds(3.1f);
        ASSERT_TRUE(buttons->activeInHierarchy());
        Ref<PuzzleKeypad> before = Keypad();
        ASSERT_TRUE(bot.ClickUi("RestartButton"));
        StepSeconds(1.5f);
        EXPECT_FALSE(before);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
        EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
        ASSERT_NE(Keypad(), nullptr);
        EXPECT_NE(Keypad()->GetCode(), oldCode);
        EXPECT_EQ(Keypad()->GetCode().size(), 4u);
        ASSERT_NE(Health(), nullptr);
        EXPECT_EQ(Health()->health, 100.0f);
    }

    std::set<const ThomasController*> readPairs;
    std::string digitsRead;
};

TEST_P(Level2Test, TheCodeReadOffThePassingTrainsOpensTheDoorToTheExit) {
    ASSERT_NE(Keypad(), nullptr);
    const std::string code = Keypad()->GetCode();
    ASSERT_TRUE(CrossTheTunnel()) << "read so far: " << digitsRead;
    // Every digit came by on a train, in order.
    EXPECT_EQ(digitsRead, code);

    // Stepping into the room, Jack sees the locked door and its keypad.
    auto* doorDialog = GameObject::Find("DoorDialog")->GetComponent<DialogTrigger>();
    EXPECT_TRUE(doorDialog->isTriggered());
    ASSERT_TRUE(bot.WalkTo({-9.95f, 0, 102.0f}, 0.15f));
    TypeCode(digitsRead);
    EXPECT_TRUE(bot.WaitUntil([] { return Keypad()->displayText->text == "CORRECT"; }, 1.0f))
        << Keypad()->displayText->text << " for " << digitsRead;
    DialogSystem* dialogs = DialogSystem::Instance();
    ASSERT_NE(dialogs, nullptr);
    EXPECT_TRUE(bot.WaitUntil([&] { return dialogs->subtitleText->text.find("door is open") != std::string::npos; },
                              6.0f));

    ASSERT_TRUE(bot.WalkTo({-12.8f, 0, kRoomDoorZ}, 0.3f));
    WalkOntoTheFinish();
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

TEST_P(Level2Test, ATrainKillsThePlayerWhoStaysInItsLaneAndRestartBringsANewCode) {
    const std::string code = Keypad()->GetCode();
    Ref<GameObject> body = Object::FindObjectOfType<Vesk::Player>()->gameObject();
    bot.Face(bot.Eye() + Vector3(0, 0, 20));
    bot.Hold(Key::W, true);
    EXPECT_TRUE(bot.WaitUntil(Dead, 40.0f));

    bot.Hold(Key::W, false, 2);
    // The body is gone; its view came loose and tumbles away.
    EXPECT_FALSE(body);
    Camera* view = Camera::main();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->parent()->parent(), nullptr);
    EXPECT_NE(view->GetComponentInParent<Rigidbody>(), nullptr);
    RestartFromTheDeathScreen(code);
}

TEST_P(Level2Test, TheWallButtonDropsACrateThatKillsAndRestartBringsANewCode) {
    const std::string code = Keypad()->GetCode();
    ASSERT_TRUE(CrossTheTunnel());
    auto* button = Object::FindObjectOfType<WallButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(bot.WalkTo({-10.0f, 0, button->transform()->position().z}, 0.15f));
    ASSERT_TRUE(bot.TapAt(button->transform()->position()));
    EXPECT_TRUE(button->isButtonPressed());
    // The fall is seen through the falling camera, under the trap's dialog.
    DialogSystem* dialogs = DialogSystem::Instance();
    EXPECT_TRUE(bot.WaitUntil([&] { return dialogs->subtitleText->text.find("noise") != std::string::npos; }, 2.0f));
    GameObject* fallingCamera = GameObject::Find("FallingCamera");
    ASSERT_NE(fallingCamera, nullptr);
    EXPECT_TRUE(fallingCamera->activeInHierarchy());
    EXPECT_NE(Object::FindObjectOfType<FallingObject>(), nullptr);
    EXPECT_TRUE(bot.WaitUntil(Dead, 4.0f));
    RestartFromTheDeathScreen(code);
    EXPECT_FALSE(Object::FindObjectOfType<WallButton>()->isButtonPressed());
}

TEST_P(Level2Test, HoldingForwardFromTheSpawnNoLongerFinishesTheLevel) {
    bot.Face(bot.Eye() + Vector3(0, 0, 20));
    bot.Hold(Key::W, true);
    StepSeconds(60.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level2Test, ::testing::Values(1, 2, 3), test::SeedName);

}  // namespace
