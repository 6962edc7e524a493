#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A handler that can be compared with another: a bound member function or a free function.
template <class... Args>
struct Delegate {
    std::function<void(Args...)> call;
    const void* object = nullptr;        // bound object, or null for free functions
    unsigned char key[sizeof(void (Delegate::*)()) * 2] = {};  // member or function pointer bits

    bool SameTarget(const Delegate& o) const {
        return object == o.object && std::memcmp(key, o.key, sizeof(key)) == 0;
    }
};

// Binds a member function to an object, comparably: `event += Bind(this, &Foo::OnX)`.
template <class... Args, class C, class R>
Delegate<Args...> Bind(C* object, R (C::*method)(Args...)) {
    Delegate<Args...> d;
    d.call = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
    d.object = object;
    static_assert(sizeof(method) <= sizeof(d.key));
    std::memcpy(d.key, &method, sizeof(method));
    return d;
}

// Multicast delegate: += appends (duplicates allowed), -= removes the last matching handler,
// invocation runs in subscription order over a snapshot taken when it starts.
template <class... Args>
class Event {
public:
    using Token = uint64_t;

    Token operator+=(Delegate<Args...> d) { return Append(std::move(d)); }
    Token operator+=(void (*fn)(Args...)) {
        Delegate<Args...> d;
        d.call = fn;
        std::memcpy(d.key, &fn, sizeof(fn));
        return Append(std::move(d));
    }
    // Lambdas and other callables: keep the token to remove them.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, Args...> &&
                                                !std::is_convertible_v<F, void (*)(Args...)>>>
    Token operator+=(F&& f) {
        Delegate<Args...> d;
        d.call = std::forward<F>(f);
        d.object = this;  // never equal to a bound object of another kind
        Token t = ++_nextToken;
        std::memcpy(d.key, &t, sizeof(t));
        return Append(std::move(d), t);
    }

    void operator-=(const Delegate<Args...>& d) { RemoveLast([&](const Entry& e) { return e.delegate.SameTarget(d); }); }
    void operator-=(void (*fn)(Args...)) {
        Delegate<Args...> d;
        std::memcpy(d.key, &fn, sizeof(fn));
        *this -= d;
    }
    void operator-=(Token token) { RemoveLast([&](const Entry& e) { return e.token == token; }); }

    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.delegate.call(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t Count() const { return _entries ? _entries->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { _entries.reset(); }

private:
    struct Entry {
        Delegate<Args...> delegate;
        Token token = 0;
    };

    Token Append(Delegate<Args...> d, Token t = 0) {
        if (t == 0) t = ++_nextToken;
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries) : std::make_shared<std::vector<Entry>>();
        next->push_back({std::move(d), t});
        _entries = std::move(next);
        return t;
    }

    template <class Pred>
    void RemoveLast(Pred pred) {
        if (!_entries) return;
        for (size_t i = _entries->size(); i-- > 0;) {
            if (pred((*_entries)[i])) {
                auto next = std::make_shared<std::vector<Entry>>(*_entries);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _entries = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Entry>> _entries;
    Token _nextToken = 0;
};

}  // namespace engine
