#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/LocalSingleton.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogType.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

// Plays the dialog sequences asked for, one after another from a queue: per phrase a pause,
// the controls locked or freed, the subtitle with the speaker in bold and the voice line for
// its length, optionally through a cutscene camera. One per level scene.
class DialogSystem : public LocalSingleton<DialogSystem> {
public:
    engine::Ref<engine::AudioSource> audioSource;   // plays the voice lines
    engine::Ref<engine::Text> subtitleText;         // the subtitle line
    engine::Ref<engine::Camera> playerCamera;       // the player's view, off while a cutscene camera is on

    void Fields(engine::FieldVisitor& v) override {
        LocalSingleton<DialogSystem>::Fields(v);
        v("audioSource", audioSource)("subtitleText", subtitleText)("playerCamera", playerCamera);
    }
    static void Methods(engine::MethodTable<DialogSystem>& m) {
        m("SkipCurrentPhrase", &DialogSystem::SkipCurrentPhrase);
    }

    void Awake() override;
    void Update() override;

    // Queues the sequence of `dialogType`; `actionAfterSequence` runs when it ends and
    // `cameraToActivate` (none for the player's view) takes the one cutscene-camera slot.
    // `force` cuts off a playing sequence and drops everything queued.
    void AddSequence(DialogType dialogType, std::function<void()> actionAfterSequence = {},
                     engine::Camera* cameraToActivate = nullptr, bool force = false);
    // The first phrase's subtitle of the sequence of that type ("" when there is none).
    std::string GetDialogFirstPhraseText(DialogType dialogType) const;
    // Ends the current phrase at once (the last one ends the dialog).
    void SkipCurrentPhrase();
    // Stops playback at once; the callback of the stopped sequence is not run.
    void StopCurrentDialog();

    // Whether a sequence is being played.
    bool isPlaying() const { return _isPlaying; }
    // Whether a line is being spoken now (not the pause before it).
    bool isPhraseShowing() const { return _isPhraseShowing; }
    // Sequences waiting, the one being played included.
    size_t queuedCount() const { return _dialogSequencesToPlay.size(); }
    // The sequence being played (or next to play), or null.
    DialogSequence* currentSequence() const;
    // Position of the phrase being played in the current sequence.
    int currentDialogIndex() const { return _currentDialogIndex; }
    // The camera in the cutscene-camera slot, or null.
    engine::Camera* currentCutsceneCamera() const { return _currentCutsceneCamera.get(); }
    // Every loaded sequence asset (a scene may add its own).
    std::vector<engine::Ref<DialogSequence>>& dialogSequences() { return _dialogSequences; }

private:
    struct QueuedSequence {
        engine::Ref<DialogSequence> sequence;
        std::function<void()> actionAfterSequence;
        uint64_t id = 0;
    };

    engine::Coroutine PlayDialog();
    // After the last phrase (or a skip past it): restores the view and the controls, runs the
    // callback and lets the next sequence start on the next frame.
    void EndDialog();
    void RestorePlayerCamera();
    void ShowCutsceneCamera(engine::Camera* camera);
    void SetSubtitle(const std::string& text);
    DialogSequence* FindSequence(DialogType dialogType) const;

    std::vector<QueuedSequence> _dialogSequencesToPlay;   // the head is the one being played
    std::vector<engine::Ref<DialogSequence>> _dialogSequences;
    bool _isPlaying = false;
    bool _isPhraseShowing = false;
    engine::Ref<engine::Camera> _currentCutsceneCamera;   // one slot shared by all requests
    engine::Ref<engine::Camera> _shownCutsceneCamera;     // the cutscene camera switched on last
    engine::CoroutineHandle _currentDialogCoroutine;
    int _currentDialogIndex = 0;
    uint64_t _nextQueueId = 0;
};
