/*
 * Repaints a wagon's mark with a random picture from the puzzle's current set, then has the puzzle
 * compare all marks again. currentTexture links the two: MarkWall updates it and the puzzle reads
 * it, so painting must come before the check.
 */
#include "puzzles/WallMarkLevel1.h"

#include <vector>

#include "interaction/HandItem.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "puzzles/PuzzleWalkMark.h"

using namespace engine;

ENGINE_REGISTER(WallMarkLevel1);

void WallMarkLevel1::Start() {
    _wallRenderer = GetComponent<Renderer>();
    if (_wallRenderer && _wallRenderer->sharedMaterial()) currentTexture = _wallRenderer->sharedMaterial()->mainTexture();
}

bool WallMarkLevel1::ReceiveItem(HandItem& item) {
    if (item.itemType != ItemType::Spray) return false;
    MarkWall();
    if (PuzzleWalkMark* puzzle = FindObjectOfType<PuzzleWalkMark>()) puzzle->CheckPuzzleSimple();
    return true;
}

void WallMarkLevel1::MarkWall() {
    PuzzleWalkMark* puzzle = FindObjectOfType<PuzzleWalkMark>();
    if (!puzzle || !_wallRenderer) return;
    // Matched by name: the shown picture is never drawn again.
    const std::string shown = currentTexture ? currentTexture->name() : std::string();
    std::vector<Texture2D*> candidates;
    // Leaves out a picture whose name occurs anywhere in the shown name, so "Star" is skipped for
    // "Star" and for "Star2" alike. With no picture shown, every named picture is a candidate.
    for (const Ref<Texture2D>& picture : puzzle->currentRandomUniqueTextures)
        if (picture && shown.find(picture->name()) == std::string::npos) candidates.push_back(picture.get());
    if (candidates.empty()) return;
    Texture2D* next = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    _wallRenderer->material()->SetMainTexture(next);
    currentTexture = next;
}
