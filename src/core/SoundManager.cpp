#include "core/SoundManager.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(SoundManager);

engine::RunStatic<engine::Ref<SoundManager>> SoundManager::s_instance;

void SoundManager::Awake() {
    if (s_instance.value && s_instance.value.get() != this) {
        Destroy(gameObject());
        return;
    }
    s_instance.value = this;
    // Only a root survives a scene load; the level shell places the manager among its children.
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    DontDestroyOnLoad(gameObject());
}

void SoundManager::PlayClip(engine::AudioClip* clip, float volume, float pitch, bool fade) {
    if (!clip || !soundPrefab) return;
    engine::GameObject* copy = Instantiate(soundPrefab.get());
    if (!copy) return;
    copy->SetName(clip->name());
    engine::AudioSource* source = copy->GetComponent<engine::AudioSource>();
    if (!source) source = copy->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->Play();
    // Under the surviving manager, so a scene load does not cut it off.
    copy->transform()->SetParent(transform());
    if (fade) engine::Tween::Volume(source, 0.0f, clip->length());
    // The clip's nominal length, whatever the pitch.
    Destroy(copy, clip->length());
}

void SoundManager::Say(engine::AudioClip* clip) {
    if (!voice || !clip || voice->isPlaying()) return;
    voice->clip = clip;
    voice->Play();
}
