#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"

namespace engine {

ENGINE_ENUM(WrapMode, int, Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8)

// A clip of the legacy player: a name and a length.
struct AnimationClipInfo {
    std::string name;
    float length = 1.0f;                  // seconds
    WrapMode wrapMode = WrapMode::Default;  // Default: the player's own
    void Fields(FieldVisitor& v) { v("name", name)("length", length)("wrapMode", wrapMode); }
};

// The legacy clip player: plays clips by name, one at a time.
class Animation : public Behaviour {
public:
    std::string clip;                        // the default clip's name
    std::vector<AnimationClipInfo> clips;
    bool playAutomatically = true;           // plays the default clip when the object becomes active
    WrapMode wrapMode = WrapMode::Default;   // Default and Once stop at the end

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays the default clip from its start; false when there is none.
    bool Play();
    // Plays a clip by name from its start; false when there is no such clip.
    bool Play(std::string_view name);
    bool CrossFade(std::string_view name, float fadeLength = 0.3f) {
        (void)fadeLength;
        return Play(name);
    }
    // Plays the clip after the queued ones (or now when nothing plays).
    void PlayQueued(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const { return _playing; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip, and its name.
    float time() const { return static_cast<float>(_time); }
    const std::string& playingClip() const;
    void AddClip(std::string name, float length, WrapMode mode = WrapMode::Default);
    const AnimationClipInfo* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips.size()); }

    // Engine side: moves the clip on.
    void Advance(double dt);

private:
    int Find(std::string_view name) const;
    WrapMode ModeOf(const AnimationClipInfo& c) const;

    int _current = -1;
    double _time = 0.0;
    bool _playing = false;
    std::deque<int> _queue;
};

}  // namespace engine
