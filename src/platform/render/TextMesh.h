#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/TextAnchor.h"

namespace engine {

// A text label in the world (a keypad display, a sign). The renderer draws it with the
// game's font.
class TextMesh : public Component {
public:
    std::string text;                            // may hold <b>, <i>, <color=...> tags when richText
    Color color = Color::white();
    int fontSize = 0;                            // 0: the font's own size
    float characterSize = 1.0f;                  // world size of one font unit
    TextAnchor anchor = TextAnchor::UpperLeft;   // which point of the text sits at the object
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    bool richText = true;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
