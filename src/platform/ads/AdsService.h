#pragma once

#include <memory>

#include "platform/ads/AdsBridge.h"
#include "platform/core/Engine.h"

namespace engine {

// Holds the run's advertising bridge. Every engine starts with a recording bridge; a platform
// with an ads network puts its own in with SetBridge.
class AdsService : public EngineSystem {
public:
    AdsService();
    ~AdsService() override;

    // The bridge of the running engine (a recording one when no engine runs).
    static AdsBridge& Bridge();
    // Replaces the running engine's bridge.
    static void SetBridge(std::unique_ptr<AdsBridge> bridge);

    AdsBridge& bridge() const { return *_bridge; }

private:
    std::unique_ptr<AdsBridge> _bridge;
};

}  // namespace engine
