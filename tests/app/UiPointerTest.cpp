// The dump's ui section: the labels a player can see, as the UI renderer decides it.
#include "platform/runner/UiPointer.h"

#include <gtest/gtest.h>

#include <functional>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Builds one canvas with two labels: Title sits under Panel, while Hud hangs directly from the
// canvas. Hiding the panel therefore affects Title alone, and hiding the canvas affects both.
class UiPointerLabelsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }
    // Kept apart from SetUp so that a test can throw the tree away and start afresh. It overwrites
    // all four pointers, so any copy taken earlier is stale.
    void Build() {
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        // A panel as the death screen has it: a group that fades a title and its curtain.
        panel = GameObject::Create("Panel", canvasObject->transform());
        panel->AddComponent<RectTransform>();
        title = Label(panel, "Title", "YOU DIED");
        Label(canvasObject, "Hud", "AMMO");
    }
    Text* Label(GameObject* parent, const std::string& name, const std::string& text) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<RectTransform>();
        Text* t = go->AddComponent<Text>();
        t->text = text;
        return t;
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    Text* title = nullptr;
};

TEST_F(UiPointerLabelsTest, ADrawnLabelIsListedByItsObjectName) {
    Step();
    EXPECT_EQ(UiPointer::Labels(), (nlohmann::json{{"Title", "YOU DIED"}, {"Hud", "AMMO"}}));
}

TEST_F(UiPointerLabelsTest, LabelsThePlayerCannotSeeAreLeftOut) {
    struct Case {
        const char* how;
        std::function<void()> hide;
    };
    // The lambdas capture the fixture and read its pointers only when called, so each one acts on
    // the tree that Build has just made.
    const Case cases[] = {
        {"a canvas group at alpha 0", [&] { panel->AddComponent<CanvasGroup>()->alpha = 0.0f; }},
        {"a canvas group on the canvas at alpha 0", [&] { canvasObject->AddComponent<CanvasGroup>()->alpha = 0.0f; }},
        {"a transparent colour", [&] { title->color.a = 0.0f; }},
        {"a disabled text", [&] { title->SetEnabled(false); }},
        {"an inactive parent", [&] { panel->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Removes the previous case's tree at once. Left in place, its changes would carry over,
        // and there would be two canvases with a Title each.
        Object::DestroyImmediate(canvasObject);
        Build();
        c.hide();
        Step();
        const nlohmann::json labels = UiPointer::Labels();
        EXPECT_FALSE(labels.contains("Title")) << labels.dump();
    }
}

TEST_F(UiPointerLabelsTest, AGroupThatIgnoresTheFadedOnesAboveShowsItsLabels) {
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.0f;
    panel->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Step();
    // Hud has no group of its own and fades with the canvas, so only Title, under the panel that
    // ignores its parents' groups, remains.
    EXPECT_EQ(UiPointer::Labels(), (nlohmann::json{{"Title", "YOU DIED"}}));
}

TEST_F(UiPointerLabelsTest, WithoutAnEnabledCanvasNothingIsDrawnOrListed) {
    canvas->SetEnabled(false);
    Step();
    // Both labels are still active and opaque; without the enabled canvas above them they do not
    // count, and the result is an empty object rather than null.
    EXPECT_EQ(UiPointer::Labels(), nlohmann::json::object());
}

TEST_F(UiPointerLabelsTest, ActiveWorldLabelsAreListedBesideTheCanvas) {
    GameObject* sign = GameObject::Create("ExitSign");
    sign->AddComponent<TextMesh>()->text = "EXIT";
    Step();
    EXPECT_EQ(UiPointer::Labels()["ExitSign"], "EXIT");
    sign->SetActive(false);
    // No Step in between: the active state is read when Labels is called, not remembered from the
    // last frame.
    EXPECT_FALSE(UiPointer::Labels().contains("ExitSign"));
}

}  // namespace
