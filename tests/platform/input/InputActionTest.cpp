/*
 * Checks how actions turn device input into started, performed and canceled events. A test builds
 * a small JSON asset with one action, loads it through the fixture, queues input on a device and
 * calls InputSystem::Update(), which processes the queue and runs the callbacks. The recorder
 * keeps the events in the order they were raised, and the tests compare that sequence along with
 * the values, controls and devices. Feeding alone changes nothing until the next Update(), whereas
 * disabling, masking and removing a device act at once.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"


namespace engine {
// Readable vectors in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;

namespace {

// Every event an action raised, in order.
struct Recorder {
    // A copy of what the context reported, taken inside the callback so that it can be checked
    // after Update() has returned.
    struct Call {
        InputActionPhase phase;
        // Read as a Vector2 whatever the action's kind; a single value arrives in x.
        Vector2 value;
        InputControl* control;
        InputDevice* device;
    };
    std::vector<Call> calls;

    // The same lambda goes on all three events, so calls holds one common time line. It captures
    // this, so the recorder must stay at its address and outlive the action's last callback.
    void Attach(InputAction& action) {
        auto record = [this](const InputAction::CallbackContext& c) {
            calls.push_back({c.phase(), c.ReadValue<Vector2>(), c.control(), c.device()});
        };
        action.started += record;
        action.performed += record;
        action.canceled += record;
    }
    std::vector<InputActionPhase> phases() const {
        std::vector<InputActionPhase> out;
        for (const Call& c : calls) out.push_back(c.phase);
        return out;
    }
    // Needs at least one recorded call, because back() on an empty vector is undefined.
    const Call& last() const { return calls.back(); }
};

// Short names let an expected sequence read as {S, P, C}.
constexpr auto S = InputActionPhase::Started;
constexpr auto P = InputActionPhase::Performed;
constexpr auto C = InputActionPhase::Canceled;
using Phases = std::vector<InputActionPhase>;

// One map "M" holding one action "A" with the given bindings.
std::string OneAction(const std::string& type, const std::string& expected, const std::string& bindings,
                      bool initialStateCheck = false, const std::string& schemes = "[]") {
    // The arguments are pasted in as they are, without escaping. bindings has to be a list of JSON
    // objects joined by commas, and schemes a complete JSON array.
    return R"({"name": "Test", "controlSchemes": )" + schemes + R"(, "maps": [{"name": "M", "actions": [
        {"name": "A", "type": ")" + type + R"(", "expectedControlType": ")" + expected +
           R"(", "initialStateCheck": )" + (initialStateCheck ? "true" : "false") + R"(}],
        "bindings": [)" + bindings + "]}]}";
}

// Builds one ordinary binding. Plain("<Keyboard>/a", "One") gives {"path": "<Keyboard>/a",
// "action": "A", "groups": "One", "processors": ""}; an empty groups text leaves the binding
// ungrouped.
std::string Plain(const std::string& path, const std::string& groups = "", const std::string& processors = "") {
    return R"({"path": ")" + path + R"(", "action": "A", "groups": ")" + groups + R"(", "processors": ")" + processors + R"("})";
}

// Builds the header of a composite. It reads no control itself, so its parts have to follow it in
// the list.
std::string Composite(const std::string& path) {
    return R"({"name": "c", "path": ")" + path + R"(", "action": "A", "isComposite": true})";
}

// Builds one part of the composite before it. The name picks the side it drives, such as "up" or
// "negative", so it is not free text.
std::string Part(const std::string& name, const std::string& path) {
    return R"({"name": ")" + name + R"(", "path": ")" + path + R"(", "action": "A", "isPartOfComposite": true})";
}

class InputActionTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Reset(); }
    void TearDown() override {
        // The asset goes before the input system is reset and while the recorder its callbacks
        // point to still exists. If a callback has already destroyed it, resetting the empty
        // pointer does nothing.
        asset.reset();
        InputSystem::Reset();
    }

    // Attaches the recorder before enabling, so no event can slip by unrecorded. A second call in
    // the same test destroys the previous asset, which ends the life of the action returned
    // earlier, but the recorder keeps its old calls.
    InputAction& Load(const std::string& json) {
        asset = InputActionAsset::FromJson(json, "Test");
        InputAction& action = *asset->FindAction("A", true);
        recorder.Attach(action);
        asset->Enable();
        return action;
    }
    // Relies on a keyboard being present after Reset(); the tests add gamepads themselves but no
    // keyboard.
    Keyboard& keyboard() { return *Keyboard::current(); }

    // Members are destroyed in reverse order, so the recorder would go first. TearDown() releases
    // the asset earlier, which keeps the pointer captured in Attach() valid.
    std::unique_ptr<InputActionAsset> asset;
    Recorder recorder;
};

TEST_F(InputActionTest, ValueActionStartsPerformsEachChangeAndCancelsWithZero) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    InputAction& action = Load(OneAction("Value", "Vector2", Plain("<Gamepad>/leftStick")));

    pad.QueueStick(GamepadStick::Left, {0.5f, 0});
    InputSystem::Update();
    // Leaving zero raises started and performed within the same update.
    EXPECT_EQ(recorder.phases(), (Phases{S, P}));
    EXPECT_EQ(recorder.last().value, Vector2(0.5f, 0));
    EXPECT_EQ(recorder.last().device, &pad);
    EXPECT_EQ(recorder.last().control, &pad.leftStick());
    EXPECT_EQ(action.ReadValue<Vector2>(), Vector2(0.5f, 0));

    pad.QueueStick(GamepadStick::Left, {0.7f, 0});
    InputSystem::Update();
    InputSystem::Update();  // nothing new: no event
    pad.QueueStick(GamepadStick::Left, {0, 0});
    InputSystem::Update();
    // The whole run: 0.5 gives S and P, 0.7 gives the second P, the idle update gives nothing, and
    // the return to zero gives C.
    EXPECT_EQ(recorder.phases(), (Phases{S, P, P, C}));
    EXPECT_EQ(recorder.calls[2].value, Vector2(0.7f, 0));
    EXPECT_EQ(recorder.last().value, Vector2::zero());
    EXPECT_EQ(recorder.last().device, &pad);
    // A canceled action goes back to Waiting and is ready for the next input; Disabled is kept for
    // actions that are switched off.
    EXPECT_EQ(action.phase(), InputActionPhase::Waiting);
    EXPECT_EQ(action.ReadValue<Vector2>(), Vector2::zero());
}

TEST_F(InputActionTest, ButtonActionPerformsOnPressAndCancelsOnRelease) {
    InputAction& action = Load(OneAction("Button", "Button", Plain("<Keyboard>/space")));
    keyboard().QueueKey(Key::Space, true);
    InputSystem::Update();
    EXPECT_EQ(recorder.phases(), (Phases{S, P}));
    EXPECT_TRUE(action.WasPerformedThisFrame());
    EXPECT_TRUE(action.IsPressed());
    EXPECT_FLOAT_EQ(recorder.last().value.x, 1.0f);

    InputSystem::Update();
    // The key is still held, but the action performed an update ago, so the per-frame flag has to
    // be cleared.
    EXPECT_FALSE(action.WasPerformedThisFrame());
    keyboard().QueueKey(Key::Space, false);
    InputSystem::Update();
    EXPECT_EQ(recorder.phases(), (Phases{S, P, C}));
    EXPECT_FLOAT_EQ(recorder.last().value.x, 0.0f);
    EXPECT_EQ(recorder.last().control, &keyboard().key(Key::Space));
}

TEST_F(InputActionTest, TapWithinOneFrameStillPerforms) {
    Load(OneAction("Button", "Button", Plain("<Keyboard>/space")));
    keyboard().QueueKey(Key::Space, true);
    keyboard().QueueKey(Key::Space, false);
    // Both changes wait in the queue and are handled one after the other. If only the final state
    // were compared, the key would look untouched and the tap would be lost.
    InputSystem::Update();
    EXPECT_EQ(recorder.phases(), (Phases{S, P, C}));
}

TEST_F(InputActionTest, ButtonOnAnAnalogTriggerPerformsAtThePressPoint) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Load(OneAction("Button", "Button", Plain("<Gamepad>/rightTrigger")));
    const struct {
        float pull;
        Phases after;
    } steps[] = {
        {0.3f, {S}},          // touched, not yet pressed
        {0.6f, {S, P}},       // past the press point
        {0.45f, {S, P}},      // still above the release point
        {0.2f, {S, P}},       // below the release point: re-armed, still touched
        {0.7f, {S, P, P}},    // a second full press
        {0.0f, {S, P, P, C}}, // let go
    };
    // The expected phases are the full history since loading, not what one step adds. Going from
    // 0.6 to 0.45 and then to 0.2 adds nothing, yet the dip to 0.2 is what allows 0.7 to perform
    // again. Canceled waits for a pull of zero.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pull);
        pad.QueueTrigger(GamepadTrigger::Right, step.pull);
        InputSystem::Update();
        EXPECT_EQ(recorder.phases(), step.after);
    }
}

TEST_F(InputActionTest, PassThroughReportsEveryChangeOfEveryControl) {
    Load(OneAction("PassThrough", "Button", Plain("<Keyboard>/a") + "," + Plain("<Keyboard>/b")));
    keyboard().QueueKey(Key::A, true);
    keyboard().QueueKey(Key::B, true);
    keyboard().QueueKey(Key::A, false);
    InputSystem::Update();
    // A pass-through action raises neither started nor canceled: the release of A is one more
    // performed, with value 0. It also does not choose between controls, so B is reported while A
    // is held.
    ASSERT_EQ(recorder.phases(), (Phases{P, P, P}));
    EXPECT_EQ(recorder.calls[0].control, &keyboard().key(Key::A));
    EXPECT_EQ(recorder.calls[1].control, &keyboard().key(Key::B));
    EXPECT_EQ(recorder.calls[2].control, &keyboard().key(Key::A));
    EXPECT_FLOAT_EQ(recorder.calls[2].value.x, 0.0f);
}

TEST_F(InputActionTest, ValueActionFollowsTheMostActuatedControl) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Load(OneAction("Value", "Axis", Plain("<Gamepad>/leftTrigger") + "," + Plain("<Gamepad>/rightTrigger")));
    const struct {
        GamepadTrigger trigger;
        float pull;
        size_t calls;        // events so far
        float value;         // value of the last event
        InputControl* from;  // control of the last event
    } steps[] = {
        {GamepadTrigger::Left, 0.3f, 2, 0.3f, &pad.leftTrigger()},
        {GamepadTrigger::Right, 0.8f, 3, 0.8f, &pad.rightTrigger()},
        {GamepadTrigger::Left, 0.5f, 3, 0.8f, &pad.rightTrigger()},  // weaker: ignored
        {GamepadTrigger::Right, 0.0f, 4, 0.5f, &pad.leftTrigger()},  // falls back
        {GamepadTrigger::Left, 0.0f, 5, 0.0f, &pad.leftTrigger()},   // canceled
    };
    // Both triggers stay bound, and the one pulled furthest drives the action. Left at 0.3 gives
    // two events, S and P. Right at 0.8 takes over, and left at 0.5 is ignored. When right returns
    // to zero, the action falls back to left at its present 0.5, not the 0.3 it last reported for
    // it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pull);
        pad.QueueTrigger(step.trigger, step.pull);
        InputSystem::Update();
        // Also guards last(), which must not be called without a recorded event.
        ASSERT_EQ(recorder.calls.size(), step.calls);
        EXPECT_FLOAT_EQ(recorder.last().value.x, step.value);
        EXPECT_EQ(recorder.last().control, step.from);
    }
    EXPECT_EQ(recorder.last().phase, C);
}

TEST_F(InputActionTest, InitialStateCheckPicksUpAControlHeldBeforeEnabling) {
    keyboard().QueueKey(Key::D, true);
    // Applies the press before the action exists, so no later event will announce that D is down.
    InputSystem::Update();
    Load(OneAction("Value", "Button", Plain("<Keyboard>/d"), true));
    // Enabling raises nothing by itself; the held key is picked up during the next Update().
    EXPECT_TRUE(recorder.calls.empty());
    InputSystem::Update();
    EXPECT_EQ(recorder.phases(), (Phases{S, P}));
    EXPECT_EQ(recorder.last().control, &keyboard().key(Key::D));
}

TEST_F(InputActionTest, WithoutInitialStateCheckAHeldControlNeedsANewPress) {
    keyboard().QueueKey(Key::D, true);
    InputSystem::Update();
    Load(OneAction("Button", "Button", Plain("<Keyboard>/d"), false));
    InputSystem::Update();
    keyboard().QueueKey(Key::X, true);  // other input does not wake it
    InputSystem::Update();
    // Letting go of a key the action never reacted to must not raise canceled either.
    keyboard().QueueKey(Key::D, false);
    InputSystem::Update();
    EXPECT_TRUE(recorder.calls.empty());
    keyboard().QueueKey(Key::D, true);
    InputSystem::Update();
    EXPECT_EQ(recorder.phases(), (Phases{S, P}));
}

TEST_F(InputActionTest, DisablingCancelsAnActionInProgressAndStopsIt) {
    InputAction& action = Load(OneAction("Button", "Button", Plain("<Keyboard>/space")));
    keyboard().QueueKey(Key::Space, true);
    InputSystem::Update();
    // Raises canceled at once, inside the call, with a value of zero although the key is still
    // down.
    action.Disable();
    EXPECT_EQ(recorder.phases(), (Phases{S, P, C}));
    EXPECT_FLOAT_EQ(recorder.last().value.x, 0.0f);
    EXPECT_EQ(action.phase(), InputActionPhase::Disabled);

    keyboard().QueueKey(Key::Space, false);
    keyboard().QueueKey(Key::Space, true);
    InputSystem::Update();
    // Still the three events from before: the release and new press after disabling were not
    // heard.
    EXPECT_EQ(recorder.calls.size(), 3u);
    // The asset's only action is off, so the asset as a whole no longer counts as enabled.
    EXPECT_FALSE(asset->enabled());
}

TEST_F(InputActionTest, CompositeModesTable) {
    const struct {
        const char* path;
        bool keys;  // W and D; else the left stick's up and right parts at (0.3, 0.4)
        Vector2 expected;
    } cases[] = {
        {"2DVector", true, Vector2(0.70710677f, 0.70710677f)},
        {"2DVector(mode=0)", true, Vector2(0.70710677f, 0.70710677f)},
        {"2DVector(mode=1)", true, Vector2(1, 1)},
        {"2DVector(mode=2)", true, Vector2(1, 1)},
        {"2DVector(mode=1)", false, Vector2(0, 0)},  // digital: parts below the press point count as released
        {"2DVector(mode=2)", false, Vector2(0.3f, 0.4f)},
    };
    // With W and D held the raw sum is (1, 1). Without a mode, or with mode 0, it is scaled to
    // length 1, and 1 / sqrt(2) is about 0.7071 on each axis; modes 1 and 2 leave it as it is.
    // Only mode 2 passes on how far a part is moved, so the stick at (0.3, 0.4) survives there and
    // becomes zero in mode 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.keys ? " keys" : " stick"));
        // Keys held by the previous row would add to this one. The reset also means that each row
        // needs a new gamepad.
        InputSystem::Reset();
        Gamepad& gamepad = InputSystem::AddDevice<Gamepad>();
        std::string parts = c.keys ? Part("up", "<Keyboard>/w") + "," + Part("right", "<Keyboard>/d")
                                   : Part("up", "<Gamepad>/leftStick/up") + "," + Part("right", "<Gamepad>/leftStick/right");
        InputAction& action = Load(OneAction("Value", "Vector2", Composite(c.path) + "," + parts));
        if (c.keys) {
            keyboard().QueueKey(Key::W, true);
            keyboard().QueueKey(Key::D, true);
        } else {
            gamepad.QueueStick(GamepadStick::Left, {0.3f, 0.4f});
        }
        InputSystem::Update();
        EXPECT_EQ(action.ReadValue<Vector2>(), c.expected);
    }
}

TEST_F(InputActionTest, OppositeCompositePartsCancelTheAction) {
    InputAction& action = Load(OneAction("Value", "Vector2", Composite("2DVector(mode=1)") + "," +
                                                              Part("up", "<Keyboard>/w") + "," + Part("down", "<Keyboard>/s")));
    keyboard().QueueKey(Key::W, true);
    InputSystem::Update();
    keyboard().QueueKey(Key::S, true);
    InputSystem::Update();
    // Up and down add to zero, so the action is canceled although two keys are held. The event
    // names S, the key whose change brought it about.
    EXPECT_EQ(recorder.phases(), (Phases{S, P, C}));
    EXPECT_EQ(recorder.last().value, Vector2::zero());
    EXPECT_EQ(recorder.last().control, &keyboard().key(Key::S));
    EXPECT_EQ(action.ReadValue<Vector2>(), Vector2::zero());

    keyboard().QueueKey(Key::W, false);
    InputSystem::Update();
    // S was held all along, and with W gone it counts by itself, without a new press.
    EXPECT_EQ(recorder.last().value, Vector2(0, -1));
}

TEST_F(InputActionTest, OneDimensionalAxisSidesTable) {
    const struct {
        const char* path;
        bool negative, positive;
        float expected;
    } cases[] = {
        {"1DAxis", true, false, -1.0f},
        {"1DAxis", false, true, 1.0f},
        {"1DAxis", true, true, 0.0f},
        {"1DAxis(whichSideWins=1)", true, true, 1.0f},
        {"1DAxis(whichSideWins=2)", true, true, -1.0f},
        {"1DAxis(minValue=-2,maxValue=2)", true, false, -2.0f},
    };
    // With both sides held the default result is 0, while whichSideWins=1 picks the positive side
    // and 2 the negative one. minValue and maxValue set what a fully pressed side yields, so the
    // negative key gives -2 in the last row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Q or E still held from the row before would change the expected value.
        InputSystem::Reset();
        InputAction& action = Load(OneAction("Value", "Axis", Composite(c.path) + "," + Part("negative", "<Keyboard>/q") +
                                                                  "," + Part("positive", "<Keyboard>/e")));
        if (c.negative) keyboard().QueueKey(Key::Q, true);
        if (c.positive) keyboard().QueueKey(Key::E, true);
        InputSystem::Update();
        EXPECT_FLOAT_EQ(action.ReadValue<float>(), c.expected);
    }
}

TEST_F(InputActionTest, BindingMaskKeepsItsGroupAndUngroupedBindings) {
    // The groups used by the bindings have to belong to a control scheme, or the asset would be
    // refused on loading.
    const std::string schemes = R"([{"name": "One", "bindingGroup": "One"}, {"name": "Two", "bindingGroup": "Two"}])";
    Load(OneAction("Button", "Button",
                   Plain("<Keyboard>/a", "One") + "," + Plain("<Keyboard>/b", "Two") + "," + Plain("<Keyboard>/c"), false,
                   schemes));
    // Set while the asset is enabled, and in force for the next input without enabling it again.
    // The binding to C has no group and so stays active under the mask.
    asset->SetBindingMask(InputBinding::MaskByGroup("One"));
    const struct {
        Key key;
        bool fires;
    } cases[] = {{Key::A, true}, {Key::B, false}, {Key::C, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Keyboard::KeyName(c.key)));
        // Lets each key be judged by its own events alone.
        recorder.calls.clear();
        keyboard().QueueKey(c.key, true);
        // Released in the same update, so no key is still held when the next row starts.
        keyboard().QueueKey(c.key, false);
        InputSystem::Update();
        EXPECT_EQ(!recorder.calls.empty(), c.fires);
    }
}

TEST_F(InputActionTest, MaskingOutTheDrivingBindingCancelsTheAction) {
    // These schemes give no bindingGroup, and the scheme's name serves as the group, so a binding
    // in group "One" still loads.
    const std::string schemes = R"([{"name": "One"}, {"name": "Two"}])";
    Load(OneAction("Button", "Button", Plain("<Keyboard>/a", "One"), false, schemes));
    keyboard().QueueKey(Key::A, true);
    InputSystem::Update();
    // The key is held and its binding drops out, so canceled comes from this call without another
    // Update().
    asset->SetBindingMask(InputBinding::MaskByGroup("Two"));
    EXPECT_EQ(recorder.phases(), (Phases{S, P, C}));
}

TEST_F(InputActionTest, DeviceListLimitsWhichDevicesFeedTheActions) {
    Gamepad& first = InputSystem::AddDevice<Gamepad>();
    Gamepad& second = InputSystem::AddDevice<Gamepad>();
    Load(OneAction("Button", "Button", Plain("<Gamepad>/buttonSouth")));
    // Limits the asset to the first pad. Input from the second reaches the system but not the
    // action, even though the binding's path fits both.
    asset->SetDevices(std::vector<InputDevice*>{&first});
    second.QueueButton(GamepadButton::South, true);
    InputSystem::Update();
    EXPECT_TRUE(recorder.calls.empty());
    first.QueueButton(GamepadButton::South, true);
    InputSystem::Update();
    EXPECT_EQ(recorder.phases(), (Phases{S, P}));
    EXPECT_EQ(recorder.last().device, &first);
}

TEST_F(InputActionTest, DisconnectingTheDrivingDeviceCancelsTheAction) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Load(OneAction("Value", "Vector2", Plain("<Gamepad>/leftStick")));
    pad.QueueStick(GamepadStick::Left, {0, 1});
    InputSystem::Update();
    // Raises canceled before it returns. The event reports zero, although the stick was last at
    // (0, 1), and still names the removed pad as its device.
    InputSystem::RemoveDevice(pad);
    EXPECT_EQ(recorder.phases(), (Phases{S, P, C}));
    EXPECT_EQ(recorder.last().device, &pad);
    EXPECT_EQ(recorder.last().value, Vector2::zero());
}

TEST_F(InputActionTest, CallbackMayDestroyTheAssetMidEvent) {
    InputAction& action = Load(OneAction("Button", "Button", Plain("<Keyboard>/space")));
    // Destroys the action while its own started event is being raised. From here on the reference
    // above is dangling, so the test reads only the recorder, which belongs to the fixture.
    action.started += [this](const InputAction::CallbackContext&) { asset.reset(); };
    keyboard().QueueKey(Key::Space, true);
    keyboard().QueueKey(Key::Space, false);
    InputSystem::Update();
    // Neither the performed of the press nor the release still in the queue may follow.
    EXPECT_EQ(recorder.phases(), (Phases{S}));  // nothing after the asset is gone
    EXPECT_EQ(asset, nullptr);
}

TEST_F(InputActionTest, CallbackMayDisableItsOwnMap) {
    InputAction& action = Load(OneAction("Button", "Button", Plain("<Keyboard>/space")));
    action.started += [this](const InputAction::CallbackContext&) { asset->Disable(); };
    keyboard().QueueKey(Key::Space, true);
    InputSystem::Update();
    // Disabling inside started raises canceled, and the performed that would have come next has to
    // be dropped, or it would arrive for a disabled action.
    EXPECT_EQ(recorder.phases(), (Phases{S, C}));
    EXPECT_FALSE(action.enabled());
}

TEST_F(InputActionTest, HookHearsAnEventBeforeTheActions) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    InputAction& action = Load(OneAction("Value", "Vector2", Plain("<Gamepad>/rightStick")));
    std::vector<std::string> order;
    // The lambda refers to local variables, so it has to be removed by its token before the test
    // ends. onEvent() is static and would otherwise call into a dead stack frame in a later test.
    auto token = InputSystem::onEvent() += [&](const InputEvent& e) {
        order.push_back("hook");
        EXPECT_EQ(Gamepad::current(), e.device);  // already current when the hook runs
    };
    action.performed += [&](const InputAction::CallbackContext&) { order.push_back("performed"); };
    pad.QueueStick(GamepadStick::Right, {0, 1});
    InputSystem::Update();
    InputSystem::onEvent() -= token;
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "performed"}));
}

TEST_F(InputActionTest, ActionEnabledByTheHookHearsThatSameEvent) {
    InputAction& action = Load(OneAction("Button", "Button", Plain("<Keyboard>/space")));
    asset->Disable();
    // The hook runs before the actions are served, so an action enabled here is in time for the
    // very event that woke it.
    auto token = InputSystem::onEvent() += [&](const InputEvent&) { action.Enable(); };
    keyboard().QueueKey(Key::Space, true);
    InputSystem::Update();
    InputSystem::onEvent() -= token;
    EXPECT_EQ(recorder.phases(), (Phases{S, P}));
}

TEST_F(InputActionTest, ContextConvertsBetweenValueKinds) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Load(OneAction("Value", "Vector2", Plain("<Gamepad>/leftStick")));
    float asFloat = 0;
    bool asButton = false;
    asset->FindAction("A")->performed += [&](const InputAction::CallbackContext& c) {
        asFloat = c.ReadValue<float>();
        asButton = c.ReadValueAsButton();
    };
    pad.QueueStick(GamepadStick::Left, {0.3f, 0.4f});
    InputSystem::Update();
    // Reading a 2D value as a float gives its length: sqrt(0.09 + 0.16) = 0.5. That length is also
    // enough to count as a pressed button.
    EXPECT_FLOAT_EQ(asFloat, 0.5f);
    EXPECT_TRUE(asButton);
}

TEST_F(InputActionTest, ControlsListsTheBoundControlsOfConnectedDevices) {
    InputAction& action = Load(OneAction("Button", "Button", Plain("<Keyboard>/a") + "," + Plain("<Gamepad>/buttonSouth")));
    // With no gamepad connected, the second binding matches nothing and is left out.
    EXPECT_EQ(action.controls(), (std::vector<InputControl*>{&keyboard().key(Key::A)}));
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    // Connecting a pad extends the list of an action that is already enabled. The order follows
    // the bindings, the keyboard's before the gamepad's.
    EXPECT_EQ(action.controls(), (std::vector<InputControl*>{&keyboard().key(Key::A), &pad.buttonSouth()}));
}

}  // namespace
