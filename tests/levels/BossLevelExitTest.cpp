// The grey-box boss level (10) has no boss yet: walking out of it leads home, the stored level
// stays on the boss level and the next chapter stays locked, so the menu carries on where the
// player left. Played from the shipped menu with real clicks and keys. (Level 5 has its boss:
// Level5Test plays it.)
#include <string>

#include "EngineTest.h"
#include "core/LoadingManager.h"
#include "core/SaveManager.h"
#include "SceneFiles.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Keyboard.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

struct BossCase {
    int level;
    bool chapter1Done;           // needed to reach level 10
    const char* chapterButton;   // the button that leads to the level
    const char* chapterLabel;
    const char* continueLabel;   // that button's label after the exit
    const char* nextLabel;       // the next chapter's button
    const char* lockedLabel;
};

void PrintTo(const BossCase& c, std::ostream* os) { *os << "Level" << c.level; }

class BossLevelExitTest : public test::EngineTest, public ::testing::WithParamInterface<BossCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::UseShippedScene(0, "00_Menu.json");
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);  // a desktop player
    }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }
    static std::string LabelText(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<Text>()->text : std::string("<no ") + name + ">";
    }
    // A mouse press and release on the middle of the widget.
    void Click(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Vector3 corners[4];
        go->GetComponent<RectTransform>()->GetWorldCorners(corners);
        Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        EventSystem::PointerDown(-1, middle);
        EventSystem::PointerUp(-1, middle);
    }
    void RunTransition() { StepSeconds(1.5f); }
};

TEST_P(BossLevelExitTest, TheExitLeadsHomeAndTheMenuGoesOnWithTheBossLevel) {
    const BossCase& c = GetParam();
    SaveManager::SetCurrentLevelNumber(c.level);
    SaveManager::SetIsChapter1Done(c.chapter1Done);
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    Step();
    EXPECT_EQ(LabelText(c.chapterLabel), c.continueLabel);
    Click(c.chapterButton);
    RunTransition();
    ASSERT_EQ(ActiveScene(), c.level);

    // Straight ahead to the exit.
    Step();
    Keyboard::current()->QueueKey(Key::W, true);
    for (float t = 0; t < 6.0f && ActiveScene() == c.level; t += 1.0f / 60.0f) Step();
    ASSERT_EQ(ActiveScene(), 0);
    // Home at once, without the loader's curtain.
    EXPECT_EQ(LoadingManager::Instance()->curtainAlpha(), 0.0f);
    Keyboard::current()->QueueKey(Key::W, false);
    EXPECT_EQ(SaveManager::currentLevelNumber(), c.level);
    EXPECT_EQ(SaveManager::isChapter1Done(), c.chapter1Done);
    EXPECT_FALSE(SaveManager::isChapter2Done());

    Step();
    EXPECT_EQ(LabelText(c.chapterLabel), c.continueLabel);
    EXPECT_EQ(LabelText(c.nextLabel), c.lockedLabel);
    Click(c.chapterButton);
    RunTransition();
    EXPECT_EQ(ActiveScene(), c.level);
    EXPECT_EQ(SaveManager::currentLevelNumber(), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BossLevelExitTest,
    ::testing::Values(BossCase{10, true, "Chapter2Button", "Chapter2Label", "CHAPTER 2 : CONTINUE", "Chapter3Label",
                               "CHAPTER 3 : LOCKED"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
