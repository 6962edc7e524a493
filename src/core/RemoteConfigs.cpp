/*
 * Fetches the advertising settings once per run and publishes them through statics that the rest
 * of the game can read at any time. Start launches FetchSequence, which prepares the client,
 * subscribes ApplyRemoteSettings to its completion event and requests the configuration. The
 * handler checks the types of all four keys before it writes any value. The client belongs to the
 * service; this class keeps a plain pointer and a subscription id, which OnDestroy uses to detach
 * the handler.
 */
#include "core/RemoteConfigs.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

#include "core/GameSettings.h"
#include "platform/core/Debug.h"
#include "platform/net/HttpRemoteConfigClient.h"
#include "platform/net/RemoteConfigService.h"

ENGINE_REGISTER(RemoteConfigs);

engine::RunStatic<int> RemoteConfigs::s_interstitialAdFrequency{1};
engine::RunStatic<bool> RemoteConfigs::s_showAdBanner{true};
engine::RunStatic<bool> RemoteConfigs::s_firstLaunchAd{true};
engine::RunStatic<bool> RemoteConfigs::s_canOpenDebug{false};
engine::RunStatic<bool> RemoteConfigs::s_fetchStarted{false};

namespace {

constexpr const char* kFrequencyKey = "InterstitialAdFrequency";
constexpr const char* kBannerKey = "ShowAdBanner";
constexpr const char* kFirstLaunchKey = "FirstLaunchAd";
constexpr const char* kDebugKey = "CanOpenDebug";

// Integers may come as 5 or 5.0; anything else is not one.
bool ReadInteger(const engine::Json& value, int& out) {
    if (value.is_number_integer()) {
        // An unsigned value above the long long range would turn negative in the cast:
        // 18446744073709551615 would become -1 and pass as an int. Capped first, it fails the
        // range check below.
        long long v = value.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                        value.get<unsigned long long>(), std::numeric_limits<long long>::max()))
                                                  : value.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // NaN fails the first test, as it equals nothing, and 5.5 fails it because its floor is 5.
        // The range must be checked before the cast, which is undefined for a double that does not
        // fit an int.
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// The name of the first of the four keys whose value has the wrong type, or null.
const char* WrongTypedKey(const engine::Json& config) {
    // A missing key is not an error here; the getters supply its value later.
    if (auto it = config.find(kFrequencyKey); it != config.end()) {
        int ignored = 0;
        if (!ReadInteger(*it, ignored)) return kFrequencyKey;
    }
    for (const char* key : {kBannerKey, kFirstLaunchKey, kDebugKey})
        if (auto it = config.find(key); it != config.end() && !it->is_boolean()) return key;
    return nullptr;
}

}  // namespace

void RemoteConfigs::Start() {
    // A second copy is on its way out; the run fetches once.
    if (_instance().get() != this || s_fetchStarted.value) return;
    // Set before the sequence runs and not cleared on failure, so a failed start or sign-in is not
    // tried again in the same run.
    s_fetchStarted.value = true;
    StartCoroutine(FetchSequence());
}

void RemoteConfigs::OnDestroy() {
    engine::RemoteConfigService* service = engine::RemoteConfigService::current();
    // The pointer is followed only while the service still holds this same client; a replaced one
    // may already be destroyed.
    if (_client && service && service->client() == _client) _client->fetchCompleted -= _fetchSubscription;
    _client = nullptr;
}

void RemoteConfigs::ApplyRemoteSettings(const engine::RemoteConfigResponse& response) {
    (void)response;
    if (!_client) return;
    // Checked before the first assignment, so the four settings change together or not at all.
    if (const char* key = WrongTypedKey(_client->appConfig())) {
        engine::Debug::LogWarning(std::string("Remote config: \"") + key +
                                  "\" has the wrong type; the advertising settings stay as they were");
        return;
    }
    s_interstitialAdFrequency.value = GetInt(kFrequencyKey, 5);
    s_showAdBanner.value = GetBool(kBannerKey, false);
    s_firstLaunchAd.value = GetBool(kFirstLaunchKey, false);
    s_canOpenDebug.value = GetBool(kDebugKey, false);
}

std::string RemoteConfigs::ServiceAddress() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("DEADLINE_REMOTE_CONFIG_URL"); env && *env) return env;
    try {
        return GameSettings::CurrentRemoteConfigUrl();
    } catch (const std::exception&) {
        // The missing asset is already in the log; without an address there is no service.
        return {};
    }
}

int RemoteConfigs::GetInt(const std::string& varName, int defaultValue) const {
    int value = 0;
    // The value stays 0 when the key is missing, so a missing key, 0 and -3 all give the default,
    // while 8 gives 8.
    if (auto it = _client->appConfig().find(varName); it != _client->appConfig().end()) ReadInteger(*it, value);
    return value > 0 ? value : defaultValue;
}

float RemoteConfigs::GetFloat(const std::string& varName, float defaultValue) const {
    float value = 0.0f;
    if (auto it = _client->appConfig().find(varName); it != _client->appConfig().end() && it->is_number())
        value = it->get<float>();
    return value > 0.0f ? value : defaultValue;
}

bool RemoteConfigs::GetBool(const std::string& varName, bool defaultValue) const {
    // The service's own lookup reads a missing key as false, whatever the caller's default.
    (void)defaultValue;
    auto it = _client->appConfig().find(varName);
    return it != _client->appConfig().end() && it->is_boolean() && it->get<bool>();
}

engine::Coroutine RemoteConfigs::FetchSequence() {
    engine::RemoteConfigClient* client = Client();
    if (!client) co_return;
    // Without a connection the start and sign-in are skipped, and the sequence goes straight on to
    // the fetch request.
    if (client->internetReachable()) {
        // The waits hold plain pointers (g++ 12 may destroy an awaited temporary twice); the
        // shared_ptr locals keep the tasks alive.
        std::shared_ptr<engine::RemoteConfigTask> init = client->InitializeServices();
        engine::RemoteConfigTask* initTask = init.get();
        co_await engine::WaitUntil([initTask] { return initTask->isDone(); });
        // Ending here leaves `_client` null and nothing subscribed, so the settings keep their
        // values.
        if (!init->succeeded()) co_return;
        if (!client->isSignedIn()) {
            std::shared_ptr<engine::RemoteConfigTask> signIn = client->SignInAnonymously();
            engine::RemoteConfigTask* signInTask = signIn.get();
            co_await engine::WaitUntil([signInTask] { return signInTask->isDone(); });
            if (!signIn->succeeded()) co_return;
        }
    }
    // The order matters: the handler returns at once while `_client` is null, and it must be
    // subscribed before the request so that even an immediate completion reaches it.
    _client = client;
    // The lambda captures `this`, so the id is kept for OnDestroy to remove it before the object
    // goes.
    _fetchSubscription = client->fetchCompleted += [this](const engine::RemoteConfigResponse& r) { ApplyRemoteSettings(r); };
    _fetchTask = client->FetchConfigs(engine::Json::object(), engine::Json::object());
}

engine::RemoteConfigClient* RemoteConfigs::Client() {
    engine::RemoteConfigService* service = engine::RemoteConfigService::current();
    if (!service) return nullptr;
    // A client set earlier is used as it is; one made here is handed to the service, which owns
    // it.
    if (!service->client()) {
        engine::HttpRemoteConfigOptions options;
        options.address = ServiceAddress();
        service->SetClient(std::make_unique<engine::HttpRemoteConfigClient>(options));
    }
    return service->client();
}
