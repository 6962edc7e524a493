/*
 * Turns the player's death event into the end-of-game display. OnDeath starts the animation and
 * hides the play interface at once, while a coroutine holds back the cursor and buttons. The
 * button handlers pass the choice to the loading manager and do nothing when there is none.
 */
#include "player/stats/DeathScreen.h"

#include "core/LoadingManager.h"
#include "platform/core/Cursor.h"
#include "player/stats/PlayerHealth.h"

namespace Vesk::PlayerStats {

ENGINE_REGISTER(Vesk::PlayerStats::DeathScreen);

void DeathScreen::Awake() { _animation = GetComponent<engine::Animation>(); }

void DeathScreen::OnEnable() {
    if (_subscribed) return;
    PlayerHealth::PlayerDeath += engine::Bind(this, &DeathScreen::OnDeath);
    _subscribed = true;
}

// The event is static and does not belong to this object, so the binding has to be taken off here.
void DeathScreen::OnDisable() {
    if (!_subscribed) return;
    PlayerHealth::PlayerDeath -= engine::Bind(this, &DeathScreen::OnDeath);
    _subscribed = false;
}

void DeathScreen::Restart() {
    if (LoadingManager* loader = LoadingManager::Instance()) loader->Restart();
}

void DeathScreen::Exit() {
    if (LoadingManager* loader = LoadingManager::Instance()) loader->GoToMenu();
}

// May run more than once, since health raises the event again on hits after death.
void DeathScreen::OnDeath() {
    if (_animation) _animation->Play();
    if (inventory) inventory->SetActive(false);
    if (aim) aim->SetActive(false);
    StartCoroutine(ShowButtons());
}

engine::Coroutine DeathScreen::ShowButtons() {
    co_await engine::WaitForSeconds(ButtonsDelay);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
    if (buttonsParent) buttonsParent->SetActive(true);
}

}  // namespace Vesk::PlayerStats
