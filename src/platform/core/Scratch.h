#pragma once

#include <utility>
#include <vector>

namespace engine {

// A vector lent by a home that keeps its capacity between uses, so a pass that runs every frame
// (a snapshot of a list, a sort buffer) allocates only while the home still grows. A nested use
// of the same home (a callback re-entering the pass) finds it empty and grows its own, so two
// passes never share elements; the larger buffer goes home when they end. The home must outlive
// the loan: a static, or a member of an object that cannot die during the pass.
template <class T>
class Scratch {
public:
    explicit Scratch(std::vector<T>& home) : _home(home), _items(std::move(home)) { _items.clear(); }
    ~Scratch() {
        _items.clear();
        if (_items.capacity() > _home.capacity()) _home = std::move(_items);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return _items; }
    std::vector<T>* operator->() { return &_items; }

private:
    std::vector<T>& _home;
    std::vector<T> _items;
};

}  // namespace engine
