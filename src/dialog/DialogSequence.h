#pragma once

#include <functional>
#include <vector>

#include "core/GameVariantType.h"
#include "dialog/DialogPhrase.h"
#include "dialog/DialogType.h"
#include "platform/core/Asset.h"

// A dialog sequence asset (resources folder "Dialogs", one JSON file each): the phrases told
// when its type is asked for.
class DialogSequence : public engine::Asset {
public:
    DialogType dialogType = DialogType::None;   // the id it is asked for by
    std::vector<DialogPhrase> phrases;          // played in order
    // The chapter whose scenes tell it; ChaptersAll: every chapter's, unless a chapter has its
    // own sequence of the same type.
    GameVariantType gameVariantType = GameVariantType::ChaptersAll;

    void Fields(engine::FieldVisitor& v) override {
        engine::Asset::Fields(v);
        v("dialogType", dialogType)("phrases", phrases)("gameVariantType", gameVariantType);
    }

    // Queues this sequence on the scene's dialog system; `action` runs when it ends.
    void PlayDialog(std::function<void()> action);
};
