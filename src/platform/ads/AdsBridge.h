#pragma once

#include <functional>
#include <string>

namespace engine {

// The publisher's advertising bridge: the two requests the game makes. How ads are picked,
// shown and rate-limited is the bridge's business; the game never waits for one.
class AdsBridge {
public:
    virtual ~AdsBridge() = default;
    // Shows an interstitial for the named event; `banner` asks for a banner as well.
    virtual void ShowInterstitial(const std::string& eventName, bool banner) = 0;
    // Shows a rewarded video for the named event and runs `onComplete` on the main thread once
    // it was watched; a video that fails or is skipped never runs it.
    virtual void ShowRewardedVideo(const std::string& eventName, std::function<void()> onComplete) = 0;
};

}  // namespace engine
