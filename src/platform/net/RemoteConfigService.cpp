/*
 * Forwards each BeginFrame to the client's Poll and skips it until a client is set. Replacing the
 * client destroys the previous one, so pointers taken from client() die with it.
 */
#include "platform/net/RemoteConfigService.h"

namespace engine {

RemoteConfigService::RemoteConfigService() = default;
RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::BeginFrame() {
    if (_client) _client->Poll();
}

RemoteConfigService* RemoteConfigService::current() {
    Engine* e = Engine::current();
    return e ? e->system<RemoteConfigService>() : nullptr;
}

void RemoteConfigService::SetClient(std::unique_ptr<RemoteConfigClient> client) { _client = std::move(client); }

ENGINE_REGISTER_SYSTEM(RemoteConfigService, -90);

}  // namespace engine
