// The chapter-3 marks and magic places: a simple mark is marked once and tells the road level;
// a double mark flips; the star mark draws a star on each use; a magic place hands the step to
// its level, and the order of the places lights them one by one and resets on a wrong step.
#include <set>
#include <string>
#include <vector>

#include "DialogStandIns.h"
#include "EngineTest.h"
#include "interaction/HandItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "puzzles/IMagicPlaceLevel.h"
#include "puzzles/IRoadLevel.h"
#include "puzzles/MagicPlace.h"
#include "puzzles/MagicPlaceOrder.h"
#include "puzzles/WallMarkDouble.h"
#include "puzzles/WallMarkLevel3_3.h"
#include "puzzles/WallMarkSimple.h"

using namespace engine;

namespace {

// An object with a renderer of its own material and a box collider, carrying a mark of type T.
template <class T>
T* MakeMark(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<MeshRenderer>()->SetMaterial(Material::Create("Lit", std::string(name) + "Paint"));
    go->AddComponent<BoxCollider>();
    T* mark = go->AddComponent<T>();
    return mark;
}

Texture2D* Shown(Component* mark) { return mark->GetComponent<MeshRenderer>()->material()->mainTexture(); }

class RoadLevelStandIn : public Behaviour, public IRoadLevel {
public:
    bool CheckMarks() override {
        ++checks;
        return false;
    }
    int checks = 0;
};

class ChapterThreeMarksTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        body = GameObject::Create("Player");
        body->SetTag("Player");
        body->transform()->SetPosition({0, 0, -20});
        eye = GameObject::Create("Eye", body->transform())->AddComponent<Camera>();
        dialogs = test::MakeDialogSystem(eye);
    }

    // The type of the sequence playing after a frame, None when none plays.
    DialogType Playing() {
        Step();
        DialogSequence* s = dialogs->currentSequence();
        return s ? s->dialogType : DialogType::None;
    }

    GameObject* body = nullptr;
    Camera* eye = nullptr;
    DialogSystem* dialogs = nullptr;
};

TEST_F(ChapterThreeMarksTest, ASimpleMarkIsMarkedOnceAndTellsTheRoadLevel) {
    auto* level = GameObject::Create("Level")->AddComponent<RoadLevelStandIn>();
    auto* mark = MakeMark<WallMarkSimple>("Mark");
    mark->textureToDraw = Texture2D::Create("Drawn", 4, 4);
    mark->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(mark->IsMarked());

    mark->Interact();
    EXPECT_TRUE(mark->isMarked);
    EXPECT_TRUE(mark->IsMarked());
    EXPECT_EQ(Shown(mark), mark->textureToDraw.get());
    EXPECT_FALSE(mark->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(level->checks, 1);

    // With the spray in hand one tap reaches the mark twice (the tap and the paint): still one.
    GameObject* can = GameObject::Create("Spray");
    auto* spray = can->AddComponent<HandItem>();
    spray->itemType = ItemType::Spray;
    EXPECT_TRUE(mark->ReceiveItem(*spray));
    mark->Interact();
    EXPECT_EQ(level->checks, 1);
}

TEST_F(ChapterThreeMarksTest, ASimpleMarkTakesTheSprayButNoOtherItem) {
    struct Case {
        ItemType item;
        bool marks;
    };
    for (const Case& c : std::vector<Case>{{ItemType::Spray, true}, {ItemType::Coin, false}, {ItemType::Guitar, false}}) {
        SCOPED_TRACE(EnumName(c.item));
        auto* mark = MakeMark<WallMarkSimple>("Mark");
        mark->gameObject()->SetActive(true);
        auto* item = GameObject::Create("Item")->AddComponent<HandItem>();
        item->itemType = c.item;
        EXPECT_EQ(mark->ReceiveItem(*item), c.marks);
        EXPECT_EQ(mark->isMarked, c.marks);
    }
}

TEST_F(ChapterThreeMarksTest, ADoubleMarkFlipsOnEveryUse) {
    auto* mark = MakeMark<WallMarkDouble>("Double");
    mark->texturesTrue = Texture2D::Create("True", 4, 4);
    mark->texturesFalse = Texture2D::Create("False", 4, 4);
    mark->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(mark->IsMarked());
    for (int use = 1; use <= 5; ++use) {
        mark->Interact();
        const bool odd = use % 2 == 1;
        EXPECT_EQ(mark->isTrue, odd) << use;
        EXPECT_EQ(mark->IsMarked(), odd) << use;
        EXPECT_EQ(Shown(mark), odd ? mark->texturesTrue.get() : mark->texturesFalse.get()) << use;
        // It can always be used again.
        EXPECT_TRUE(mark->GetComponent<BoxCollider>()->enabled());
    }
}

TEST_F(ChapterThreeMarksTest, TheStarMarkDrawsAStarOnEachUseAndTheLastOneCounts) {
    test::EnsureSequence(dialogs, DialogType::C3_Level3_Variatns);
    auto* star = MakeMark<WallMarkLevel3_3>("Star");
    for (int i = 0; i < 5; ++i) star->textures.emplace_back(Texture2D::Create("Star" + std::to_string(i), 4, 4));
    star->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(WallMarkLevel3_3::currentStarIndex.value, -1);

    Random::InitState(4);
    star->Interact();
    EXPECT_EQ(Playing(), DialogType::C3_Level3_Variatns);
    const size_t queued = dialogs->queuedCount();
    std::set<int> drawn;
    for (int use = 0; use < 40; ++use) {
        star->Interact();
        const int i = WallMarkLevel3_3::currentStarIndex.value;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 5);
        EXPECT_EQ(Shown(star), star->textures[static_cast<size_t>(i)].get());
        drawn.insert(i);
    }
    // The dialog came with the first use only; the draws are independent and reach every star.
    EXPECT_EQ(dialogs->queuedCount(), queued);
    EXPECT_EQ(drawn.size(), 5u);
}

TEST_F(ChapterThreeMarksTest, AStarMarkWithoutPicturesSaysSoAndDrawsNothing) {
    auto* star = MakeMark<WallMarkLevel3_3>("Star");
    star->isFirst = false;
    star->gameObject()->SetActive(true);
    Step();
    star->Interact();
    EXPECT_TRUE(test::Logged("has no star pictures"));
    EXPECT_EQ(WallMarkLevel3_3::currentStarIndex.value, -1);
}

// A level that keeps the places' order as the star level does, and counts the steps.
class MagicPlaceLevelStandIn : public Behaviour, public IMagicPlaceLevel {
public:
    void ActivatePlace(MagicPlace* place) override {
        steps.push_back(place);
        order.Activate(place);
    }
    MagicPlaceOrder order;
    std::vector<MagicPlace*> steps;
};

// A place on the floor at x: a trigger box with a lit and a dark look.
MagicPlace* MakePlace(float x) {
    GameObject* go = GameObject::Create("Place");
    go->SetActive(false);
    go->transform()->SetPosition({x, 0, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({1.5f, 0.4f, 1.5f});
    box->SetIsTrigger(true);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* place = go->AddComponent<MagicPlace>();
    place->auraLight = GameObject::Create("AuraLight", go->transform());
    place->auraDark = GameObject::Create("AuraDark", go->transform());
    place->SetLightAuraActive(false);
    go->SetActive(true);
    return place;
}

std::string Lit(const std::vector<MagicPlace*>& places) {
    std::string out;
    for (MagicPlace* p : places) out += p->isLit() ? '*' : '.';
    return out;
}

TEST_F(ChapterThreeMarksTest, StepsLightThePlacesInOrderAndAWrongStepDarkensThemAll) {
    struct Case {
        const char* name;
        std::vector<int> steps;  // place indices stepped on, in order
        const char* lit;         // afterwards
        size_t activated;
    };
    const std::vector<Case> cases{
        {"in order", {0, 1, 2, 3}, "****", 4},
        {"half way", {0, 1}, "**..", 2},
        {"back onto the place just lit", {0, 1, 1}, "....", 0},
        {"back onto an earlier place", {0, 1, 0}, "....", 0},
        {"skipping one", {0, 2}, "....", 0},
        {"not the first", {1}, "....", 0},
        // The wrong step does not count: the order starts again with the first place.
        {"again after a reset", {0, 2, 0, 1}, "**..", 2},
        {"the wrong step is no new start", {0, 1, 1, 1}, "....", 0},
    };
    std::vector<MagicPlace*> places;
    for (int i = 0; i < 4; ++i) places.push_back(MakePlace(10.0f * i));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MagicPlaceOrder order;
        order.SetPlaces(places);
        for (int i : c.steps) order.Activate(places[static_cast<size_t>(i)]);
        EXPECT_EQ(Lit(places), c.lit);
        EXPECT_EQ(order.activated().size(), c.activated);
        EXPECT_EQ(order.AllActivated(), c.activated == places.size());
    }
}

TEST_F(ChapterThreeMarksTest, AllLitThenDarkenedTheNextStepOnlyClearsTheAttempt) {
    std::vector<MagicPlace*> places{MakePlace(0), MakePlace(10), MakePlace(20)};
    MagicPlaceOrder order;
    order.SetPlaces(places);
    for (MagicPlace* p : places) EXPECT_EQ(order.Activate(p), MagicPlaceOrder::Step::Lit);
    // No star was drawn: the level darkens them and keeps the attempt full.
    order.DarkenAll();
    EXPECT_EQ(Lit(places), "...");
    EXPECT_TRUE(order.AllActivated());
    EXPECT_EQ(order.Activate(places[0]), MagicPlaceOrder::Step::Reset);
    EXPECT_EQ(Lit(places), "...");
    EXPECT_EQ(order.Activate(places[0]), MagicPlaceOrder::Step::Lit);
    EXPECT_EQ(Lit(places), "*..");
}

TEST_F(ChapterThreeMarksTest, WalkingOntoPlacesHandsThemToTheLevelAndSteppingBackResets) {
    test::EnsureSequence(dialogs, DialogType::C3_Level3_Points);
    auto* level = GameObject::Create("Level")->AddComponent<MagicPlaceLevelStandIn>();
    std::vector<MagicPlace*> places{MakePlace(0), MakePlace(4), MakePlace(8)};
    level->order.SetPlaces(places);
    auto* capsule = body->AddComponent<CharacterController>();
    capsule->SetCenter({0, 1, 0});
    Step();
    auto walkTo = [&](float x) {
        body->transform()->SetPosition({x, 0, 0});
        Physics::SyncTransforms();
        StepSeconds(0.1f);
    };

    walkTo(0);
    ASSERT_EQ(level->steps.size(), 1u);
    EXPECT_EQ(level->steps[0], places[0]);
    // The first step of the run brings the hint.
    EXPECT_FALSE(MagicPlace::isFirst.value);
    EXPECT_EQ(dialogs->currentSequence() ? dialogs->currentSequence()->dialogType : DialogType::None,
              DialogType::C3_Level3_Points);
    walkTo(2);  // between the places
    walkTo(4);
    EXPECT_EQ(Lit(places), "**.");
    // Off the place just lit and back onto it: the order starts again.
    walkTo(6);
    walkTo(4);
    EXPECT_EQ(level->steps.size(), 3u);
    EXPECT_EQ(Lit(places), "...");
    EXPECT_TRUE(level->order.activated().empty());
    // Standing on a place counts once.
    StepSeconds(1.0f);
    EXPECT_EQ(level->steps.size(), 3u);
}

TEST_F(ChapterThreeMarksTest, ThePlacesHintComesOncePerRun) {
    test::EnsureSequence(dialogs, DialogType::C3_Level3_Points);
    GameObject::Create("Level")->AddComponent<MagicPlaceLevelStandIn>();
    MagicPlace* place = MakePlace(0);
    Step();
    const size_t before = dialogs->queuedCount();
    place->ActivatePlace();
    EXPECT_EQ(dialogs->queuedCount(), before + 1);
    place->ActivatePlace();
    MakePlace(5)->ActivatePlace();
    EXPECT_EQ(dialogs->queuedCount(), before + 1);
}

TEST_F(ChapterThreeMarksTest, APlaceWithoutALevelSaysSo) {
    MagicPlace::isFirst.value = false;
    MakePlace(0)->ActivatePlace();
    EXPECT_TRUE(test::Logged("MagicPlace: no level in the scene"));
}

}  // namespace
