#pragma once

#include <vector>

#include "interaction/InterObject.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture2D.h"

// The star mark of the magic-place level: each use draws one of its star pictures at random,
// and the level conjures the object of the star drawn last.
class WallMarkLevel3_3 : public InterObject {
public:
    std::vector<engine::Ref<engine::Texture2D>> textures;  // the star pictures, one per object to conjure
    bool isFirst = true;                                   // the first use brings the stars' dialog

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("textures", textures)("isFirst", isFirst);
    }
    static void Methods(engine::MethodTable<WallMarkLevel3_3>& m) {
        InterObject::Methods(m);
        m("Mark", &WallMarkLevel3_3::Mark);
    }

    void Awake() override;

    // The dialog on the first use, then a new star.
    void Interact() override;
    // Shows a star picked at random and makes it the chosen one.
    void Mark();

    // The star drawn last, as an index into textures; -1 before any. The level clears it at its start.
    static engine::RunStatic<int> currentStarIndex;

private:
    engine::Ref<engine::Renderer> _renderer;
};
