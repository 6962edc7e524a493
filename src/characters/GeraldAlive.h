#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

// Gerald, back on his feet: two seconds after he appears he speaks through his own camera,
// then he is gone and the key he leaves lies in his place.
class GeraldAlive : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camAlive;           // the cutscene camera of his lines
    engine::Ref<engine::GameObject> keyObject;      // shown when he has gone (not under Gerald)

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("camAlive", camAlive)("keyObject", keyObject);
    }

    // Starts the wait for his lines.
    void Start() override;

private:
    engine::Coroutine Speak();
    // After his lines: he goes and the key appears.
    void GiveWay();
};
