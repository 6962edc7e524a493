/*
 * Runs a clock over named clips; no pose is computed here. Play sets the current index and time,
 * Advance adds the frame's seconds and decides when the clip has ended, and the queue holds the
 * indexes that follow. OnEnable registers the player with AnimationSystem, which calls Advance
 * once a frame until OnDisable unregisters it.
 */
#include "platform/animation/Animation.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Animation);

void Animation::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("clip", clip)("clips", clips)("playAutomatically", playAutomatically)("wrapMode", wrapMode);
}

void Animation::OnEnable() {
    if (AnimationSystem* s = AnimationSystem::current()) s->Register(this);
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDisable() {
    Stop();
    if (AnimationSystem* s = AnimationSystem::current()) s->Unregister(this);
}

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

WrapMode Animation::ModeOf(const AnimationClipInfo& c) const {
    // The clip's own mode wins over the player's; when both are Default the clip plays once.
    WrapMode m = c.wrapMode != WrapMode::Default ? c.wrapMode : wrapMode;
    return m == WrapMode::Default ? WrapMode::Once : m;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view name) {
    int i = Find(name);
    if (i < 0) return false;
    // Starting a clip directly drops whatever was queued. An unknown name has already returned,
    // leaving the current clip and the queue alone.
    _queue.clear();
    _current = i;
    _time = 0.0;
    _playing = true;
    return true;
}

void Animation::PlayQueued(std::string_view name) {
    int i = Find(name);
    if (i < 0) return;
    if (!_playing) Play(name);
    else _queue.push_back(i);
}

void Animation::Stop() {
    _playing = false;
    _time = 0.0;
    _queue.clear();
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return _playing && _current >= 0 && clips[static_cast<size_t>(_current)].name == name;
}

const std::string& Animation::playingClip() const {
    static const std::string none;
    return _playing && _current >= 0 ? clips[static_cast<size_t>(_current)].name : none;
}

void Animation::AddClip(std::string name, float length, WrapMode mode) {
    int i = Find(name);
    // Replaced in place, because _current and _queue hold indexes into clips and must keep meaning
    // the same name.
    if (i >= 0) clips[static_cast<size_t>(i)] = {std::move(name), length, mode};
    else clips.push_back({std::move(name), length, mode});
}

const AnimationClipInfo* Animation::GetClip(std::string_view name) const {
    int i = Find(name);
    return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

void Animation::Advance(double dt) {
    if (!_playing || _current < 0 || _current >= static_cast<int>(clips.size())) return;
    const AnimationClipInfo& c = clips[static_cast<size_t>(_current)];
    _time += dt;
    WrapMode mode = ModeOf(c);
    // These modes never end by themselves: the time grows unwrapped, and a queued clip does not
    // start while one of them plays.
    if (mode == WrapMode::Loop || mode == WrapMode::PingPong || mode == WrapMode::ClampForever) return;
    if (_time + 1e-5 < c.length) return;
    // A clip played once has ended: the next queued one starts.
    double over = _time - c.length;
    if (!_queue.empty()) {
        _current = _queue.front();
        _queue.pop_front();
        // The overrun carries over, so chained clips lose no time: a 1.0 s clip advanced to 1.02
        // starts the next at 0.02.
        _time = over;
        return;
    }
    _playing = false;
    _time = 0.0;
}

}  // namespace engine
