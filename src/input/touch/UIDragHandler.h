#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "utils/saveload/PlayerPrefsSaver.h"

namespace Vesk {

class DraggableImage;

// The layout editor of the on-screen controls: makes them draggable and keeps their places.
// The scene's own layout is kept beside the player's, so it can be restored.
class UIDragHandler {
public:
    engine::Color outlineColor = engine::Color::white();   // shows controls that have no picture while editing
    std::vector<engine::Ref<engine::Image>> dragImages;    // the movable controls, in stored order

    void Fields(engine::FieldVisitor& v) { v("outlineColor", outlineColor)("dragImages", dragImages); }

    // Keeps the scene's layout, then puts the controls where the player left them.
    void Initialize();
    // Makes every control draggable and stops it working.
    void StartDrag();
    // Makes the controls work again and stores their places.
    void EndDrag();
    // Puts the controls back where the scene had them (stored with the next EndDrag).
    void ReturnInitialPositions();
    // Stores every control's anchored position.
    void Save(Utils::SaveLoad::ISaver& saver);
    // Moves every control that has a stored position there; a position off the screen is
    // reported and the control keeps its place.
    void Load(Utils::SaveLoad::ISaver& saver);

    bool isDragging() const { return !_draggableImages.empty(); }
    Utils::SaveLoad::PlayerPrefsSaver* newSaver() const { return _newSaver.get(); }
    Utils::SaveLoad::PlayerPrefsSaver* initialSaver() const { return _initialSaver.get(); }

private:
    struct Edited {
        engine::Ref<engine::Image> image;
        engine::Ref<DraggableImage> draggable;
        std::vector<engine::Ref<engine::Behaviour>> disabled;  // what StartDrag turned off
    };

    // "dragImages{i}".
    static std::string Key(size_t index);
    // Whether the whole rectangle lies on the screen.
    static bool IsOnScreen(const engine::RectTransform& rect);

    std::vector<Edited> _draggableImages;
    std::unique_ptr<Utils::SaveLoad::PlayerPrefsSaver> _initialSaver;
    std::unique_ptr<Utils::SaveLoad::PlayerPrefsSaver> _newSaver;
};

}  // namespace Vesk
