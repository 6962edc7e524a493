/*
 * Alternates two looks in a coroutine that Start launches, with Show applying colour and sprite
 * together. The stored handle keeps a second loop from starting and lets StopBlinking end the wait
 * midway.
 */
#include "dialog/BlinkImage.h"

ENGINE_REGISTER(BlinkImage);

void BlinkImage::Start() { StartBlinking(); }

void BlinkImage::StartBlinking() {
    if (blinkCoroutine.running()) return;
    blinkCoroutine = StartCoroutine(Blink());
}

void BlinkImage::StopBlinking() {
    if (blinkCoroutine) StopCoroutine(blinkCoroutine);
    blinkCoroutine = {};
    Show(color1, originalSprite.get());
}

// The flag is tested once per full blink, 2 seconds at the default interval, so clearing it still
// ends on the resting look.
engine::Coroutine BlinkImage::Blink() {
    while (isBlinking) {
        Show(color2, alternateSprite.get());
        co_await engine::WaitForSeconds(blinkInterval);
        Show(color1, originalSprite.get());
        co_await engine::WaitForSeconds(blinkInterval);
    }
}

void BlinkImage::Show(engine::Color color, engine::Sprite* sprite) {
    if (targetImage) targetImage->color = color;
    if (targetImage2) targetImage2->sprite = sprite;
}
