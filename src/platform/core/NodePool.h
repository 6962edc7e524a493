#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Keeps the nodes of a node-based map (std::map, std::unordered_map) that lose an entry, to hold
// the next one: a map whose entries come and go every few frames (the voices of footsteps)
// stops allocating once it has held as many entries at once as it ever will.
template <class Map>
class NodePool {
public:
    using Key = typename Map::key_type;
    using Mapped = typename Map::mapped_type;

    // Makes nodes ahead until `count` are kept, at load: the first busy moment of a level (more
    // voices at once than before) then allocates nothing either.
    void Reserve(std::size_t count) {
        _nodes.reserve(count);
        while (_nodes.size() < count) {
            Map maker;
            maker.emplace(Key{}, Mapped{});
            _nodes.push_back(maker.extract(maker.begin()));
        }
    }

    // Puts `value` at `key`, which the map must not hold yet, in a kept node when there is one.
    void Insert(Map& map, const Key& key, Mapped value) {
        if (_nodes.empty()) {
            map.emplace(key, std::move(value));
            return;
        }
        typename Map::node_type node = std::move(_nodes.back());
        _nodes.pop_back();
        node.key() = key;
        node.mapped() = std::move(value);
        map.insert(std::move(node));
    }
    // Removes the entry at `key` and keeps its node; false when there was none.
    bool Erase(Map& map, const Key& key) {
        typename Map::node_type node = map.extract(key);
        if (node.empty()) return false;
        _nodes.push_back(std::move(node));
        return true;
    }
    // Removes the entry at `it` and keeps its node; the entry after it.
    typename Map::iterator Erase(Map& map, typename Map::iterator it) {
        typename Map::iterator next = std::next(it);
        _nodes.push_back(map.extract(it));
        return next;
    }

private:
    std::vector<typename Map::node_type> _nodes;
};

}  // namespace engine
