#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"

namespace engine {

namespace {

// Devices and actions advance first thing each frame; every engine starts from fresh devices.
class InputFrameSystem : public EngineSystem {
public:
    InputFrameSystem() { InputSystem::Reset(); }
    ~InputFrameSystem() override { InputSystem::Reset(); }
    void BeginFrame() override { InputSystem::Update(); }
};

}  // namespace

ENGINE_REGISTER_SYSTEM(InputFrameSystem, -100);

}  // namespace engine
