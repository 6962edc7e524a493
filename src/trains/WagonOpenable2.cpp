/*
 * Turns the lid to its open angles, plays the clip and tells each scare listener in the scene.
 * Nothing in this class clears isOpen or turns the lid back, so further calls to Open do nothing.
 */
#include "trains/WagonOpenable2.h"

#include "core/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "trains/IScareCanvasListener.h"

ENGINE_REGISTER(WagonOpenable2);

void WagonOpenable2::Awake() {
    if (wagonTop) _startEuler = wagonTop->transform()->localEulerAngles();
}

void WagonOpenable2::Open() {
    if (isOpen) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(openClip.get(), 1.0f, 1.0f, false);
    isOpen = true;
    if (wagonTop) engine::Tween::LocalRotate(wagonTop->transform(), openRotation, OpenDuration);
    for (IScareCanvasListener* listener : FindObjectsOfType<IScareCanvasListener>()) listener->OpenScareCanvas();
}
