#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace engine {

// Blocks of one size and alignment that go back to a free list when released and hold the
// next object of that size: objects made every few frames (tweens, one-shot timers) stop
// allocating once as many have lived at once as ever will. The blocks stay for the life of
// the process, reachable from the list.
template <std::size_t Size, std::size_t Align>
class BlockPool {
public:
    static void* Take() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (Node* n = _free) {
                _free = n->next;
                return n;
            }
        }
        return ::operator new(kSize, std::align_val_t(kAlign));
    }
    static void Give(void* p) {
        Node* n = static_cast<Node*>(p);
        std::lock_guard<std::mutex> lock(_mutex);
        n->next = _free;
        _free = n;
    }

private:
    struct Node {
        Node* next;
    };
    static constexpr std::size_t kSize = std::max(Size, sizeof(Node));
    static constexpr std::size_t kAlign = std::max(Align, alignof(Node));
    static inline Node* _free = nullptr;
    static inline std::mutex _mutex;
};

// An allocator over BlockPool, for std::allocate_shared: the object and its control block come
// from the pool of their size and go back to it when the last owner lets go.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(BlockPool<sizeof(T), alignof(T)>::Take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) return std::allocator<T>().deallocate(p, n);
        BlockPool<sizeof(T), alignof(T)>::Give(p);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

// A shared object whose memory comes from the pool of its size.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine
