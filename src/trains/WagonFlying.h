#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

// One wagon of the rising course: it rises, turns red to drop at once or white to wait at the
// top, falls back, and kills the player who touches it.
class WagonFlying : public engine::Behaviour {
public:
    float riseSpeed = 1.0f;                      // seconds the rise takes
    float fallSpeed = 5.0f;                      // seconds the fall takes
    float maxHeight = 5.0f;                      // how far above its start it rises, units
    float freeChance = 0.4f;                     // chance of a white cycle (a wait at the top), 0..1
    float waitTimeAtTop = 1.0f;                  // seconds a white wagon stays up
    engine::Ref<engine::TextMesh> numberText;    // the code digit it shows
    engine::Ref<engine::AudioSource> hitSource;  // sounds at the start of each cycle

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("riseSpeed", riseSpeed)("fallSpeed", fallSpeed)("maxHeight", maxHeight)("freeChance", freeChance)(
            "waitTimeAtTop", waitTimeAtTop)("numberText", numberText)("hitSource", hitSource);
    }
    static void Methods(engine::MethodTable<WagonFlying>& m) { m("InitNumber", &WagonFlying::InitNumber); }

    // The height every fall ends at, world units.
    static constexpr float GroundHeight = 1.0f;

    // Takes its start and its top, and starts moving.
    void Start() override;
    // The player: every wagon stops after its cycle, he dies, and this wagon is gone.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    // Shows `number` on the label; -1 and 0 show nothing.
    void InitNumber(int number);
    // Tints every material of the wagon: red for a fast drop, white otherwise.
    void SetColor(bool fastDrop);

    bool lastCycleFast() const { return _lastCycleFast; }
    int cycles() const { return _cycles; }
    engine::Vector3 targetPosition() const { return _targetPosition; }

private:
    engine::Coroutine MoveLoop();

    engine::Vector3 _startPosition;
    engine::Vector3 _targetPosition;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::vector<engine::MeshRenderer*> _renderers;  // SetColor's buffers
    std::vector<engine::Material*> _materials;
    bool _lastCycleFast = false;
    int _cycles = 0;
    bool _hitPlayer = false;
};
