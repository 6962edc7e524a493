/*
 * Registers the TextMesh component and names the fields that are read and written for it; it does
 * no drawing itself.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(TextMesh);

void TextMesh::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("text", text)("color", color)("fontSize", fontSize)("characterSize", characterSize)("anchor", anchor);
    v("alignment", alignment)("lineSpacing", lineSpacing)("richText", richText);
}

}  // namespace engine
