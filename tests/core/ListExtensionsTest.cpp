/*
 * Draws permutations and single elements from lists and checks that the results cover the whole
 * range of outcomes. The draws share one random state, which SetSeed or a new Engine built with
 * EngineOptions::seed starts afresh, so a test that needs repeatable results seeds first. The last
 * test covers the calls that must fail, by the text of their exceptions.
 */
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ListExtensions.h"
#include "platform/core/Engine.h"

namespace {

TEST(ListExtensionsTest, ShuffleGivesAPermutationAndLeavesTheArgument) {
    ListExtensions::SetSeed(1);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> original = list;
    std::vector<int> shuffled = ListExtensions::Shuffle(list);
    EXPECT_EQ(list, original);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
}

TEST(ListExtensionsTest, ShuffleReachesEveryOrder) {
    // Drawing k below n - 1 would only ever give rotations (2 of the 6 orders).
    ListExtensions::SetSeed(7);
    std::set<std::vector<char>> seen;
    // Six orders share 600 draws, about 100 each, so a fair shuffle practically cannot miss one.
    // The set drops repeats, which makes its size the number of distinct orders seen.
    for (int i = 0; i < 600; ++i) seen.insert(ListExtensions::Shuffle(std::vector<char>{'a', 'b', 'c'}));
    EXPECT_EQ(seen.size(), 6u);
}

// The runner's --seed reaches the shuffles: deals and layouts repeat from run to run.
TEST(ListExtensionsTest, ARunWithAFixedSeedShufflesAlikeEveryTime) {
    // The engine is local, so each call starts and ends a run of its own. Two calls with 42 agree
    // only if construction reseeds the shuffles; otherwise the second would carry on the first
    // one's sequence.
    auto dealOfARun = [](int seed) {
        engine::EngineOptions options;
        options.seed = seed;
        engine::Engine run(options);
        return ListExtensions::Shuffle(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    };
    EXPECT_EQ(dealOfARun(42), dealOfARun(42));
    EXPECT_EQ(dealOfARun(7), dealOfARun(7));
    EXPECT_NE(dealOfARun(42), dealOfARun(7));
}

TEST(ListExtensionsTest, ShuffleOfEmptyAndOneElementListsIsAnEqualCopy) {
    EXPECT_TRUE(ListExtensions::Shuffle(std::vector<std::string>{}).empty());
    EXPECT_EQ(ListExtensions::Shuffle(std::vector<std::string>{"coin"}), std::vector<std::string>{"coin"});
}

TEST(ListExtensionsTest, GetRandomElementReachesEveryElement) {
    ListExtensions::SetSeed(3);
    const std::vector<int> list = {10, 20, 30, 40};
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(ListExtensions::GetRandomElement(list));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
}

TEST(ListExtensionsTest, MissingOrEmptyListsFailWithTheirMessages) {
    // The typed null pointer selects the overloads that take a pointer to a vector.
    const std::vector<int>* none = nullptr;
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        // This text does not contain "list", so a call that throws nothing fails the find checks
        // below.
        return std::string("no error");
    };
    EXPECT_NE(message([&] { ListExtensions::Shuffle(none); }).find("list"), std::string::npos);
    EXPECT_NE(message([&] { ListExtensions::GetRandomElement(none); }).find("list"), std::string::npos);
    EXPECT_EQ(message([] { ListExtensions::GetRandomElement(std::vector<int>{}); }), "List is empty.");
}

}  // namespace
