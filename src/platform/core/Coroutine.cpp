/*
 * Runs coroutines and delayed named calls for behaviours from one shared scheduler state. Starting
 * a sequence gives its frame to a pooled record and runs it to its first wait; a co_await then
 * parks it by storing a wait kind and, for timed waits, the earliest frame or fixed step at which
 * it may end. ResumeFixed, ResumeFrame and ResumeEndOfFrame each resume the records whose wait
 * belongs to that pass. Finish destroys the frame and marks the record done, and Compact recycles
 * such records at the end of a pass.
 */
#include "platform/core/Coroutine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Debug.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Time.h"

namespace engine {

struct CoroutineRecord {
    Coroutine::Handle handle;
    Ref<Behaviour> owner;
    // Only compared, never dereferenced, so a behaviour's records can still be matched after owner
    // has gone null.
    const Behaviour* ownerKey = nullptr;
    uint64_t id = 0;
    detail::WaitKind wait = detail::WaitKind::None;
    double until = 0.0;
    int64_t ready = 0;  // frame (or fixed step) from which the wait may end
    bool (*predicate)(void*) = nullptr;
    void* predicateData = nullptr;
    uint64_t waitingFor = 0;             // a sequence awaited through its handle
    CoroutineRecord* parent = nullptr;   // a sequence awaiting this one as nested
    // True while the body is on the call stack; its frame must not be destroyed then, so a stop is
    // only flagged and Resume finishes the record afterwards.
    bool running = false;
    bool stop = false;
    bool done = false;
};

namespace {

// Seconds compare with a little slack so a wait of 0.5 s at 60 frames a second ends on frame 30.
constexpr double kTimeSlack = 1e-5;

struct InvokeRecord {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;
    std::string method;
    double time = 0.0;
    float repeatRate = -1.0f;
    bool cancelled = false;
};

struct SchedulerState {
    // unique_ptr keeps record addresses fixed while the pool grows; promises, parent links and the
    // other lists hold raw pointers to them.
    std::vector<std::unique_ptr<CoroutineRecord>> pool;
    std::vector<CoroutineRecord*> free;
    std::vector<CoroutineRecord*> active;
    std::vector<InvokeRecord> invokes;
    uint64_t nextId = 0;
    int64_t fixedSteps = 0;
    bool needsCompaction = false;
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

CoroutineRecord* Allocate() {
    SchedulerState& s = S();
    CoroutineRecord* r;
    if (!s.free.empty()) {
        r = s.free.back();
        s.free.pop_back();
    } else {
        s.pool.push_back(std::make_unique<CoroutineRecord>());
        r = s.pool.back().get();
    }
    *r = CoroutineRecord{};
    // A new id for each use keeps a handle to an earlier sequence from matching its recycled
    // record. Ids start at 1, leaving 0 for an empty handle.
    r->id = ++s.nextId;
    s.active.push_back(r);
    return r;
}

CoroutineRecord* FindById(uint64_t id) {
    for (CoroutineRecord* r : S().active)
        if (r && r->id == id && !r->done) return r;
    return nullptr;
}

void Resume(CoroutineRecord* r);

void Finish(CoroutineRecord* r) {
    if (r->done) return;
    // Set before destroy, so a destructor in the frame that stops this sequence again finds
    // nothing to do. The record stays in active until Compact, which keeps the indices of a
    // running pass valid.
    r->done = true;
    if (r->handle) r->handle.destroy();
    r->handle = {};
    S().needsCompaction = true;
    CoroutineRecord* parent = r->parent;
    r->parent = nullptr;
    if (parent && !parent->done && !parent->stop) {
        if (parent->running) parent->wait = detail::WaitKind::None;  // its await ends at once
        else Resume(parent);
    }
}

void Resume(CoroutineRecord* r) {
    if (r->done || r->running) return;
    if (r->stop || !r->owner) {
        Finish(r);
        return;
    }
    r->wait = detail::WaitKind::None;
    r->running = true;
    r->handle.resume();
    r->running = false;
    if (r->stop || r->handle.done()) Finish(r);
}

void StopRecord(CoroutineRecord* r) {
    if (r->done) return;
    // Set before the children are visited: each then sees its parent stopping and does not put it
    // back to waiting.
    r->stop = true;
    // Nested sequences of a stopped one stop with it.
    for (CoroutineRecord* c : S().active)
        if (c && !c->done && c->parent == r) StopRecord(c);
    if (r->parent && !r->parent->done && !r->parent->stop) {
        // The awaiting sequence goes on next frame.
        r->parent->wait = detail::WaitKind::Frame;
        r->parent->ready = Time::frameCount() + 1;
        r->parent = nullptr;
    }
    if (!r->running) Finish(r);
}

void Compact() {
    SchedulerState& s = S();
    if (!s.needsCompaction) return;
    s.needsCompaction = false;
    auto out = s.active.begin();
    for (CoroutineRecord* r : s.active) {
        if (r && r->done) s.free.push_back(r);
        else if (r) *out++ = r;
    }
    s.active.erase(out, s.active.end());
}

// Waits that belong to the other two passes fall to default and are not resumed here. A 0.5 s wait
// parked on frame 10 at time 2.0 has until 2.5 and ready 11; at 2.499995 the slack already ends
// it.
bool ReadyThisFrame(const CoroutineRecord* r, int64_t frame, double now, double real) {
    using detail::WaitKind;
    switch (r->wait) {
        case WaitKind::Frame: return r->ready <= frame;
        case WaitKind::Seconds: return r->ready <= frame && now + kTimeSlack >= r->until;
        case WaitKind::Realtime: return r->ready <= frame && real + kTimeSlack >= r->until;
        case WaitKind::Until: return r->ready <= frame && r->predicate(r->predicateData);
        // A waitingFor of 0 marks a nested child, whose Finish wakes the parent directly, so it is
        // not polled.
        case WaitKind::Child: return r->waitingFor != 0 && r->ready <= frame && !FindById(r->waitingFor);
        default: return false;
    }
}

}  // namespace

// Rethrows to read the message, then returns after reporting, so the coroutine reaches its final
// suspend point and ends like a finished one; a sequence awaiting it goes on.
void Coroutine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const Behaviour* owner = record ? record->owner.get() : nullptr;
    Lifecycle::Report(owner, "coroutine", what.c_str());
}

bool Coroutine::NestedAwaiter::await_suspend(Handle parentHandle) {
    CoroutineRecord* parent = parentHandle.promise().record;
    Handle h = child.Release();
    CoroutineRecord* r = Allocate();
    r->handle = h;
    r->owner = parent->owner;
    r->ownerKey = parent->ownerKey;
    h.promise().record = r;
    r->parent = parent;
    // Set before Resume: if the child ends during that first run, Finish changes this to None and
    // the false result lets the parent go on without suspending.
    parent->wait = detail::WaitKind::Child;
    parent->waitingFor = 0;
    Resume(r);
    return parent->wait == detail::WaitKind::Child;
}

bool CoroutineHandle::running() const { return id != 0 && FindById(id) != nullptr; }

bool CoroutineHandle::await_suspend(Coroutine::Handle h) const {
    CoroutineRecord* r = h.promise().record;
    r->wait = detail::WaitKind::Child;
    // The id is kept, not the record, since that record may be reused by another sequence before
    // the check.
    r->waitingFor = id;
    r->ready = Time::frameCount();
    return true;
}

// Frame, time and predicate waits are ready on the next frame at the earliest, so even a zero wait
// gives up one frame. With fixedSteps at 7 a fixed wait is ready at step 8, which the next
// ResumeFixed reaches.
void detail::Park(Coroutine::Handle h, WaitKind kind, double amount, bool (*predicate)(void*), void* predicateData) {
    CoroutineRecord* r = h.promise().record;
    r->wait = kind;
    r->predicate = predicate;
    r->predicateData = predicateData;
    r->waitingFor = 0;
    switch (kind) {
        case WaitKind::Seconds: r->until = Time::time() + amount; r->ready = Time::frameCount() + 1; break;
        case WaitKind::Realtime: r->until = Time::realtimeSinceStartup() + amount; r->ready = Time::frameCount() + 1; break;
        case WaitKind::FixedUpdate: r->ready = S().fixedSteps + 1; break;
        case WaitKind::EndOfFrame: r->ready = Time::frameCount(); break;
        default: r->ready = Time::frameCount() + 1; break;
    }
}

// ---- scheduler ----

CoroutineHandle CoroutineScheduler::Start(Behaviour* owner, Coroutine routine) {
    if (!routine) return {};
    // Only the object's active state counts, not whether the behaviour is enabled. On refusal the
    // destructor of routine frees the unstarted frame.
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
                        "' is inactive!");
        return {};
    }
    Coroutine::Handle h = routine.Release();
    CoroutineRecord* r = Allocate();
    r->handle = h;
    r->owner = owner;
    r->ownerKey = owner;
    h.promise().record = r;
    CoroutineHandle handle{r->id};
    Resume(r);
    return handle;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (CoroutineRecord* r = FindById(handle.id)) StopRecord(r);
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
    for (size_t i = 0; i < S().active.size(); ++i) {
        CoroutineRecord* r = S().active[i];
        if (r && !r->done && r->ownerKey == owner) StopRecord(r);
    }
}

bool CoroutineScheduler::IsRunning(uint64_t id) { return FindById(id) != nullptr; }

size_t CoroutineScheduler::runningCount() {
    size_t n = 0;
    for (CoroutineRecord* r : S().active)
        if (r && !r->done) ++n;
    return n;
}

void CoroutineScheduler::ResumeFixed() {
    SchedulerState& s = S();
    ++s.fixedSteps;
    // Sequences started during the pass are appended past n and wait for a later one.
    size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        CoroutineRecord* r = s.active[i];
        if (r && !r->done && !r->running && r->wait == detail::WaitKind::FixedUpdate && r->ready <= s.fixedSteps) Resume(r);
    }
    Compact();
}

void CoroutineScheduler::ResumeFrame() {
    SchedulerState& s = S();
    int64_t frame = Time::frameCount();
    double now = Time::state().time;
    double real = Time::state().realtime;
    size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        CoroutineRecord* r = s.active[i];
        if (!r || r->done || r->running) continue;
        if (!r->owner) {
            Finish(r);
            continue;
        }
        if (ReadyThisFrame(r, frame, now, real)) Resume(r);
    }
    Compact();

    // Delayed calls due by now, in the order they were asked for.
    size_t count = s.invokes.size();
    // Calls added by a running call lie past count, so even a zero delay waits for the next pass.
    // The second bound covers a list that shrinks meanwhile, as in Reset.
    for (size_t i = 0; i < count && i < s.invokes.size(); ++i) {
        InvokeRecord& inv = s.invokes[i];
        if (inv.cancelled || now + kTimeSlack < inv.time) continue;
        Behaviour* owner = inv.owner.get();
        if (!owner) {
            inv.cancelled = true;
            continue;
        }
        // Copied, and the record updated, before the call: a method that calls Invoke can grow the
        // list and leave inv dangling.
        std::string method = inv.method;
        // At time 3.2 a call due at 2.0 with rate 0.5 runs once and moves to 2.5, so missed runs
        // are caught up one per pass.
        if (inv.repeatRate > 0.0f) inv.time += inv.repeatRate;
        else inv.cancelled = true;
        const MethodEntry* entry = TypeRegistry::FindMethod(*owner, method);
        if (!entry) {
            Debug::LogError("Trying to Invoke method: " + TypeRegistry::NameOf(*owner) + "." + method +
                            " couldn't be called.");
            continue;
        }
        Lifecycle::Guard(owner, "Invoke", [&] { entry->call(*owner, CallArg{}); });
    }
    std::erase_if(s.invokes, [](const InvokeRecord& r) { return r.cancelled; });
}

void CoroutineScheduler::ResumeEndOfFrame() {
    SchedulerState& s = S();
    int64_t frame = Time::frameCount();
    size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        CoroutineRecord* r = s.active[i];
        if (r && !r->done && !r->running && r->wait == detail::WaitKind::EndOfFrame && r->ready <= frame) Resume(r);
    }
    Compact();
}

void CoroutineScheduler::Invoke(Behaviour* owner, std::string_view method, float delay, float repeatRate) {
    InvokeRecord r;
    r.owner = owner;
    r.ownerKey = owner;
    r.method = std::string(method);
    r.time = Time::state().time + std::max(0.0f, delay);
    r.repeatRate = repeatRate;
    S().invokes.push_back(std::move(r));
}

void CoroutineScheduler::CancelInvoke(const Behaviour* owner, std::string_view method) {
    // Only marks the records, as this can be called from a method ResumeFrame is running; erasing
    // here would shift its indices.
    for (InvokeRecord& r : S().invokes)
        if (r.ownerKey == owner && (method.empty() || r.method == method)) r.cancelled = true;
}

bool CoroutineScheduler::IsInvoking(const Behaviour* owner, std::string_view method) {
    for (const InvokeRecord& r : S().invokes)
        if (!r.cancelled && r.ownerKey == owner && r.owner && (method.empty() || r.method == method)) return true;
    return false;
}

void CoroutineScheduler::Reset() {
    SchedulerState& s = S();
    // Records do not destroy their frames themselves, so this must come before the pool is
    // cleared. nextId is not reset, so handles from before match no later sequence.
    for (CoroutineRecord* r : s.active)
        if (r && !r->done && r->handle) r->handle.destroy();
    s.active.clear();
    s.free.clear();
    s.pool.clear();
    s.invokes.clear();
    s.fixedSteps = 0;
    s.needsCompaction = false;
}

}  // namespace engine
