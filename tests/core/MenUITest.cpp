/*
 * Opens the shipped menu with chosen progress, settings and platform, then clicks its buttons and
 * follows the result through the loader into the level scenes. The menu takes its look from stored
 * state when it opens, so tests set the save, the settings asset, the platform or debug mode first
 * and call OpenMenu afterwards. A click stores the new level number at once, while the scene
 * changes only after the curtain has closed. The parameterized suites hold tables of progress and
 * expected outcome. The final part watches the loader's curtain frame by frame, including a return
 * to the menu.
 */
#include <string>

#include "EngineTest.h"
#include "SceneFiles.h"
#include "core/GameSettings.h"
#include "core/LoadingManager.h"
#include "core/MenUI.h"
#include "core/SaveManager.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// The shipped menu as scene 0, with the shipped level scenes behind it.
class MenUITest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        test::UseShippedScene(0, "00_Menu.json");
    }
    // Stores the progress, then opens the menu and runs its first frame.
    void OpenMenu(int storedLevel, bool chapter1Done = false, bool chapter2Done = false) {
        // The progress has to be stored before the load, because the menu sets up its labels,
        // decor and music from it on opening. The load replaces the previous menu, so the pointer
        // is looked up afresh on each call.
        SaveManager::SetCurrentLevelNumber(storedLevel);
        SaveManager::SetIsChapter1Done(chapter1Done);
        SaveManager::SetIsChapter2Done(chapter2Done);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(0, &error)) << error;
        Step();
        menu = Object::FindObjectOfType<MenUI>();
        ASSERT_NE(menu, nullptr);
    }
    // Changes the loaded settings asset in place, which works because later lookups see the same
    // object. Call it before OpenMenu, or the open menu keeps the look of the old variant.
    static void UseVariant(GameVariantType variant) {
        Resources::Load<GameSettings>("GameSettings")->gameVariantType = variant;
    }
    // Finds active objects only, so asking for a hidden widget fails the test. The expectation
    // does not stop the test and null is still returned, so callers that use the result at once
    // need the widget to be up.
    static GameObject* Named(const char* name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    static Text* Label(const char* name) { return Named(name)->GetComponent<Text>(); }
    // A press and release of the mouse on the middle of the widget, as a player clicks.
    void Click(const char* name) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        Vector3 corners[4];
        Named(name)->GetComponent<RectTransform>()->GetWorldCorners(corners);
        Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        // Press and release carry the same pointer id and position, so the event system can pair
        // them as one click. A widget that is not interactable gets the same events, which lets
        // tests click locked buttons.
        EventSystem::PointerDown(-1, middle);
        EventSystem::PointerUp(-1, middle);
    }
    // Both fades and the load.
    void RunTransition() { StepSeconds(1.5f); }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }
    static RecordingAdsBridge& Bridge() { return dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge()); }

    // Belongs to the scene that OpenMenu loaded. Once a transition has replaced that scene the
    // pointer must not be used until OpenMenu runs again.
    MenUI* menu = nullptr;
};

TEST_F(MenUITest, FreshInstallOffersChapterOneAndLocksTheOthers) {
    // Starts from the cursor state of a level, hidden and locked, so the last two checks prove
    // that the menu itself frees it.
    Cursor::SetVisible(false);
    Cursor::SetLockState(CursorLockMode::Locked);
    OpenMenu(0);
    EXPECT_EQ(Label("Chapter1Label")->text, "CHAPTER 1 : NEW GAME");
    EXPECT_EQ(Label("Chapter2Label")->text, "CHAPTER 2 : LOCKED");
    EXPECT_EQ(Label("Chapter3Label")->text, "CHAPTER 3 : LOCKED");
    EXPECT_EQ(Label("Chapter2Label")->color, menu->lockedColor);
    EXPECT_EQ(Label("Chapter3Label")->color, menu->lockedColor);
    EXPECT_TRUE(Named("Chapter1Button")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Named("Chapter2Button")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Named("Chapter3Button")->GetComponent<Button>()->interactable);
    // Chapter 1's decor and music; the single-chapter buttons are away.
    EXPECT_TRUE(menu->chaptersObjs[0]->activeSelf());
    EXPECT_FALSE(menu->chaptersObjs[1]->activeSelf());
    EXPECT_FALSE(menu->chaptersObjs[2]->activeSelf());
    EXPECT_TRUE(menu->musicSource->isPlaying());
    // Compares the clip pointers, so it must be the very clip from the menu's list and not just
    // one like it.
    EXPECT_EQ(menu->musicSource->clip.get(), menu->musics[0].get());
    EXPECT_FALSE(menu->newGameButton->gameObject()->activeSelf());
    EXPECT_FALSE(menu->continueButton->gameObject()->activeSelf());
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(MenUITest, ChapterOneKeepsTheLabelColourOfTheScene) {
    OpenMenu(14, true, true);
    EXPECT_EQ(Label("Chapter1Label")->color, Color(0.92f, 0.92f, 0.92f, 1.0f));
    menu->activeColor = Color(1, 0, 0, 1);
    // Start runs a second time by hand to apply the new colour. Chapters 2 and 3 turn red, while
    // chapter 1 keeps the 0.92 grey from the scene file, as its label is never recoloured.
    menu->Start();
    EXPECT_EQ(Label("Chapter1Label")->color, Color(0.92f, 0.92f, 0.92f, 1.0f));
    EXPECT_EQ(Label("Chapter2Label")->color, Color(1, 0, 0, 1));
    EXPECT_EQ(Label("Chapter3Label")->color, Color(1, 0, 0, 1));
}

// One row of the table below: the progress before the menu opens, the button to click, and what
// must follow.
struct ChapterCase {
    const char* name;
    int storedLevel;
    bool chapter1Done, chapter2Done;
    const char* button;      // the chapter button clicked
    const char* labelName;
    const char* label;       // its label
    int loadedScene;         // scene after the click (0: the click does nothing)
    int storedAfter;
    int decorIndex;          // furthest open chapter: decor and music
};

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of the
// raw bytes of the struct.
void PrintTo(const ChapterCase& c, std::ostream* os) { *os << c.name; }

class MenUIChapterTest : public MenUITest, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(MenUIChapterTest, ChapterButtonLabelAndTheLevelItLoads) {
    const ChapterCase& c = GetParam();
    OpenMenu(c.storedLevel, c.chapter1Done, c.chapter2Done);
    // Label, decor and music are read before the click, because the transition destroys the menu
    // they belong to.
    EXPECT_EQ(Label(c.labelName)->text, c.label);
    EXPECT_TRUE(menu->chaptersObjs[c.decorIndex]->activeSelf());
    EXPECT_EQ(menu->musicSource->clip.get(), menu->musics[c.decorIndex].get());
    Click(c.button);
    EXPECT_EQ(SaveManager::currentLevelNumber(), c.storedAfter);  // stored at the click
    // Also run for locked chapters, so that a load started by mistake has time to show up as a
    // changed scene.
    RunTransition();
    EXPECT_EQ(ActiveScene(), c.loadedScene);
    EXPECT_EQ(SaveManager::currentLevelNumber(), c.storedAfter);
}

// Chapters hold five levels each: 1 to 5, 6 to 10 and 11 to 15. Chapter 2 continues if the stored
// level lies within its range, so 8 loads 8, while 3 or 16 starts it at 6. Chapter 1 starts over
// at 1 in each case here. The decor follows the done flags and not the clicked button, so with
// both set it is index 2 even when chapter 1 is chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenUIChapterTest,
    ::testing::Values(
        ChapterCase{"FreshInstallChapter1", 0, false, false, "Chapter1Button", "Chapter1Label",
                    "CHAPTER 1 : NEW GAME", 1, 1, 0},
        ChapterCase{"FreshInstallLockedChapter2", 0, false, false, "Chapter2Button", "Chapter2Label",
                    "CHAPTER 2 : LOCKED", 0, 0, 0},
        ChapterCase{"Level8Chapter1DoneContinuesChapter2", 8, true, false, "Chapter2Button", "Chapter2Label",
                    "CHAPTER 2 : CONTINUE", 8, 8, 1},
        ChapterCase{"Level3Chapter1DoneStartsChapter2", 3, true, false, "Chapter2Button", "Chapter2Label",
                    "CHAPTER 2 : NEW GAME", 6, 6, 1},
        ChapterCase{"Level14Chapter2DoneContinuesChapter3", 14, true, true, "Chapter3Button", "Chapter3Label",
                    "CHAPTER 3 : CONTINUE", 14, 14, 2},
        ChapterCase{"Level14Chapter1StartsOverAndSaysSo", 14, true, true, "Chapter1Button", "Chapter1Label",
                    "CHAPTER 1 : NEW GAME", 1, 1, 2},
        // Finishing the last level stores 16: every chapter button starts its chapter again.
        ChapterCase{"AfterTheLastLevelChapter1StartsOver", 16, true, true, "Chapter1Button", "Chapter1Label",
                    "CHAPTER 1 : NEW GAME", 1, 1, 2},
        ChapterCase{"AfterTheLastLevelChapter2StartsOver", 16, true, true, "Chapter2Button", "Chapter2Label",
                    "CHAPTER 2 : NEW GAME", 6, 6, 2},
        ChapterCase{"AfterTheLastLevelChapter3StartsOver", 16, true, true, "Chapter3Button", "Chapter3Label",
                    "CHAPTER 3 : NEW GAME", 11, 11, 2},
        ChapterCase{"Level8LockedChapter3", 8, true, false, "Chapter3Button", "Chapter3Label",
                    "CHAPTER 3 : LOCKED", 0, 8, 1},
        ChapterCase{"AfterChapter1BossChapter2IsNew", 0, true, false, "Chapter2Button", "Chapter2Label",
                    "CHAPTER 2 : NEW GAME", 6, 6, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenUITest, PlayChapterIgnoresLockedAndUnknownChapters) {
    OpenMenu(4);
    // Called directly, because a click on a locked button would not get past the button. With no
    // chapter done 2 and 3 are locked, and 0 and 4 lie outside the valid range of 1 to 3.
    for (int chapter : {2, 3, 0, 4}) menu->PlayChapter(chapter);
    RunTransition();
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 4);
}

TEST_F(MenUITest, ContinueLoadsTheStoredLevelAndChangesNothing) {
    OpenMenu(9, true);
    // Called directly as well, since the continue button is hidden in a build with all chapters.
    menu->ContinueGame();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 9);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 9);
}

TEST_F(MenUITest, RateOpensTheStorePageOfTheSettings) {
    // Set before the menu opens, as that is when it decides whether the rate button is shown.
    Resources::Load<GameSettings>("GameSettings")->storeUrl = "https://store.example/deadline";
    OpenMenu(0);
    ASSERT_TRUE(menu->rateButton->gameObject()->activeInHierarchy());
    Click("RateButton");
    EXPECT_EQ(Application::lastOpenedURL(), "https://store.example/deadline");
}

TEST_F(MenUITest, WithoutAStorePageTheRateButtonIsHiddenAndOpensNothing) {
    ASSERT_EQ(GameSettings::CurrentStoreUrl(), "");  // as shipped
    OpenMenu(0);
    EXPECT_FALSE(menu->rateButton->gameObject()->activeSelf());
    EXPECT_EQ(GameObject::Find("RateButton"), nullptr);
    // A hidden button cannot be clicked, so the method is called directly to show that it checks
    // the address itself.
    menu->RateGame();
    EXPECT_EQ(Application::lastOpenedURL(), "");
    EXPECT_FALSE(test::Logged("OpenURL"));
}

TEST_F(MenUITest, QuitOnADesktopEndsTheGame) {
    Application::SetIsMobilePlatform(false);
    OpenMenu(0);
    ASSERT_TRUE(menu->quitButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(Label("QuitLabel")->text, "QUIT");
    // Checked before the click too, so the request below can only come from the button.
    EXPECT_FALSE(Application::quitRequested());
    Click("QuitButton");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenUITest, PhonesHaveNoQuitButton) {
    Application::SetIsMobilePlatform(true);
    OpenMenu(0);
    EXPECT_FALSE(menu->quitButton->gameObject()->activeSelf());
    // Find skips inactive objects, so null here means hidden from the player, not removed from the
    // scene.
    EXPECT_EQ(GameObject::Find("QuitButton"), nullptr);
}

TEST_F(MenUITest, TheButtonsBelowTheChaptersCloseUpWhenRateIsHidden) {
    Application::SetIsMobilePlatform(false);
    Resources::Load<GameSettings>("GameSettings")->storeUrl = "https://store.example/deadline";
    OpenMenu(0);
    Step();
    auto middleY = [](const char* name) {
        Vector3 corners[4];
        Named(name)->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return (corners[0].y + corners[2].y) / 2;
    };
    float rateY = middleY("RateButton");
    // World y points up, so a smaller value is lower on the screen: chapter 3, then rate, then
    // quit.
    EXPECT_LT(middleY("QuitButton"), rateY);
    EXPECT_LT(rateY, middleY("Chapter3Button"));
    // Without a store page the quit button moves up into the rate button's place.
    Resources::Load<GameSettings>("GameSettings")->storeUrl = "";
    OpenMenu(0);
    Step();
    // The quit button must land where the rate button was; half a unit of tolerance absorbs
    // rounding in the layout.
    EXPECT_NEAR(middleY("QuitButton"), rateY, 0.5f);
}

// ---- single-chapter builds ----

struct VariantCase {
    // Pairs a single-chapter build with the index, 0 to 2, of its decor and music in the menu's
    // lists.
    GameVariantType variant;
    int chapterIndex;
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << EnumName(c.variant); }

class MenUIVariantTest : public MenUITest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(MenUIVariantTest, SingleChapterBuildShowsNewGameAndContinueWithItsChaptersLook) {
    UseVariant(GetParam().variant);
    // Both done flags are set on purpose. By progress alone the menu would show index 2, so the
    // cases for chapters 1 and 2 prove that the variant decides instead.
    OpenMenu(0, true, true);
    int index = GetParam().chapterIndex;
    EXPECT_FALSE(menu->chapterButtonsObj->activeSelf());
    EXPECT_TRUE(menu->newGameButton->gameObject()->activeSelf());
    EXPECT_TRUE(menu->continueButton->gameObject()->activeSelf());
    // Exactly one decor may be active; two at once would overlap.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->chaptersObjs[i]->activeSelf(), i == index) << i;
    EXPECT_EQ(menu->musicSource->clip.get(), menu->musics[index].get());
    EXPECT_TRUE(menu->musicSource->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Variants, MenUIVariantTest,
                         ::testing::Values(VariantCase{GameVariantType::Chapter1, 0},
                                           VariantCase{GameVariantType::Chapter2, 1},
                                           VariantCase{GameVariantType::Chapter3, 2}));

TEST_F(MenUITest, ContinueOfASingleChapterBuildReactsOnlyBetweenTheFirstAndTheLastLevel) {
    UseVariant(GameVariantType::Chapter1);
    // 16: the last level is done, and there is no scene 16 to continue with.
    for (int level : {0, 1, 16}) {
        // Levels 0 and 1 mean there is nothing to continue yet, and 16 lies past the last scene.
        // Each round reopens the menu, because the button's state is settled on opening.
        OpenMenu(level);
        EXPECT_FALSE(menu->continueButton->interactable) << level;
        EXPECT_EQ(Label("ContinueLabel")->color, menu->lockedColor) << level;
        Click("ContinueButton");
        RunTransition();
        EXPECT_EQ(ActiveScene(), 0) << level;
    }
    // Level 3 lies inside the open range between 1 and 16, so the same button now works and loads
    // the stored level unchanged.
    OpenMenu(3);
    EXPECT_TRUE(menu->continueButton->interactable);
    EXPECT_EQ(Label("ContinueLabel")->color, menu->activeColor);
    Click("ContinueButton");
    RunTransition();
    EXPECT_EQ(ActiveScene(), 3);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 3);
}

// ---- New Game and the start video ----

enum class VideoOutcome { Never, Failed, WatchedAfterTheLoad };

// Runs New Game with a video that is never answered, one that fails, and one that is watched to
// the end after the menu has gone.
class MenUINewGameTest : public MenUITest, public ::testing::WithParamInterface<VideoOutcome> {};

TEST_P(MenUINewGameTest, NewGameStoresLevelOneAndLoadsItWhateverTheVideoDoes) {
    UseVariant(GameVariantType::Chapter1);
    OpenMenu(4);
    Click("NewGameButton");
    // The bridge only records the request and leaves it open until the test answers it. That is
    // how the Never case keeps the video pending through the whole transition.
    ASSERT_EQ(Bridge().Count(RecordingAdsBridge::Kind::RewardedVideo, "WatchToStart"), 1);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 1);
    // The failure arrives while the menu still exists and the curtain is closing; it must neither
    // stop the load nor start a second one.
    if (GetParam() == VideoOutcome::Failed) Bridge().FailRewarded();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 1);
    // The menu is gone by now; its callback does nothing, and safely so.
    if (GetParam() == VideoOutcome::WatchedAfterTheLoad) {
        // True means the request was still open and its reward was delivered, so the callback
        // really ran against the destroyed menu.
        EXPECT_TRUE(Bridge().CompleteRewarded());
    }
    Step();
    // The extra frame gives a load wrongly started by the late callback a chance to show.
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_FALSE(test::Logged("MissingReference"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MenUINewGameTest,
                         ::testing::Values(VideoOutcome::Never, VideoOutcome::Failed, VideoOutcome::WatchedAfterTheLoad));

// ---- the hidden debug panel of the menu ----

TEST_F(MenUITest, TapCodeOpensTheDebugPanelWhoseLevelSkipUnlocksChapterTwo) {
    // The touch device is added before the menu opens and stays the source of all taps below.
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    OpenMenu(0);
    // The panel starts inactive and GameObject::Find would miss it, so it is reached through its
    // parent's transform, which also finds inactive children.
    GameObject* panel = menu->chapterButtonsObj->transform()->parent()->Find("DebugPanel")->gameObject();
    EXPECT_FALSE(panel->activeSelf());
    // Quarters of the 1280 x 720 screen, y up: 3 lower left, 4 lower right, 1 upper left.
    for (char digit : std::string("3443131")) {
        // The code uses just the digits 1, 3 and 4, so two conditions are enough: 1 taps at (100,
        // 600), 3 at (100, 100), and what remains is 4 at (1200, 100).
        Vector2 at = digit == '1' ? Vector2(100, 600) : digit == '3' ? Vector2(100, 100) : Vector2(1200, 100);
        // Began and Ended go into separate frames, so each digit is seen as a complete tap and
        // repeated digits such as 44 count as two.
        screen.QueueTouch(1, TouchPhase::Began, at);
        Step();
        screen.QueueTouch(1, TouchPhase::Ended, at);
        Step();
    }
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(SaveManager::debugMode());
    Click("DebugNextLevelButton");
    EXPECT_TRUE(test::Logged("Current level number: 0"));
    RunTransition();
    // From stored level 0 the skip enters no level. It marks chapter 1 done and the menu is shown
    // again, now with chapter 2 open.
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_TRUE(SaveManager::isChapter1Done());
    EXPECT_FALSE(SaveManager::isChapter2Done());
    EXPECT_EQ(Label("Chapter2Label")->text, "CHAPTER 2 : NEW GAME");
    // Debug mode is stored: the new menu opens with the panel up.
    EXPECT_NE(GameObject::Find("DebugPanel"), nullptr);  // Find sees active objects only
}

// One row for the debug skip: the progress before it, and the scene, stored level and chapter 1
// flag expected after it.
struct MenuSkipCase {
    const char* name;
    int storedLevel;
    bool chapter1Done;
    int loadedScene;  // after the skip
    int storedAfter;
    bool chapter1DoneAfter;
};

void PrintTo(const MenuSkipCase& c, std::ostream* os) { *os << c.name; }

class MenUIDebugSkipTest : public MenUITest, public ::testing::WithParamInterface<MenuSkipCase> {};

// In the menu there is no level to complete: the skip goes on from the stored level.
TEST_P(MenUIDebugSkipTest, DebugLevelSkipInTheMenuGoesOnFromTheStoredLevel) {
    const MenuSkipCase& c = GetParam();
    // With debug mode already stored the panel is up when the menu opens, so the skip button can
    // be clicked without tapping the code.
    SaveManager::SetDebugMode(true);
    OpenMenu(c.storedLevel, c.chapter1Done);
    Click("DebugNextLevelButton");
    EXPECT_TRUE(test::Logged("Current level number: " + std::to_string(c.storedLevel)));
    RunTransition();
    EXPECT_EQ(ActiveScene(), c.loadedScene);
    EXPECT_EQ(SaveManager::currentLevelNumber(), c.storedAfter);
    EXPECT_EQ(SaveManager::isChapter1Done(), c.chapter1DoneAfter);
}

// Inside a chapter the skip moves on by one, 3 to 4 and 9 to 10. At level 5, the end of chapter 1,
// it sets the done flag and stays in the menu with 5 still stored. At 16 there is nothing further,
// so nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenUIDebugSkipTest,
    ::testing::Values(MenuSkipCase{"InsideChapter1", 3, false, 4, 4, false},
                      MenuSkipCase{"InsideChapter2", 9, true, 10, 10, true},
                      MenuSkipCase{"AtChapter1sEndMarksItDone", 5, false, 0, 5, true},
                      MenuSkipCase{"BeyondTheLastLevelStays", 16, true, 0, 16, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing visible happens beyond the last level, so the log line is the one sign that the click
// was received.
TEST_F(MenUITest, DebugLevelSkipBeyondTheLastLevelSaysWhy) {
    SaveManager::SetDebugMode(true);
    OpenMenu(16, true, true);
    Click("DebugNextLevelButton");
    RunTransition();
    EXPECT_TRUE(test::Logged("No level after level 16 to skip to"));
}

// ---- the loader's curtain in the menu scene ----

TEST_F(MenUITest, CurtainTurnsBlackInHalfASecondLoadsAsynchronouslyAndFadesBack) {
    OpenMenu(0);
    LoadingManager* loader = LoadingManager::Instance();
    ASSERT_TRUE(loader->shadow);
    ASSERT_TRUE(loader->loadingText);
    // A Ref of its own turns empty if the image is destroyed, so the later checks can tell whether
    // this same curtain came through the loads.
    Ref<Image> shadow = loader->shadow;
    EXPECT_EQ(shadow->color, Color(0, 0, 0, 0));
    EXPECT_FALSE(loader->loadingText->gameObject()->activeSelf());

    Click("Chapter1Button");
    // A quarter second is about the middle of the half-second fade. The limits are wide because
    // only a partly closed curtain matters here.
    StepSeconds(0.25f);
    EXPECT_GT(shadow->color.a, 0.1f);
    EXPECT_LT(shadow->color.a, 0.99f);
    EXPECT_EQ(ActiveScene(), 0);
    // The load starts once the curtain is black and takes frames of its own, with the text up.
    int framesLoading = 0;
    // Ninety frames cap the wait; if the level never loads, the assertion after the loop fails.
    for (int frame = 0; frame < 90 && ActiveScene() == 0; ++frame) {
        Step();
        if (loader->loadingText->gameObject()->activeSelf()) {
            ++framesLoading;
            // Exact black is required, since a curtain still partly transparent would let the
            // player see the scenes change.
            EXPECT_EQ(shadow->color, Color(0, 0, 0, 1));
            // The closing fade alone takes half a second, so the loading text cannot rightly
            // appear before that.
            EXPECT_GE(Time::time(), 0.5f);
        }
    }
    ASSERT_EQ(ActiveScene(), 1);
    // At least one frame must show the text, which also proves that the checks inside the loop
    // ran.
    EXPECT_GE(framesLoading, 1);
    // The curtain belongs to the loader and came through the load.
    ASSERT_TRUE(shadow);
    StepSeconds(0.25f);
    EXPECT_GT(shadow->color.a, 0.01f);
    // The two steps add up to 0.6 seconds, a little more than the opening fade needs. The first
    // lands while the curtain is still visible, the second after it has gone.
    StepSeconds(0.35f);
    EXPECT_EQ(shadow->color, Color(0, 0, 0, 0));
    EXPECT_FALSE(loader->loadingText->gameObject()->activeSelf());
    EXPECT_EQ(loader->curtainAlpha(), 0.0f);

    // Back in the menu, the menu's own loader steps aside and the curtain still works.
    loader->GoToMenu();
    RunTransition();
    ASSERT_EQ(ActiveScene(), 0);
    // The menu scene brings a loader of its own again. The surviving one must stay the instance,
    // or the curtain held here would belong to a loader that nobody calls.
    EXPECT_EQ(LoadingManager::Instance(), loader);
    EXPECT_EQ(Object::FindObjectsOfType<LoadingManager>().size(), 1u);
    EXPECT_TRUE(shadow);
    EXPECT_EQ(shadow->color, Color(0, 0, 0, 0));
}

}  // namespace
