// Build-time sound effect generator: every non-voice sound of the game, synthesised.
//   sfxgen --out DIR [--stamp FILE] [--list]
// Writes DIR/<name>.wav for each sound of the table below (music loops, ambience loops,
// player sounds, doors, clicks). --list prints the names and writes nothing.
// Loops are made periodic: tones complete whole cycles over the loop and noise is filtered
// around the loop, so the last sample runs straight into the first.
#include "common/WavFile.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

using Samples = std::vector<float>;

size_t Count(float seconds) { return static_cast<size_t>(seconds * kRate); }
float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

// Small deterministic noise source: the same sounds on every build.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 4294967295.0f * 2.0f - 1.0f;
    }

private:
    uint32_t _state;
};

Samples WhiteNoise(size_t n, uint32_t seed) {
    Noise noise(seed);
    Samples s(n);
    for (float& v : s) v = noise.Next();
    return s;
}

float LowPassAlpha(float cutoff) { return 1.0f - std::exp(-2.0f * kPi * cutoff / kRate); }

// One-pole low pass. Circular: the filter runs over the buffer twice and keeps the second
// pass, so a loop's end flows into its start.
void LowPass(Samples& s, float cutoff, bool circular) {
    float alpha = LowPassAlpha(cutoff);
    float y = 0.0f;
    if (circular)
        for (float v : s) y += alpha * (v - y);
    for (float& v : s) {
        y += alpha * (v - y);
        v = y;
    }
}

void HighPass(Samples& s, float cutoff, bool circular) {
    Samples low = s;
    LowPass(low, cutoff, circular);
    for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

// Scales to a peak of `peak` (0..1).
void Normalize(Samples& s, float peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top <= 0.0f) return;
    for (float& v : s) v *= peak / top;
}

void Mix(Samples& into, const Samples& add, float gain, size_t offset = 0) {
    for (size_t i = 0; i < add.size() && offset + i < into.size(); ++i) into[offset + i] += add[i] * gain;
}

// A tone of whole cycles over `loopSeconds`, so it loops cleanly.
float LoopFrequency(float wanted, float loopSeconds) {
    return std::max(1.0f, std::round(wanted * loopSeconds)) / loopSeconds;
}

// Fast attack, exponential decay.
float Hit(float t, float attack, float decay) { return std::min(1.0f, t / attack) * std::exp(-t * decay); }

// ---- music loops ----

// A slow minor drone: root, fifth and a wandering third over a breathing tremolo.
Samples MenuMusic(float root, float third, uint32_t seed, float seconds) {
    Samples s(Count(seconds));
    const float f0 = LoopFrequency(root, seconds);
    const float f1 = LoopFrequency(root * 1.5f, seconds);
    const float f2 = LoopFrequency(third, seconds);
    const float f3 = LoopFrequency(root * 2.0f, seconds);
    const float breath = 2.0f / seconds;  // two swells per loop
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float swell = 0.6f + 0.4f * std::sin(2.0f * kPi * breath * t);
        float thirdSwell = 0.5f + 0.5f * std::sin(2.0f * kPi * (1.0f / seconds) * t);
        s[i] = std::sin(2.0f * kPi * f0 * t) * 0.5f + std::sin(2.0f * kPi * f1 * t) * 0.25f * swell +
               std::sin(2.0f * kPi * f2 * t) * 0.2f * thirdSwell + std::sin(2.0f * kPi * f3 * t) * 0.08f * swell;
    }
    Samples air = WhiteNoise(s.size(), seed);
    LowPass(air, 400.0f, true);
    Normalize(air, 1.0f);
    Mix(s, air, 0.08f);
    Normalize(s, 0.5f);
    return s;
}

// A pulsing battle loop: a kick on every beat and a low saw riff.
Samples BossMusic(float seconds) {
    Samples s(Count(seconds));
    const float beat = seconds / 8.0f;
    const float notes[] = {55.0f, 55.0f, 65.41f, 55.0f, 73.42f, 55.0f, 65.41f, 49.0f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        int step = std::min(7, static_cast<int>(t / beat));
        float local = t - step * beat;
        float kick = std::sin(2.0f * kPi * (50.0f + 90.0f * std::exp(-local * 30.0f)) * local) * Hit(local, 0.002f, 9.0f);
        float f = notes[step];
        float phase = std::fmod(f * t, 1.0f);
        // Each note dies away just before the next beat, so beats (and the loop) join smoothly.
        float release = std::min(1.0f, (beat - local) / 0.01f);
        float saw = (phase * 2.0f - 1.0f) * Hit(local, 0.01f, 3.0f) * release;
        s[i] = kick * 0.7f + saw * 0.3f;
    }
    LowPass(s, 1800.0f, true);
    Normalize(s, 0.55f);
    return s;
}

// ---- ambience loops ----

// Wind through a tunnel: low rumbling noise that swells, with a faint drip now and then.
Samples TunnelAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 101u);
    LowPass(s, 180.0f, true);
    LowPass(s, 180.0f, true);
    Normalize(s, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.7f + 0.3f * std::sin(2.0f * kPi * (1.0f / seconds) * TimeOf(i));
    const float drips[] = {1.3f, 4.1f, 6.6f};
    for (float at : drips) {
        Samples drip(Count(0.12f));
        for (size_t i = 0; i < drip.size(); ++i) {
            float t = TimeOf(i);
            drip[i] = std::sin(2.0f * kPi * (1400.0f - 3000.0f * t) * t) * Hit(t, 0.001f, 40.0f);
        }
        Mix(s, drip, 0.25f, Count(at));
    }
    Normalize(s, 0.45f);
    return s;
}

// A station: mains hum of the lamps under a wide, soft hiss.
Samples PlatformAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 202u);
    LowPass(s, 900.0f, true);
    Normalize(s, 0.4f);
    const float hum = LoopFrequency(100.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] += 0.25f * std::sin(2.0f * kPi * hum * t) + 0.1f * std::sin(2.0f * kPi * hum * 2.0f * t);
    }
    Normalize(s, 0.35f);
    return s;
}

// A freight yard at night: gusts and a distant metallic creak.
Samples YardAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 303u);
    LowPass(s, 350.0f, true);
    Normalize(s, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] *= 0.45f + 0.55f * std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * (2.0f / seconds) * t), 2.0f);
    }
    Samples creak(Count(0.8f));
    for (size_t i = 0; i < creak.size(); ++i) {
        float t = TimeOf(i);
        creak[i] = std::sin(2.0f * kPi * (220.0f + 60.0f * std::sin(2.0f * kPi * 3.0f * t)) * t) *
                   std::sin(kPi * t / 0.8f) * 0.5f;
    }
    Mix(s, creak, 0.2f, Count(seconds * 0.55f));
    Normalize(s, 0.4f);
    return s;
}

// A closed room: a steady electrical buzz and near silence.
Samples RoomAmbience(float seconds) {
    Samples s(Count(seconds));
    const float buzz = LoopFrequency(120.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float phase = std::fmod(buzz * t, 1.0f);
        s[i] = (phase < 0.5f ? 1.0f : -1.0f) * 0.2f;
    }
    LowPass(s, 500.0f, true);
    Samples air = WhiteNoise(s.size(), 404u);
    LowPass(air, 2500.0f, true);
    Normalize(air, 1.0f);
    Mix(s, air, 0.05f);
    Normalize(s, 0.25f);
    return s;
}

// Rain on a roof: bright hiss with many small drops.
Samples RainAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 505u);
    HighPass(s, 600.0f, true);
    LowPass(s, 5000.0f, true);
    Normalize(s, 0.5f);
    Noise where(606u);
    for (int d = 0; d < 60; ++d) {
        size_t at = static_cast<size_t>((where.Next() * 0.5f + 0.5f) * (s.size() - Count(0.03f)));
        float pitch = 2500.0f + 1500.0f * where.Next();
        for (size_t i = 0; i < Count(0.03f); ++i) {
            float t = TimeOf(i);
            s[at + i] += 0.4f * std::sin(2.0f * kPi * pitch * t) * Hit(t, 0.0005f, 150.0f);
        }
    }
    Normalize(s, 0.4f);
    return s;
}

// ---- one-shots ----

// A breath and a shoe leaving the ground.
Samples JumpSound() {
    Samples s = WhiteNoise(Count(0.25f), 11u);
    LowPass(s, 1200.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.02f, 14.0f);
    Normalize(s, 0.5f);
    return s;
}

// Clothes rustling as the body goes down or up.
Samples SitSound() {
    Samples s = WhiteNoise(Count(0.35f), 12u);
    HighPass(s, 800.0f, false);
    LowPass(s, 4000.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] *= std::sin(kPi * t / 0.35f) * (0.7f + 0.3f * std::sin(2.0f * kPi * 18.0f * t));
    }
    Normalize(s, 0.35f);
    return s;
}

// Hands on metal rungs: two dull clanks.
Samples ClimbSound() {
    Samples s(Count(0.5f));
    for (int k = 0; k < 2; ++k) {
        Samples clank(Count(0.2f));
        for (size_t i = 0; i < clank.size(); ++i) {
            float t = TimeOf(i);
            clank[i] = (std::sin(2.0f * kPi * 430.0f * t) + 0.6f * std::sin(2.0f * kPi * 1130.0f * t)) * Hit(t, 0.001f, 30.0f);
        }
        Mix(s, clank, 1.0f, Count(0.25f * k));
    }
    Normalize(s, 0.45f);
    return s;
}

// Something heavy scraping over concrete; loops while pushing.
Samples PushSound(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 14u);
    LowPass(s, 500.0f, true);
    Normalize(s, 1.0f);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.6f + 0.4f * std::sin(2.0f * kPi * (4.0f / seconds) * TimeOf(i));
    Normalize(s, 0.4f);
    return s;
}

// A dull thud and a grunt-like low tone.
Samples HurtSound() {
    Samples s(Count(0.4f));
    Samples thud = WhiteNoise(s.size(), 15u);
    LowPass(thud, 300.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = thud[i] * Hit(t, 0.002f, 12.0f) * 3.0f + std::sin(2.0f * kPi * (140.0f - 60.0f * t) * t) * Hit(t, 0.01f, 6.0f);
    }
    Normalize(s, 0.6f);
    return s;
}

// A door swinging on dry hinges: a rising creak and a soft knock at the end.
Samples DoorOpenSound() {
    const float seconds = 0.9f;
    Samples s(Count(seconds));
    Noise jitter(16u);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = 180.0f + 240.0f * t / seconds + 30.0f * jitter.Next();
        phase += f / kRate;
        float saw = std::fmod(phase, 1.0f) * 2.0f - 1.0f;
        // The hinge sticks and slips: a pulsing amplitude.
        float stick = 0.5f + 0.5f * std::sin(2.0f * kPi * 11.0f * t);
        s[i] = saw * stick * std::sin(kPi * std::min(1.0f, t / (seconds * 0.85f)));
    }
    LowPass(s, 2200.0f, false);
    Samples knock = WhiteNoise(Count(0.12f), 17u);
    LowPass(knock, 250.0f, false);
    for (size_t i = 0; i < knock.size(); ++i) knock[i] *= Hit(TimeOf(i), 0.001f, 35.0f) * 4.0f;
    Mix(s, knock, 1.0f, Count(seconds - 0.12f));
    Normalize(s, 0.5f);
    return s;
}

// A door shutting: a heavy low knock with a latch click.
Samples DoorCloseSound() {
    Samples s = WhiteNoise(Count(0.4f), 18u);
    LowPass(s, 220.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.001f, 16.0f);
    Normalize(s, 1.0f);
    Samples latch(Count(0.03f));
    for (size_t i = 0; i < latch.size(); ++i) latch[i] = std::sin(2.0f * kPi * 3200.0f * TimeOf(i)) * Hit(TimeOf(i), 0.0005f, 200.0f);
    Mix(s, latch, 0.5f, Count(0.04f));
    Normalize(s, 0.6f);
    return s;
}

// A short bright UI click.
Samples ClickSound() {
    Samples s(Count(0.06f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = (std::sin(2.0f * kPi * 1800.0f * t) + 0.5f * std::sin(2.0f * kPi * 3600.0f * t)) * Hit(t, 0.0005f, 90.0f);
    }
    Normalize(s, 0.5f);
    return s;
}

// A light switch: a tiny plastic snap.
Samples SwitchSound() {
    Samples s = WhiteNoise(Count(0.05f), 19u);
    HighPass(s, 2000.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.0003f, 150.0f);
    Normalize(s, 0.5f);
    return s;
}

// Picking something up: a quick soft rising blip.
Samples PickupSound() {
    Samples s(Count(0.18f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * (500.0f + 1500.0f * t) * t) * Hit(t, 0.005f, 18.0f);
    }
    Normalize(s, 0.45f);
    return s;
}

// ---- the freight yard: hand items, wagons, mouths, the coin puzzle ----

// A spray can: a hissing rush of bright noise that starts hard and tails off.
Samples SpraySound() {
    Samples s = WhiteNoise(Count(0.45f), 61u);
    HighPass(s, 3000.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] *= std::min(1.0f, t / 0.02f) * (t < 0.32f ? 1.0f : std::exp(-(t - 0.32f) * 25.0f));
    }
    Normalize(s, 0.4f);
    return s;
}

// A guitar swung through the air: a short whoosh that rises and falls.
Samples SwingSound() {
    Samples s = WhiteNoise(Count(0.3f), 62u);
    LowPass(s, 900.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= std::sin(kPi * TimeOf(i) / 0.3f);
    Normalize(s, 0.45f);
    return s;
}

// A guitar striking metal: a thud under an open chord that rings out.
Samples GuitarHitSound() {
    Samples s(Count(1.0f));
    const float strings[] = {82.4f, 110.0f, 146.8f, 196.0f, 246.9f, 329.6f};
    for (size_t k = 0; k < 6; ++k) {
        float start = 0.008f * static_cast<float>(k);
        for (size_t i = Count(start); i < s.size(); ++i) {
            float t = TimeOf(i) - start;
            float f = strings[k];
            s[i] += (std::sin(2.0f * kPi * f * t) + 0.4f * std::sin(4.0f * kPi * f * t)) * Hit(t, 0.002f, 4.0f) * 0.3f;
        }
    }
    Samples thud = WhiteNoise(Count(0.15f), 63u);
    LowPass(thud, 300.0f, false);
    for (size_t i = 0; i < thud.size(); ++i) thud[i] *= Hit(TimeOf(i), 0.001f, 30.0f) * 4.0f;
    Mix(s, thud, 1.0f);
    Normalize(s, 0.6f);
    return s;
}

// A coin: two bright partials that ring and fade.
Samples CoinSound() {
    Samples s(Count(0.5f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float second = t > 0.07f ? Hit(t - 0.07f, 0.002f, 9.0f) : 0.0f;
        s[i] = std::sin(2.0f * kPi * 1975.0f * t) * Hit(t, 0.002f, 12.0f) + std::sin(2.0f * kPi * 2637.0f * t) * second;
    }
    Normalize(s, 0.4f);
    return s;
}

// A burst: a crack over a deep rumble that rolls away; `seconds` sets its size.
Samples ExplosionSound(float seconds, uint32_t seed) {
    Samples s = WhiteNoise(Count(seconds), seed);
    LowPass(s, 500.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.004f, 4.0f / seconds);
    Samples crack = WhiteNoise(Count(0.08f), seed + 1u);
    for (size_t i = 0; i < crack.size(); ++i) crack[i] *= Hit(TimeOf(i), 0.0005f, 60.0f);
    Mix(s, crack, 0.6f);
    Normalize(s, 0.8f);
    return s;
}

// A monster chicken's cry: a harsh squawk whose pitch jumps up and wobbles down.
Samples ChickenCrySound() {
    Samples s(Count(0.8f));
    Noise rasp(64u);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = (t < 0.12f ? 500.0f + 3000.0f * t : 860.0f - 300.0f * t) * (1.0f + 0.08f * std::sin(2.0f * kPi * 30.0f * t));
        phase += f / kRate;
        float saw = std::fmod(phase, 1.0f) * 2.0f - 1.0f;
        s[i] = (saw + 0.3f * rasp.Next()) * std::min(1.0f, t / 0.01f) * std::exp(-t * 2.5f);
    }
    LowPass(s, 3500.0f, false);
    Normalize(s, 0.6f);
    return s;
}

// A mouth snapping shut: a wet smack and the click of teeth.
Samples MouthSnapSound() {
    Samples s = WhiteNoise(Count(0.25f), 65u);
    LowPass(s, 700.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.003f, 22.0f);
    Samples click(Count(0.02f));
    for (size_t i = 0; i < click.size(); ++i) click[i] = std::sin(2.0f * kPi * 4200.0f * TimeOf(i)) * Hit(TimeOf(i), 0.0003f, 250.0f);
    Mix(s, click, 0.4f, Count(0.05f));
    Normalize(s, 0.6f);
    return s;
}

// The door gives: a bright rising arpeggio.
Samples SuccessSound() {
    Samples s(Count(1.1f));
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (size_t k = 0; k < 4; ++k) {
        float start = 0.12f * static_cast<float>(k);
        for (size_t i = Count(start); i < s.size(); ++i) {
            float t = TimeOf(i) - start;
            s[i] += std::sin(2.0f * kPi * notes[k] * t) * Hit(t, 0.005f, 3.5f);
        }
    }
    Normalize(s, 0.5f);
    return s;
}

// A monster wakes: a low swell of clashing tones with a scrape on top.
Samples ScarySound() {
    const float seconds = 2.5f;
    Samples s(Count(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float swell = std::sin(kPi * t / seconds);
        s[i] = (std::sin(2.0f * kPi * 55.0f * t) + 0.7f * std::sin(2.0f * kPi * 58.3f * t) +
                0.4f * std::sin(2.0f * kPi * 77.8f * t)) * swell;
    }
    Samples scrape = WhiteNoise(s.size(), 66u);
    HighPass(scrape, 1800.0f, false);
    for (size_t i = 0; i < scrape.size(); ++i) scrape[i] *= std::sin(kPi * TimeOf(i) / seconds) * 0.3f;
    Mix(s, scrape, 1.0f);
    Normalize(s, 0.7f);
    return s;
}

// The laptop waking: two short square beeps.
Samples LaptopBeepSound() {
    Samples s(Count(0.4f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        bool on = t < 0.1f || (t > 0.18f && t < 0.3f);
        float f = t < 0.15f ? 880.0f : 1320.0f;
        s[i] = on ? (std::sin(2.0f * kPi * f * t) > 0 ? 0.5f : -0.5f) : 0.0f;
    }
    LowPass(s, 5000.0f, false);
    Normalize(s, 0.3f);
    return s;
}

// ---- the picture level: check button, wagons, chickens, toys ----

// One cluck: a short nasal tone that drops in pitch.
void Cluck(Samples& s, size_t at, float pitch) {
    for (size_t i = 0; i < Count(0.09f) && at + i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = pitch * (1.0f - 1.5f * t);
        float tone = std::sin(2.0f * kPi * f * t) + 0.6f * std::sin(6.0f * kPi * f * t) + 0.3f * std::sin(10.0f * kPi * f * t);
        s[at + i] += tone * Hit(t, 0.004f, 25.0f);
    }
}

// A big push button: a plastic clack and the spring's short ring.
Samples ButtonPressSound() {
    Samples s = WhiteNoise(Count(0.18f), 31u);
    LowPass(s, 1800.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = s[i] * Hit(t, 0.0005f, 60.0f) * 2.0f + std::sin(2.0f * kPi * 950.0f * t) * Hit(t, 0.001f, 30.0f) * 0.3f;
    }
    Normalize(s, 0.55f);
    return s;
}

// A wrong answer: two low, rasping buzzer pulses.
Samples ErrorSound() {
    Samples s(Count(0.55f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        bool on = t < 0.22f || (t > 0.3f && t < 0.52f);
        float square = std::sin(2.0f * kPi * 110.0f * t) > 0 ? 1.0f : -1.0f;
        s[i] = on ? square * 0.6f + std::sin(2.0f * kPi * 220.0f * t) * 0.3f : 0.0f;
    }
    LowPass(s, 2500.0f, false);
    Normalize(s, 0.4f);
    return s;
}

// Standing wagons shaken from below: a deep rumble with loose metal rattling on it.
Samples WagonsShakeSound() {
    const float seconds = 3.0f;
    Samples s = WhiteNoise(Count(seconds), 32u);
    LowPass(s, 90.0f, false);
    Normalize(s, 1.0f);
    Samples rattle = WhiteNoise(s.size(), 33u);
    HighPass(rattle, 2500.0f, false);
    Noise pick(34u);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float fade = std::min(1.0f, t / 0.2f) * (1.0f - t / seconds);
        // The rattles come in clusters, like bolts knocking in their holes.
        float knock = std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * 13.0f * t + 3.0f * std::sin(2.0f * kPi * 1.7f * t)), 8.0f);
        s[i] = (s[i] * 0.8f + rattle[i] * knock * 0.25f + pick.Next() * 0.01f) * fade;
    }
    Normalize(s, 0.6f);
    return s;
}

// A wagon sliding across the track: a short rumble of wheels with a screech of steel on steel.
Samples WagonSlideSound() {
    const float seconds = 0.45f;
    Samples rumble = WhiteNoise(Count(seconds), 41u);
    LowPass(rumble, 160.0f, false);
    Normalize(rumble, 1.0f);
    Samples screech = WhiteNoise(rumble.size(), 42u);
    HighPass(screech, 2200.0f, false);
    LowPass(screech, 5000.0f, false);
    Normalize(screech, 1.0f);
    Samples s(rumble.size());
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float body = std::min(1.0f, t / 0.03f) * std::max(0.0f, 1.0f - t / seconds);
        s[i] = rumble[i] * body * 0.8f + screech[i] * Hit(t, 0.01f, 9.0f) * 0.3f;
    }
    Normalize(s, 0.55f);
    return s;
}

// Panicked chickens: clucks, a squawk and the beating of wings, falling from above.
Samples ChickenFlockSound() {
    const float seconds = 2.5f;
    Samples s(Count(seconds));
    Noise pick(35u);
    for (float t = 0.05f; t < seconds - 0.2f; t += 0.11f + 0.08f * (pick.Next() + 1.0f))
        Cluck(s, Count(t), 650.0f + 200.0f * pick.Next());
    Samples wings = WhiteNoise(s.size(), 36u);
    LowPass(wings, 700.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float beat = std::pow(std::fabs(std::sin(2.0f * kPi * 7.0f * t)), 6.0f);
        s[i] += wings[i] * beat * 3.0f * (1.0f - t / seconds);
    }
    Normalize(s, 0.55f);
    return s;
}

// A chicken hitting the floor: a wet thud and a cut-off squawk.
Samples ChickenSplatSound() {
    Samples s = WhiteNoise(Count(0.5f), 37u);
    LowPass(s, 400.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.002f, 14.0f) * 3.0f;
    Samples squish = WhiteNoise(Count(0.2f), 38u);
    HighPass(squish, 1200.0f, false);
    for (size_t i = 0; i < squish.size(); ++i) squish[i] *= Hit(TimeOf(i), 0.005f, 20.0f);
    Mix(s, squish, 0.5f, Count(0.02f));
    Cluck(s, 0, 900.0f);
    Normalize(s, 0.6f);
    return s;
}

// A wind-up toy train setting off: two-note tin whistle, then the clatter of little wheels.
Samples ToyTrainSound() {
    const float seconds = 2.2f;
    Samples s(Count(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        if (t < 0.7f) {
            float f = t < 0.3f ? 1320.0f : 1560.0f;
            float gate = (t < 0.27f || (t > 0.33f && t < 0.68f)) ? 1.0f : 0.0f;
            s[i] = (std::sin(2.0f * kPi * f * t) + 0.4f * std::sin(2.0f * kPi * f * 1.5f * t)) * gate * 0.5f;
        }
        float since = t - 0.6f;
        if (since > 0) {
            float tick = std::fmod(since, 0.12f);
            s[i] += std::sin(2.0f * kPi * 2600.0f * tick) * Hit(tick, 0.0005f, 120.0f) * 0.5f;
        }
    }
    Normalize(s, 0.45f);
    return s;
}

// Wolves far off: two long howls that rise, hold with a tremble and fall away.
Samples WolvesSound() {
    const float seconds = 3.5f;
    Samples s(Count(seconds));
    struct Howl {
        float start, length, base;
    };
    for (const Howl& h : {Howl{0.0f, 2.6f, 330.0f}, Howl{0.9f, 2.5f, 410.0f}}) {
        float phase = 0.0f;
        for (size_t i = Count(h.start); i < s.size(); ++i) {
            float t = TimeOf(i) - h.start;
            if (t > h.length) break;
            float x = t / h.length;
            float glide = x < 0.25f ? x / 0.25f : (x < 0.7f ? 1.0f : 1.0f - (x - 0.7f) / 0.3f * 0.6f);
            float f = h.base * (0.75f + 0.35f * glide) * (1.0f + 0.01f * std::sin(2.0f * kPi * 5.5f * t));
            phase += f / kRate;
            s[i] += (std::sin(2.0f * kPi * phase) + 0.25f * std::sin(4.0f * kPi * phase)) * std::sin(kPi * x);
        }
    }
    LowPass(s, 1500.0f, false);
    Normalize(s, 0.4f);
    return s;
}

// ---- the train tunnel: trains, keypad, wall button, ghosts, radar ----

// Trains in a tunnel: a deep, pulsing roar with the clack of wheels over rail joints.
Samples TrainRumble(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 701u);
    LowPass(s, 140.0f, true);
    LowPass(s, 140.0f, true);
    Normalize(s, 1.0f);
    const float pulse = LoopFrequency(3.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.75f + 0.25f * std::sin(2.0f * kPi * pulse * TimeOf(i));
    const int clacks = static_cast<int>(seconds * 2.0f);
    for (int k = 0; k < clacks; ++k) {
        Samples clack = WhiteNoise(Count(0.08f), 702u + static_cast<uint32_t>(k));
        LowPass(clack, 900.0f, false);
        for (size_t i = 0; i < clack.size(); ++i) clack[i] *= Hit(TimeOf(i), 0.001f, 45.0f);
        Normalize(clack, 1.0f);
        Mix(s, clack, 0.35f, Count(k * 0.5f + (k % 2) * 0.12f));
    }
    Normalize(s, 0.55f);
    return s;
}

// A blast: a sharp crack, a long low boom and falling debris.
Samples TrainExplosionSound() {
    const float seconds = 2.2f;
    Samples boom = WhiteNoise(Count(seconds), 711u);
    LowPass(boom, 220.0f, false);
    Normalize(boom, 1.0f);
    Samples crack = WhiteNoise(Count(0.15f), 712u);
    HighPass(crack, 1500.0f, false);
    Samples s(Count(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = boom[i] * Hit(t, 0.004f, 2.2f) + std::sin(2.0f * kPi * (60.0f - 20.0f * t) * t) * Hit(t, 0.01f, 3.0f) * 0.5f;
    }
    for (size_t i = 0; i < crack.size(); ++i) crack[i] *= Hit(TimeOf(i), 0.0005f, 40.0f);
    Mix(s, crack, 0.8f);
    Normalize(s, 0.8f);
    return s;
}

// A keypad key: a short square beep.
Samples KeypadClickSound() {
    Samples s(Count(0.07f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = (std::fmod(1200.0f * t, 1.0f) < 0.5f ? 1.0f : -1.0f) * std::min(1.0f, (0.07f - t) / 0.01f);
    }
    LowPass(s, 4000.0f, false);
    Normalize(s, 0.35f);
    return s;
}

// A refused code: two low buzzes.
Samples WrongCodeSound() {
    Samples s(Count(0.55f));
    for (int k = 0; k < 2; ++k)
        for (size_t i = 0; i < Count(0.2f); ++i) {
            float t = TimeOf(i);
            float saw = std::fmod(150.0f * t, 1.0f) * 2.0f - 1.0f;
            s[Count(0.3f * k) + i] += saw * std::min(1.0f, (0.2f - t) / 0.01f) * std::min(1.0f, t / 0.005f);
        }
    LowPass(s, 1500.0f, false);
    Normalize(s, 0.45f);
    return s;
}

// The right code: a bright rising two-note chime.
Samples CorrectCodeSound() {
    Samples s(Count(0.7f));
    const float notes[] = {880.0f, 1318.5f};
    for (int k = 0; k < 2; ++k)
        for (size_t i = 0; i + Count(0.15f * k) < s.size(); ++i) {
            float t = TimeOf(i);
            s[Count(0.15f * k) + i] += std::sin(2.0f * kPi * notes[k] * t) * Hit(t, 0.003f, 6.0f);
        }
    Normalize(s, 0.45f);
    return s;
}

// A heavy wall button: a plastic clack and a thud behind the wall.
Samples WallButtonSound() {
    Samples s = WhiteNoise(Count(0.35f), 721u);
    LowPass(s, 600.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.001f, 20.0f);
    Samples clack(Count(0.04f));
    for (size_t i = 0; i < clack.size(); ++i) clack[i] = std::sin(2.0f * kPi * 2400.0f * TimeOf(i)) * Hit(TimeOf(i), 0.0005f, 120.0f);
    Mix(s, clack, 0.6f);
    Normalize(s, 0.55f);
    return s;
}

// A crate landing hard: a crunch of wood and a dull boom.
Samples CrateCrashSound() {
    Samples s = WhiteNoise(Count(0.9f), 731u);
    LowPass(s, 1800.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = s[i] * Hit(t, 0.002f, 7.0f) + std::sin(2.0f * kPi * (80.0f - 30.0f * t) * t) * Hit(t, 0.003f, 5.0f);
    }
    Normalize(s, 0.75f);
    return s;
}

// A ghost: a hollow, wavering moan over breathy air.
Samples GhostSound() {
    const float seconds = 2.5f;
    Samples s(Count(seconds));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = 330.0f + 60.0f * std::sin(2.0f * kPi * 0.8f * t) + 8.0f * std::sin(2.0f * kPi * 6.0f * t);
        phase += f / kRate;
        s[i] = std::sin(2.0f * kPi * phase) * std::sin(kPi * t / seconds);
    }
    Samples air = WhiteNoise(s.size(), 741u);
    LowPass(air, 1200.0f, false);
    Normalize(air, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] += air[i] * 0.25f * std::sin(kPi * TimeOf(i) / seconds);
    Normalize(s, 0.4f);
    return s;
}

// A radar's ping: a short clean tone.
Samples RadarBeepSound() {
    Samples s(Count(0.09f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * 1500.0f * t) * std::min(1.0f, t / 0.003f) * std::min(1.0f, (0.09f - t) / 0.02f);
    }
    Normalize(s, 0.4f);
    return s;
}

// ---- the Inspector's arena: slams, frost, dogs, roar, jetpack ----

// The ground slam: a deep boom with a rumbling tail.
Samples SlamSound() {
    Samples s(Count(1.2f));
    Samples rumble = WhiteNoise(s.size(), 71u);
    LowPass(rumble, 120.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * (70.0f - 30.0f * t) * t) * Hit(t, 0.003f, 4.0f) + rumble[i] * Hit(t, 0.01f, 2.5f) * 4.0f;
    }
    Normalize(s, 0.8f);
    return s;
}

// Frost setting in: a bright crackle over a falling shimmer.
Samples FreezeSound() {
    Samples s(Count(0.8f));
    Samples crackle = WhiteNoise(s.size(), 72u);
    HighPass(crackle, 3000.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = crackle[i] * Hit(t, 0.005f, 5.0f) + 0.4f * std::sin(2.0f * kPi * (2400.0f - 1200.0f * t) * t) * Hit(t, 0.02f, 4.0f);
    }
    Normalize(s, 0.6f);
    return s;
}

// A dog's bark: two short growling bursts.
Samples BarkSound() {
    Samples s(Count(0.45f));
    Samples grit = WhiteNoise(s.size(), 73u);
    LowPass(grit, 1500.0f, false);
    for (float start : {0.0f, 0.22f})
        for (size_t i = Count(start); i < s.size() && i < Count(start + 0.18f); ++i) {
            float t = TimeOf(i) - start;
            float f = 380.0f + 200.0f * std::exp(-t * 25.0f);
            s[i] += (std::sin(2.0f * kPi * f * t) + 0.6f * grit[i]) * Hit(t, 0.004f, 16.0f);
        }
    Normalize(s, 0.6f);
    return s;
}

// A dog's yelp as it falls.
Samples YelpSound() {
    Samples s(Count(0.5f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * (1100.0f - 900.0f * t) * t) * Hit(t, 0.005f, 7.0f);
    }
    Normalize(s, 0.5f);
    return s;
}

// The far lunge: a train-like roar rushing past.
Samples RoarSound() {
    Samples s(Count(1.2f));
    Samples rush = WhiteNoise(s.size(), 74u);
    LowPass(rush, 600.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float swell = std::sin(kPi * std::min(1.0f, t / 1.2f));
        s[i] = (rush[i] * 3.0f + 0.5f * std::sin(2.0f * kPi * 90.0f * t)) * swell;
    }
    Normalize(s, 0.7f);
    return s;
}

// The jetpack: a steady hiss with a low burn, looping.
Samples JetpackSound() {
    const float seconds = 2.0f;
    Samples s(Count(seconds));
    Samples hiss = WhiteNoise(s.size(), 75u);
    LowPass(hiss, 2500.0f, true);
    const float f = LoopFrequency(55.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) s[i] = hiss[i] * 2.0f + 0.3f * std::sin(2.0f * kPi * f * TimeOf(i));
    Normalize(s, 0.5f);
    return s;
}




// ---- scene 7, the rising wagons: the lift, the railroad switch, the gate ----

// A wagon heaving itself up: a hydraulic thump and a hiss that fades.
Samples C2L2WagonLiftSound() {
    Samples s(Count(0.9f));
    Samples hiss = WhiteNoise(s.size(), 81u);
    HighPass(hiss, 1800.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * (55.0f + 25.0f * t) * t) * Hit(t, 0.004f, 6.0f) + hiss[i] * 0.5f * Hit(t, 0.05f, 3.5f);
    }
    Normalize(s, 0.6f);
    return s;
}

// A lever thrown over and the points sliding: a clank, a grinding slide, a second clank.
Samples C2L2RailSwitchSound() {
    Samples s(Count(1.1f));
    Samples grind = WhiteNoise(s.size(), 82u);
    LowPass(grind, 900.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float slide = t > 0.15f && t < 0.9f ? std::sin(kPi * (t - 0.15f) / 0.75f) : 0.0f;
        s[i] = grind[i] * 2.0f * slide;
        for (float at : {0.0f, 0.95f})
            if (t >= at) s[i] += 0.8f * std::sin(2.0f * kPi * 720.0f * (t - at)) * Hit(t - at, 0.002f, 30.0f);
    }
    Normalize(s, 0.7f);
    return s;
}

// A heavy gate swinging up on old hinges: a long creak rising in pitch over a low rumble.
Samples C2L2GateOpenSound() {
    Samples s(Count(1.2f));
    Samples rumble = WhiteNoise(s.size(), 83u);
    LowPass(rumble, 200.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float creak = std::sin(2.0f * kPi * (180.0f + 140.0f * t) * t) * (0.6f + 0.4f * std::sin(2.0f * kPi * 23.0f * t));
        s[i] = creak * 0.5f * std::sin(kPi * t / 1.2f) + rumble[i] * 3.0f * Hit(t, 0.05f, 1.5f);
    }
    Normalize(s, 0.6f);
    return s;
}

// ---- scene 6: the Jacks' station ----

// The dancing Jack's disco loop: four-on-the-floor kick, offbeat hats, a bouncing bass and a
// bright plucked guitar chord on the twos and fours.
Samples C2L1DanceMusic(float seconds) {
    Samples s(Count(seconds));
    const float beat = seconds / 16.0f;  // 16 beats a loop
    const float bass[] = {82.41f, 82.41f, 123.47f, 82.41f, 110.0f, 110.0f, 98.0f, 123.47f};
    const float chord[] = {329.6f, 415.3f, 493.9f};
    Samples hats = WhiteNoise(s.size(), 611u);
    HighPass(hats, 6000.0f, true);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        int step = std::min(15, static_cast<int>(t / beat));
        float local = t - step * beat;
        float release = std::min(1.0f, (beat - local) / 0.01f);
        float kick = std::sin(2.0f * kPi * (45.0f + 100.0f * std::exp(-local * 35.0f)) * local) * Hit(local, 0.002f, 10.0f);
        float half = std::fmod(local, beat * 0.5f);
        float hat = (local >= beat * 0.5f ? hats[i] * Hit(half, 0.001f, 40.0f) : 0.0f);
        float f = bass[(step / 2) % 8];
        float b = (std::fmod(f * t, 1.0f) * 2.0f - 1.0f) * Hit(local, 0.005f, 5.0f) * release;
        float g = 0.0f;
        if (step % 2 == 1)
            for (float c : chord)
                g += (std::sin(2.0f * kPi * c * t) + 0.3f * std::sin(4.0f * kPi * c * t)) * Hit(local, 0.003f, 7.0f) * release;
        s[i] = kick * 0.6f + hat * 0.12f + b * 0.25f + g * 0.12f;
    }
    Normalize(s, 0.55f);
    return s;
}

// The claw machine's button: a plastic clack and a coin dropping inside.
Samples C2L1ClawClick() {
    Samples s(Count(0.45f));
    Samples clack = WhiteNoise(Count(0.05f), 612u);
    LowPass(clack, 2500.0f, false);
    for (size_t i = 0; i < clack.size(); ++i) clack[i] *= Hit(TimeOf(i), 0.0005f, 80.0f);
    Mix(s, clack, 1.0f);
    for (size_t i = Count(0.12f); i < s.size(); ++i) {
        float t = TimeOf(i) - 0.12f;
        s[i] += 0.5f * std::sin(2.0f * kPi * 1760.0f * t) * Hit(t, 0.002f, 14.0f);
    }
    Normalize(s, 0.5f);
    return s;
}

// The claw on its rails: a whirring motor that rises and falls with a little jingle on top.
Samples C2L1ClawMove() {
    const float seconds = 3.6f;
    Samples s(Count(seconds));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = 140.0f + 40.0f * std::sin(2.0f * kPi * t / 1.2f);
        phase += f / kRate;
        float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (seconds - t) / 0.2f);
        float whirr = (std::fmod(phase, 1.0f) * 2.0f - 1.0f) * 0.4f + std::sin(2.0f * kPi * phase * 2.0f) * 0.3f;
        float jingle = std::sin(2.0f * kPi * (880.0f + 220.0f * static_cast<float>(static_cast<int>(t * 4.0f) % 4)) * t) * 0.08f;
        s[i] = (whirr + jingle) * env;
    }
    LowPass(s, 2000.0f, false);
    Normalize(s, 0.35f);
    return s;
}

// A prize lands in the tray: a soft thud and a rattle.
Samples C2L1ClawDrop() {
    Samples s = WhiteNoise(Count(0.4f), 613u);
    LowPass(s, 700.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] *= Hit(t, 0.002f, 18.0f) + 0.3f * Hit(std::fmod(t, 0.07f), 0.001f, 60.0f) * std::exp(-t * 6.0f);
    }
    Normalize(s, 0.6f);
    return s;
}

// The Jacks gather: a rising brass-like swell over a drum roll.
Samples C2L1Epic() {
    const float seconds = 3.0f;
    Samples s(Count(seconds));
    const float notes[] = {110.0f, 164.8f, 220.0f, 277.2f};
    Samples roll = WhiteNoise(s.size(), 614u);
    LowPass(roll, 900.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float swell = std::min(1.0f, t / seconds) * std::min(1.0f, (seconds - t) / 0.1f);
        float v = 0.0f;
        for (float f : notes) {
            float phase = std::fmod(f * (1.0f + 0.03f * t) * t, 1.0f);
            v += (phase * 2.0f - 1.0f) * 0.25f;
        }
        float hitRate = 6.0f + 10.0f * t / seconds;
        float drum = roll[i] * Hit(std::fmod(t, 1.0f / hitRate), 0.001f, 40.0f);
        s[i] = v * swell * 0.6f + drum * swell * 0.5f;
    }
    LowPass(s, 2500.0f, false);
    Normalize(s, 0.6f);
    return s;
}

// The giant appears: a huge orchestral hit with a long low tail.
Samples C2L1Epic2() {
    const float seconds = 4.0f;
    Samples s(Count(seconds));
    const float notes[] = {55.0f, 110.0f, 164.8f, 220.0f, 261.6f, 329.6f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float v = 0.0f;
        for (float f : notes) v += (std::fmod(f * t, 1.0f) * 2.0f - 1.0f) * 0.2f;
        s[i] = v * Hit(t, 0.01f, 0.9f);
    }
    LowPass(s, 1600.0f, false);
    Samples boom = ExplosionSound(2.0f, 615u);
    Mix(s, boom, 0.7f);
    Normalize(s, 0.75f);
    return s;
}

// ---- scene 8, the pairs yard: wagons that vanish, the ghost's scream, the heavy gate ----

// A matched pair of wagons vanishes: a falling whoosh that ends in a soft pop.
Samples C2L3WagonGoneSound() {
    const float seconds = 0.6f;
    Samples s = WhiteNoise(Count(seconds), 801u);
    LowPass(s, 1800.0f, false);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = 900.0f * std::exp(-t * 4.0f) + 120.0f;
        phase += f / kRate;
        s[i] = (s[i] * 1.5f + 0.6f * std::sin(2.0f * kPi * phase)) * std::sin(kPi * t / seconds);
    }
    Samples pop(Count(0.08f));
    for (size_t i = 0; i < pop.size(); ++i) pop[i] = std::sin(2.0f * kPi * 180.0f * TimeOf(i)) * Hit(TimeOf(i), 0.002f, 40.0f);
    Mix(s, pop, 1.2f, Count(seconds - 0.1f));
    Normalize(s, 0.45f);
    return s;
}

// The ghost leaps out of its wagon: a shrill rising shriek over rushing breath.
Samples C2L3GhostScreamSound() {
    const float seconds = 1.4f;
    Samples s(Count(seconds));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = 700.0f + 900.0f * std::min(1.0f, t / 0.3f) + 40.0f * std::sin(2.0f * kPi * 13.0f * t);
        phase += f / kRate;
        float wave = std::sin(2.0f * kPi * phase) + 0.5f * std::sin(2.0f * kPi * 2.01f * phase);
        s[i] = wave * std::min(1.0f, t / 0.03f) * std::exp(-std::max(0.0f, t - 0.6f) * 3.0f);
    }
    Samples breath = WhiteNoise(s.size(), 803u);
    HighPass(breath, 1500.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] += breath[i] * 0.5f * std::exp(-TimeOf(i) * 1.5f);
    Normalize(s, 0.6f);
    return s;
}

// The barred gate swings: a slow, heavy groan of old hinges and a clank at the end.
Samples C2L3GateOpenSound() {
    const float seconds = 2.2f;
    Samples s(Count(seconds));
    Noise jitter(805u);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = 95.0f + 70.0f * t / seconds + 12.0f * jitter.Next();
        phase += f / kRate;
        float saw = std::fmod(phase, 1.0f) * 2.0f - 1.0f;
        float stick = 0.55f + 0.45f * std::sin(2.0f * kPi * 6.0f * t);
        s[i] = saw * stick * std::sin(kPi * std::min(1.0f, t / (seconds * 0.9f)));
    }
    LowPass(s, 1400.0f, false);
    Samples clank(Count(0.25f));
    for (size_t i = 0; i < clank.size(); ++i) {
        float t = TimeOf(i);
        clank[i] = (std::sin(2.0f * kPi * 310.0f * t) + 0.6f * std::sin(2.0f * kPi * 467.0f * t)) * Hit(t, 0.001f, 18.0f);
    }
    Mix(s, clank, 0.8f, Count(seconds - 0.25f));
    Normalize(s, 0.55f);
    return s;
}

// ---- level 10, the depot hall ----

// A locomotive's two-tone horn: the Inspector's far lunge comes at the player like a train.
Samples C2L5HornSound() {
    const float seconds = 1.3f;
    Samples s(Count(seconds));
    const float tones[] = {277.0f, 349.0f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (seconds - t) / 0.15f);
        float v = 0;
        for (float f : tones)
            for (int h = 1; h <= 5; ++h) v += std::sin(2.0f * kPi * f * h * t) / static_cast<float>(h * h);
        s[i] = v * env;
    }
    LowPass(s, 2200.0f, false);
    Normalize(s, 0.7f);
    return s;
}

// The depot at night: a wide, low hall rumble, a ventilation drone and far-off metal ticking.
Samples C2L5DepotAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 303u);
    LowPass(s, 120.0f, true);
    LowPass(s, 120.0f, true);
    Normalize(s, 1.0f);
    const float drone = LoopFrequency(48.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * 0.8f + 0.12f * std::sin(2.0f * kPi * drone * TimeOf(i));
    const float ticks[] = {0.7f, 2.9f, 3.2f, 5.8f, 7.1f};
    for (float at : ticks) {
        Samples tick(Count(0.25f));
        for (size_t i = 0; i < tick.size(); ++i) {
            float t = TimeOf(i);
            tick[i] = (std::sin(2.0f * kPi * 820.0f * t) + 0.6f * std::sin(2.0f * kPi * 1370.0f * t)) * Hit(t, 0.002f, 18.0f);
        }
        Mix(s, tick, 0.12f, Count(at));
    }
    Normalize(s, 0.45f);
    return s;
}

// ---- scene 9, Trixy's waiting hall ----

// Trixy loses her temper: a shriek that climbs and wobbles over a low rumble.
Samples TrixyScreamSound() {
    const float seconds = 1.8f;
    Samples s(Count(seconds));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = 700.0f + 500.0f * t + 60.0f * std::sin(2.0f * kPi * 9.0f * t);
        phase += 2.0f * kPi * f / kRate;
        float env = std::min(1.0f, t / 0.08f) * std::exp(-t * 0.9f);
        s[i] = (std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.5f * std::sin(2.0f * kPi * 50.0f * t)) * env;
    }
    Samples rasp = WhiteNoise(s.size(), 91u);
    HighPass(rasp, 2500.0f, false);
    for (size_t i = 0; i < rasp.size(); ++i) rasp[i] *= 0.25f * std::exp(-TimeOf(i) * 1.2f);
    Mix(s, rasp, 1.0f);
    Normalize(s, 0.75f);
    return s;
}

// A blow: a dull low thump with a slap of noise.
Samples PunchSound() {
    Samples s(Count(0.35f));
    Samples slap = WhiteNoise(s.size(), 92u);
    LowPass(slap, 1800.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * (90.0f - 60.0f * t) * t) * Hit(t, 0.003f, 14.0f) + slap[i] * Hit(t, 0.001f, 40.0f) * 1.5f;
    }
    Normalize(s, 0.8f);
    return s;
}

// The Keeper wakes: a low growl with keys jangling on his belt.
Samples KeeperGrowlSound() {
    const float seconds = 2.2f;
    Samples s(Count(seconds));
    Samples grit = WhiteNoise(s.size(), 93u);
    LowPass(grit, 400.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float swell = std::sin(kPi * t / seconds);
        float buzz = std::sin(2.0f * kPi * 48.0f * t) * (0.6f + 0.4f * std::sin(2.0f * kPi * 23.0f * t));
        s[i] = (buzz + grit[i] * 3.0f) * swell;
    }
    // Keys: short bright pings at odd moments.
    const float jangles[] = {0.15f, 0.32f, 0.41f, 0.9f, 1.05f, 1.5f};
    for (size_t k = 0; k < 6; ++k)
        for (size_t i = Count(jangles[k]); i < s.size(); ++i) {
            float t = TimeOf(i) - jangles[k];
            s[i] += 0.25f * std::sin(2.0f * kPi * (3100.0f + 410.0f * static_cast<float>(k)) * t) * Hit(t, 0.001f, 30.0f);
        }
    Normalize(s, 0.7f);
    return s;
}

// The dragon is satisfied: a gong with a shimmer of bells.
Samples DragonGongSound() {
    const float seconds = 2.5f;
    Samples s(Count(seconds));
    const float partials[] = {110.0f, 167.0f, 231.0f, 298.0f, 660.0f, 990.0f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        for (size_t k = 0; k < 6; ++k)
            s[i] += std::sin(2.0f * kPi * partials[k] * t) * Hit(t, 0.01f, 1.2f + 0.5f * static_cast<float>(k)) / (1.0f + k * 0.5f);
    }
    Normalize(s, 0.6f);
    return s;
}

// The waiting hall: a flickering lamp's hum and a far music box that never finishes its tune.
Samples HallAmbience(float seconds) {
    Samples s(Count(seconds));
    const float hum = LoopFrequency(100.0f, seconds);
    const float notes[] = {659.3f, 587.3f, 523.3f, 587.3f, 659.3f, 659.3f};
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.12f * std::sin(2.0f * kPi * hum * TimeOf(i));
    for (size_t k = 0; k < 6; ++k) {
        float start = 0.5f + 0.55f * static_cast<float>(k);
        for (size_t i = Count(start); i < s.size(); ++i) {
            float t = TimeOf(i) - start;
            s[i] += 0.18f * std::sin(2.0f * kPi * notes[k] * t) * Hit(t, 0.002f, 4.0f);
        }
    }
    Normalize(s, 0.35f);
    return s;
}

// ---- scene 11, the road: each stretch's own air, and the fallen power line ----

// A clear night in the open: a low breeze and crickets chirping in bursts.
Samples C3L1NightAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 1101u);
    LowPass(s, 260.0f, true);
    Normalize(s, 0.35f);
    const float chirp = LoopFrequency(4200.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // Three quick pulses, then a rest, about once a second.
        float beat = std::fmod(t, 0.9f);
        float pulse = beat < 0.3f ? std::pow(std::sin(kPi * std::fmod(beat, 0.1f) / 0.1f), 2.0f) : 0.0f;
        s[i] += 0.12f * pulse * std::sin(2.0f * kPi * chirp * t);
    }
    Normalize(s, 0.4f);
    return s;
}

// Snow blowing along the road: wind that howls, rising and falling.
Samples C3L1SnowAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 1102u);
    HighPass(s, 300.0f, true);
    LowPass(s, 900.0f, true);
    Normalize(s, 1.0f);
    const float howl = LoopFrequency(340.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float gust = 0.5f + 0.5f * std::sin(2.0f * kPi * (3.0f / seconds) * t);
        s[i] = s[i] * (0.3f + 0.7f * gust) + 0.15f * gust * std::sin(2.0f * kPi * howl * t + 2.0f * std::sin(2.0f * kPi * t / seconds));
    }
    Normalize(s, 0.45f);
    return s;
}

// The flooded stretch: heavy rain on the water and the water lapping deep below it.
Samples C3L1FloodAmbience(float seconds) {
    Samples s = RainAmbience(seconds);
    Samples lap = WhiteNoise(s.size(), 1103u);
    LowPass(lap, 120.0f, true);
    LowPass(lap, 120.0f, true);
    Normalize(lap, 1.0f);
    for (size_t i = 0; i < lap.size(); ++i) lap[i] *= 0.6f + 0.4f * std::sin(2.0f * kPi * (5.0f / seconds) * TimeOf(i));
    Mix(s, lap, 0.6f);
    Normalize(s, 0.5f);
    return s;
}

// Fog: a still, low drone and a horn far away, once a loop.
Samples C3L1FogAmbience(float seconds) {
    Samples s(Count(seconds));
    const float drone = LoopFrequency(55.0f, seconds), horn = LoopFrequency(98.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = 0.2f * std::sin(2.0f * kPi * drone * t) * (0.8f + 0.2f * std::sin(2.0f * kPi * t / seconds));
        float h = t - seconds * 0.4f;
        if (h > 0.0f && h < 2.0f)
            s[i] += 0.25f * std::sin(kPi * h / 2.0f) * (std::sin(2.0f * kPi * horn * t) + 0.4f * std::sin(4.0f * kPi * horn * t));
    }
    Samples air = WhiteNoise(s.size(), 1104u);
    LowPass(air, 400.0f, true);
    Normalize(air, 1.0f);
    Mix(s, air, 0.08f);
    LowPass(s, 1200.0f, true);
    Normalize(s, 0.4f);
    return s;
}

// A broken power line on the ground: mains buzz torn by crackling sparks.
Samples C3L1SparksLoop(float seconds) {
    Samples s(Count(seconds));
    const float buzz = LoopFrequency(100.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.15f * std::sin(2.0f * kPi * buzz * TimeOf(i));
    Noise where(1105u);
    Samples crack = WhiteNoise(Count(0.05f), 1106u);
    for (int k = 0; k < 24; ++k) {
        size_t at = static_cast<size_t>((where.Next() * 0.5f + 0.5f) * (s.size() - crack.size()));
        for (size_t i = 0; i < crack.size(); ++i) s[at + i] += crack[i] * 0.8f * Hit(TimeOf(i), 0.0005f, 60.0f);
    }
    Normalize(s, 0.5f);
    return s;
}

// ---- scene 13, the star and the magic places: a place lighting, the beam, the scare ----

// A magic place lighting up: a bright chime whose two tones rise together and ring out.
Samples C3L3MagicOnSound() {
    Samples s(Count(1.0f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float sweep = 1.0f + 0.25f * std::min(t / 0.15f, 1.0f);
        s[i] = (std::sin(2.0f * kPi * 660.0f * sweep * t) + 0.6f * std::sin(2.0f * kPi * 990.0f * sweep * t) +
                0.3f * std::sin(2.0f * kPi * 1485.0f * sweep * t)) *
               Hit(t, 0.01f, 4.0f);
    }
    Normalize(s, 0.55f);
    return s;
}

// The beam jumping to a place: a falling zap with a buzz under it.
Samples C3L3LaserSound() {
    Samples s(Count(0.45f));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        phase += 2.0f * kPi * (1800.0f * std::exp(-t * 7.0f) + 180.0f) / kRate;
        float buzz = std::sin(phase) > 0.0f ? 1.0f : -1.0f;
        s[i] = (0.6f * std::sin(phase) + 0.25f * buzz) * Hit(t, 0.003f, 7.0f);
    }
    Normalize(s, 0.6f);
    return s;
}

// The scare: a screeching stinger of clashing tones over a burst of noise.
Samples C3L3ScareSound() {
    Samples s(Count(1.3f));
    Samples hiss = WhiteNoise(s.size(), 131u);
    HighPass(hiss, 2500.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float wobble = 1.0f + 0.03f * std::sin(2.0f * kPi * 9.0f * t);
        float screech = std::sin(2.0f * kPi * 1240.0f * wobble * t) + std::sin(2.0f * kPi * 1310.0f * wobble * t) +
                        0.7f * std::sin(2.0f * kPi * 1870.0f * t);
        s[i] = (screech * 0.5f + hiss[i] * 0.9f) * Hit(t, 0.004f, 2.2f);
    }
    Normalize(s, 0.8f);
    return s;
}

// ---- scene 12, the phone platform: the buzzing phone and its screen waking ----

// A phone vibrating on a wooden crate: two rattling buzzes, then quiet; it loops.
Samples C3L2PhoneBuzzSound() {
    Samples s(Count(1.6f));
    Samples rattle = WhiteNoise(s.size(), 121u);
    LowPass(rattle, 2500.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float on = (t < 0.35f) || (t > 0.5f && t < 0.85f) ? 1.0f : 0.0f;
        float hum = std::sin(2.0f * kPi * 165.0f * t) + 0.5f * std::sin(2.0f * kPi * 330.0f * t);
        s[i] = on * (hum * 0.6f + rattle[i] * 1.5f) * (0.7f + 0.3f * std::sin(2.0f * kPi * 28.0f * t));
    }
    Normalize(s, 0.5f);
    return s;
}

// The screen lighting up: a short bright two-note chime.
Samples C3L2PhoneWakeSound() {
    Samples s(Count(0.5f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * 988.0f * t) * Hit(t, 0.003f, 12.0f);
        if (t > 0.12f) s[i] += std::sin(2.0f * kPi * 1319.0f * (t - 0.12f)) * Hit(t - 0.12f, 0.003f, 9.0f);
    }
    Normalize(s, 0.5f);
    return s;
}

// ---- scene 14, the sound-wagon yard: three wagons that play music, three that only make noise,
// the cat's two tunes, the chime of the right marks and the yard's double door ----

// Midi note to Hertz.
float C3L4Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A tune of `notes` (midi; 0 rests), one every `step` seconds, each voiced by `voice(f, t)` for
// `ring` seconds after its start.
template <class Voice>
Samples C3L4Tune(const std::vector<int>& notes, float step, float ring, Voice voice) {
    const float seconds = step * static_cast<float>(notes.size()) + ring;
    Samples s(Count(seconds));
    for (size_t n = 0; n < notes.size(); ++n) {
        if (notes[n] == 0) continue;
        const float f = C3L4Note(notes[n]);
        const size_t from = Count(step * static_cast<float>(n));
        for (size_t i = 0; i < Count(ring) && from + i < s.size(); ++i) s[from + i] += voice(f, TimeOf(i));
    }
    return s;
}

// A music box: bright plucked tines, each a little inharmonic, ringing out.
float C3L4Tine(float f, float t) {
    return (std::sin(2.0f * kPi * f * t) + 0.35f * std::sin(2.0f * kPi * f * 3.01f * t) * std::exp(-t * 6.0f)) *
           Hit(t, 0.002f, 3.5f);
}

Samples C3L4MusicBox() {
    Samples s = C3L4Tune({79, 76, 72, 76, 79, 84, 83, 79, 81, 79, 76, 72}, 0.2f, 0.8f, C3L4Tine);
    Normalize(s, 0.5f);
    return s;
}

// Small bells: partials at bell ratios over a long decay, a slow tune of six strokes.
Samples C3L4Bells() {
    Samples s = C3L4Tune({72, 76, 79, 77, 74, 72}, 0.38f, 1.0f, [](float f, float t) {
        return (std::sin(2.0f * kPi * f * t) + 0.6f * std::sin(2.0f * kPi * f * 2.0f * t) +
                0.4f * std::sin(2.0f * kPi * f * 2.76f * t) * std::exp(-t * 3.0f) +
                0.25f * std::sin(2.0f * kPi * f * 5.4f * t) * std::exp(-t * 6.0f)) *
               Hit(t, 0.003f, 2.2f);
    });
    Normalize(s, 0.5f);
    return s;
}

// Somebody whistling a tune in the wagon: a pure tone with vibrato, gliding from note to note,
// and a little breath.
Samples C3L4Whistle() {
    const std::vector<int> notes = {74, 76, 78, 81, 78, 76, 74, 81};
    const float step = 0.3f;
    const float seconds = step * static_cast<float>(notes.size()) + 0.15f;
    Samples s(Count(seconds));
    Samples breath = WhiteNoise(s.size(), 1401u);
    HighPass(breath, 3000.0f, false);
    float phase = 0.0f;
    float f = C3L4Note(notes.front());
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const size_t n = std::min(notes.size() - 1, static_cast<size_t>(t / step));
        f += (C3L4Note(notes[n]) - f) * 0.004f;  // the glide between notes
        phase += f * (1.0f + 0.012f * std::sin(2.0f * kPi * 5.5f * t)) / kRate;
        const float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (seconds - t) / 0.15f);
        s[i] = (std::sin(2.0f * kPi * phase) + 0.04f * breath[i]) * env;
    }
    Normalize(s, 0.3f);  // a pure tone sounds louder than the others at the same peak
    return s;
}

// Loose iron knocking about inside: uneven clanks, each a burst with a few clashing ringing
// partials.
Samples C3L4Clank() {
    const float seconds = 2.4f;
    Samples s(Count(seconds));
    const float hits[] = {0.0f, 0.31f, 0.45f, 0.9f, 1.32f, 1.41f, 1.83f};
    Noise jitter(1402u);
    for (float at : hits) {
        const float base = 180.0f + 140.0f * (jitter.Next() + 1.0f);
        Samples hit = WhiteNoise(Count(0.45f), 1403u + static_cast<uint32_t>(at * 100.0f));
        LowPass(hit, 3000.0f, false);
        for (size_t i = 0; i < hit.size(); ++i) {
            const float t = TimeOf(i);
            const float ring = std::sin(2.0f * kPi * base * t) + 0.8f * std::sin(2.0f * kPi * base * 2.37f * t) +
                               0.6f * std::sin(2.0f * kPi * base * 3.91f * t);
            hit[i] = (hit[i] * Hit(t, 0.001f, 60.0f) * 2.0f + ring * Hit(t, 0.001f, 9.0f)) * 0.5f;
        }
        Mix(s, hit, 1.0f, Count(at));
    }
    Normalize(s, 0.5f);
    return s;
}

// Steam escaping: a hiss that swells and sputters away.
Samples C3L4Hiss() {
    const float seconds = 2.3f;
    Samples s = WhiteNoise(Count(seconds), 1404u);
    HighPass(s, 2500.0f, false);
    Noise sputter(1405u);
    float gate = 1.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        if (i % 400 == 0) gate = 0.6f + 0.4f * std::abs(sputter.Next());
        s[i] *= gate * std::min(1.0f, t / 0.25f) * std::min(1.0f, (seconds - t) / 0.6f);
    }
    Normalize(s, 0.4f);
    return s;
}

// Brakes squealing on a rail: a harsh high tone that wavers, with grinding under it.
Samples C3L4Screech() {
    const float seconds = 2.2f;
    Samples s(Count(seconds));
    Samples grind = WhiteNoise(s.size(), 1406u);
    LowPass(grind, 1200.0f, false);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float f = 2600.0f + 260.0f * std::sin(2.0f * kPi * 7.0f * t) + 400.0f * std::sin(2.0f * kPi * 0.7f * t);
        phase += f / kRate;
        const float saw = std::fmod(phase, 1.0f) * 2.0f - 1.0f;
        const float env = std::min(1.0f, t / 0.08f) * std::min(1.0f, (seconds - t) / 0.3f);
        s[i] = (saw * 0.5f + grind[i] * 0.8f) * env;
    }
    LowPass(s, 6000.0f, false);
    Normalize(s, 0.4f);
    return s;
}

// A cat's "mrrow": a voiced glide whose harmonics follow two moving mouth resonances.
Samples C3L4Meow(float seconds, float pitch, bool happy) {
    Samples s(Count(seconds));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float u = t / seconds;
        // Up then down; a happy one ends high, a sad one low.
        const float contour = happy ? std::sin(kPi * std::min(1.0f, u * 1.3f)) * 0.5f + u * 0.3f
                                    : std::sin(kPi * u) * 0.6f - u * 0.25f;
        const float f0 = pitch * (1.0f + contour);
        phase += f0 / kRate;
        const float f1 = 500.0f + 600.0f * std::sin(kPi * u);   // the mouth opens and closes
        const float f2 = 1500.0f + 900.0f * std::sin(kPi * u);
        float v = 0.0f;
        for (int k = 1; k <= 24; ++k) {
            const float fk = f0 * static_cast<float>(k);
            const float a = std::exp(-std::pow((fk - f1) / 250.0f, 2.0f)) + 0.6f * std::exp(-std::pow((fk - f2) / 350.0f, 2.0f));
            v += a * std::sin(2.0f * kPi * phase * static_cast<float>(k));
        }
        s[i] = v * std::sin(kPi * u) * std::min(1.0f, (seconds - t) / 0.05f);
    }
    Normalize(s, 1.0f);
    return s;
}

// The cat's plain spin: a few music-box notes that go nowhere and a puzzled meow.
Samples C3L4CatSimple() {
    Samples s = C3L4Tune({79, 78, 77, 0, 76}, 0.22f, 0.6f, C3L4Tine);
    Normalize(s, 0.5f);
    s.resize(Count(2.2f), 0.0f);
    Mix(s, C3L4Meow(0.7f, 520.0f, false), 0.35f, Count(1.35f));
    Normalize(s, 0.5f);
    return s;
}

// The cat's long spin: the three wagons' tunes at last together over a bouncing beat, and a
// happy meow at the end.
Samples C3L4CatLong() {
    const float seconds = 5.0f;
    Samples s(Count(seconds));
    Mix(s, C3L4Tune({72, 76, 79, 76, 72, 76, 79, 84, 83, 79, 81, 79, 76, 79, 84, 0}, 0.25f, 0.8f, C3L4Tine), 0.5f);
    Mix(s, C3L4Tune({60, 0, 67, 0, 65, 0, 67, 0, 60, 0, 67, 0, 65, 0, 72, 0}, 0.25f, 0.6f, [](float f, float t) {
            return (std::sin(2.0f * kPi * f * t) + 0.5f * std::sin(2.0f * kPi * f * 2.0f * t)) * Hit(t, 0.003f, 5.0f);
        }), 0.45f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float local = std::fmod(t, 0.5f);
        if (t < 4.0f) s[i] += 0.5f * std::sin(2.0f * kPi * (50.0f + 80.0f * std::exp(-local * 30.0f)) * local) * Hit(local, 0.002f, 10.0f);
    }
    Mix(s, C3L4Meow(0.8f, 600.0f, true), 0.4f, Count(4.1f));
    Normalize(s, 0.55f);
    return s;
}

// The marks are right: a rising sparkle of four chimes.
Samples C3L4Correct() {
    Samples s = C3L4Tune({84, 88, 91, 96}, 0.1f, 0.7f, C3L4Tine);
    Normalize(s, 0.5f);
    return s;
}

// The yard's heavy double door: two long creaks over each other and a thump as they stop.
Samples C3L4DoorOpen() {
    const float seconds = 1.6f;
    Samples s(Count(seconds));
    Noise jitter(1407u);
    float phaseA = 0.0f, phaseB = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        phaseA += (140.0f + 120.0f * t / seconds + 20.0f * jitter.Next()) / kRate;
        phaseB += (190.0f + 90.0f * t / seconds + 20.0f * jitter.Next()) / kRate;
        const float stickA = 0.5f + 0.5f * std::sin(2.0f * kPi * 9.0f * t);
        const float stickB = 0.5f + 0.5f * std::sin(2.0f * kPi * 12.5f * t + 1.0f);
        const float env = std::sin(kPi * std::min(1.0f, t / (seconds * 0.9f)));
        s[i] = ((std::fmod(phaseA, 1.0f) * 2.0f - 1.0f) * stickA + (std::fmod(phaseB, 1.0f) * 2.0f - 1.0f) * stickB * 0.7f) * env;
    }
    LowPass(s, 1800.0f, false);
    Samples thump = WhiteNoise(Count(0.2f), 1408u);
    LowPass(thump, 200.0f, false);
    for (size_t i = 0; i < thump.size(); ++i) thump[i] *= Hit(TimeOf(i), 0.001f, 25.0f) * 5.0f;
    Mix(s, thump, 1.0f, Count(seconds - 0.2f));
    Normalize(s, 0.55f);
    return s;
}

// ---- scene 15, the finale: the dance battle's tunes and the meteor ----

constexpr int kRest = -100;  // a melody step that plays nothing

// A little dance tune: drums from bar patterns, a bass line and a lead melody. Its length is
// whole beats, and the dance turn that plays it lasts exactly that long.
struct C3L5Tune {
    float bpm;
    float root;                                 // Hz of semitone 0 of the melody
    int beats;                                  // length in beats
    int lead;                                   // 0 square, 1 saw, 2 organ, 3 pluck
    float swing;                                // 0 straight; up to 0.33 delays the off-beat eighths
    std::vector<std::pair<int, float>> melody;  // (semitones above the root or kRest, beats), repeated
    std::vector<int> bass;                      // semitones above the root an octave down, one a beat, repeated
    const char* kick;                           // eight eighths of a bar: 'x' a hit
    const char* snare;
    const char* hat;
};

float C3L5Semitone(float root, int n) { return root * std::pow(2.0f, static_cast<float>(n) / 12.0f); }

float C3L5Lead(int lead, float phase) {
    float frac = phase - std::floor(phase);
    switch (lead) {
        case 0: return frac < 0.5f ? 0.6f : -0.6f;
        case 1: return frac * 2.0f - 1.0f;
        case 2: return std::sin(2.0f * kPi * phase) + 0.5f * std::sin(4.0f * kPi * phase) + 0.25f * std::sin(6.0f * kPi * phase);
        default: return std::sin(2.0f * kPi * phase) + 0.4f * std::sin(6.0f * kPi * phase);
    }
}

Samples C3L5DanceTune(const C3L5Tune& tune, uint32_t seed, bool loop) {
    const float beat = 60.0f / tune.bpm;
    Samples s(Count(beat * static_cast<float>(tune.beats)));
    Samples noise = WhiteNoise(s.size(), seed);
    Samples hats = noise;
    HighPass(hats, 7000.0f, loop);
    // The melody's notes laid out in beats.
    struct Note {
        float start, length;
        int semitone;
    };
    std::vector<Note> notes;
    for (float at = 0.0f; at < static_cast<float>(tune.beats);)
        for (const auto& [semi, length] : tune.melody) {
            if (at >= static_cast<float>(tune.beats)) break;
            notes.push_back({at, length, semi});
            at += length;
        }
    size_t note = 0;
    const float decay = tune.lead == 3 ? 6.0f : 2.5f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float b = t / beat;
        // Eighths, the off-beat ones pushed late by the swing.
        int beatIndex = static_cast<int>(b);
        float inBeat = b - static_cast<float>(beatIndex);
        float split = 0.5f + tune.swing * 0.5f;
        int eighth = beatIndex * 2 + (inBeat >= split ? 1 : 0);
        float eighthLocal = (inBeat >= split ? inBeat - split : inBeat) * beat;
        float eighthLength = (inBeat >= split ? 1.0f - split : split) * beat;
        float release = std::min(1.0f, (eighthLength - eighthLocal) / 0.008f);
        int bar = eighth % 8;
        float v = 0.0f;
        if (tune.kick[bar] == 'x')
            v += 0.7f * std::sin(2.0f * kPi * (48.0f + 110.0f * std::exp(-eighthLocal * 32.0f)) * eighthLocal) *
                 Hit(eighthLocal, 0.002f, 11.0f) * release;
        if (tune.snare[bar] == 'x') v += 0.35f * noise[i] * Hit(eighthLocal, 0.001f, 18.0f) * release;
        if (tune.hat[bar] == 'x') v += 0.12f * hats[i] * Hit(eighthLocal, 0.001f, 45.0f) * release;
        // Bass: one note a beat, dying before the next.
        float beatLocal = inBeat * beat;
        float bassRelease = std::min(1.0f, (beat - beatLocal) / 0.01f);
        int bassSemi = tune.bass[static_cast<size_t>(beatIndex) % tune.bass.size()];
        if (bassSemi != kRest) {
            float f = C3L5Semitone(tune.root * 0.25f, bassSemi);
            v += 0.3f * (std::sin(2.0f * kPi * f * t) + 0.3f * std::sin(4.0f * kPi * f * t)) * Hit(beatLocal, 0.004f, 3.5f) * bassRelease;
        }
        // Lead.
        while (note + 1 < notes.size() && b >= notes[note + 1].start) ++note;
        const Note& n = notes[note];
        if (n.semitone != kRest && b >= n.start) {
            float local = (b - n.start) * beat;
            float length = n.length * beat;
            float noteRelease = std::min(1.0f, (length - local) / 0.015f);
            float f = C3L5Semitone(tune.root, n.semitone);
            // A touch of vibrato keeps long notes alive.
            float phase = f * t + 0.002f * f * std::sin(2.0f * kPi * 5.5f * t) / 5.5f;
            v += 0.22f * C3L5Lead(tune.lead, phase) * Hit(local, 0.006f, decay) * std::max(0.0f, noteRelease);
        }
        s[i] = v;
    }
    LowPass(s, 5000.0f, loop);
    if (!loop) {
        // A turn's tune ends softly on its last beat.
        size_t fade = std::min(s.size(), Count(0.08f));
        for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    Normalize(s, 0.55f);
    return s;
}

// The Inspector's first turn: a slow tango in D minor on a reedy organ.
C3L5Tune C3L5Hector1() {
    return {100.0f, 293.66f, 12, 2, 0.0f,
            {{0, 1.5f}, {1, 0.5f}, {0, 0.5f}, {-2, 0.5f}, {-4, 1.0f}, {3, 1.5f}, {1, 0.5f}, {0, 1.0f}, {kRest, 1.0f},
             {5, 0.75f}, {3, 0.25f}, {1, 0.5f}, {0, 0.5f}, {-2, 1.0f}, {0, 2.0f}},
            {0, kRest, 0, 7, 5, kRest, 5, 0, 3, kRest, 3, 7},
            "x..xx...", "....x...", "..x...x."};
}
// Jack's turn: bright pop in C major on a square lead, four on the floor.
C3L5Tune C3L5Jack() {
    return {128.0f, 523.25f, 12, 0, 0.0f,
            {{0, 0.5f}, {4, 0.5f}, {7, 0.5f}, {12, 0.5f}, {11, 0.5f}, {7, 0.5f}, {9, 1.0f}, {7, 0.5f}, {5, 0.5f},
             {4, 0.5f}, {2, 0.5f}, {0, 1.0f}, {kRest, 0.5f}, {2, 0.5f}, {4, 1.0f}},
            {0, 0, 9, 9, 5, 5, 7, 7},
            "x.x.x.x.", "..x...x.", ".x.x.x.x"};
}
// The Inspector's second turn: a sly swing in G minor on a saw.
C3L5Tune C3L5Hector2() {
    return {110.0f, 392.0f, 12, 1, 0.3f,
            {{0, 0.5f}, {3, 0.5f}, {5, 0.5f}, {6, 0.5f}, {7, 1.0f}, {kRest, 0.5f}, {10, 0.5f}, {7, 0.5f}, {5, 0.5f},
             {3, 1.0f}, {0, 0.5f}, {-2, 0.5f}, {0, 1.5f}, {kRest, 0.5f}},
            {0, 7, 3, 7, 5, 0, 10, 7},
            "x...x...", "..x...x.", "xxxxxxxx"};
}
// Gerald's turn: an old-time twist in G with a walking bass and a plucked lead, fast and swung.
C3L5Tune C3L5Gerald() {
    return {150.0f, 392.0f, 16, 3, 0.25f,
            {{7, 0.5f}, {7, 0.5f}, {9, 0.5f}, {7, 0.5f}, {4, 1.0f}, {0, 1.0f}, {2, 0.5f}, {4, 0.5f}, {5, 0.5f},
             {4, 0.5f}, {2, 1.0f}, {kRest, 1.0f}},
            {0, 4, 7, 9, 10, 9, 7, 4, 5, 9, 12, 9, 7, 4, 2, -1},
            "x...x...", "..x...x.", "x.x.x.x."};
}
// The Inspector's last turn: a driving march in E minor on the organ, the snare rolling.
C3L5Tune C3L5Hector3() {
    return {120.0f, 329.63f, 16, 2, 0.0f,
            {{0, 1.0f}, {0, 0.5f}, {3, 0.5f}, {7, 1.0f}, {5, 0.5f}, {3, 0.5f}, {2, 1.0f}, {-1, 1.0f}, {0, 2.0f},
             {7, 0.5f}, {8, 0.5f}, {7, 0.5f}, {5, 0.5f}, {3, 1.0f}, {2, 1.0f}, {0, 2.0f}},
            {0, 0, 7, 7, 8, 8, 7, 7},
            "x.x.x.x.", "..xx..xx", "........"};
}
// Trixy's turn: high, sparkling disco in A major, arpeggios on a square.
C3L5Tune C3L5Trixy() {
    return {132.0f, 880.0f, 12, 0, 0.0f,
            {{0, 0.25f}, {4, 0.25f}, {7, 0.25f}, {12, 0.25f}, {7, 0.25f}, {4, 0.25f}, {0, 0.5f}, {2, 0.25f}, {5, 0.25f},
             {9, 0.25f}, {14, 0.25f}, {9, 0.25f}, {5, 0.25f}, {2, 0.5f}, {-1, 0.5f}, {2, 0.5f}, {4, 1.0f}},
            {0, 12, 0, 12, 5, 17, 7, 19},
            "x.x.x.x.", "..x...x.", ".x.x.x.x"};
}
// The monster's battle loop: a heavy saw riff in C minor under a siren lead.
C3L5Tune C3L5Battle() {
    return {140.0f, 261.63f, 16, 1, 0.0f,
            {{12, 1.0f}, {11, 1.0f}, {12, 1.0f}, {15, 1.0f}, {12, 2.0f}, {10, 1.0f}, {8, 1.0f}},
            {0, 0, 3, 0, 6, 5, 3, 0},
            "xx..x.x.", "....x...", "x.x.x.x."};
}

// The meteor coming down: a falling whistle over a roar that grows for three seconds.
Samples C3L5MeteorFallSound() {
    const float seconds = 3.0f;
    Samples s(Count(seconds));
    Samples roar = WhiteNoise(s.size(), 1503u);
    LowPass(roar, 300.0f, false);
    Normalize(roar, 1.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float grow = t / seconds;
        float f = 1800.0f - 1400.0f * grow;
        phase += f / kRate;
        s[i] = 0.25f * std::sin(2.0f * kPi * phase) * (1.0f - 0.6f * grow) + roar[i] * grow * grow;
    }
    Normalize(s, 0.7f);
    return s;
}

struct Sound {
    const char* name;                 // resource name, also the path under the output folder
    std::function<Samples()> make;
};

const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> sounds = {
        {"Music/MenuChapter1", [] { return MenuMusic(55.0f, 65.41f, 1u, 8.0f); }},
        {"Music/MenuChapter2", [] { return MenuMusic(49.0f, 58.27f, 2u, 8.0f); }},
        {"Music/MenuChapter3", [] { return MenuMusic(61.74f, 73.42f, 3u, 8.0f); }},
        {"Music/Boss", [] { return BossMusic(4.0f); }},
        {"Audio/Ambience/Tunnel", [] { return TunnelAmbience(8.0f); }},
        {"Audio/Ambience/Platform", [] { return PlatformAmbience(6.0f); }},
        {"Audio/Ambience/Yard", [] { return YardAmbience(8.0f); }},
        {"Audio/Ambience/Room", [] { return RoomAmbience(4.0f); }},
        {"Audio/Ambience/Rain", [] { return RainAmbience(6.0f); }},
        {"Audio/Player/Jump", JumpSound},
        {"Audio/Player/Sit", SitSound},
        {"Audio/Player/Climb", ClimbSound},
        {"Audio/Player/Push", [] { return PushSound(2.0f); }},
        {"Audio/Player/Hurt", HurtSound},
        {"Audio/Doors/Open", DoorOpenSound},
        {"Audio/Doors/Close", DoorCloseSound},
        {"Audio/UI/Click", ClickSound},
        {"Audio/UI/Switch", SwitchSound},
        {"Audio/Items/Pickup", PickupSound},
        {"Audio/Puzzles/ButtonPress", ButtonPressSound},
        {"Audio/Puzzles/Error", ErrorSound},
        {"Audio/Trains/WagonsShake", WagonsShakeSound},
        {"Audio/Creatures/ChickenFlock", ChickenFlockSound},
        {"Audio/Creatures/ChickenSplat", ChickenSplatSound},
        {"Audio/Creatures/Wolves", WolvesSound},
        {"Audio/Toys/TrainStart", ToyTrainSound},
        {"Audio/Trains/Rumble", [] { return TrainRumble(4.0f); }},
        {"Audio/Trains/Explosion", TrainExplosionSound},
        {"Audio/Keypad/Click", KeypadClickSound},
        {"Audio/Keypad/Wrong", WrongCodeSound},
        {"Audio/Keypad/Correct", CorrectCodeSound},
        {"Audio/Keypad/WallButton", WallButtonSound},
        {"Audio/Props/CrateCrash", CrateCrashSound},
        {"Audio/Creatures/Ghost", GhostSound},
        {"Audio/Items/RadarBeep", RadarBeepSound},
        {"Audio/Boss/Slam", SlamSound},
        {"Audio/Boss/Freeze", FreezeSound},
        {"Audio/Boss/Roar", RoarSound},
        {"Audio/Boss/Jetpack", JetpackSound},
        {"Audio/Boss/Bark", BarkSound},
        {"Audio/Boss/Yelp", YelpSound},
        {"Audio/Items/Spray", SpraySound},
        {"Audio/Items/GuitarSwing", SwingSound},
        {"Audio/Items/GuitarHit", GuitarHitSound},
        {"Audio/Items/Coin", CoinSound},
        {"Audio/Wagons/Explosion", [] { return ExplosionSound(1.6f, 67u); }},
        {"Audio/Wagons/SmallExplosion", [] { return ExplosionSound(0.7f, 69u); }},
        {"Audio/Wagons/ChickenCry", ChickenCrySound},
        {"Audio/Wagons/Slide", WagonSlideSound},
        {"Audio/Puzzles/MouthSnap", MouthSnapSound},
        {"Audio/Puzzles/Success", SuccessSound},
        {"Audio/Puzzles/Scary", ScarySound},
        {"Audio/Puzzles/LaptopBeep", LaptopBeepSound},
        // scene 7, the rising wagons
        {"Audio/C2L2/WagonLift", C2L2WagonLiftSound},
        {"Audio/C2L2/RailSwitch", C2L2RailSwitchSound},
        {"Audio/C2L2/GateOpen", C2L2GateOpenSound},
        // scene 6: the Jacks' station
        {"Audio/C2L1/DanceMusic", [] { return C2L1DanceMusic(8.0f); }},
        {"Audio/C2L1/ClawClick", C2L1ClawClick},
        {"Audio/C2L1/ClawMove", C2L1ClawMove},
        {"Audio/C2L1/ClawDrop", C2L1ClawDrop},
        {"Audio/C2L1/Epic", C2L1Epic},
        {"Audio/C2L1/Epic2", C2L1Epic2},
        // scene 8, the pairs yard
        {"Audio/C2L3/WagonGone", C2L3WagonGoneSound},
        {"Audio/C2L3/GhostScream", C2L3GhostScreamSound},
        {"Audio/C2L3/GateOpen", C2L3GateOpenSound},
        // level 10, the depot hall
        {"Audio/C2L5/Horn", C2L5HornSound},
        {"Audio/C2L5/DepotAmbience", [] { return C2L5DepotAmbience(8.0f); }},
        // scene 9, Trixy's waiting hall
        {"Audio/C2L4/TrixyScream", TrixyScreamSound},
        {"Audio/C2L4/Punch", PunchSound},
        {"Audio/C2L4/KeeperGrowl", KeeperGrowlSound},
        {"Audio/C2L4/DragonGong", DragonGongSound},
        {"Audio/C2L4/Hall", [] { return HallAmbience(4.0f); }},
        // scene 11, the road
        {"Audio/C3L1/Night", [] { return C3L1NightAmbience(8.0f); }},
        {"Audio/C3L1/Snow", [] { return C3L1SnowAmbience(8.0f); }},
        {"Audio/C3L1/Flood", [] { return C3L1FloodAmbience(6.0f); }},
        {"Audio/C3L1/Fog", [] { return C3L1FogAmbience(10.0f); }},
        {"Audio/C3L1/Sparks", [] { return C3L1SparksLoop(3.0f); }},
        // scene 13, the star and the magic places
        {"Audio/C3L3/MagicOn", C3L3MagicOnSound},
        {"Audio/C3L3/Laser", C3L3LaserSound},
        {"Audio/C3L3/Scare", C3L3ScareSound},
        // scene 12, the phone platform
        {"Audio/C3L2/PhoneBuzz", C3L2PhoneBuzzSound},
        {"Audio/C3L2/PhoneWake", C3L2PhoneWakeSound},
        // scene 14, the sound-wagon yard
        {"Audio/C3L4/MusicBox", C3L4MusicBox},
        {"Audio/C3L4/Bells", C3L4Bells},
        {"Audio/C3L4/Whistle", C3L4Whistle},
        {"Audio/C3L4/Clank", C3L4Clank},
        {"Audio/C3L4/Hiss", C3L4Hiss},
        {"Audio/C3L4/Screech", C3L4Screech},
        {"Audio/C3L4/CatSimple", C3L4CatSimple},
        {"Audio/C3L4/CatLong", C3L4CatLong},
        {"Audio/C3L4/Correct", C3L4Correct},
        {"Audio/C3L4/DoorOpen", C3L4DoorOpen},
        // scene 15, the finale
        {"Audio/C3L5/Hector1", [] { return C3L5DanceTune(C3L5Hector1(), 1511u, false); }},
        {"Audio/C3L5/Jack", [] { return C3L5DanceTune(C3L5Jack(), 1512u, false); }},
        {"Audio/C3L5/Hector2", [] { return C3L5DanceTune(C3L5Hector2(), 1513u, false); }},
        {"Audio/C3L5/Gerald", [] { return C3L5DanceTune(C3L5Gerald(), 1514u, false); }},
        {"Audio/C3L5/Hector3", [] { return C3L5DanceTune(C3L5Hector3(), 1515u, false); }},
        {"Audio/C3L5/Trixy", [] { return C3L5DanceTune(C3L5Trixy(), 1516u, false); }},
        {"Audio/C3L5/Battle", [] { return C3L5DanceTune(C3L5Battle(), 1517u, true); }},
        {"Audio/C3L5/MeteorFall", C3L5MeteorFallSound},
        {"Audio/C3L5/MeteorImpact", [] { return ExplosionSound(4.5f, 1505u); }},
    };
    return sounds;
}

// Floats in -1..1 to 16-bit PCM.
bool WriteWav(const fs::path& path, const Samples& samples) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (float v : samples) pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return tools::WriteWav(path, pcm, kRate);
}

int Usage() {
    std::cerr << "usage: sfxgen --out DIR [--stamp FILE] [--list]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, stamp;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "--stamp") && i + 1 < argc) (a == "--out" ? out : stamp) = argv[++i];
        else if (a == "--list") list = true;
        else return Usage();
    }
    if (list) {
        for (const Sound& s : Sounds()) std::cout << s.name << "\n";
        return 0;
    }
    if (out.empty()) return Usage();
    int failures = 0;
    for (const Sound& s : Sounds()) {
        fs::path path = fs::path(out) / (std::string(s.name) + ".wav");
        if (!WriteWav(path, s.make())) {
            std::cerr << "sfxgen: cannot write " << path << "\n";
            ++failures;
        }
    }
    if (failures) return 1;
    if (!stamp.empty()) std::ofstream(stamp) << "done\n";
    return 0;
}
