/*
 * Loads a menu from a scene file and checks that its widgets work without further setup in code.
 * The test writes the JSON into a temporary asset folder, loads it as scene 1 and steps a frame.
 * It then sends pointer events by screen position; the button and the slider answer by calling
 * methods on a Counter through the call lists given in the file. The Counter's fields show which
 * calls arrived and with what argument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    int presses = 0;
    // The start value lies outside the slider's range of 0 to 10, so a call that never came cannot
    // pass for a real level.
    float level = -1.0f;
    // These strings are what a scene's "method" entries must match; renaming one breaks the files
    // that use it.
    static void Methods(MethodTable<Counter>& m) { m("Add", &Counter::Add)("SetLevel", &Counter::SetLevel); }
    void Add(int n) { presses += n; }
    void SetLevel(float v) { level = v; }
};
ENGINE_REGISTER(Counter);

class UISceneTest : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o = test::EngineTest::Options();
        // The assets are read from the test's own temporary folder, where the test body writes its
        // scene.
        o.assetRoot = tempDir() + "/assets";
        return o;
    }
};

TEST_F(UISceneTest, WidgetsFromASceneFileTakePointersAndRunTheirCalls) {
    std::filesystem::create_directories(tempDir() + "/assets/scenes");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene is loaded. Calls name their target by "id", not by "name".
    std::ofstream(tempDir() + "/assets/scenes/01_Menu.json") << R"({ "objects": [
      { "id": "logic", "name": "Logic", "components": [ { "type": "Counter" } ] },
      { "id": "es", "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
      { "id": "canvas", "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [
          { "id": "play", "name": "Play", "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 60],
                "anchoredPosition": [0, 100] },
              { "type": "Image", "color": [0.2, 0.2, 0.2, 1] },
              { "type": "Button", "onClick": [ { "target": "logic", "component": "Counter", "method": "Add", "argument": 2 } ] } ],
            "children": [
              { "id": "label", "name": "Label", "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                  { "type": "Text", "text": "<b>PLAY</b>", "raycastTarget": false, "alignment": "MiddleCenter" } ] } ] },
          { "id": "volume", "name": "Volume", "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [400, 20] },
              { "type": "Image" },
              { "type": "Slider", "maxValue": 10, "value": 25,
                "onValueChanged": [ { "target": "logic", "component": "Counter", "method": "SetLevel" } ] } ] } ] }
    ] })";
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow(1, &error)) << error;
    Step();
    auto* counter = Object::FindObjectOfType<Counter>();
    auto* slider = Object::FindObjectOfType<Slider>();
    ASSERT_TRUE(counter && slider);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);  // the scene's 25 is out of range
    EXPECT_EQ(GameObject::Find("Label")->GetComponent<Text>()->visibleText(), "PLAY");

    // The label covers the whole button but has raycastTarget off, so the press reaches the button
    // beneath.
    EventSystem::PointerDown(-1, {640, 460});  // the button sits 100 px above the centre
    EventSystem::PointerUp(-1, {640, 460});
    EXPECT_EQ(counter->presses, 2);
    // The slider is 400 wide about x = 640 and starts at 440, so 540 is 100 / 400 of the way: 2.5
    // out of 10.
    EventSystem::PointerDown(0, {540, 360});  // a quarter along the slider
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    EXPECT_NEAR(counter->level, 2.5f, 1e-4f);  // the call without an argument gets the value
}

}  // namespace
