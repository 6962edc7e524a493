/*
 * Tests the editor that lets a player drag touch controls to new places and keeps the result in
 * PlayerPrefs. Initialize records the scene's layout under one saver name and applies the player's
 * layout from another. Starting the editor hides the panel and makes the controls draggable, and
 * ending it undoes that and stores the positions. Entries are tied to controls by their index in
 * dragImages, so jump is 0 and run is 1 throughout. Damaged or off-screen entries must be reported
 * and skipped one by one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TouchTestSupport.h"
#include "input/touch/DraggableImage.h"
#include "input/touch/MobileUISetup.h"
#include "input/touch/RunField.h"
#include "platform/render/Sprite.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Outline.h"
#include "utils/saveload/PlayerPrefsSaver.h"

namespace engine {
// Lets gtest print positions as coordinates when a comparison fails; it must share a namespace
// with Vector2 to be found.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;
using namespace Vesk;

namespace {

// Two movable controls (a picture button and an invisible run field with an outline that is
// off), the look area, the panel and the three editor buttons.
class MobileUISetupTest : public test::TouchTest {
protected:
    // Builds the controls and wires the setup object but does not initialize it, so a test can
    // first put entries into the store.
    void SetUp() override {
        test::TouchTest::SetUp();
        panel = GameObject::Create("SettingsField", canvas->transform());
        jump = MakeImage("Jump", {1100, 150}, {120, 120});
        // Jump has a sprite and keeps its own colour during editing. Run below has none and is
        // fully transparent, so it needs a colour to be seen.
        jump->sprite = Sprite::Create(Texture2D::whiteTexture());
        jumpButton = jump->gameObject()->AddComponent<Button>();
        run = MakeImage("RunField", {200, 450}, {160, 120});
        runField = run->gameObject()->AddComponent<RunField>();
        run->color = Color(0, 0, 0, 0);
        outline = run->gameObject()->AddComponent<Outline>();
        // Starts disabled so the editing test can tell whether the outline's earlier state is
        // restored or simply switched on.
        outline->SetEnabled(false);
        touchImage = MakeImage("TouchField", {960, 360}, {640, 720});
        setup.touchFieldImage = touchImage;
        // Start lives inside the panel and disappears with it. End and reset are placed outside,
        // because they have to be usable while the panel is hidden.
        setup.startCustomizeMobileUIButton = MakeImage("Start", {640, 400}, {100, 50}, panel->transform())
                                                 ->gameObject()->AddComponent<Button>();
        setup.endCustomizeMobileUIButton = MakeImage("End", {640, 600}, {100, 50})->gameObject()->AddComponent<Button>();
        setup.initialLoadCustomizeMobileUIButton =
            MakeImage("Reset", {640, 500}, {100, 50})->gameObject()->AddComponent<Button>();
        setup.endCustomizeMobileUIButton->gameObject()->SetActive(false);
        setup.initialLoadCustomizeMobileUIButton->gameObject()->SetActive(false);
        // The order matters: the index here becomes the number in the stored key, as in
        // "dragImages0".
        setup.dragHandler.dragImages = {jump, run};
        setup.dragHandler.outlineColor = Color(1, 0, 0, 1);
    }
    void TearDown() override {
        // Runs before the base class tears down, while the buttons that setup is wired to are
        // still there. One test has already disposed by then, so a second call has to be harmless.
        setup.Dispose();
        test::TouchTest::TearDown();
    }
    // Reads a stored position back through the saver. If there is no entry the callback leaves the
    // result alone and (-1, -1) comes back, which the tests read as "nothing stored".
    static Vector2 Stored(const char* global, int index) {
        Vector2 out(-1, -1);
        Utils::SaveLoad::PlayerPrefsSaver saver(global);
        saver.Load<Vector2>("dragImages" + std::to_string(index), [&](Vector2 v) { out = v; });
        return out;
    }
    // One complete drag with a single pointer. The tests grab controls at their centre, so the
    // control is expected to end exactly at the target point.
    void Drag(Vector2 from, Vector2 to) {
        EventSystem::PointerDown(0, from);
        EventSystem::PointerMove(0, to);
        EventSystem::PointerUp(0, to);
    }

    GameObject* panel = nullptr;
    Image* jump = nullptr;
    Button* jumpButton = nullptr;
    Image* run = nullptr;
    RunField* runField = nullptr;
    Outline* outline = nullptr;
    Image* touchImage = nullptr;
    // Held by value, so each test starts with a fresh setup that has not been initialized.
    MobileUISetup setup;
};

// Only entry 1 is stored beforehand, so each control shows a different outcome. The recorded scene
// layout must hold run's (200, 450), not the applied (250, 500), or a later reset would lose the
// original place.
TEST_F(MobileUISetupTest, InitializeStoresTheSceneLayoutAndAppliesThePlayersOne) {
    Utils::SaveLoad::PlayerPrefsSaver("NewMobileUISetup").Save("dragImages1", Vector2(250, 500));
    setup.Initialize(panel);
    EXPECT_EQ(Stored("InitialMobileUISetup", 0), Vector2(1100, 150));
    EXPECT_EQ(Stored("InitialMobileUISetup", 1), Vector2(200, 450));
    EXPECT_EQ(jump->rectTransform()->anchoredPosition(), Vector2(1100, 150));  // nothing stored: stays
    EXPECT_EQ(run->rectTransform()->anchoredPosition(), Vector2(250, 500));
}

// Follows one whole session through the buttons: the state while editing, a drag, and the state
// afterwards.
TEST_F(MobileUISetupTest, EditingMakesControlsDraggableAndInertThenRestoresThem) {
    setup.Initialize(panel);
    setup.startCustomizeMobileUIButton->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(setup.endCustomizeMobileUIButton->gameObject()->activeSelf());
    EXPECT_TRUE(setup.initialLoadCustomizeMobileUIButton->gameObject()->activeSelf());
    EXPECT_FALSE(touchImage->enabled());
    EXPECT_FALSE(jumpButton->enabled());
    EXPECT_FALSE(runField->enabled());
    // Only the button behaviour is switched off; the image stays enabled, so the control remains
    // visible and can be dragged.
    EXPECT_TRUE(jump->enabled());
    EXPECT_NE(jump->GetComponent<DraggableImage>(), nullptr);
    EXPECT_EQ(run->color, Color(1, 0, 0, 1));  // invisible area shown in the outline colour
    EXPECT_EQ(jump->color, Color::white());

    int jumps = 0;
    // The listener is added while editing is active, so a count of zero shows that the press and
    // release of a drag do not act as a click.
    jumpButton->onClick += [&] { ++jumps; };
    Drag({1100, 150}, {1000, 200});
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(jump->rectTransform()->anchoredPosition(), Vector2(1000, 200));

    setup.endCustomizeMobileUIButton->Press();
    // A frame is run after the press, before checking that the drag component is gone and the
    // earlier state is back.
    Step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(setup.endCustomizeMobileUIButton->gameObject()->activeSelf());
    EXPECT_TRUE(touchImage->enabled());
    EXPECT_TRUE(jumpButton->enabled());
    EXPECT_TRUE(runField->enabled());
    EXPECT_FALSE(outline->enabled());  // off in the scene, stays off
    EXPECT_EQ(jump->GetComponent<DraggableImage>(), nullptr);
    EXPECT_EQ(run->color, Color(0, 0, 0, 0));
    EXPECT_EQ(Stored("NewMobileUISetup", 0), Vector2(1000, 200));
    // Run was not moved, yet its position is stored too: ending the editor writes the whole list.
    EXPECT_EQ(Stored("NewMobileUISetup", 1), Vector2(200, 450));
}

// Initialize must not write to the player's layout by itself; the entry appears only once the
// editor is left. The methods are called directly here, without the buttons.
TEST_F(MobileUISetupTest, EnterAndLeaveWithoutMovingStoresPresentPositions) {
    setup.Initialize(panel);
    EXPECT_FALSE(PlayerPrefs::HasKey("dragImages0NewMobileUISetup"));
    setup.StartCustomizeMobileUI();
    setup.EndCustomizeMobileUI();
    EXPECT_EQ(Stored("NewMobileUISetup", 0), Vector2(1100, 150));
    EXPECT_EQ(Stored("NewMobileUISetup", 1), Vector2(200, 450));
}

// Reset moves the controls back on screen but leaves the store alone until the editor ends. Both
// controls are dragged first, so restoring only one of them would fail.
TEST_F(MobileUISetupTest, ResetThenEndGivesTheScenesLayout) {
    setup.Initialize(panel);
    setup.StartCustomizeMobileUI();
    Drag({1100, 150}, {1000, 200});
    Drag({200, 450}, {300, 400});
    setup.initialLoadCustomizeMobileUIButton->Press();
    EXPECT_EQ(jump->rectTransform()->anchoredPosition(), Vector2(1100, 150));
    EXPECT_EQ(Stored("NewMobileUISetup", 0), Vector2(-1, -1));  // reset alone stores nothing
    setup.EndCustomizeMobileUI();
    EXPECT_EQ(Stored("NewMobileUISetup", 0), Vector2(1100, 150));
    EXPECT_EQ(Stored("NewMobileUISetup", 1), Vector2(200, 450));
}

// Stored places that would put the jump button (120 x 120 at 1100, 150 on the 1280 x 720
// screen) partly or wholly off the screen; the editor itself never stores such a place.
struct StoredPlace {
    // Becomes part of the generated test name, so it must be unique and hold only characters that
    // gtest accepts there.
    const char* name;
    // The raw stored form, x and y joined by a colon, so that text the saver would not normally
    // write can be tried.
    const char* text;
};
// Used by gtest to describe the parameter, so a failing case shows its name and the stored text.
void PrintTo(const StoredPlace& p, std::ostream* os) { *os << p.name << " " << p.text; }

// Runs the normal editor fixture once for each stored text.
class StoredPlaceOffScreenTest : public MobileUISetupTest, public ::testing::WithParamInterface<StoredPlace> {};

TEST_P(StoredPlaceOffScreenTest, IsReportedAndTheControlKeepsTheScenesPlace) {
    // Writes the string straight to PlayerPrefs under the full key, entry name followed by saver
    // name, and so bypasses the saver's formatting.
    PlayerPrefs::SetString("dragImages0NewMobileUISetup", GetParam().text);
    Utils::SaveLoad::PlayerPrefsSaver("NewMobileUISetup").Save("dragImages1", Vector2(250, 500));
    // Drops earlier log lines, so the count below covers only what Initialize reports.
    Debug::ClearLines();
    setup.Initialize(panel);
    EXPECT_EQ(jump->rectTransform()->anchoredPosition(), Vector2(1100, 150));
    EXPECT_EQ(run->rectTransform()->anchoredPosition(), Vector2(250, 500));  // a sound entry still applies
    int errors = 0;
    for (const LogLine& line : Debug::Lines()) errors += line.type == LogType::Error ? 1 : 0;
    // Exactly one error: the bad entry is reported once, and the valid one for run is not reported
    // at all.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(test::Logged("dragImages0"));

    // Leaving the editor stores the place the control has, so the damage is gone for good.
    setup.startCustomizeMobileUIButton->Press();
    setup.endCustomizeMobileUIButton->Press();
    EXPECT_EQ(Stored("NewMobileUISetup", 0), Vector2(1100, 150));
}

// Positions are centres, so a 120-wide button fits with x from 60 to 1220 and y from 60 to 660. At
// 1250 the right edge would be 1310, at x = 30 the left edge -30, at y = -1 the bottom edge -61,
// and at y = 700 the top edge 760.
INSTANTIATE_TEST_SUITE_P(Places, StoredPlaceOffScreenTest,
                         ::testing::Values(StoredPlace{"NotANumber", "nan:nan"}, StoredPlace{"Infinite", "inf:-inf"},
                                           StoredPlace{"Huge", "1e38:-1e38"}, StoredPlace{"HugeTheOtherWay", "-1e38:1e38"},
                                           StoredPlace{"OneCoordinateNotANumber", "1100:nan"},
                                           StoredPlace{"PastTheRightEdge", "1250:150"}, StoredPlace{"PastTheLeftEdge", "30:150"},
                                           StoredPlace{"PastTheBottom", "1100:-1"}, StoredPlace{"PastTheTop", "1100:700"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits themselves are allowed: 1220 + 60 = 1280 and 60 - 60 = 0, so the button touches the
// right and bottom edges without crossing them.
TEST_F(MobileUISetupTest, APlaceTouchingTheScreenEdgeIsTaken) {
    Utils::SaveLoad::PlayerPrefsSaver("NewMobileUISetup").Save("dragImages0", Vector2(1220, 60));
    setup.Initialize(panel);
    EXPECT_EQ(jump->rectTransform()->anchoredPosition(), Vector2(1220, 60));
    EXPECT_FALSE(test::Logged("off the screen"));
}

// After Dispose a press on start must change nothing: the panel stays open and no control becomes
// draggable.
TEST_F(MobileUISetupTest, DisposeUnwiresTheButtons) {
    setup.Initialize(panel);
    setup.Dispose();
    setup.startCustomizeMobileUIButton->Press();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(jump->GetComponent<DraggableImage>(), nullptr);
}

}  // namespace
