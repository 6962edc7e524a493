#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "puzzles/PuzzleElement.h"

class WallMarkLevel1;

// The picture level's puzzle: on the first frame it picks the level's pictures and shows one on
// each icon; the wagons' marks must all show their icon's picture. The check button counts the
// right marks per icon and opens the double door when every mark is right.
class PuzzleWalkMark : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Texture2D>> currentRandomUniqueTextures;  // the level's pictures, distinct, picked at start
    int uniqueTexturesCount = 3;                                  // how many pictures the level uses
    float doorOpenDelay = 1.0f;                                   // seconds the door leaves take to turn
    std::vector<engine::Ref<engine::Texture2D>> texturesPack;     // the pool of pictures
    std::vector<engine::Ref<engine::GameObject>> puzzleIcons;     // one per wanted picture: first child shows it, a 3D label below
    engine::Ref<engine::GameObject> doorLeft;                     // door leaf turned to (0, 90, 0)
    engine::Ref<engine::GameObject> doorRight;                    // door leaf turned to (0, -90, 0)
    engine::Ref<engine::AudioClip> doorOpenSound;                 // played as the door opens
    engine::Ref<engine::AudioClip> wagonsShake;                   // played as the wagons shake

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("currentRandomUniqueTextures", currentRandomUniqueTextures)("uniqueTexturesCount", uniqueTexturesCount)(
            "doorOpenDelay", doorOpenDelay)("texturesPack", texturesPack)("puzzleIcons", puzzleIcons)(
            "doorLeft", doorLeft)("doorRight", doorRight)("doorOpenSound", doorOpenSound)("wagonsShake", wagonsShake);
    }
    static void Methods(engine::MethodTable<PuzzleWalkMark>& m) {
        m("OpenDoor", &PuzzleWalkMark::OpenDoor)("ShakeWagons", &PuzzleWalkMark::ShakeWagons);
    }

    // Picks the pictures, dresses the icons and finds the marks.
    void Start() override;

    // Counts the right marks of every icon, shows the counts, and when all are right opens the
    // door 2 s later; true when all are right.
    bool CheckPuzzle();
    // Whether no mark shows a wrong picture; sets the level flag Level1_WagonsFilled to it.
    bool CheckPuzzleSimple();
    // Turns the door leaves open over doorOpenDelay seconds.
    void OpenDoor();
    // Shakes every solid wagon of the scene for 3 s.
    void ShakeWagons();

    // One entry per icon, made on the first frame.
    const std::vector<PuzzleElement>& puzzleElements() const { return _puzzleElements; }

private:
    void PickPictures();
    void MakeElements();
    // The marks that belong to an element's wagon.
    std::vector<WallMarkLevel1*> MarksOf(const PuzzleElement& element) const;

    std::vector<PuzzleElement> _puzzleElements;
    std::vector<engine::Ref<WallMarkLevel1>> _wallMarks;
};
