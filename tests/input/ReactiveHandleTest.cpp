/*
 * Checks that a ReactiveHandle follows the life of one ReactiveProperty object, turning false and
 * returning null once that object is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "input/InputType.h"
#include "input/ReactiveHandle.h"

using Vesk::Input::InputType;
using Vesk::Utils::ReactiveHandle;
using Vesk::Utils::ReactiveProperty;

namespace {

TEST(ReactiveHandleTest, ReadsTheValueUntilItIsDestroyed) {
    auto value = std::make_unique<ReactiveProperty<InputType>>(InputType::Gamepad);
    ReactiveHandle<InputType> handle(*value);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->Value(), InputType::Gamepad);
    value.reset();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.get() == nullptr);
    EXPECT_FALSE(ReactiveHandle<InputType>());
}

TEST(ReactiveHandleTest, ACopiedValueHasItsOwnLifetime) {
    auto original = std::make_unique<ReactiveProperty<InputType>>(InputType::Mobile);
    // The copy takes the value but not the original's lifetime, so a handle on it stays valid
    // after the original dies.
    ReactiveProperty<InputType> copy = *original;
    ReactiveHandle<InputType> toCopy(copy);
    original.reset();
    EXPECT_TRUE(toCopy);
}

}  // namespace
