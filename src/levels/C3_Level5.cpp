/*
 * Runs the chapter's ending as one chain: a greeting dialog, six dance turns, a closing dialog,
 * the monster, the meteor and the end screen. Dialog callbacks and coroutines pass control from
 * link to link, and _stage records how far the chain has come, so that repeated triggers and late
 * callbacks can be ignored. During the dance _turnCameras remembers which cameras should be on,
 * because a dialog that ends in mid-turn changes the view and RestoreTurnView has to put it back.
 */
#include "levels/C3_Level5.h"

#include "characters/DanceCharacter.h"
#include "characters/InspectorController.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "platform/core/Cursor.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tween.h"
#include "player/utils/CharacterControllerExtensions.h"

ENGINE_REGISTER(C3_Level5);

using namespace engine;

void C3_Level5::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("source", source)("clipHector1", clipHector1)("clipHector2", clipHector2)("clipHector3", clipHector3);
    v("clipJack", clipJack)("clipGerald", clipGerald)("clipTrixy", clipTrixy)("clipBattle", clipBattle);
    v("playerController", playerController)("inspectorController", inspectorController);
    v("camMain", camMain)("dialogCamera", dialogCamera)("camHector", camHector)("camJack", camJack);
    v("camGerald", camGerald)("camTrixy", camTrixy)("camMeteor", camMeteor);
    v("character1", character1)("character2", character2)("meteor", meteor)("meteorTarget", meteorTarget);
    v("explosion", explosion)("environment", environment)("uiEndAnimator", uiEndAnimator)("danceSpot", danceSpot);
}

void C3_Level5::Start() {
    // References set in the scene win; the search only fills empty ones.
    if (!playerController) playerController = FindObjectOfType<PlayerController>();
    if (!inspectorController) inspectorController = FindObjectOfType<InspectorController>();
}

// Ends the meteor's fall and the blast's growth if the level goes away while they run, so that no
// tween is left working on their transforms.
void C3_Level5::OnDestroy() {
    if (meteor) Tween::Kill(meteor.get());
    if (explosion) Tween::Kill(explosion->transform());
}

void C3_Level5::StartDanceBattle() {
    // The stage leaves Free on the next line and no method here sets it back, so a second call
    // does nothing.
    if (_stage != Stage::Free) return;
    _stage = Stage::Hello;
    ShowBody(true);
    SetControls(false);
    // Onto the stage, face to face with the Inspector, where the turn cameras look.
    if (playerController && danceSpot) {
        Transform* body = playerController->transform();
        // A character controller can keep a position of its own and undo a plain change to the
        // transform, so a body that has one is moved through Transfer.
        if (auto* controller = playerController->GetComponent<CharacterController>())
            Vesk::Utils::CharacterControllerExtensions::Transfer(*controller, danceSpot->position());
        else
            body->SetPosition(danceSpot->position());
        body->SetRotation(danceSpot->rotation());
    }
    // He stood with his back to the hall; now he turns to his guest.
    if (inspectorController) {
        Transform* boss = inspectorController->transform();
        // With the half turn on the left of the product, he turns about the world's vertical axis:
        // a heading of 30 degrees becomes 210.
        boss->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f) * boss->rotation());
    }
    // The callback tests this reference, so a dialog that ends after the level is gone starts
    // nothing.
    Ref<C3_Level5> self(this);
    if (DialogSystem* dialogs = DialogSystem::Instance())
        dialogs->AddSequence(
            DialogType::C3_Level5_Hello, [self] { if (self) self->StartCoroutine(self->DanceAllCoroutine()); },
            dialogCamera.get(), false);
}

// Each turn stops the last dancer, switches cameras, starts the next dancer and then waits in
// Turn. The numbers 0 to 5 passed there choose the spoken line in TurnLine.
Coroutine C3_Level5::DanceAllCoroutine() {
    _stage = Stage::Dance;
    // Repeated from StartDanceBattle, because the greeting dialog gave the controls and the
    // player's view back when it ended.
    SetControls(false);
    ShowBody(true);
    // Goes through SetCamera so that the main camera is recorded as off; RestoreTurnView can then
    // switch it off again after a dancer's line.
    SetCamera(camMain.get(), false);

    SetCamera(camHector.get(), true);
    if (inspectorController) inspectorController->Dance(1);
    co_await Turn(0, clipHector1.get(), camHector.get());

    if (inspectorController) inspectorController->ToIdle();
    SetCamera(camHector.get(), false);
    if (playerController) playerController->Dance();
    SetCamera(camJack.get(), true);
    co_await Turn(1, clipJack.get(), camJack.get());

    if (playerController) playerController->ToIdle();
    SetCamera(camJack.get(), false);
    SetCamera(camHector.get(), true);
    if (inspectorController) inspectorController->Dance(2);
    co_await Turn(2, clipHector2.get(), camHector.get());

    // Gerald's camera draws over the Inspector's, which stays on.
    if (inspectorController) inspectorController->ToIdle();
    if (character1) character1->Dance();
    SetCamera(camGerald.get(), true);
    co_await Turn(3, clipGerald.get(), camGerald.get());

    SetCamera(camGerald.get(), false);
    if (character1) character1->ToIdle();
    SetCamera(camHector.get(), true);
    if (inspectorController) inspectorController->Dance(3);
    co_await Turn(4, clipHector3.get(), camHector.get());

    if (inspectorController) inspectorController->ToIdle();
    SetCamera(camHector.get(), false);
    if (character2) character2->Dance();
    SetCamera(camTrixy.get(), true);
    co_await Turn(5, clipTrixy.get(), camTrixy.get());

    SetCamera(camTrixy.get(), false);
    if (character2) character2->ToIdle();
    if (source) source->Stop();
    _turn = -1;
    _stage = Stage::End;
    // The record serves the dance alone; the cameras that follow are switched without it.
    _turnCameras.clear();
    Ref<C3_Level5> self(this);
    if (DialogSystem* dialogs = DialogSystem::Instance())
        dialogs->AddSequence(
            DialogType::C3_Level5_End, [self] { if (self) self->StartCoroutine(self->MonsterAndMeteor()); },
            dialogCamera.get(), false);
}

Coroutine C3_Level5::Turn(int turn, AudioClip* clip, Camera* cam) {
    _turn = turn;
    if (source) {
        source->clip = clip;
        source->Play();
    }
    // The dancer's line over the tune, seen through the turn's camera. The dialog hands the
    // player's view and controls back when it ends, so the turn's view is put back then.
    Ref<C3_Level5> self(this);
    DialogType line = TurnLine(turn);
    // Without a camera the line is left out, but the tune and its wait go on.
    if (line != DialogType::None && cam)
        if (DialogSystem* dialogs = DialogSystem::Instance())
            dialogs->AddSequence(line, [self] { if (self) self->RestoreTurnView(); }, cam, false);
    // The tune sets the length of the turn, not the dialog: a 12 second clip holds it for 12
    // seconds even if the line ends after 5. With no clip the next turn follows at once.
    co_await WaitForSeconds(clip ? clip->length() : 0.0f);
}

DialogType C3_Level5::TurnLine(int turn) const {
    switch (turn) {
        case 0: return DialogType::C3_Level5_DanceHector1;
        case 1: return DialogType::C3_Level5_DanceJack;
        case 2: return DialogType::C3_Level5_DanceHector2;
        // The character's own line wins if it has one; a missing character or a type of None falls
        // back to the standard line. Turn 5 does the same with character2.
        case 3: return character1 && character1->dialogType != DialogType::None ? character1->dialogType
                                                                                : DialogType::C3_Level5_DanceGerald;
        case 4: return DialogType::C3_Level5_DanceHector3;
        case 5: return character2 && character2->dialogType != DialogType::None ? character2->dialogType
                                                                                : DialogType::C3_Level5_DanceTrixy;
        default: return DialogType::None;
    }
}

Coroutine C3_Level5::MonsterAndMeteor() {
    _stage = Stage::Monster;
    // The story is told: the finale counts as won even if the game is closed during the blast.
    StoreGameEnd();
    // He watches it through the player's own eyes, who stays put.
    SetControls(false);
    if (inspectorController) inspectorController->Transform(true);
    if (source) {
        source->clip = clipBattle;
        // Looped so that the music lasts through the monster, the fall and the blast whatever the
        // clip's length; MeteorStrike fades it out.
        source->loop = true;
        source->Play();
    }
    co_await WaitForSeconds(MonsterToMeteor);
    DoMeteor();
}

void C3_Level5::DoMeteor() {
    // MonsterAndMeteor calls this after its wait. If the strike was already started by another
    // call, the guard keeps that one from starting a second.
    if (_stage == Stage::Meteor || _stage == Stage::Over) return;
    _stage = Stage::Meteor;
    StartCoroutine(MeteorStrike());
}

Coroutine C3_Level5::MeteorStrike() {
    if (meteor) {
        meteor->gameObject()->SetActive(true);
        // InQuad starts slowly and gathers speed, like a falling body. The fall takes MeteorFall,
        // while the blast waits for MeteorToBlast, so a change to either constant shifts the
        // impact against the explosion.
        if (meteorTarget) Tween::Move(meteor.get(), meteorTarget->position(), MeteorFall).SetEase(Ease::InQuad);
    }
    // Switched directly and not through SetCamera, since nothing restores recorded cameras once
    // the dance is over.
    if (camMain) camMain->gameObject()->SetActive(false);
    if (camMeteor) camMeteor->gameObject()->SetActive(true);
    ShowBody(true);
    SetControls(false);
    co_await WaitForSeconds(MeteorToBlast);
    if (explosion) {
        explosion->SetActive(true);
        // The fireball swells out of the point of impact.
        Transform* blast = explosion->transform();
        // The full size has to be read before the shrink, as it is the tween's target: a scale of
        // 3 starts at 0.3 and grows back to 3 in 1.2 seconds.
        Vector3 full = blast->localScale();
        blast->SetLocalScale(full * 0.1f);
        Tween::Scale(blast, full, 1.2f);
    }
    if (environment) environment->SetActive(false);
    // The fade takes as long as the wait below it, so the music is out when the end screen comes.
    if (source) Tween::Volume(source.get(), 0.0f, BlastToEnd);
    co_await WaitForSeconds(BlastToEnd);
    ShowEnd();
}

void C3_Level5::ShowEnd() {
    _stage = Stage::Over;
    if (uiEndAnimator) uiEndAnimator->SetTrigger("Show");
    if (playerController) {
        playerController->SetControlsOn(false);
        playerController->RemoveControl();
    }
    // The player's controls are gone for good by now, so the pointer is shown and released for the
    // end screen.
    Cursor::SetVisible(true);
    Cursor::SetLockState(CursorLockMode::None);
}

// Called at the start of the monster scene, not from ShowEnd, so the stored progress does not
// depend on the meteor coroutines finishing.
void C3_Level5::StoreGameEnd() {
    SaveManager::SetCurrentLevelNumber(0);
    SaveManager::SetIsChapter3Done(true);
}

void C3_Level5::SetCamera(Camera* cam, bool on) {
    if (!cam) return;
    cam->gameObject()->SetActive(on);
    // Keeps one entry per camera, holding the latest wish: camHector switched on, off and on again
    // is still a single entry, set to on. A camera not seen before is added at the end.
    for (auto& [known, wanted] : _turnCameras)
        if (known.get() == cam) {
            wanted = on;
            return;
        }
    _turnCameras.emplace_back(Ref<Camera>(cam), on);
}

void C3_Level5::RestoreTurnView() {
    // A dancer's line may outlast the last turn. By then the stage has moved on, and the view
    // belongs to the closing dialog or the finale.
    if (_stage != Stage::Dance) return;
    for (auto& [cam, wanted] : _turnCameras)
        if (cam) cam->gameObject()->SetActive(wanted);
    // The dialog's end also gave back the controls, so without this the player could walk off in
    // the middle of a turn.
    SetControls(false);
    ShowBody(true);
}

void C3_Level5::SetControls(bool on) {
    if (playerController) playerController->SetControlsOn(on);
}

void C3_Level5::ShowBody(bool on) {
    if (playerController) playerController->SetVisibleCharacter(on);
}
