// The prop kit as the levels use it: every template loads, builds its parts with meshes and
// materials, and the parts that other objects wire to are there under their names and work.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "interaction/Openable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "player/LadderArea.h"
#include "puzzles/CoinBox.h"
#include "puzzles/PressedPose.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Places prop templates one at a time and checks the contract that other objects rely on: child
// paths, renderers, colliders, labels and moving parts. A table of props and paths drives one
// broad test over the whole kit, and this folder is listed only to prove that the table is
// complete. The remaining tests each take one or two props and check geometry or behaviour that a
// path lookup cannot show, such as which way a door swings or how far a button sinks.
const fs::path kProps = fs::path(DEADLINE_TEST_DIR) / ".." / "assets" / "templates" / "props";

class PropKitTest : public test::EngineTest {
protected:
    GameObject* Make(const std::string& name) { return PlaceTemplate("props/" + name); }
    // The path is relative to the prop's root, with slashes between levels. A missing part comes
    // back as null, so the table test can report the path and go on to the next one.
    static GameObject* Part(GameObject* root, const std::string& path) {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

struct PropCase {
    const char* name;
    std::vector<const char*> parts;  // paths other objects wire to
};

// Each name is a template's file name without its extension. A new template needs a row here even
// if nothing wires to its parts: an empty list still gets it loaded and its renderers, materials
// and meshes checked. Renaming a child in a template means changing its path here and in whatever
// looks it up.
const PropCase kCases[] = {
    {"Wagon", {"wagon", "wagon/body", "wagon/door", "wagon/door/doorLeaf", "wagon/wallMark", "wagon/plate",
               "wagon/numberText", "wagon/wheel1", "wagon/wheel8", "mark"}},
    {"OpenableWagon", {"wagon", "wagon/wagonTop", "wagon/characterPlace", "wagon/openButton", "wagon/openButton/cap"}},
    {"ScareWagon", {"wagon", "wagon/wagonTop", "wagon/openButton", "wagon/openButton/cap"}},
    {"SlidingWagon", {"wagon", "wagon/body", "wagon/wheel1"}},
    {"SoundWagon", {"wagon", "wagon/body", "wagon/wallMark", "wagon/door"}},
    {"MagicPlace", {"rim", "auraDark", "auraLight", "auraLight/glow", "auraLight/light"}},
    {"StarMark", {}},
    {"RoadMark", {}},
    {"Train", {"locomotive", "locomotive/numberText1", "locomotive/numberText2", "locomotive/headlight",
               "locomotive/trailer"}},
    {"Keypad", {"display", "screen", "key0", "key1", "key5", "key9", "keyClear", "keyEnter", "key7/label"}},
    {"Button", {"base", "cap"}},
    {"Laptop", {"base", "lid", "lid/screen"}},
    {"Crate", {}},
    {"CardboardBox", {"box"}},
    {"CoinBox", {"slot"}},
    {"Ladder", {"railLeft", "railRight", "rung1", "rung10"}},
    {"CeilingLamp", {"bulb", "shade"}},
    {"WallLamp", {"bulb"}},
    {"DoubleDoor", {"doorLeft", "doorRight", "doorLeft/doorLeftLeaf"}},
    {"WallMark", {}},
    {"Picture", {"canvas", "frame"}},
    {"NumberPlate", {"plate"}},
    {"Coin", {}},
    {"Boost", {"orb", "core", "glow"}},
    {"TransformPuff", {"puff"}},
    {"LimbArm", {"sleeve", "hand"}},
    {"LimbLeg", {"thigh", "foot"}},
    {"WagonCommon", {"wagon", "wagon/body", "sprayPlate", "mark"}},
    {"WagonCoin", {"wagon", "wagon/body", "sprayPlate", "mark"}},
    {"WagonChicken", {"wagon", "sprayPlate", "mark", "monster", "monster/legLeft", "monster/legRight", "monster/eyeL"}},
    {"WagonSpider", {"wagon", "sprayPlate", "mark", "monster", "monster/armLeft", "monster/armRight",
                     "monster/legLeft", "monster/legRight"}},
    {"Mouth", {"coin", "upperJaw", "lowerJaw", "upperJaw/upperLip", "lowerJaw/lowerTooth1"}},
    {"SprayCan", {"cap", "nozzle", "label"}},
    {"PuzzleIcon", {"picture", "frame", "progressText", "wagonLabel"}},
    {"ToyTrain", {"boiler", "cab", "chimney", "wheel1", "wheel4"}},
    {"RailSwitch", {"frame", "lever", "lever/arm", "lever/arm/grip", "beacon", "railA", "bladeA"}},
    {"RadarPickup", {"case", "screen", "antenna"}},
    {"ClawMachine", {"base", "glass", "roof", "claw", "claw/hub", "claw/fingerFront", "button", "tray", "chuteHole"}},
    {"Dragon", {"pedestal", "slot1", "slot1/coin", "slot3/coin", "head", "snout", "wingL", "tail1", "eyesGlow/glowL"}},
    {"Phone", {"case", "glass", "idle/led", "screenOn/lit", "screenOn/codeText"}},
};

TEST_F(PropKitTest, ACoinLyingAboutCanBeAimedAt) {
    GameObject* coin = Make("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->GetComponent<SphereCollider>(), nullptr);
}

TEST_F(PropKitTest, EveryPropBuildsItsNamedPartsWithMeshesAndMaterials) {
    int files = 0;
    // The comparison adds 1 for a .json file and 0 for anything else, so other files in the folder
    // do not upset the count.
    for (const auto& entry : fs::directory_iterator(kProps)) files += entry.path().extension() == ".json";
    EXPECT_EQ(files, static_cast<int>(std::size(kCases))) << "a prop template without a case here";
    for (const PropCase& c : kCases) {
        // Puts the prop's name on every failure below, since a path such as "wagon/body" occurs in
        // several props.
        SCOPED_TRACE(c.name);
        GameObject* prop = Make(c.name);
        ASSERT_NE(prop, nullptr);
        for (const char* path : c.parts) EXPECT_NE(Part(prop, path), nullptr) << path;
        // The true takes in inactive children as well, so parts that start hidden are checked like
        // the visible ones.
        std::vector<Renderer*> renderers = prop->GetComponentsInChildren<Renderer>(true);
        EXPECT_FALSE(renderers.empty());
        for (Renderer* r : renderers) {
            // A fatal check: an empty material list ends the whole test here, and later props are
            // not looked at. A null entry within a list is only recorded by the next loop.
            ASSERT_FALSE(r->sharedMaterials().empty()) << r->gameObject()->name();
            for (const Ref<Material>& m : r->sharedMaterials()) EXPECT_TRUE(m) << r->gameObject()->name();
        }
        // A mesh that exists but has no vertices would draw nothing, so both conditions are asked
        // for.
        for (MeshFilter* f : prop->GetComponentsInChildren<MeshFilter>(true))
            EXPECT_TRUE(f->sharedMesh && f->sharedMesh->vertexCount() > 0) << f->gameObject()->name();
    }
    // Runs after all props are placed, so an error logged while loading any of them fails the test
    // even if its parts turned up.
    for (const LogLine& line : Debug::Lines()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

TEST_F(PropKitTest, KeypadHasTwelveAimableKeysLabelledAsTheyType) {
    GameObject* keypad = Make("Keypad");
    ASSERT_NE(keypad, nullptr);
    struct Key {
        const char* name;
        const char* text;
    };
    // Pairs each child's name with the text on its label. The two differ for the last pair, where
    // "keyClear" reads "C" and "keyEnter" reads "OK".
    const Key keys[] = {{"key0", "0"}, {"key1", "1"}, {"key2", "2"}, {"key3", "3"}, {"key4", "4"}, {"key5", "5"},
                        {"key6", "6"}, {"key7", "7"}, {"key8", "8"}, {"key9", "9"}, {"keyClear", "C"}, {"keyEnter", "OK"}};
    for (const Key& k : keys) {
        GameObject* key = Part(keypad, k.name);
        ASSERT_NE(key, nullptr) << k.name;
        // The collider must sit on the key object itself, whereas the label may be on a child.
        EXPECT_NE(key->GetComponent<BoxCollider>(), nullptr) << k.name;
        TextMesh* label = key->GetComponentInChildren<TextMesh>();
        ASSERT_NE(label, nullptr) << k.name;
        EXPECT_EQ(label->text, k.text);
    }
    TextMesh* display = Part(keypad, "display")->GetComponent<TextMesh>();
    ASSERT_NE(display, nullptr);
    // Four blanks stand in the template before any key is pressed.
    EXPECT_EQ(display->text, "____");
    // Read from the front like a phone's keys: 1 2 3 from the viewer's left (+x) to right.
    EXPECT_GT(Part(keypad, "key1")->transform()->position().x, Part(keypad, "key3")->transform()->position().x);
    // Height fixes the row order: the row of 1 lies above the row of 7, as on a phone and unlike a
    // calculator.
    EXPECT_GT(Part(keypad, "key1")->transform()->position().y, Part(keypad, "key7")->transform()->position().y);
    // Clear lies on the viewer's left and enter on the right, because +x is the left side seen
    // from the front.
    EXPECT_GT(Part(keypad, "keyClear")->transform()->position().x, Part(keypad, "keyEnter")->transform()->position().x);
    // The keys stand out of the panel towards the player, so the crosshair finds a key first.
    EXPECT_GT(Part(keypad, "key5")->transform()->position().z, Part(keypad, "panel")->transform()->position().z);
}

TEST_F(PropKitTest, ButtonCapSinksWhileItsBlendShapeSaysPressed) {
    GameObject* button = Make("Button");
    ASSERT_NE(button, nullptr);
    GameObject* cap = Part(button, "cap");
    auto* pose = cap->GetComponent<PressedPose>();
    auto* skin = cap->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(pose, nullptr);
    ASSERT_NE(skin, nullptr);
    // The resting depth is measured and not assumed, so the template can move the cap without
    // breaking the checks below.
    const float up = cap->transform()->localPosition().z;
    // The game's buttons press by blend shape, as WallButton and PuzzleCheckButton do.
    skin->SetBlendShapeWeight(0, 100);
    // The weight reaches the cap's position only when a frame runs, so each change is followed by
    // a step before the depth is read.
    Step();
    EXPECT_NEAR(cap->transform()->localPosition().z, up - 0.03f, 1e-4f);
    skin->SetBlendShapeWeight(0, 50);
    Step();
    // Travel is proportional to the weight: 100 sinks the cap by 0.03, so 50 gives 0.03 * 50 / 100
    // = 0.015.
    EXPECT_NEAR(cap->transform()->localPosition().z, up - 0.015f, 1e-4f);
    // Starts from the half-pressed state, so the cap has to come all the way back up to its
    // resting depth.
    pose->Release();
    Step();
    EXPECT_NEAR(cap->transform()->localPosition().z, up, 1e-4f);
    // Press must reach the same depth as setting the weight to 100 by hand.
    pose->Press();
    Step();
    EXPECT_NEAR(cap->transform()->localPosition().z, up - 0.03f, 1e-4f);
}

TEST_F(PropKitTest, WagonDoorSwingsOutOfTheWagonsFrontWhenUsed) {
    GameObject* wagon = Make("Wagon");
    ASSERT_NE(wagon, nullptr);
    // Looks for "Wagon" anywhere in the tag, so a longer tag that contains it passes too.
    EXPECT_NE(wagon->tag().find("Wagon"), std::string::npos);
    GameObject* door = Part(wagon, "wagon/door");
    auto* openable = door->GetComponent<Openable>();
    ASSERT_NE(openable, nullptr);
    GameObject* leaf = Part(wagon, "wagon/door/doorLeaf");
    // The leaf is measured and not the door object, because the door's origin is the hinge and
    // stays in place while it turns. The value has to be read before Interact.
    const float closedZ = leaf->transform()->position().z;
    openable->Interact();
    // Leaves time for the swing, which runs over several frames; read straight after Interact, the
    // leaf would still be near its closed place.
    StepSeconds(0.7f);
    EXPECT_TRUE(openable->isOpened);
    // The leaf turned about its hinge out of the wagon, towards +z where the player stands.
    EXPECT_GT(leaf->transform()->position().z, closedZ + 0.5f);
}

TEST_F(PropKitTest, TrainCarriesItsColliderOnItsFirstChildAndTwoNumberLabels) {
    GameObject* train = Make("Train");
    ASSERT_NE(train, nullptr);
    // Guards the index below, which needs at least one child.
    ASSERT_GT(train->transform()->childCount(), 0);
    // The collider is looked up by child index, so another child placed ahead of this one in the
    // template would break the lookup.
    GameObject* first = train->transform()->GetChild(0)->gameObject();
    EXPECT_NE(first->GetComponent<BoxCollider>(), nullptr);
    int labels = 0;
    for (const char* path : {"locomotive/numberText1", "locomotive/numberText2"})
        labels += Part(train, path)->GetComponent<TextMesh>() != nullptr;
    EXPECT_EQ(labels, 2);
    EXPECT_NE(Part(train, "locomotive/headlight")->GetComponent<Light>(), nullptr);
}

TEST_F(PropKitTest, LadderMeasuresThreeMetresFromItsOwnBox) {
    GameObject* ladder = Make("Ladder");
    ASSERT_NE(ladder, nullptr);
    auto* area = ladder->GetComponent<Vesk::LadderArea>();
    ASSERT_NE(area, nullptr);
    // Only the difference in height counts, so the ladder may stand at any height: the end must
    // lie 3 m above the start, within 1 cm.
    EXPECT_NEAR(area->EndLadderPosition.y - area->StartLadderPosition.y, 3.0f, 0.01f);
    // A trigger reports overlaps without blocking, so the player can move into the ladder's
    // volume.
    EXPECT_TRUE(ladder->GetComponent<Collider>()->isTrigger());
}

TEST_F(PropKitTest, DoorLeavesHingeAtTheFrameAndCloseAtRotationZero) {
    GameObject* door = Make("DoubleDoor");
    ASSERT_NE(door, nullptr);
    GameObject* left = Part(door, "doorLeft");
    GameObject* right = Part(door, "doorRight");
    // With both leaves at zero local rotation when closed, an opening angle can be counted from
    // zero on either side.
    EXPECT_EQ(left->transform()->localRotation(), Quaternion::identity());
    EXPECT_EQ(right->transform()->localRotation(), Quaternion::identity());
    // Each leaf reaches from its hinge towards the middle; seen from the front, the left leaf is
    // on the viewer's left (+x).
    EXPECT_GT(left->transform()->position().x, right->transform()->position().x);
    // The left leaf's centre lies at a smaller x than its hinge and the right leaf's at a larger x
    // than its own, so the hinges are on the outer edges. A hinge in the middle would turn both
    // comparisons round.
    EXPECT_LT(Part(door, "doorLeft/doorLeftLeaf")->transform()->position().x, left->transform()->position().x);
    EXPECT_GT(Part(door, "doorRight/doorRightLeaf")->transform()->position().x, right->transform()->position().x);
}

TEST_F(PropKitTest, CoinBoxAndLaptopScreenHaveTheRenderersTheirDevicesRetexture) {
    GameObject* box = Make("CoinBox");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetComponent<CoinBox>(), nullptr);
    // Taken from the root object, not from a child, so the box's renderer must stay on the same
    // object as its CoinBox.
    Renderer* boxRenderer = box->GetComponent<Renderer>();
    ASSERT_NE(boxRenderer, nullptr);
    // The material needs a texture from the start; the laptop's screen below is only required to
    // have a renderer.
    EXPECT_NE(boxRenderer->sharedMaterial()->mainTexture(), nullptr);
    GameObject* laptop = Make("Laptop");
    ASSERT_NE(laptop, nullptr);
    EXPECT_NE(Part(laptop, "lid/screen")->GetComponent<Renderer>(), nullptr);
}

TEST_F(PropKitTest, LampsLightAndTheirBulbsGlowWithoutLight) {
    for (const char* name : {"CeilingLamp", "WallLamp"}) {
        GameObject* lamp = Make(name);
        ASSERT_NE(lamp, nullptr) << name;
        // Searched through the children, so the light may sit on any part of the lamp, while the
        // bulb is found by name.
        Light* l = lamp->GetComponentInChildren<Light>();
        ASSERT_NE(l, nullptr) << name;
        EXPECT_GT(l->intensity, 0.5f);
        // An unlit material ignores scene lighting, so the bulb looks bright even though the
        // lamp's own light may not reach its surface.
        EXPECT_EQ(Part(lamp, "bulb")->GetComponent<Renderer>()->sharedMaterial()->shader(), "Unlit") << name;
    }
}

}  // namespace
