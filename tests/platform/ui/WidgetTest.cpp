/*
 * Checks the widgets from the outside: sliders, buttons, toggles, dropdowns, filled images and
 * rich text. Widget puts a component on an image so that pointer events can hit it, and the tests
 * then set values in code or press at screen positions. Changes are observed along two paths:
 * listeners added in code, and scene call lists that reach the Receiver by method name. Comparing
 * both with the widget's state shows when a change is announced, clamped or kept silent.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/core/CallList.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

// A behaviour that scene call lists can reach.
class Receiver : public Behaviour {
public:
    // Calls are kept as text in order of arrival, so one list can show the sequence and arguments
    // of different methods.
    std::vector<std::string> calls;
    // The names here are the strings that Call puts into SceneCall::method.
    static void Methods(MethodTable<Receiver>& m) {
        m("Ping", &Receiver::Ping)("Volume", &Receiver::Volume)("Flag", &Receiver::Flag)("Pick", &Receiver::Pick);
    }
    void Ping() { calls.push_back("Ping"); }
    // std::to_string writes a float with six decimals, so 4.5 is recorded as "Volume 4.500000".
    void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
    void Flag(bool b) { calls.push_back(b ? "Flag on" : "Flag off"); }
    void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
};
ENGINE_REGISTER(Receiver);

class WidgetTest : public test::UITest {
protected:
    Receiver* receiver = nullptr;
    void SetUp() override {
        test::UITest::SetUp();
        receiver = GameObject::Create("Receiver")->AddComponent<Receiver>();
    }
    // Builds the call that a scene file would describe. With the argument left out, the method
    // receives the value of the event that raised it, as Volume, Flag and Pick do in the tests
    // below.
    SceneCall Call(const char* method, CallArg arg = {}) {
        SceneCall c;
        c.target = receiver->gameObject();
        c.component = "Receiver";
        c.method = method;
        c.argument = arg;
        return c;
    }
    // The image comes first and the widget joins it on the same object, which gives the widget an
    // area to be pressed.
    template <class W>
    W* Widget(const char* name, Vector2 at, Vector2 size) {
        return MakeImage(name, canvas->transform(), at, size)->gameObject()->template AddComponent<W>();
    }
};

TEST_F(WidgetTest, SliderClampsToItsRangeAndRaisesItsEventOnChange) {
    auto* slider = Widget<Slider>("Sensitivity", {300, 300}, {200, 20});
    slider->SetMaxValue(10.0f);
    std::vector<float> heard;
    slider->onValueChanged += [&](float v) { heard.push_back(v); };
    slider->onValueChangedCalls.calls = {Call("Volume")};
    slider->SetValue(4.5f);
    slider->SetValue(4.5f);    // no change, no event
    slider->SetValue(25.0f);   // clamped to 10
    slider->SetValue(-3.0f);   // clamped to 0
    // The value changes to 2, but neither the listener nor the scene call hears of it, so both
    // counts stay at three.
    slider->SetValueWithoutNotify(2.0f);
    EXPECT_EQ(heard, (std::vector<float>{4.5f, 10.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(receiver->calls.front(), "Volume 4.500000");
    EXPECT_EQ(receiver->calls.size(), 3u);
    // Shrinking the range clamps 2 to 1, and this counts as a change like any other.
    slider->SetMaxValue(1.0f);  // the value moves into the new range, and says so
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(heard.back(), 1.0f);
}

TEST_F(WidgetTest, WholeNumberSliderRoundsAndNavigatesInSteps) {
    auto* slider = Widget<Slider>("Count", {300, 300}, {200, 20});
    slider->SetMaxValue(5.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.4f);
    // 2.4 is rounded to 2; one move to the right then adds a whole step, and 3 out of 5 is 0.6.
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    slider->OnMove(MoveDirection::Right);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
}

TEST_F(WidgetTest, DraggingASliderSetsItsValueAndPlacesItsParts) {
    auto* slider = Widget<Slider>("Volume", {400, 300}, {200, 20});
    // The area stretches over the whole slider, so the fill's right anchor, a fraction of its
    // parent's width, can equal the slider's normalized value.
    GameObject* area = GameObject::Create("Fill Area", slider->transform());
    auto* areaRect = area->AddComponent<RectTransform>();
    areaRect->SetAnchorMin({0, 0});
    areaRect->SetAnchorMax({1, 1});
    areaRect->SetSizeDelta({0, 0});
    auto* fill = GameObject::Create("Fill", area->transform())->AddComponent<RectTransform>();
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({0, 1});
    fill->SetSizeDelta({0, 0});
    slider->fillRect = fill;
    // The slider is 200 wide about x = 400 and spans 300..500: 350 gives 50 / 200 = 0.25, and 480
    // gives 180 / 200 = 0.9.
    EventSystem::PointerDown(0, {350, 300});  // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EventSystem::PointerMove(0, {480, 300});  // dragging needs no threshold on a slider
    EXPECT_NEAR(slider->value(), 0.9f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax().x, 0.9f, 1e-4f);
    EventSystem::PointerMove(0, {900, 300});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // Switched off in the middle of a drag, the slider ignores further moves, though the pointer
    // is still down and 300 would mean 0.
    slider->interactable = false;
    EventSystem::PointerMove(0, {300, 300});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(WidgetTest, ButtonRunsSceneCallsThenListenersAndIgnoresClicksWhenNotInteractable) {
    auto* button = Widget<Button>("Menu", {300, 300}, {100, 40});
    // The scene call is expected before the listener, whatever the order in which they are
    // attached; both write to the same list to prove it.
    button->onClickCalls.calls = {Call("Ping")};
    button->onClick += [&] { receiver->calls.push_back("listener"); };
    EventSystem::PointerDown(-1, {300, 300});
    EventSystem::PointerUp(-1, {300, 300});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "listener"}));
    button->interactable = false;
    EventSystem::PointerDown(-1, {300, 300});
    EventSystem::PointerUp(-1, {300, 300});
    // The button's own flag is restored so that the canvas group alone blocks it. Press is refused
    // too, although it does not come from a pointer.
    button->interactable = true;
    button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    button->Press();
    // Two entries remain from the first click, so neither blocked attempt added one.
    EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndGroupsKeepOneOn) {
    auto* a = Widget<Toggle>("A", {100, 100}, {40, 40});
    auto* b = Widget<Toggle>("B", {200, 100}, {40, 40});
    std::vector<bool> heard;
    a->onValueChanged += [&](bool on) { heard.push_back(on); };
    a->onValueChangedCalls.calls = {Call("Flag")};
    // A new toggle starts on, so the first click turns it off.
    EXPECT_TRUE(a->isOn());
    EventSystem::PointerDown(-1, {100, 100});
    EventSystem::PointerUp(-1, {100, 100});
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Flag off"}));
    a->SetIsOnWithoutNotify(true);
    // The silent change back to on left the listener with the single "false" from the click.
    EXPECT_EQ(heard, (std::vector<bool>{false}));

    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    // The group is assigned while the toggle is inactive, so that it becomes active with its group
    // already set.
    for (Toggle* t : {a, b}) {
        t->gameObject()->SetActive(false);
        t->group = group;
        t->gameObject()->SetActive(true);
    }
    // Turning one member on turns the other off.
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    b->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // With this flag set, the group accepts having no toggle on, and the same call that was
    // refused above takes effect.
    group->allowSwitchOff = true;
    b->SetIsOn(false);
    EXPECT_FALSE(b->isOn());
}

TEST_F(WidgetTest, DropdownShowsTheChosenOptionAndClampsItsValue) {
    auto* dropdown = Widget<Dropdown>("InputType", {300, 300}, {160, 30});
    auto* caption = MakeImage("Label", dropdown->transform(), {0, 0}, {100, 20})->gameObject()->AddComponent<Text>();
    caption->raycastTarget = false;
    dropdown->captionText = caption;
    GameObject* list = GameObject::Create("Template", dropdown->transform());
    dropdown->templateObject = list;
    std::vector<int> heard;
    dropdown->onValueChanged += [&](int i) { heard.push_back(i); };
    dropdown->onValueChangedCalls.calls = {Call("Pick")};
    // The list is emptied first, so the indices below refer only to the three options added next.
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>{"Mobile", "KeyboardMouse", "Gamepad"});
    // Adding options shows the first one in the caption without raising an event: the events heard
    // below begin with 1.
    EXPECT_EQ(caption->text, "Mobile");
    dropdown->SetValue(1);
    EXPECT_EQ(caption->text, "KeyboardMouse");
    // Index 7 is past the end and becomes the last one, 2; listeners get the clamped index.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    // The caption follows a silent change as well; only the events are left out.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->text, "Mobile");
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 1", "Pick 2"}));

    EventSystem::PointerDown(-1, {300, 300});
    EventSystem::PointerUp(-1, {300, 300});
    EXPECT_TRUE(dropdown->isExpanded());
    EXPECT_TRUE(list->activeSelf());
    // Choosing an item both sets the value and closes the list. The value was 0, so this is a
    // change and is announced.
    dropdown->SelectItem(1);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(heard.back(), 1);
}

TEST_F(WidgetTest, DropdownListShowsOneClickableItemPerOptionAndGoesWithTheWidget) {
    auto* dropdown = Widget<Dropdown>("InputType", {300, 300}, {160, 30});
    // The list hangs below the widget; its item is a button with a label, 30 high.
    GameObject* list = MakeImage("Template", dropdown->transform(), {0, -60}, {160, 90})->gameObject();
    GameObject* item = MakeImage("Item", list->transform(), {0, 30}, {160, 30})->gameObject();
    item->AddComponent<Button>();
    auto* itemLabel = MakeImage("ItemLabel", item->transform(), {0, 0}, {160, 30})->gameObject()->AddComponent<Text>();
    // The label covers the item, so it must let presses through to the button.
    itemLabel->raycastTarget = false;
    dropdown->templateObject = list;
    dropdown->itemText = itemLabel;
    dropdown->AddOptions(std::vector<std::string>{"Touch", "Keyboard and mouse", "Gamepad"});
    // Choosing the last option lets the loop below tell the bold entry from the others.
    dropdown->SetValue(2);
    list->SetActive(false);  // as the scene keeps it
    Step();

    EventSystem::PointerDown(-1, {300, 300});
    EventSystem::PointerUp(-1, {300, 300});
    ASSERT_EQ(dropdown->items().size(), 3u);
    // Starts above any real position, so that the first item passes the comparison.
    float lastY = 1e9f;
    for (size_t i = 0; i < 3; ++i) {
        GameObject* copy = dropdown->items()[i].get();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        Text* text = copy->GetComponentInChildren<Text>();
        EXPECT_EQ(text->text, dropdown->options[i].text);
        EXPECT_EQ(text->fontStyle, i == 2 ? FontStyle::Bold : FontStyle::Normal);  // the chosen one
        const float y = copy->transform()->position().y;
        EXPECT_LT(y, lastY);  // each below the one before
        lastY = y;
    }
    EXPECT_FALSE(item->activeSelf());  // the prototype itself is not an option

    // A click on the second item chooses it and closes the list.
    const Vector3 second = dropdown->items()[1]->transform()->position();
    // The position was copied beforehand because the click closes the list and empties items().
    EventSystem::PointerDown(-1, {second.x, second.y});
    EventSystem::PointerUp(-1, {second.x, second.y});
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_FALSE(list->activeSelf());
    EXPECT_TRUE(dropdown->items().empty());

    // Opened again, then its panel closes: the list closes with it.
    dropdown->Show();
    ASSERT_TRUE(dropdown->isExpanded());
    dropdown->gameObject()->SetActive(false);
    EXPECT_FALSE(dropdown->isExpanded());
    // The list is a child of the dropdown and would be hidden with it anyway; activeSelf shows
    // that it was switched off itself and will not reappear with the panel.
    EXPECT_FALSE(list->activeSelf());
}

TEST_F(WidgetTest, ImageFillAmountStaysBetweenZeroAndOneAndTweens) {
    Image* bar = MakeImage("Health", canvas->transform(), {100, 700}, {300, 20});
    bar->type = ImageType::Filled;
    // The amount is clamped when it is set: 1.5 becomes 1 and -1 becomes 0.
    bar->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    bar->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    Tween::FillAmount(bar, 0.85f, 0.25f);
    Tween::Color(bar, Color(0, 0, 0, 1), 0.25f);
    // 15 frames of 1/60 s cover the 0.25 s; the fill and colour tweens share one image without
    // disturbing each other.
    Step(15);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.85f);
    EXPECT_EQ(bar->color, Color::black());
    // Fade drives only the alpha, which the colour tween left at 1.
    Tween::Fade(bar, 0.0f, 0.25f);
    Step(15);
    EXPECT_FLOAT_EQ(bar->color.a, 0.0f);
}

TEST_F(WidgetTest, RichTextKeepsItsTagsAndStripsThemForShowing) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Known tags disappear and their contents stay. Loose angle brackets, unknown tags and a tag
    // without its closing bracket are shown as written.
    for (Case c : {Case{"<b>JACK</b>: Hello", "JACK: Hello"}, Case{"<color=#ff0000>red</color> <i>x</i>", "red x"},
                   Case{"<size=20>big</size>", "big"}, Case{"a < b > c", "a < b > c"}, Case{"<unknown>tag", "<unknown>tag"},
                   Case{"open <b", "open <b"}}) {
        EXPECT_EQ(Text::StripRichText(c.text), c.shown) << c.text;
    }
    auto* label = MakeImage("Subtitle", canvas->transform(), {640, 100}, {600, 40})->gameObject()->AddComponent<Text>();
    label->text = "<b>GERALD</b>: Run!";
    EXPECT_EQ(label->text, "<b>GERALD</b>: Run!");
    EXPECT_EQ(label->visibleText(), "GERALD: Run!");
    // The shown text is worked out from the raw text and this flag when asked for, so the switch
    // needs no frame in between.
    label->supportRichText = false;
    EXPECT_EQ(label->visibleText(), "<b>GERALD</b>: Run!");
}

}  // namespace
