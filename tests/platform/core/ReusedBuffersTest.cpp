// The buffers that keep per-frame passes from allocating: a lent scratch vector and a pool of
// map nodes.
#include <gtest/gtest.h>

#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/NodePool.h"
#include "platform/core/Scratch.h"

namespace {

using engine::NodePool;
using engine::Scratch;

TEST(ScratchTest, ALoanStartsEmptyAndGoesHomeWithItsRoom) {
    std::vector<int> home = {1, 2, 3};
    const int* buffer = home.data();
    {
        Scratch<int> s(home);
        EXPECT_TRUE(s->empty());
        EXPECT_EQ(s->data(), buffer);  // the same room, not a new one
        s->push_back(7);
    }
    EXPECT_TRUE(home.empty());
    EXPECT_GE(home.capacity(), 3u);
    EXPECT_EQ(home.data(), buffer);
}

TEST(ScratchTest, ANestedLoanHasItsOwnElementsAndTheLargerRoomGoesHome) {
    std::vector<int> home;
    home.reserve(4);
    Scratch<int> outer(home);
    outer->assign({1, 2, 3});
    {
        Scratch<int> inner(home);  // a callback re-entering the pass
        EXPECT_TRUE(inner->empty());
        inner->assign(100, 9);
    }
    EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    EXPECT_GE(home.capacity(), 100u);
}

TEST(NodePoolTest, AnErasedEntrysNodeHoldsTheNextOne) {
    std::unordered_map<int, int> map;
    NodePool<std::unordered_map<int, int>> pool;
    pool.Insert(map, 1, 10);
    const std::pair<const int, int>* node = &*map.find(1);
    EXPECT_TRUE(pool.Erase(map, 1));
    EXPECT_FALSE(pool.Erase(map, 1));
    EXPECT_TRUE(map.empty());
    pool.Insert(map, 2, 20);
    ASSERT_EQ(map.count(2), 1u);
    EXPECT_EQ(map.at(2), 20);
    EXPECT_EQ(&*map.find(2), node);  // the same node, not a new one
}

TEST(NodePoolTest, ErasingAtAnIteratorGivesTheNextEntry) {
    std::map<int, int> map = {{1, 10}, {2, 20}, {3, 30}};
    NodePool<std::map<int, int>> pool;
    auto next = pool.Erase(map, map.find(2));
    ASSERT_NE(next, map.end());
    EXPECT_EQ(next->first, 3);
    pool.Insert(map, 4, 40);
    EXPECT_EQ(map, (std::map<int, int>{{1, 10}, {3, 30}, {4, 40}}));
}

}  // namespace
