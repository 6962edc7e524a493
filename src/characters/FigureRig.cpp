#include "characters/FigureRig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using namespace engine;

ENGINE_REGISTER(FigureRig);

namespace {

constexpr float kTwoPi = 6.2831853f;

// State names the game's animators use, with the pose each one shows.
const std::vector<std::pair<std::string, FigurePose>>& Aliases() {
    static const std::vector<std::pair<std::string, FigurePose>> table = {
        {"Idle", FigurePose::Idle},     {"Walk", FigurePose::Walk},     {"Run", FigurePose::Run},
        {"Attack", FigurePose::Attack}, {"Dance", FigurePose::Dance},   {"Death", FigurePose::Death},
        {"Float", FigurePose::Float},   {"Freeze", FigurePose::Freeze}, {"AttackMove", FigurePose::Attack},
        {"AttackTopDown", FigurePose::Attack}, {"Awake", FigurePose::Idle}, {"Dead", FigurePose::Death},
        {"Type", FigurePose::Type},     {"Hop", FigurePose::Hop},       {"Dodge", FigurePose::Dodge},
        {"Shamble", FigurePose::Shamble}, {"Tango", FigurePose::Tango},   {"Swing", FigurePose::Swing},
        {"March", FigurePose::March},   {"Pop", FigurePose::Pop},       {"Twist", FigurePose::Twist},
        {"Disco", FigurePose::Disco},
    };
    return table;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 1 on every beat, falling smoothly to 0 halfway between beats.
float OnBeat(float beats) { return 0.5f + 0.5f * std::cos(beats * kTwoPi); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The tango's eight-beat figure, slow, slow, quick, quick, slow: where each step puts the legs
// (x: forward is negative; the left leg also steps out sideways), held until the next step.
struct TangoStep {
    float start, legL, legR, legLSide, lean;
};
constexpr TangoStep kTango[] = {
    {0.0f, -30.0f, 12.0f, 0.0f, 0.0f},  {2.0f, 12.0f, -30.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f, -22.0f, 0.0f},
    {5.0f, 0.0f, 0.0f, 0.0f, 0.0f},     {6.0f, -38.0f, 22.0f, 0.0f, 9.0f},
};

}  // namespace

float FigureRig::DanceTempo(FigurePose pose) {
    switch (pose) {
        case FigurePose::Tango: return 100.0f;
        case FigurePose::Swing: return 110.0f;
        case FigurePose::March: return 120.0f;
        case FigurePose::Pop: return 128.0f;
        case FigurePose::Twist: return 150.0f;
        case FigurePose::Disco: return 132.0f;
        default: return 0.0f;
    }
}

void FigureRig::Awake() {
    if (!animator) animator = GetComponentInChildren<Animator>();
    Remember(model.get(), _model);
    Remember(head.get(), _head);
    Remember(leftArm.get(), _leftArm);
    Remember(rightArm.get(), _rightArm);
    Remember(leftLeg.get(), _leftLeg);
    Remember(rightLeg.get(), _rightLeg);
    _rested = true;
}

void FigureRig::Start() {
    if (animator && !startState.empty()) animator->Play(startState, -1, startTime);
}

void FigureRig::LateUpdate() {
    if (!animator || animator->layerCount() == 0) {
        ApplyPose(FigurePose::Idle, 0.0f);
        return;
    }
    // One look at the animator a frame serves both the pose and its time.
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    ApplyPose(PoseOf(info), info.normalizedTime * info.length);
}

FigurePose FigureRig::CurrentPose() const {
    if (!animator || animator->layerCount() == 0) return FigurePose::Idle;
    return PoseOf(animator->GetCurrentAnimatorStateInfo(0));
}

FigurePose FigureRig::PoseOf(const AnimatorStateInfo& info) {
    for (const auto& [name, pose] : Aliases())
        if (info.tagHash != 0 && info.tagHash == Animator::StringToHash(name)) return pose;
    for (const auto& [name, pose] : Aliases())
        if (info.shortNameHash == Animator::StringToHash(name)) return pose;
    return FigurePose::Idle;
}

FigurePose FigureRig::PoseFor(std::string_view stateName) {
    // "Dance2" dances like "Dance".
    while (!stateName.empty() && std::isdigit(static_cast<unsigned char>(stateName.back())))
        stateName.remove_suffix(1);
    for (const auto& [name, pose] : Aliases())
        if (name == stateName) return pose;
    return FigurePose::Idle;
}

void FigureRig::ApplyPose(FigurePose pose, float t) {
    if (!_rested) return;
    // Arms and legs: x swings them forward (negative) and back, z lifts them out to the side.
    Vector3 body, bodyOffset, headTurn, armL, armR, legL, legR;
    const float side = fourLegged ? 0.0f : 1.0f;  // four legs never lift sideways
    // The styled dances are steps for two legs; a four-legged figure dances its own way.
    if (fourLegged && DanceTempo(pose) > 0.0f) pose = FigurePose::Dance;
    const float b = t * DanceTempo(pose) / 60.0f;  // beats into a styled dance
    switch (pose) {
        case FigurePose::Idle: {
            const float breath = std::sin(t * kTwoPi * 0.5f);
            bodyOffset.y = 0.01f * breath;
            armL = {2.0f * breath, 0, -4.0f * side};
            armR = {-2.0f * breath, 0, 4.0f * side};
            headTurn = {0, 12.0f * std::sin(t * kTwoPi * 0.2f), 0};
            break;
        }
        case FigurePose::Walk:
        case FigurePose::Run: {
            const bool run = pose == FigurePose::Run;
            const float swing = run ? runSwing : walkSwing;
            const float s = std::sin(t * kTwoPi * (run ? runSteps : walkSteps) * 0.5f);
            legL = {swing * s, 0, 0};
            legR = {-swing * s, 0, 0};
            if (fourLegged) {
                armL = {-swing * s, 0, 0};
                armR = {swing * s, 0, 0};
            } else {
                // Arms swing against the legs; a runner's are bent forward.
                const float carry = run ? -25.0f : 0.0f;
                armL = {carry - 0.8f * swing * s, 0, -3.0f};
                armR = {carry + 0.8f * swing * s, 0, 3.0f};
            }
            body = {run ? 12.0f : 3.0f, 0, 0};
            bodyOffset.y = (run ? 0.06f : 0.025f) * std::fabs(s);
            break;
        }
        case FigurePose::Attack: {
            // A blow from above, again and again: up fast, down hard.
            const float cycle = std::fmod(t, 0.8f) / 0.8f;
            const float up = cycle < 0.4f ? Smooth(cycle / 0.4f) : 1.0f - Smooth((cycle - 0.4f) / 0.3f);
            if (fourLegged) {
                armL = armR = {-35.0f * up, 0, 0};
                legL = legR = {15.0f * up, 0, 0};
                body = {-12.0f * up, 0, 0};
            } else {
                armL = {-60.0f - 110.0f * up, 0, -10.0f};
                armR = {-60.0f - 110.0f * up, 0, 10.0f};
                body = {14.0f * (1.0f - up), 0, 0};
                legL = {-15.0f, 0, 0};
                legR = {10.0f, 0, 0};
            }
            break;
        }
        case FigurePose::Dance: {
            const float beat = t * kTwoPi;
            const float s = std::sin(beat);
            bodyOffset.y = 0.08f * std::fabs(std::sin(beat * 1.0f));
            body = {0, 18.0f * s, 6.0f * std::sin(beat * 0.5f)};
            if (fourLegged) {
                armL = armR = {-40.0f + 15.0f * s, 0, 0};
                body.x = -20.0f;
            } else {
                armL = {0, 0, -145.0f + 25.0f * s};
                armR = {0, 0, 145.0f + 25.0f * s};
                legL = {-20.0f * std::max(s, 0.0f), 0, -6.0f};
                legR = {20.0f * std::min(s, 0.0f), 0, 6.0f};
            }
            headTurn = {0, 0, 10.0f * s};
            break;
        }
        case FigurePose::Death: {
            // Falls over in the first 0.6 s and stays down.
            const float fall = Smooth(t / 0.6f);
            if (fourLegged) {
                body = {0, 0, 90.0f * fall};
                armL = armR = legL = legR = {-25.0f * fall, 0, 0};
            } else {
                body = {-90.0f * fall, 0, 0};
                armL = {-30.0f * fall, 0, -70.0f * fall};
                armR = {-30.0f * fall, 0, 70.0f * fall};
                legL = {0, 0, -12.0f * fall};
                legR = {0, 0, 12.0f * fall};
            }
            headTurn = {0, 25.0f * fall, 0};
            break;
        }
        case FigurePose::Float: {
            const float drift = std::sin(t * kTwoPi * 0.4f);
            bodyOffset.y = 0.05f * drift;
            armL = {0, 0, -75.0f * side + 5.0f * drift};
            armR = {0, 0, 75.0f * side - 5.0f * drift};
            legL = {10.0f, 0, -4.0f * side};
            legR = {10.0f, 0, 4.0f * side};
            break;
        }
        case FigurePose::Freeze:
            armL = {-70.0f, 0, -20.0f * side};
            armR = {-70.0f, 0, 20.0f * side};
            legL = {-8.0f, 0, -5.0f * side};
            legR = {8.0f, 0, 5.0f * side};
            body = {-6.0f, 0, 0};
            break;
        case FigurePose::Type: {
            // Hands on a keyboard in front, fingers busy, the head bent to the screen.
            const float tap = std::sin(t * kTwoPi * 4.0f);
            armL = {-62.0f + 4.0f * tap, 0, -8.0f * side};
            armR = {-62.0f - 4.0f * tap, 0, 8.0f * side};
            headTurn = {14.0f, 6.0f * std::sin(t * kTwoPi * 0.25f), 0};
            body = {6.0f, 0, 0};
            break;
        }
        case FigurePose::Hop: {
            // Hops on the spot, one fist up at the top of each hop.
            const float phase = std::fmod(t, 0.7f) / 0.7f;
            const float up = std::sin(phase * kTwoPi * 0.5f);
            bodyOffset.y = 0.35f * up;
            armR = {-40.0f - 120.0f * up, 0, 10.0f * side};
            armL = {10.0f, 0, -25.0f * side * up};
            legL = {-35.0f * up, 0, 0};
            legR = {10.0f * up, 0, 0};
            break;
        }
        case FigurePose::Dodge: {
            // Leans far back, slow as a falling leaf, arms out for balance.
            const float sway = 0.5f + 0.5f * std::sin(t * kTwoPi * 0.3f);
            body = {-35.0f * sway - 10.0f, 0, 0};
            armL = {-20.0f, 0, -70.0f * side};
            armR = {-20.0f, 0, 70.0f * side};
            legL = {-20.0f * sway, 0, -4.0f * side};
            legR = {10.0f * sway, 0, 4.0f * side};
            headTurn = {-15.0f * sway, 0, 0};
            break;
        }
        case FigurePose::Shamble: {
            // A slow stiff-legged walk with both arms held out in front.
            const float s = std::sin(t * kTwoPi * walkSteps * 0.35f);
            legL = {0.7f * walkSwing * s, 0, 0};
            legR = {-0.7f * walkSwing * s, 0, 0};
            armL = {-85.0f + 6.0f * s, 0, -3.0f * side};
            armR = {-85.0f - 6.0f * s, 0, 3.0f * side};
            body = {8.0f, 0, 5.0f * s};
            headTurn = {10.0f, 0, 14.0f * s};
            bodyOffset.y = 0.02f * std::fabs(s);
            break;
        }
        case FigurePose::Tango: {
            // Stalks in the tango's slow-slow-quick-quick-slow, held in an embrace of the air, the
            // head snapping from one side to the other on the last slow.
            const float phrase = std::fmod(b, 8.0f);
            int step = 0;
            while (step + 1 < static_cast<int>(std::size(kTango)) && phrase >= kTango[step + 1].start) ++step;
            const TangoStep& now = kTango[step];
            const TangoStep& before = kTango[(step + std::size(kTango) - 1) % std::size(kTango)];
            // A cat's step: the foot gets there in the first third of a beat, then holds.
            const float placed = Smooth((phrase - now.start) / 0.35f);
            legL = {Lerp(before.legL, now.legL, placed), 0, Lerp(before.legLSide, now.legLSide, placed)};
            legR = {Lerp(before.legR, now.legR, placed), 0, 0};
            // Square to the line of dance, a quarter turned from the hall, the body glides
            // along it.
            body = {Lerp(before.lean, now.lean, placed) - 3.0f, -25.0f + 8.0f * std::sin(phrase / 8.0f * kTwoPi), 0};
            bodyOffset.z = 0.06f * std::sin(phrase / 8.0f * kTwoPi);
            // The left hand high and out, holding an unseen partner's; the right arm round her back.
            armL = {-55.0f, 0, -95.0f};
            armR = {-70.0f, 0, 40.0f};
            // The head snaps to the right with the lunge and back to the left on the next downbeat.
            const float right = phrase >= 6.0f ? Smooth((phrase - 6.0f) / 0.2f) : 1.0f - Smooth(phrase / 0.2f);
            headTurn = {-4.0f, Lerp(-45.0f, 45.0f, right), 0};
            break;
        }
        case FigurePose::Swing: {
            // A Charleston: the right leg kicks forward on beat one and back on beat three while the
            // arms swing the other way, with a bounce on every beat and the hips swivelling.
            const float kick = std::sin(b * kTwoPi * 0.25f);
            legR = {kick > 0.0f ? -50.0f * kick : -32.0f * kick, 0, 4.0f + 22.0f * std::fabs(kick)};
            legL = {-6.0f, 0, -4.0f};
            armL = {55.0f * kick, 0, -40.0f};
            armR = {55.0f * kick, 0, 40.0f};
            bodyOffset.y = -0.06f * OnBeat(b);
            body = {6.0f * OnBeat(b), 16.0f * std::sin(b * kTwoPi * 0.5f), 0};
            headTurn = {0, 0, 10.0f * std::sin(b * kTwoPi * 0.5f)};
            break;
        }
        case FigurePose::March: {
            // Knees high, one foot down on every beat, arms straight and swinging against the legs,
            // chin up.
            const float s = std::sin(b * kTwoPi * 0.5f);
            legL = {-62.0f * std::max(s, 0.0f), 0, 0};
            legR = {-62.0f * std::max(-s, 0.0f), 0, 0};
            armL = {48.0f * s, 0, -5.0f};
            armR = {-48.0f * s, 0, 5.0f};
            body = {-3.0f, 0, 0};
            bodyOffset.y = 0.03f * std::fabs(s);
            headTurn = {-8.0f, 0, 0};
            break;
        }
        case FigurePose::Pop: {
            // Fists pumped up in turn, a nod and a dip on every beat, a side step over each bar.
            const float c = std::cos(b * kTwoPi * 0.5f);
            const float pumpL = std::pow(std::max(c, 0.0f), 2.0f);
            const float pumpR = std::pow(std::max(-c, 0.0f), 2.0f);
            armL = {-40.0f - 130.0f * pumpL, 0, -15.0f};
            armR = {-40.0f - 130.0f * pumpR, 0, 15.0f};
            const float sideStep = std::sin(b * kTwoPi * 0.25f);
            bodyOffset = {0.12f * sideStep, -0.05f * OnBeat(b), 0};
            body = {0, 0, -6.0f * sideStep};
            legL = {0, 0, -14.0f * std::max(-sideStep, 0.0f)};
            legR = {0, 0, 14.0f * std::max(sideStep, 0.0f)};
            headTurn = {16.0f * std::pow(OnBeat(b), 2.0f), 0, 0};
            break;
        }
        case FigurePose::Twist: {
            // The hips swivel one way a beat and back the next, the arms swing against them, feet
            // planted; the dancer sinks low and comes up again every two bars.
            const float s = std::sin(b * kTwoPi * 0.5f);
            body = {8.0f, 38.0f * s, 0};
            bodyOffset.y = -0.14f * (0.5f - 0.5f * std::cos(b * kTwoPi / 8.0f));
            legL = {-10.0f, -38.0f * s, -8.0f};
            legR = {-10.0f, -38.0f * s, 8.0f};
            armL = {-55.0f, -75.0f * s, -25.0f};
            armR = {-55.0f, -75.0f * s, 25.0f};
            headTurn = {0, -30.0f * s, 6.0f * s};
            break;
        }
        case FigurePose::Disco: {
            // The disco point: the right arm up to the corner on one beat and down across the body
            // on the next, hips swaying with it, a hand on the hip, and a spin to close every two bars.
            const float beat = std::fmod(b, 2.0f);
            const float up = beat < 1.0f ? Smooth(beat / 0.3f) : 1.0f - Smooth((beat - 1.0f) / 0.3f);
            armR = {Lerp(-35.0f, -20.0f, up), 0, Lerp(-25.0f, 150.0f, up)};
            armL = {-10.0f, 0, -28.0f};
            body = {0, 0, Lerp(-6.0f, 8.0f, up)};
            bodyOffset.x = Lerp(0.05f, -0.05f, up);
            legL = {0, 0, -6.0f};
            legR = {0, 0, Lerp(4.0f, 14.0f, up)};
            headTurn = {Lerp(12.0f, -15.0f, up), Lerp(-20.0f, 25.0f, up), 0};
            body.y = 360.0f * Smooth((std::fmod(b, 8.0f) - 6.0f) / 2.0f);
            break;
        }
    }
    Put(model.get(), _model, body, bodyOffset);
    Put(head.get(), _head, headTurn);
    Put(leftArm.get(), _leftArm, armL);
    Put(rightArm.get(), _rightArm, armR);
    Put(leftLeg.get(), _leftLeg, legL);
    Put(rightLeg.get(), _rightLeg, legR);
}

void FigureRig::Remember(Transform* t, Rest& rest) {
    if (!t) return;
    rest.rotation = t->localRotation();
    rest.position = t->localPosition();
}

void FigureRig::Put(Transform* t, const Rest& rest, Vector3 euler, Vector3 offset) {
    if (!t) return;
    t->SetLocalRotation(rest.rotation * Quaternion::Euler(euler));
    t->SetLocalPosition(rest.position + offset);
}
