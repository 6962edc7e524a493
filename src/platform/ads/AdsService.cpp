/*
 * Routes ad requests to the running engine's bridge, or to one shared recording bridge when there
 * is no engine or no service.
 */
#include "platform/ads/AdsService.h"

#include "platform/ads/RecordingAdsBridge.h"

namespace engine {

AdsService::AdsService() : _bridge(std::make_unique<RecordingAdsBridge>()) {}
AdsService::~AdsService() = default;

AdsBridge& AdsService::Bridge() {
    if (Engine* e = Engine::current())
        if (AdsService* s = e->system<AdsService>()) return s->bridge();
    static RecordingAdsBridge outsideARun;
    return outsideARun;
}

void AdsService::SetBridge(std::unique_ptr<AdsBridge> bridge) {
    // A null bridge is refused, so bridge() always has an object to dereference.
    if (!bridge) return;
    if (Engine* e = Engine::current())
        if (AdsService* s = e->system<AdsService>()) s->_bridge = std::move(bridge);
}

ENGINE_REGISTER_SYSTEM(AdsService, 900);

}  // namespace engine
