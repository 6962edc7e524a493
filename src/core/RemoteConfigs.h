#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/core/Engine.h"
#include "platform/net/RemoteConfigClient.h"

// Signs in to the remote-configuration service once per run and fetches the four advertising
// settings. Until a fetch completes the values keep their defaults; a failed step keeps what
// they hold. The network work never blocks a frame.
class RemoteConfigs : public Singleton<RemoteConfigs> {
public:
    void Start() override;
    void OnDestroy() override;

    // How many level transitions between interstitials: 1 before a fetch, then the fetched
    // integer when greater than 0, else 5.
    static int interstitialAdFrequency() { return s_interstitialAdFrequency.value; }
    // Whether the banner is shown: true before a fetch, then the fetched boolean (false if missing).
    static bool showAdBanner() { return s_showAdBanner.value; }
    // Whether an ad is shown on first launch: true before a fetch, then as fetched (false if missing).
    static bool firstLaunchAd() { return s_firstLaunchAd.value; }
    // Whether the debug panel may be opened: false before a fetch, then as fetched (false if missing).
    static bool canOpenDebug() { return s_canOpenDebug.value; }

    // The fetch-completed handler: sets the four values from the client's configuration. A value
    // of the wrong type leaves all four as they were (one log line).
    void ApplyRemoteSettings(const engine::RemoteConfigResponse& response);

    // The service address: $DEADLINE_REMOTE_CONFIG_URL when set, else the "GameSettings" field.
    static std::string ServiceAddress();

    // The fetch sequence's last step, for tests and the developer log; null before it starts.
    const std::shared_ptr<engine::RemoteConfigTask>& fetchTask() const { return _fetchTask; }

private:
    // The fetched integer, or `defaultValue` when it is not greater than 0 (a missing key reads 0).
    int GetInt(const std::string& varName, int defaultValue) const;
    // The fetched float, or `defaultValue` when it is not greater than 0.
    float GetFloat(const std::string& varName, float defaultValue) const;
    // The fetched boolean; a missing key reads false.
    bool GetBool(const std::string& varName, bool defaultValue) const;

    // Connectivity check, services start, anonymous sign-in, then the fetch.
    engine::Coroutine FetchSequence();
    // The run's client; made from the service address when nobody set one.
    static engine::RemoteConfigClient* Client();

    static engine::RunStatic<int> s_interstitialAdFrequency;
    static engine::RunStatic<bool> s_showAdBanner;
    static engine::RunStatic<bool> s_firstLaunchAd;
    static engine::RunStatic<bool> s_canOpenDebug;
    static engine::RunStatic<bool> s_fetchStarted;

    engine::RemoteConfigClient* _client = nullptr;
    uint64_t _fetchSubscription = 0;
    std::shared_ptr<engine::RemoteConfigTask> _fetchTask;
};
