#pragma once

namespace engine {
class AudioClip;
}

namespace Vesk {

class Player;
class PlayerData;
class PlayerStateMachine;
class VeskPlayerRotation;

// Base of the locomotion states. States are made once and reused, keeping their own fields.
class PlayerState {
public:
    PlayerState(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
                VeskPlayerRotation* playerRotation)
        : player(player), stateMachine(stateMachine), playerData(playerData), playerRotation(playerRotation) {}
    virtual ~PlayerState() = default;
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // Whether the machine may switch to this state now.
    virtual bool IsChanged() { return true; }
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}

protected:
    // Plays the clip once on the player's audio source, over whatever plays; no clip, no sound.
    void PlaySound(engine::AudioClip* clip);

    Player* player;
    PlayerStateMachine* stateMachine;
    const PlayerData* playerData;
    VeskPlayerRotation* playerRotation;
};

}  // namespace Vesk
