/*
 * Chains two tweens through completion callbacks: the book's rise ends by starting the sound and
 * the commode's slide, and the slide's end stops the sound. The collider goes off first, so the
 * aim ray no longer meets it.
 */
#include "interaction/Book.h"

#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"

ENGINE_REGISTER(Book);

namespace {
// Local heights and depths tuned to the scene the book sits in.
constexpr float kBookRaisedY = 9.0f;
constexpr float kCommodeMovedZ = 235.0f;
}  // namespace

void Book::Interact() {
    engine::Collider* collider = GetComponent<engine::MeshCollider>();
    if (!collider) collider = GetComponent<engine::Collider>();
    if (collider) collider->SetEnabled(false);

    // The callbacks hold copies instead of the book itself, so they read none of its members
    // later.
    engine::Ref<engine::Transform> movedCommode = commode;
    engine::Ref<engine::AudioSource> audio = moveAudio;
    float commodeLength = commodeMoveLength;
    engine::Tween::LocalMoveY(transform(), kBookRaisedY, bookMoveLength).OnComplete([movedCommode, audio, commodeLength] {
        if (audio) audio->Play();
        if (!movedCommode) return;
        engine::Tween::LocalMoveZ(movedCommode.get(), kCommodeMovedZ, commodeLength).OnComplete([audio] {
            if (audio) audio->Stop();
        });
    });
}
