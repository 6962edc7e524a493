/*
 * Checks how the key "type" in scene data is read for a component that also has a field of that
 * name. A small scene file is written to a temporary asset folder and loaded, and its two objects
 * are looked up by name. Inside a component entry the key picks the class; in an override, where
 * "component" picks it, the same key sets the field.
 */
#include <filesystem>
#include <fstream>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using namespace engine;

ENGINE_ENUM(LampKind, int, Bulb = 0, Tube = 1)

namespace {

// A component with a field called "type", as lights have.
class Lamp : public Behaviour {
public:
    LampKind type = LampKind::Bulb;  // what kind of lamp
    float power = 1.0f;              // brightness

    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        // These keys are the ones that scene files use, which is where type meets the component's
        // own key.
        v("type", type)("power", power);
    }
};
ENGINE_REGISTER(Lamp);

class ObjectBuilderTest : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o = test::EngineTest::Options();
        o.assetRoot = tempDir() + "/assets";
        return o;
    }
    void Write(const std::string& text) {
        std::filesystem::create_directories(tempDir() + "/assets/scenes");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the scene is loaded.
        std::ofstream(tempDir() + "/assets/scenes/01_Lamps.json") << text;
    }
};

TEST_F(ObjectBuilderTest, AComponentsTypeKeyNamesTheComponentNotItsTypeField) {
    Write(R"({ "objects": [
      { "id": "a", "name": "Plain", "components": [ { "type": "Lamp", "power": 2 } ] },
      { "id": "b", "name": "Tube", "components": [ { "type": "Lamp" } ],
        "overrides": [ { "component": "Lamp", "type": "Tube" } ] }
    ] })");
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    Lamp* plain = GameObject::Find("Plain")->GetComponent<Lamp>();
    Lamp* tube = GameObject::Find("Tube")->GetComponent<Lamp>();
    ASSERT_TRUE(plain && tube);
    // Nothing set the field, so its default stays: the word Lamp was not taken for a LampKind.
    EXPECT_EQ(plain->type, LampKind::Bulb);
    EXPECT_FLOAT_EQ(plain->power, 2.0f);
    EXPECT_EQ(tube->type, LampKind::Tube);
}

}  // namespace
