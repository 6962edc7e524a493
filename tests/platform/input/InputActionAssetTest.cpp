/*
 * Checks how action assets are built from JSON text, searched, and rejected when faulty. The tests
 * start from one good sample and reach a broken one by swapping a piece of its text, so a failure
 * points at a single fault. FromJson() throws an error that carries the asset name, the faulty
 * entry and the reason, while Load() turns such a fault into one logged error and a null result.
 * The parameterized suite at the end runs one test body over a table of faults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"

using namespace engine;

namespace {

// A small asset that loads; the broken cases below each change one thing in it.
const std::string kGood = R"~({
    "name": "Sample",
    "controlSchemes": [
        {"name": "Keys", "bindingGroup": "Keys", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]},
        {"name": "Pad", "bindingGroup": "Pad", "devices": [{"devicePath": "<Gamepad>", "isOptional": true, "isOR": false}]}
    ],
    "maps": [
        {"name": "Walk", "id": "map-1", "actions": [
            {"name": "Move", "type": "Value", "id": "act-1", "expectedControlType": "Vector2", "initialStateCheck": true},
            {"name": "Jump", "type": "Button", "id": "act-2", "expectedControlType": "Button"}
        ], "bindings": [
            {"name": "WASD", "id": "b-1", "path": "2DVector(mode=1)", "action": "Move", "isComposite": true},
            {"name": "up", "id": "b-2", "path": "<Keyboard>/w", "groups": "Keys", "action": "Move", "isPartOfComposite": true},
            {"name": "", "id": "b-3", "path": "<Gamepad>/leftStick", "processors": "StickDeadzone", "groups": "Pad", "action": "Move"},
            {"name": "", "id": "b-4", "path": "<Keyboard>/space", "groups": "Keys", "action": "Jump"}
        ]},
        {"name": "Menu", "actions": [{"name": "Jump", "type": "Button"}], "bindings": []}
    ]
})~";

// Swaps the first occurrence of a text only, so a search text that occurs twice in the sample must
// be made longer until its first match is the wanted one. A text that is not found is reported as
// a test failure and the input comes back unchanged, which keeps a stale search text from passing
// unnoticed after the sample is edited. EXPECT is used because ASSERT cannot return from a
// function that yields a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(InputActionAssetTest, SampleLoadsWithItsMapsActionsBindingsAndSchemes) {
    InputSystem::Reset();
    auto asset = InputActionAsset::FromJson(kGood);
    EXPECT_EQ(asset->name(), "Sample");
    // The counts that guard an index further down use ASSERT, so a short list ends the test
    // instead of being read past its end.
    ASSERT_EQ(asset->actionMaps().size(), 2u);
    // Two actions in Walk and one in Menu; the two named Jump are counted separately.
    EXPECT_EQ(asset->actions().size(), 3u);
    // A composite's header and its part are bindings in their own right, so Walk gives four and
    // Menu none.
    EXPECT_EQ(asset->bindings().size(), 4u);
    ASSERT_EQ(asset->controlSchemes().size(), 2u);
    EXPECT_EQ(asset->controlSchemes()[1].deviceRequirements[0].controlPath, "<Gamepad>");
    EXPECT_TRUE(asset->controlSchemes()[1].deviceRequirements[0].isOptional);
    // Scheme lookup ignores case, and a missing scheme gives -1.
    EXPECT_EQ(asset->FindControlSchemeIndex("pad"), 1);
    EXPECT_EQ(asset->FindControlSchemeIndex("Mouse"), -1);

    InputAction* move = asset->FindAction("Move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->type(), InputActionType::Value);
    EXPECT_EQ(move->expectedControlType(), "Vector2");
    EXPECT_TRUE(move->initialStateCheck());
    EXPECT_EQ(move->bindings().size(), 3u);  // the composite, its part, the stick
    // Loading does not enable anything: an action stays in the Disabled phase until Enable() is
    // called.
    EXPECT_FALSE(move->enabled());
    EXPECT_EQ(move->phase(), InputActionPhase::Disabled);
}

TEST(InputActionAssetTest, LookupsByNameMapQualifiedNameAndId) {
    auto asset = InputActionAsset::FromJson(kGood);
    // Both maps have a Jump, so only the form with the map name can reach the one in Menu.
    InputAction* walkJump = asset->FindAction("Walk/Jump");
    InputAction* menuJump = asset->FindAction("Menu/Jump");
    ASSERT_NE(walkJump, nullptr);
    ASSERT_NE(menuJump, nullptr);
    EXPECT_NE(walkJump, menuJump);
    EXPECT_EQ(asset->FindAction("Jump"), walkJump);  // the first map that has it
    // Action names are compared without regard to case.
    EXPECT_EQ(asset->FindAction("move"), asset->FindAction("Move"));
    // The same lookup accepts an id in place of a name.
    EXPECT_EQ(asset->FindAction("act-1"), asset->FindAction("Move"));
    // An id may also be written in braces: "{act-2}" finds the action whose id is "act-2".
    EXPECT_EQ(asset->FindActionMap("Walk")->FindAction("{act-2}"), walkJump);
    EXPECT_EQ(asset->FindAction("Run"), nullptr);
    // The second argument selects how a miss is reported: null by default, an exception when it is
    // true.
    EXPECT_THROW(asset->FindAction("Run", true), std::invalid_argument);
    EXPECT_THROW(asset->FindActionMap("Fly", true), std::invalid_argument);
    EXPECT_TRUE(asset->Contains(*walkJump));
    // A second load of the same text creates separate actions. Contains() goes by the object, so
    // an action with an equal name and id from another asset does not count.
    auto other = InputActionAsset::FromJson(kGood);
    EXPECT_FALSE(asset->Contains(*other->FindAction("Jump")));
}

TEST(InputActionAssetTest, FindBindingMatchesTheMaskedFields) {
    auto asset = InputActionAsset::FromJson(kGood);
    InputAction* action = nullptr;
    InputBinding mask;
    // Only the path is set. The fields left empty in a mask do not restrict the search.
    mask.path = "<Keyboard>/space";
    // The index counts from zero over the asset's bindings: composite 0, up part 1, stick 2, space
    // 3. Error messages count from one within a map, so this same binding is "binding 4" there.
    EXPECT_EQ(asset->FindBinding(mask, action), 3);
    EXPECT_EQ(action, asset->FindAction("Jump"));

    // The search returns the first binding in the group. The composite at index 0 has no group and
    // is passed over, and the part at index 1 belongs to Keys, so the stick at index 2 is found.
    EXPECT_EQ(asset->FindBinding(InputBinding::MaskByGroup("Pad"), action), 2);
    EXPECT_EQ(action, asset->FindAction("Move"));

    mask.path = "<Keyboard>/q";
    EXPECT_EQ(asset->FindBinding(mask, action), -1);
    // A failed search also clears the output action, which still held Move from the search before.
    EXPECT_EQ(action, nullptr);
}

TEST(InputActionAssetTest, LoadLogsABrokenAssetAndReturnsNothing) {
    Debug::ClearLines();
    // The misspelled key makes the asset invalid. Load() reports that through the log, so callers
    // have to check for null instead of catching an exception.
    auto asset = InputActionAsset::Load(Replace(kGood, "<Keyboard>/space", "<Keyboard>/spaec"), "Sample.inputactions");
    EXPECT_EQ(asset, nullptr);
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(Debug::Lines().empty());
    const LogLine& line = Debug::Lines().back();
    EXPECT_EQ(line.type, LogType::Error);
    // The full message runs from the outside in: asset, map, action, binding number with its path
    // as written, then the reason.
    EXPECT_EQ(line.message,
              "Input action asset \"Sample.inputactions\", map \"Walk\", action \"Jump\", binding 4 "
              "\"<Keyboard>/spaec\": unknown control \"spaec\" on <Keyboard>");
}

// The parser's own faults (a number too large for a double, a bad type) keep the promise too.
TEST(InputActionAssetTest, LoadLogsJsonThatTheParserRefusesAndReturnsNothing) {
    // 1e400 lies beyond the largest double, about 1.8e308. It is tried both as an array element
    // and, negated, where a name belongs; the last text has a boolean name and a numeric id.
    for (const char* text : {R"({"maps": [1e400]})", R"({"maps": [{"name": "M", "actions": [{"name": -1e400}]}]})",
                             R"({"name": false, "maps": [{"name": "M", "id": 3}]})"}) {
        // Clearing in each round lets the count below speak for this text alone.
        Debug::ClearLines();
        EXPECT_EQ(InputActionAsset::Load(text, "Odd"), nullptr) << text;
        // One refused text gives exactly one line, so a single fault is not reported twice.
        ASSERT_EQ(Debug::Lines().size(), 1u) << text;
        EXPECT_EQ(Debug::Lines().back().type, LogType::Error);
        EXPECT_NE(Debug::Lines().back().message.find("Input action asset \"Odd\""), std::string::npos);
    }
}

// One row of the fault table: a JSON text that must be refused, and what the resulting error has
// to say.
struct BrokenCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of characters
    // GoogleTest accepts there, such as letters and digits.
    const char* label;
    std::string json;
    std::string entry;   // the faulty entry the message names
    std::string reason;  // part of the fault's description
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// BrokenCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class BrokenAssetTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAssetTest, IsRejectedNamingTheAssetTheEntryAndTheFault) {
    const BrokenCase& c = GetParam();
    try {
        InputActionAsset::FromJson(c.json, "Broken");
        // Reached only if nothing was thrown. FAIL() records the failure and returns from the test
        // body.
        FAIL() << "loaded";
    } catch (const InputActionAssetError& e) {
        EXPECT_EQ(e.assetName(), "Broken");
        // The entry has to match exactly, and is empty for a fault that concerns the file as a
        // whole. The reason is matched as a part, so its wording may grow around the expected
        // words.
        EXPECT_EQ(e.entry(), c.entry);
        EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"Broken\""), std::string::npos);
    }
}

// Entry names for rows that leave the binding's path alone; rows that change a path spell out the
// entry with the new path. Numbers count from one within the map and include the composite's
// header, so the up part is binding 2 and not 1.
const std::string kMoveW = "map \"Walk\", action \"Move\", binding 2 \"<Keyboard>/w\"";
const std::string kMoveStick = "map \"Walk\", action \"Move\", binding 3 \"<Gamepad>/leftStick\"";
const std::string kJumpSpace = "map \"Walk\", action \"Jump\", binding 4 \"<Keyboard>/space\"";
const std::string kComposite = "map \"Walk\", action \"Move\", binding 1 \"2DVector(mode=1)\"";

// Rows give a short text of their own or patch the sample in one place. An entry that cannot be
// named falls back to its position: Menu without a usable name is "map 2". Removing the composite
// in PartWithoutComposite moves the W binding from 2 to 1. In BindingForMissingAction the action
// is unresolved, so the entry leaves it out; its search text spans a line break, so the sample's
// indentation there must match. Processor names are case-sensitive, which UnknownProcessor relies
// on. The closing lambda turns each label into a test name.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenAssetTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"maps\": [", "", "malformed JSON"},
        BrokenCase{"NotAnObject", "[]", "", "must be a JSON object"},
        BrokenCase{"NumberBeyondADouble", R"~({"maps": [], "scale": 1e400})~", "", "malformed JSON"},
        BrokenCase{"MapNameNotAString", Replace(kGood, R"~("name": "Menu")~", R"~("name": 5)~"), "map 2", "\"name\" must be a string"},
        BrokenCase{"ProcessorParameterNotFinite", Replace(kGood, R"~("processors": "StickDeadzone")~", R"~("processors": "StickDeadzone(min=nan)")~"),
                   kMoveStick, "not a number"},
        BrokenCase{"ProcessorParameterInfinite", Replace(kGood, R"~("processors": "StickDeadzone")~", R"~("processors": "StickDeadzone(max=inf)")~"),
                   kMoveStick, "not a number"},
        BrokenCase{"NoMaps", R"~({"name": "x"})~", "", "missing \"maps\""},
        BrokenCase{"MapsNotArray", R"~({"maps": {}})~", "", "\"maps\" must be an array"},
        BrokenCase{"MapWithoutName", Replace(kGood, R"~("name": "Menu", )~", ""), "map 2", "missing \"name\""},
        BrokenCase{"DuplicateMap", Replace(kGood, R"~("name": "Menu")~", R"~("name": "Walk")~"), "map \"Walk\"", "duplicate map"},
        BrokenCase{"ActionWithoutType", Replace(kGood, R"~("type": "Button", "id": "act-2", )~", ""),
                   "map \"Walk\", action \"Jump\"", "missing \"type\""},
        BrokenCase{"UnknownActionType", Replace(kGood, R"~("type": "Button", "id": "act-2")~", R"~("type": "Toggle", "id": "act-2")~"),
                   "map \"Walk\", action \"Jump\"", "unknown action type \"Toggle\""},
        BrokenCase{"UnknownExpectedControl", Replace(kGood, R"~("expectedControlType": "Button")~", R"~("expectedControlType": "Knob")~"),
                   "map \"Walk\", action \"Jump\"", "unknown expected control type \"Knob\""},
        BrokenCase{"DuplicateAction", Replace(kGood, R"~("name": "Jump", "type": "Button", "id")~", R"~("name": "Move", "type": "Button", "id")~"),
                   "map \"Walk\", action \"Move\"", "duplicate action"},
        BrokenCase{"InitialStateCheckNotBool", Replace(kGood, R"~("initialStateCheck": true)~", R"~("initialStateCheck": "yes")~"),
                   "map \"Walk\", action \"Move\"", "\"initialStateCheck\" must be true or false"},
        BrokenCase{"ActionInteractions", Replace(kGood, R"~("id": "act-2", )~", R"~("id": "act-2", "interactions": "Hold", )~"),
                   "map \"Walk\", action \"Jump\"", "interactions are not supported"},
        BrokenCase{"BindingForMissingAction", Replace(kGood, R"~("action": "Jump"}
        ])~", R"~("action": "Jmup"}
        ])~"), "map \"Walk\", binding 4 \"<Keyboard>/space\"", "names no action of the map: \"Jmup\""},
        BrokenCase{"BindingWithoutPath", Replace(kGood, R"~("path": "<Keyboard>/space", )~", ""), "map \"Walk\", binding 4",
                   "missing \"path\""},
        BrokenCase{"UnknownKey", Replace(kGood, "<Keyboard>/space", "<Keyboard>/spaec"),
                   "map \"Walk\", action \"Jump\", binding 4 \"<Keyboard>/spaec\"", "unknown control \"spaec\" on <Keyboard>"},
        BrokenCase{"UnknownLayout", Replace(kGood, "<Keyboard>/space", "<Joystick>/trigger"),
                   "map \"Walk\", action \"Jump\", binding 4 \"<Joystick>/trigger\"", "unknown device layout \"Joystick\""},
        BrokenCase{"MalformedPath", Replace(kGood, "<Keyboard>/space", "Keyboard/space"),
                   "map \"Walk\", action \"Jump\", binding 4 \"Keyboard/space\"", "malformed control path"},
        BrokenCase{"VectorControlForButton", Replace(kGood, "<Keyboard>/space", "<Gamepad>/rightStick"),
                   "map \"Walk\", action \"Jump\", binding 4 \"<Gamepad>/rightStick\"", "expects a Button but the binding gives a 2D value"},
        BrokenCase{"ButtonForVectorAction", Replace(kGood, "<Gamepad>/leftStick", "<Gamepad>/buttonSouth"),
                   "map \"Walk\", action \"Move\", binding 3 \"<Gamepad>/buttonSouth\"", "gives a single value"},
        BrokenCase{"UnknownProcessor", Replace(kGood, R"~("processors": "StickDeadzone")~", R"~("processors": "StickDeadZone")~"),
                   kMoveStick, "unknown processor \"StickDeadZone\""},
        BrokenCase{"ProcessorOfTheOtherKind", Replace(kGood, R"~("processors": "StickDeadzone")~", R"~("processors": "Invert")~"),
                   kMoveStick, "works on single values"},
        BrokenCase{"UnknownProcessorParameter", Replace(kGood, R"~("processors": "StickDeadzone")~", R"~("processors": "StickDeadzone(low=0.1)")~"),
                   kMoveStick, "unknown parameter \"low\""},
        BrokenCase{"ProcessorParameterNotANumber", Replace(kGood, R"~("processors": "StickDeadzone")~", R"~("processors": "StickDeadzone(min=a)")~"),
                   kMoveStick, "not a number"},
        BrokenCase{"UnbalancedProcessorList", Replace(kGood, R"~("processors": "StickDeadzone")~", R"~("processors": "StickDeadzone(min=0.1")~"),
                   kMoveStick, "unbalanced parentheses"},
        BrokenCase{"DeadzoneBoundsReversed", Replace(kGood, R"~("processors": "StickDeadzone")~", R"~("processors": "StickDeadzone(min=0.9,max=0.1)")~"),
                   kMoveStick, "needs 0 <= min < max"},
        BrokenCase{"UnknownComposite", Replace(kGood, "2DVector(mode=1)", "3DVector"),
                   "map \"Walk\", action \"Move\", binding 1 \"3DVector\"", "unknown composite \"3DVector\""},
        BrokenCase{"CompositeModeOutOfRange", Replace(kGood, "2DVector(mode=1)", "2DVector(mode=5)"),
                   "map \"Walk\", action \"Move\", binding 1 \"2DVector(mode=5)\"", "mode must be 0, 1 or 2"},
        BrokenCase{"CompositeWithoutParts", Replace(kGood, R"~("isPartOfComposite": true)~", R"~("isPartOfComposite": false)~"),
                   kComposite, "composite has no parts"},
        BrokenCase{"PartWithoutComposite",
                   Replace(kGood, R"~({"name": "WASD", "id": "b-1", "path": "2DVector(mode=1)", "action": "Move", "isComposite": true},)~", ""),
                   "map \"Walk\", action \"Move\", binding 1 \"<Keyboard>/w\"", "part without a composite before it"},
        BrokenCase{"UnknownPartName", Replace(kGood, R"~("name": "up")~", R"~("name": "middle")~"), kMoveW,
                   "unknown part \"middle\" of 2DVector"},
        BrokenCase{"StickAsPart", Replace(kGood, "<Keyboard>/w", "<Gamepad>/leftStick"),
                   "map \"Walk\", action \"Move\", binding 2 \"<Gamepad>/leftStick\"", "needs a button or axis control"},
        BrokenCase{"UnknownGroup", Replace(kGood, R"~("groups": "Keys", "action": "Jump")~", R"~("groups": "Kyes", "action": "Jump")~"),
                   kJumpSpace, "group \"Kyes\" is no control scheme's binding group"},
        BrokenCase{"BindingInteractions", Replace(kGood, R"~("id": "b-4", )~", R"~("id": "b-4", "interactions": "Tap", )~"), kJumpSpace,
                   "interactions are not supported"},
        BrokenCase{"BothCompositeAndPart", Replace(kGood, R"~("action": "Move", "isComposite": true)~", R"~("action": "Move", "isComposite": true, "isPartOfComposite": true)~"),
                   kComposite, "cannot be a composite and a part at once"},
        BrokenCase{"SchemeUnknownDevice", Replace(kGood, R"~("devicePath": "<Gamepad>")~", R"~("devicePath": "<Wheel>")~"),
                   "control scheme \"Pad\", device 1", "unknown device path \"<Wheel>\""},
        BrokenCase{"DuplicateScheme", Replace(kGood, R"~("name": "Pad", "bindingGroup": "Pad")~", R"~("name": "Keys", "bindingGroup": "Pad")~"),
                   "control scheme \"Keys\"", "duplicate control scheme"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.label); });

}  // namespace
