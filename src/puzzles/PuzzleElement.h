#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "puzzles/WallMarkType.h"

// One picture the picture level asks for: the wagon whose marks must show it, the icon that
// shows it and the label under the icon that shows how many marks are right.
struct PuzzleElement {
    ::WallMarkType WallMarkType = ::WallMarkType::Wagon1;  // the wagon whose marks must show the picture
    engine::Ref<engine::Renderer> IconRenderer;        // the icon's picture
    engine::Ref<engine::Texture2D> NeededTexture;      // the wanted picture
    engine::Ref<engine::TextMesh> Text;                // "right / all" under the icon

    void Fields(engine::FieldVisitor& v) {
        v("WallMarkType", WallMarkType)("IconRenderer", IconRenderer)("NeededTexture", NeededTexture)("Text", Text);
    }
};
