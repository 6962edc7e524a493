/*
 * Flips a two-state mark and repaints it to match; IsMarked reports the same flag.
 */
#include "puzzles/WallMarkDouble.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

ENGINE_REGISTER(WallMarkDouble);

void WallMarkDouble::Awake() { _renderer = GetComponent<engine::Renderer>(); }

void WallMarkDouble::Interact() {
    // Flipped before the picture is chosen, and flipped even when there is no renderer to show it.
    isTrue = !isTrue;
    if (_renderer && _renderer->material())
        _renderer->material()->SetMainTexture((isTrue ? texturesTrue : texturesFalse).get());
}
