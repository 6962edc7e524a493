#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "platform/net/RemoteConfigClient.h"

namespace engine {

// Holds the run's remote-configuration client and hands its finished requests to the main
// thread at the start of every frame, so the frame loop never waits for the network.
class RemoteConfigService : public EngineSystem {
public:
    RemoteConfigService();
    ~RemoteConfigService() override;

    void BeginFrame() override;

    // The service of the running engine, or null when no engine runs.
    static RemoteConfigService* current();

    // The client of this run, or null until one is set.
    RemoteConfigClient* client() const { return _client.get(); }
    // Puts a client in (the previous one is shut down).
    void SetClient(std::unique_ptr<RemoteConfigClient> client);

private:
    std::unique_ptr<RemoteConfigClient> _client;
};

}  // namespace engine
