#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct CoroutineRecord;

// A timed sequence: a C++ coroutine run by the engine for a behaviour.
// `Coroutine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }`
class Coroutine {
public:
    struct promise_type {
        CoroutineRecord* record = nullptr;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : _handle(h) {}
    Coroutine(Coroutine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

    // `co_await Other();` runs Other as a nested sequence and resumes when it ends.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    Handle _handle;
};

struct Coroutine::NestedAwaiter {
    Coroutine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Coroutine::NestedAwaiter Coroutine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// Names a running sequence, to stop it or wait for it.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
    // Whether the sequence is still running.
    bool running() const;

    // `co_await handle;` waits until that sequence has ended.
    bool await_ready() const noexcept { return !running(); }
    bool await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
enum class WaitKind : uint8_t { None, Frame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until, Child };
// Parks the coroutine until the wait is over; the scheduler resumes it.
void Park(Coroutine::Handle h, WaitKind kind, double amount = 0.0, bool (*predicate)(void*) = nullptr,
          void* predicateData = nullptr);
}  // namespace detail

// Waits this many seconds of game time (scaled by the time scale).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::Park(h, detail::WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Waits this many unscaled seconds.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::Park(h, detail::WaitKind::Realtime, seconds); }
    void await_resume() const noexcept {}
};

// Waits until the next frame's update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::Park(h, detail::WaitKind::Frame); }
    void await_resume() const noexcept {}
};

// Waits until after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::Park(h, detail::WaitKind::FixedUpdate); }
    void await_resume() const noexcept {}
};

// Waits until this frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::Park(h, detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once a frame after the updates.
template <class F>
struct WaitUntil {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    static bool Check(void* self) { return static_cast<WaitUntil*>(self)->predicate(); }
    bool await_ready() noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { detail::Park(h, detail::WaitKind::Until, 0.0, &Check, this); }
    void await_resume() const noexcept {}
};

// Waits while the predicate holds.
template <class F>
struct WaitWhile {
    F predicate;
    explicit WaitWhile(F f) : predicate(std::move(f)) {}
    static bool Check(void* self) { return !static_cast<WaitWhile*>(self)->predicate(); }
    bool await_ready() noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { detail::Park(h, detail::WaitKind::Until, 0.0, &Check, this); }
    void await_resume() const noexcept {}
};

}  // namespace engine
