/*
 * Holds ad requests in memory rather than showing anything. Both Show methods append to one
 * history, and rewarded callbacks also join a queue that CompleteRewarded and FailRewarded take
 * from the front. Count reads only the history, so finishing a video leaves its result unchanged.
 */
#include "platform/ads/RecordingAdsBridge.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace engine {

void RecordingAdsBridge::ShowInterstitial(const std::string& eventName, bool banner) {
    _requests.push_back({Kind::Interstitial, eventName, banner});
    Debug::Log("Ads: interstitial for '" + eventName + "'" + (banner ? " with banner" : ""));
}

void RecordingAdsBridge::ShowRewardedVideo(const std::string& eventName, std::function<void()> onComplete) {
    _requests.push_back({Kind::RewardedVideo, eventName, false});
    _pendingRewarded.push_back(std::move(onComplete));
    Debug::Log("Ads: rewarded video for '" + eventName + "'");
}

int RecordingAdsBridge::Count(Kind kind, const std::string& eventName) const {
    return static_cast<int>(std::count_if(_requests.begin(), _requests.end(), [&](const Request& r) {
        return r.kind == kind && r.eventName == eventName;
    }));
}

bool RecordingAdsBridge::CompleteRewarded() {
    if (_pendingRewarded.empty()) return false;
    // The callback leaves the queue before it runs, so it may itself request, finish or clear
    // videos without disturbing this call.
    std::function<void()> callback = std::move(_pendingRewarded.front());
    _pendingRewarded.pop_front();
    if (callback) callback();
    return true;
}

bool RecordingAdsBridge::FailRewarded() {
    if (_pendingRewarded.empty()) return false;
    _pendingRewarded.pop_front();
    return true;
}

void RecordingAdsBridge::Clear() {
    _requests.clear();
    _pendingRewarded.clear();
}

}  // namespace engine
