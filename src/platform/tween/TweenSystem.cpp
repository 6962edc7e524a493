/*
 * Keeps the list of running tweens and moves each eligible one once per AfterUpdate. New tweens
 * wait in _added, join _tweens when AfterUpdate begins, and are dropped at its end once killed or
 * taken into a sequence. Lookups by target or id search both lists, so a tween can be stopped
 * before it has ever moved. Tweens inside a sequence are left alone here, except by Clear, because
 * their sequence drives them.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Scratch.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
TweenSystem* s_current = nullptr;
}

ENGINE_REGISTER_SYSTEM(TweenSystem, 200);

// Tweens a level runs at once without the lists growing.
constexpr size_t kTweensAhead = 64;

TweenSystem::TweenSystem() {
    s_current = this;
    _tweens.reserve(kTweensAhead);
    _added.reserve(kTweensAhead);
    detail::ReservePooledCores(static_cast<int>(kTweensAhead / 4));
}

TweenSystem::~TweenSystem() {
    // Clears the pointer only if it is still ours, so destroying an older system does not unhook a
    // newer one.
    if (s_current == this) s_current = nullptr;
}

TweenSystem* TweenSystem::current() { return s_current; }

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) {
    // AfterUpdate compares this stamp with the current frame: a tween added during Update of frame
    // 10 joins _tweens that same frame but first moves in frame 11.
    tween->createdFrame = Time::frameCount();
    _added.push_back(std::move(tween));
}

void TweenSystem::AfterUpdate() {
    if (!_added.empty()) {
        _tweens.insert(_tweens.end(), std::make_move_iterator(_added.begin()), std::make_move_iterator(_added.end()));
        _added.clear();
    }
    const int frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this loop land in _added and move next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore& t = *_tweens[i];
        if (t.killed || t.inSequence || t.createdFrame == frame) continue;
        Advance(t, t.ignoreTimeScale ? unscaled : scaled);
    }
    // Removal waits until the loop is over, since erasing inside it would shift the indexes. A
    // sequenced tween lives on through the pointer its sequence holds.
    std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed || t->inSequence; });
}

void TweenSystem::Advance(detail::TweenCore& t, double dt) {
    // Checked before any value is applied. Setting the flag directly, instead of calling Kill(),
    // keeps onKill from running.
    if (!t.targetAlive()) {
        // The target is gone: the tween ends without a word.
        t.killed = true;
        return;
    }
    try {
        t.Advance(dt);
    } catch (const MissingReferenceError&) {
        // Caught ahead of std::exception so that a missing reference stops the tween without an
        // error in the log.
        t.killed = true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Tween stopped: ") + e.what());
        t.killed = true;
    }
}

template <class Pred>
int TweenSystem::KillWhere(Pred pred, bool complete) {
    // Copy first: completing may start or kill other tweens (and kill again, in a loan of its own).
    Scratch<std::shared_ptr<detail::TweenCore>> hit(_hitHome);
    for (auto* list : {&_tweens, &_added})
        for (const auto& t : *list)
            if (!t->killed && !t->inSequence && pred(*t)) hit->push_back(t);
    for (const auto& t : *hit) {
        // Completing applies the end value, so it is skipped when the target is gone. An exception
        // from it is dropped, and the kill below still runs.
        if (complete && t->targetAlive()) {
            try {
                t->Complete();
            } catch (const std::exception&) {
            }
        }
        t->Kill();
    }
    return static_cast<int>(hit->size());
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const detail::TweenCore& t) { return t.hasTarget && t.target.get() == target; }, complete);
}

int TweenSystem::Kill(std::string_view id, bool complete) {
    // Tweens without an id never match, even when the id asked for is empty.
    return KillWhere([id](const detail::TweenCore& t) { return !t.id.empty() && t.id == id; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

int TweenSystem::Complete(const Object* target) {
    if (!target) return 0;
    Scratch<std::shared_ptr<detail::TweenCore>> hit(_hitHome);
    // Unlike KillWhere, active() also leaves out tweens that are already complete.
    for (auto* list : {&_tweens, &_added})
        for (const auto& t : *list)
            if (t->active() && !t->inSequence && t->hasTarget && t->target.get() == target) hit->push_back(t);
    for (const auto& t : *hit) t->Complete();
    return static_cast<int>(hit->size());
}

void TweenSystem::Clear() {
    // Flags the tweens before dropping them, so anyone still holding one sees it as inactive. No
    // callbacks run.
    for (auto* list : {&_tweens, &_added})
        for (const auto& t : *list) t->killed = true;
    _tweens.clear();
    _added.clear();
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto* list : {&_tweens, &_added})
        for (const auto& t : *list)
            if (t->active() && !t->inSequence && t->hasTarget && t->target.get() == target) return true;
    return false;
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (auto* list : {&_tweens, &_added})
        for (const auto& t : *list)
            if (t->active() && !t->inSequence) ++n;
    return n;
}

}  // namespace engine
