/*
 * Tests a property that notifies its listeners on each set, and the range checks of a settings
 * record. The first test collects the notifications in a vector and compares them with the sets
 * made; the second sets values at and beyond the limits and checks that a rejected one throws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/InputConfig.h"
#include "input/SensitiveData.h"
#include "utils/ReactiveProperty.h"

using Vesk::Input::InputType;
using Vesk::Utils::ReactiveProperty;

TEST(ReactivePropertyTest, SettingAnEqualValueStillNotifiesAndLateListenersWaitForTheNextSet) {
    ReactiveProperty<InputType> type(InputType::Mobile);
    std::vector<InputType> seen;
    auto token = type.Subscribe([&](InputType t) { seen.push_back(t); });
    // Subscribing alone delivers nothing, not even the current value.
    EXPECT_TRUE(seen.empty());
    type.SetValue(InputType::Mobile);
    type.SetValue(InputType::Gamepad);
    EXPECT_EQ(seen, (std::vector<InputType>{InputType::Mobile, InputType::Gamepad}));
    type.Unsubscribe(token);
    type.SetValue(InputType::KeyboardMouse);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(SensitiveDataTest, SettersAcceptTheirRangeAndRejectOutside) {
    Vesk::Input::SensitiveData d;
    d.SetSensitivity(10.0f);
    EXPECT_FLOAT_EQ(d.Sensitivity(), 10.0f);
    EXPECT_THROW(d.SetSensitivity(10.5f), std::out_of_range);
    EXPECT_THROW(d.SetSensitivity(-0.1f), std::out_of_range);
    // A rejected value leaves the last accepted one in place.
    EXPECT_FLOAT_EQ(d.Sensitivity(), 10.0f);
    d.SetRotateSpeedSmoothHorizontal(50.0f);
    EXPECT_THROW(d.SetRotateSpeedSmoothVertical(50.5f), std::out_of_range);
    try {
        d.SetSensitivity(11.0f);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Value out of range");
    }
}
