#pragma once

#include <utility>
#include <vector>

#include "dialog/DialogType.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

class DanceCharacter;
class InspectorController;
class PlayerController;

// The game's finale: a dance battle on the last station's stage. The Inspector dances three
// turns, Jack, Gerald and Trixy one each, every turn as long as its tune; then the Inspector
// turns into the monster, a meteor falls on the station and the end screen comes.
class C3_Level5 : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;           // plays each turn's tune, then the battle music
    engine::Ref<engine::AudioClip> clipHector1;        // the Inspector's first turn
    engine::Ref<engine::AudioClip> clipHector2;        // his second turn
    engine::Ref<engine::AudioClip> clipHector3;        // his third turn
    engine::Ref<engine::AudioClip> clipJack;           // the player's turn
    engine::Ref<engine::AudioClip> clipGerald;         // Gerald's turn
    engine::Ref<engine::AudioClip> clipTrixy;          // Trixy's turn
    engine::Ref<engine::AudioClip> clipBattle;         // the monster's music
    engine::Ref<PlayerController> playerController;    // the player
    engine::Ref<InspectorController> inspectorController;  // the Inspector
    engine::Ref<engine::Camera> camMain;               // the player's own view
    engine::Ref<engine::Camera> dialogCamera;          // sees the hello and end lines
    engine::Ref<engine::Camera> camHector;             // the Inspector's turns
    engine::Ref<engine::Camera> camJack;               // the player's turn
    engine::Ref<engine::Camera> camGerald;             // Gerald's turn
    engine::Ref<engine::Camera> camTrixy;              // Trixy's turn
    engine::Ref<engine::Camera> camMeteor;             // watches the station from outside as the meteor falls
    engine::Ref<DanceCharacter> character1;            // Gerald
    engine::Ref<DanceCharacter> character2;            // Trixy
    engine::Ref<engine::Transform> meteor;             // the rock in the sky
    engine::Ref<engine::Transform> meteorTarget;       // where it strikes
    engine::Ref<engine::GameObject> explosion;         // the blast, shown as the rock strikes
    engine::Ref<engine::GameObject> environment;       // the station, gone after the blast
    engine::Ref<engine::Animator> uiEndAnimator;       // the end screen ("Show")
    engine::Ref<engine::Transform> danceSpot;          // where the player steps for the dance, facing the Inspector

    static constexpr float MonsterToMeteor = 3.0f;     // seconds of battle music before the meteor
    static constexpr float MeteorFall = 3.0f;          // seconds the rock takes to fall
    static constexpr float MeteorToBlast = 2.4f;       // seconds from the fall's start to the blast
    static constexpr float BlastToEnd = 4.0f;          // seconds from the blast to the end screen

    // The finale's course, in order.
    enum class Stage { Free, Hello, Dance, End, Monster, Meteor, Over };

    void Fields(engine::FieldVisitor& v) override;
    static void Methods(engine::MethodTable<C3_Level5>& m) {
        m("StartDanceBattle", &C3_Level5::StartDanceBattle)("DoMeteor", &C3_Level5::DoMeteor)("ShowEnd", &C3_Level5::ShowEnd);
    }

    // Finds the player and the Inspector when the scene leaves them unset.
    void Start() override;
    void OnDestroy() override;

    // The player steps onto the stage: the Inspector turns round and says hello, then the dance.
    void StartDanceBattle();
    // The six dance turns, then the end lines.
    engine::Coroutine DanceAllCoroutine();
    // The rock falls on the station.
    void DoMeteor();
    // The end screen; the player's input is gone for good.
    void ShowEnd();

    Stage stage() const { return _stage; }
    // Index of the dance turn playing (0..5), -1 outside the dance.
    int currentTurn() const { return _turn; }
    // The line spoken at the start of each turn, in turn order.
    DialogType TurnLine(int turn) const;

private:
    // One turn: its tune from the start, its line over it, and the tune's length.
    engine::Coroutine Turn(int turn, engine::AudioClip* clip, engine::Camera* cam);
    // After the end lines: the monster and its music, then the meteor.
    engine::Coroutine MonsterAndMeteor();
    engine::Coroutine MeteorStrike();
    // The game is over as far as the store goes: every chapter done, nothing left to continue.
    void StoreGameEnd();
    // Turns a camera on or off and remembers it, so a turn's view can be put back.
    void SetCamera(engine::Camera* cam, bool on);
    // Puts back the dance's view and locks after a line gave the player's camera back.
    void RestoreTurnView();
    void SetControls(bool on);
    void ShowBody(bool on);

    Stage _stage = Stage::Free;
    int _turn = -1;
    std::vector<std::pair<engine::Ref<engine::Camera>, bool>> _turnCameras;
};
