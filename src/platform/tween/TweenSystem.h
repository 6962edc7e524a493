#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenCore.h"

namespace engine {

class Object;

// Drives every tween once a frame, after the behaviours' Update and their sequences.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The running engine's tween system, or null.
    static TweenSystem* current();

    void AfterUpdate() override;

    // Takes a new tween; it first moves on the next update.
    void Add(std::shared_ptr<detail::TweenCore> tween);
    int Kill(const Object* target, bool complete);
    int Kill(std::string_view id, bool complete);
    int KillAll(bool complete);
    int Complete(const Object* target);
    void Clear();
    bool IsTweening(const Object* target) const;
    int activeCount() const;

private:
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    void Advance(detail::TweenCore& tween, double dt);

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> _added;  // made since the last update
    std::vector<std::shared_ptr<detail::TweenCore>> _hitHome;  // Kill's and Complete's list, kept
};

}  // namespace engine
