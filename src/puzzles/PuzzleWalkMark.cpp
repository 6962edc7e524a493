/*
 * Runs a picture-matching puzzle: the wanted pictures are drawn at random, shown on icons and
 * compared with the pictures on the wagons' marks. Start draws the pictures before it builds the
 * elements, since element k joins picture k, icon k and the marks whose type has the value k. Both
 * checks walk those elements against the marks gathered at start: CheckPuzzle writes the counts
 * and schedules the door, while CheckPuzzleSimple only records the result as a level condition.
 * ShakeWagons uses none of this state.
 */
#include "puzzles/PuzzleWalkMark.h"

#include <algorithm>
#include <string>

#include "core/SoundManager.h"
#include "interaction/ConditionManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/tween/Tween.h"
#include "puzzles/WallMarkLevel1.h"
#include "trains/WagonSolid.h"

using namespace engine;

ENGINE_REGISTER(PuzzleWalkMark);

namespace {

void Play(AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

// A missing picture on either side is no match, so a mark without one counts as wrong. Comparing
// names lets two texture objects with the same name match.
bool SameName(const Texture2D* a, const Texture2D* b) { return a && b && a->name() == b->name(); }

}  // namespace

void PuzzleWalkMark::Start() {
    PickPictures();
    MakeElements();
    _wallMarks.clear();
    // The marks are gathered once, so one created later is not counted.
    for (WallMarkLevel1* mark : FindObjectsOfType<WallMarkLevel1>()) _wallMarks.emplace_back(mark);
}

void PuzzleWalkMark::PickPictures() {
    std::vector<Texture2D*> pool;
    // The pool only serves to count distinct pictures: a pack of A, A, an empty slot and B gives
    // 2, so a wish for 3 is cut to 2.
    for (const Ref<Texture2D>& t : texturesPack)
        if (t && std::find(pool.begin(), pool.end(), t.get()) == pool.end()) pool.push_back(t.get());
    int count = std::max(uniqueTexturesCount, 0);
    // Drawing until a new picture comes would never end with too small a pool.
    if (static_cast<int>(pool.size()) < count) {
        Debug::LogError("PuzzleWalkMark: the picture pool holds " + std::to_string(pool.size()) +
                        " distinct pictures, fewer than uniqueTexturesCount (" + std::to_string(count) + ")");
        count = static_cast<int>(pool.size());
    }
    currentRandomUniqueTextures.clear();
    while (static_cast<int>(currentRandomUniqueTextures.size()) < count) {
        // Draws come from the whole pack, so empty slots and pictures already taken are simply
        // drawn again. The loop ends because count is no larger than the number of distinct
        // pictures.
        const Ref<Texture2D>& pick = texturesPack[static_cast<size_t>(Random::Range(0, static_cast<int>(texturesPack.size())))];
        if (!pick) continue;
        bool taken = std::any_of(currentRandomUniqueTextures.begin(), currentRandomUniqueTextures.end(),
                                 [&](const Ref<Texture2D>& t) { return t.get() == pick.get(); });
        if (!taken) currentRandomUniqueTextures.push_back(pick);
    }
}

void PuzzleWalkMark::MakeElements() {
    _puzzleElements.clear();
    if (puzzleIcons.size() > currentRandomUniqueTextures.size())
        Debug::LogError("PuzzleWalkMark: " + std::to_string(puzzleIcons.size()) + " icons but only " +
                        std::to_string(currentRandomUniqueTextures.size()) + " pictures; the extra icons ask for nothing");
    const size_t count = std::min(puzzleIcons.size(), currentRandomUniqueTextures.size());
    for (size_t k = 0; k < count; ++k) {
        PuzzleElement element;
        // The icon's place in the list decides its wagon: icon 0 stands for Wagon1, icon 1 for
        // Wagon2. Reordering puzzleIcons changes which marks each one judges.
        element.WallMarkType = static_cast<WallMarkType>(k);
        element.NeededTexture = currentRandomUniqueTextures[k];
        if (GameObject* icon = puzzleIcons[k].get()) {
            if (icon->transform()->childCount() > 0) element.IconRenderer = icon->transform()->GetChild(0)->GetComponent<Renderer>();
            if (element.IconRenderer) element.IconRenderer->material()->SetMainTexture(element.NeededTexture.get());
            element.Text = icon->GetComponentInChildren<TextMesh>();
        }
        // Added even when the icon slot is empty, so the wagon still has its wanted picture and is
        // checked without a label.
        _puzzleElements.push_back(element);
    }
}

std::vector<WallMarkLevel1*> PuzzleWalkMark::MarksOf(const PuzzleElement& element) const {
    std::vector<WallMarkLevel1*> marks;
    for (const Ref<WallMarkLevel1>& mark : _wallMarks)
        if (mark && mark->wallMarkType == element.WallMarkType) marks.push_back(mark.get());
    return marks;
}

bool PuzzleWalkMark::CheckPuzzle() {
    bool allRight = true;
    for (const PuzzleElement& element : _puzzleElements) {
        std::vector<WallMarkLevel1*> marks = MarksOf(element);
        const auto right = std::count_if(marks.begin(), marks.end(), [&](WallMarkLevel1* mark) {
            return SameName(mark->currentTexture.get(), element.NeededTexture.get());
        });
        // With four marks on the wagon and three of them right, the label reads "3 / 4" and the
        // door stays shut.
        if (element.Text) element.Text->text = std::to_string(right) + " / " + std::to_string(marks.size());
        if (right != static_cast<long>(marks.size())) allRight = false;
    }
    // Called by name, so OpenDoor has to stay in the Methods table under this spelling.
    if (allRight) Invoke("OpenDoor", 2.0f);
    return allRight;
}

bool PuzzleWalkMark::CheckPuzzleSimple() {
    bool filled = true;
    for (const PuzzleElement& element : _puzzleElements)
        for (WallMarkLevel1* mark : MarksOf(element))
            if (!SameName(mark->currentTexture.get(), element.NeededTexture.get())) filled = false;
    // Written on failure too, so repainting a right mark with a wrong picture takes the condition
    // back.
    if (ConditionManager* conditions = ConditionManager::Instance())
        conditions->SetCondition(LevelCondition::Level1_WagonsFilled, filled);
    return filled;
}

void PuzzleWalkMark::OpenDoor() {
    if (doorLeft) Tween::LocalRotate(doorLeft->transform(), Vector3(0.0f, 90.0f, 0.0f), doorOpenDelay);
    if (doorRight) Tween::LocalRotate(doorRight->transform(), Vector3(0.0f, -90.0f, 0.0f), doorOpenDelay);
    Play(doorOpenSound.get());
}

void PuzzleWalkMark::ShakeWagons() {
    for (WagonSolid* wagon : FindObjectsOfType<WagonSolid>())
        Tween::ShakePosition(wagon->transform(), 3.0f, 0.5f, 10, 90.0f, false, true);
    Play(wagonsShake.get());
}
