// The chapter-3 keypad takes the code the phone last showed, which lives for the whole run:
// nothing before a phone has shown one, the old code after a restart until the phone shows the
// new one.
#include <string>

#include "EngineTest.h"
#include "core/GameVariantType.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "puzzles/PhoneCode.h"
#include "puzzles/PuzzleKeypad.h"

using namespace engine;

namespace {

constexpr int kEnter = 11;

// Scene 1: the chapter-3 keypad and the phone, which the player has not found yet (inactive).
class PhoneCodeTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene(1, "Keypad", [] {
            GameObject* pad = GameObject::Create("Keypad");
            pad->SetActive(false);
            auto* keypad = pad->AddComponent<PuzzleKeypad>();
            keypad->gameVariantType = GameVariantType::Chapter3;
            keypad->displayText = GameObject::Create("Display", pad->transform())->AddComponent<TextMesh>();
            pad->SetActive(true);
            GameObject* phone = GameObject::Create("Phone");
            phone->SetActive(false);
            phone->AddComponent<PhoneCode>()->codeText =
                GameObject::Create("Screen", phone->transform())->AddComponent<TextMesh>();
        });
    }

    // A fresh attempt at the level, as Restart loads it.
    void StartLevel(int seed) {
        Random::InitState(seed);
        SceneManager::LoadSceneNow(1);
        Step();
        keypad = Object::FindObjectOfType<PuzzleKeypad>();
        phone = Object::FindObjectOfType<PhoneCode>(true);
    }

    void ShowPhone() {
        phone->gameObject()->SetActive(true);
        Step();
    }

    // What the display says right after `digits` and enter.
    std::string Enter(const std::string& digits) {
        for (char c : digits) keypad->PressKey(c - '0');
        keypad->PressKey(kEnter);
        const std::string shown = keypad->displayText->text;
        // The wrong entry clears after 1 s.
        StepSeconds(PuzzleKeypad::ClearDelay + 0.1f);
        return shown;
    }

    PuzzleKeypad* keypad = nullptr;
    PhoneCode* phone = nullptr;
};

TEST_F(PhoneCodeTest, ThePhoneShowsTheKeypadsCode) {
    StartLevel(1);
    ShowPhone();
    EXPECT_EQ(phone->codeText->text, "CODE:" + keypad->GetCode());
    EXPECT_EQ(PuzzleKeypad::shownCode.value, keypad->GetCode());
    EXPECT_EQ(Enter(keypad->GetCode()), "CORRECT");
}

TEST_F(PhoneCodeTest, NoEntryIsAcceptedBeforeAPhoneHasShownACode) {
    StartLevel(1);
    EXPECT_EQ(Enter(keypad->GetCode()), "WRONG");
    EXPECT_EQ(Enter(""), "WRONG");
    EXPECT_FALSE(keypad->puzzleSolved());
}

TEST_F(PhoneCodeTest, AfterARestartTheCodeThePhoneLastShowedIsTheOneAccepted) {
    StartLevel(1);
    ShowPhone();
    const std::string first = keypad->GetCode();

    // Seeds that make a different code on the second attempt.
    int seed = 2;
    do {
        StartLevel(seed++);
    } while (keypad->GetCode() == first);
    const std::string second = keypad->GetCode();
    EXPECT_EQ(Enter(second), "WRONG");
    EXPECT_EQ(Enter(first), "CORRECT");

    // The phone is shown again in a third attempt: from then on only its new code opens.
    do {
        StartLevel(seed++);
    } while (keypad->GetCode() == first);
    const std::string third = keypad->GetCode();
    EXPECT_EQ(Enter(third), "WRONG");
    ShowPhone();
    EXPECT_EQ(phone->codeText->text, "CODE:" + third);
    EXPECT_EQ(Enter(first), "WRONG");
    EXPECT_EQ(Enter(third), "CORRECT");
}

TEST_F(PhoneCodeTest, APhoneWithoutAKeypadSaysSoAndLeavesTheShownCode) {
    PuzzleKeypad::shownCode.value = "1234";
    GameObject* go = GameObject::Create("Phone");
    go->SetActive(false);
    auto* lonely = go->AddComponent<PhoneCode>();
    lonely->codeText = GameObject::Create("Screen", go->transform())->AddComponent<TextMesh>();
    lonely->codeText->text = "";
    go->SetActive(true);
    Step();
    EXPECT_TRUE(test::Logged("PhoneCode: no keypad"));
    EXPECT_EQ(lonely->codeText->text, "");
    EXPECT_EQ(PuzzleKeypad::shownCode.value, "1234");
}

}  // namespace
