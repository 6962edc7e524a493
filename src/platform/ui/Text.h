#pragma once

#include <string>
#include <string_view>

#include "platform/core/Enum.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"

namespace engine {

ENGINE_ENUM(FontStyle, int, Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3)
ENGINE_ENUM(HorizontalWrapMode, int, Wrap = 0, Overflow = 1)
ENGINE_ENUM(VerticalWrapMode, int, Truncate = 0, Overflow = 1)

// A text label. With rich text, <b>, <i>, <color=...> and <size=...> tags stay in `text` and
// style what they enclose.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;

    void Fields(FieldVisitor& v) override;

    // The text as shown: without its style tags when rich text is on.
    std::string visibleText() const { return supportRichText ? StripRichText(text) : text; }
    // Removes the style tags (<b>, </b>, <i>, <color=#f00>, <size=20>, ...); other angle
    // brackets stay as they are.
    static std::string StripRichText(std::string_view text);
};

}  // namespace engine
