#include "dialog/DialogSystem.h"

#include <algorithm>
#include <cctype>

#include "core/ChapterProgress.h"
#include "dialog/IPlayerControls.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

ENGINE_REGISTER(DialogSystem);

namespace {

// The subtitle: the speaker's name in bold capitals, then the line; an empty line shows nothing.
std::string SubtitleFor(const DialogPhrase& phrase) {
    if (phrase.subtitle.empty()) return {};
    std::string speaker = engine::EnumName(phrase.character);
    std::transform(speaker.begin(), speaker.end(), speaker.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "<b>" + speaker + "</b>: " + phrase.subtitle;
}

}  // namespace

void DialogSystem::Awake() {
    LocalSingleton<DialogSystem>::Awake();
    if (_instance().get() != this) return;
    _dialogSequencesToPlay.clear();
    _dialogSequences.clear();
    for (DialogSequence* sequence : engine::Resources::LoadAll<DialogSequence>("Dialogs"))
        _dialogSequences.emplace_back(sequence);
}

void DialogSystem::Update() {
    if (!_isPlaying && !_dialogSequencesToPlay.empty()) _currentDialogCoroutine = StartCoroutine(PlayDialog());
}

void DialogSystem::AddSequence(DialogType dialogType, std::function<void()> actionAfterSequence,
                               engine::Camera* cameraToActivate, bool force) {
    if (dialogType == DialogType::None) return;
    if (force && _isPlaying) {
        StopCurrentDialog();
        // The stopped sequence goes too, and its callback with it.
        _dialogSequencesToPlay.clear();
    }
    DialogSequence* sequence = FindSequence(dialogType);
    if (!sequence) return;
    _dialogSequencesToPlay.push_back({sequence, std::move(actionAfterSequence), ++_nextQueueId});
    // One slot for everyone: a later request's camera (or none) replaces the one before,
    // also for the remaining phrases of a sequence already playing.
    _currentCutsceneCamera = cameraToActivate;
}

std::string DialogSystem::GetDialogFirstPhraseText(DialogType dialogType) const {
    DialogSequence* sequence = FindSequence(dialogType);
    if (!sequence || sequence->phrases.empty()) return {};
    return sequence->phrases.front().subtitle;
}

void DialogSystem::SkipCurrentPhrase() {
    if (!_isPlaying || !_currentDialogCoroutine.running()) return;
    StopCoroutine(_currentDialogCoroutine);
    _currentDialogCoroutine = {};
    _isPhraseShowing = false;
    DialogSequence* sequence = currentSequence();
    int count = sequence ? static_cast<int>(sequence->phrases.size()) : 0;
    if (_currentDialogIndex >= count - 1) {
        EndDialog();
        return;
    }
    // The skipped line's voice and subtitle stay until the next phrase starts.
    ++_currentDialogIndex;
    if (_isPlaying) _currentDialogCoroutine = StartCoroutine(PlayDialog());
}

void DialogSystem::StopCurrentDialog() {
    StopAllCoroutines();
    _currentDialogCoroutine = {};
    _isPlaying = false;
    _isPhraseShowing = false;
    SetSubtitle("");
    if (audioSource) audioSource->Stop();
    if (_currentCutsceneCamera || _shownCutsceneCamera) RestorePlayerCamera();
    _currentDialogIndex = 0;
    // Controls and the body are left as they are: the next sequence's first phrase sets them.
}

DialogSequence* DialogSystem::currentSequence() const {
    if (_dialogSequencesToPlay.empty()) return nullptr;
    return _dialogSequencesToPlay.front().sequence.get();
}

engine::Coroutine DialogSystem::PlayDialog() {
    if (_dialogSequencesToPlay.empty()) co_return;
    engine::Ref<DialogSequence> sequence = _dialogSequencesToPlay.front().sequence;
    _isPlaying = true;
    engine::InterfaceRef<IPlayerControls> player = FindObjectOfType<IPlayerControls>();

    while (true) {
        int count = sequence ? static_cast<int>(sequence->phrases.size()) : 0;
        if (_currentDialogIndex >= count) {
            EndDialog();
            co_return;
        }
        const DialogPhrase phrase = sequence->phrases[static_cast<size_t>(_currentDialogIndex)];

        co_await engine::WaitForSeconds(phrase.delay);

        if (player) player->SetControlsOn(!phrase.blockInput);
        if (engine::Camera* cutscene = _currentCutsceneCamera.get()) {
            ShowCutsceneCamera(cutscene);
            if (player) player->SetVisibleCharacter(true);
        } else {
            RestorePlayerCamera();
        }

        float length = phrase.audioClip ? phrase.audioClip->length() : 0.0f;
        if (audioSource) audioSource->clip = phrase.audioClip;
        SetSubtitle(SubtitleFor(phrase));
        if (audioSource) audioSource->Play();
        _isPhraseShowing = true;

        float timer = 0.0f;
        while (timer < length) {
            if (!_isPlaying) co_return;
            timer += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }

        _isPhraseShowing = false;
        SetSubtitle("");
        ++_currentDialogIndex;
    }
}

void DialogSystem::EndDialog() {
    _isPhraseShowing = false;
    SetSubtitle("");
    if (audioSource) audioSource->Stop();
    RestorePlayerCamera();

    if (IPlayerControls* player = FindObjectOfType<IPlayerControls>()) {
        player->SetControlsOn(true);
        player->SetVisibleCharacter(false);
    }

    if (!_dialogSequencesToPlay.empty()) {
        uint64_t headId = _dialogSequencesToPlay.front().id;
        // A copy: the callback may queue more sequences, which moves the queue's storage.
        std::function<void()> callback = _dialogSequencesToPlay.front().actionAfterSequence;
        if (callback) callback();
        // Only the finished sequence leaves; a forced request inside the callback has already
        // emptied the queue and put its own sequence at the head.
        if (!_dialogSequencesToPlay.empty() && _dialogSequencesToPlay.front().id == headId)
            _dialogSequencesToPlay.erase(_dialogSequencesToPlay.begin());
    }
    _isPlaying = false;
    _currentDialogIndex = 0;
}

void DialogSystem::RestorePlayerCamera() {
    if (playerCamera) playerCamera->gameObject()->SetActive(true);
    if (_currentCutsceneCamera) _currentCutsceneCamera->gameObject()->SetActive(false);
    // A cutscene camera replaced in the slot mid-sequence must not stay on either.
    if (_shownCutsceneCamera && _shownCutsceneCamera.get() != playerCamera.get())
        _shownCutsceneCamera->gameObject()->SetActive(false);
    _currentCutsceneCamera = nullptr;
    _shownCutsceneCamera = nullptr;
}

void DialogSystem::ShowCutsceneCamera(engine::Camera* camera) {
    if (_shownCutsceneCamera && _shownCutsceneCamera.get() != camera)
        _shownCutsceneCamera->gameObject()->SetActive(false);
    if (playerCamera) playerCamera->gameObject()->SetActive(false);
    camera->gameObject()->SetActive(true);
    _shownCutsceneCamera = camera;
}

void DialogSystem::SetSubtitle(const std::string& text) {
    if (subtitleText) subtitleText->text = text;
}

DialogSequence* DialogSystem::FindSequence(DialogType dialogType) const {
    // A chapter may tell a type in its own words (chapter 3 opens a level with its own
    // Level1_Door): the sequence made for the scene's chapter wins, else the first one made for
    // every chapter; a sequence made for another chapter is never told here.
    const GameVariantType chapter = ChapterProgress::ChapterOfLevel(engine::SceneManager::GetActiveScene().buildIndex);
    DialogSequence* shared = nullptr;
    for (const engine::Ref<DialogSequence>& sequence : _dialogSequences) {
        if (!sequence || sequence->dialogType != dialogType) continue;
        if (chapter != GameVariantType::ChaptersAll && sequence->gameVariantType == chapter) return sequence.get();
        if (!shared && sequence->gameVariantType == GameVariantType::ChaptersAll) shared = sequence.get();
    }
    return shared;
}
