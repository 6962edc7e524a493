#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdsBridge.h"

namespace engine {

// The bridge of desktop builds and tests: no ads network, every request is recorded and
// logged. Rewarded videos wait until someone completes or fails them (or forever).
class RecordingAdsBridge : public AdsBridge {
public:
    enum class Kind { Interstitial, RewardedVideo };
    struct Request {
        Kind kind = Kind::Interstitial;
        std::string eventName;
        bool banner = false;  // interstitials only
    };

    void ShowInterstitial(const std::string& eventName, bool banner) override;
    void ShowRewardedVideo(const std::string& eventName, std::function<void()> onComplete) override;

    // Every request so far, oldest first.
    const std::vector<Request>& requests() const { return _requests; }
    // How many requests of this kind and event were made.
    int Count(Kind kind, const std::string& eventName) const;
    // Rewarded videos still waiting for an outcome.
    int pendingRewardedCount() const { return static_cast<int>(_pendingRewarded.size()); }
    // Finishes the oldest waiting video as watched and runs its callback; false when none waits.
    bool CompleteRewarded();
    // Finishes the oldest waiting video as failed: its callback is dropped; false when none waits.
    bool FailRewarded();
    // Forgets the recorded requests and the waiting videos.
    void Clear();

private:
    std::vector<Request> _requests;
    std::deque<std::function<void()>> _pendingRewarded;
};

}  // namespace engine
