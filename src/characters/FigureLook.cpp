/*
 * Colours a figure by handing each group of renderers and its colour to Paint, which skips empty
 * references and renderers without a material.
 */
#include "characters/FigureLook.h"

using namespace engine;

ENGINE_REGISTER(FigureLook);

namespace {

void Paint(const std::vector<Ref<Renderer>>& parts, Color color) {
    for (const Ref<Renderer>& r : parts)
        if (r)
            if (Material* m = r->material()) m->SetColor(color);
}

}  // namespace

void FigureLook::Apply() {
    Paint(skinParts, skinColor);
    Paint(topParts, topColor);
    Paint(bottomParts, bottomColor);
    Paint(hairParts, hairColor);
    Paint(shoeParts, shoeColor);
}
