/*
 * Pins down how two kinds of singleton claim, keep and lose their slot, using small services
 * defined here. Singleton creates itself on demand, moves to the root and outlives scene loads;
 * LocalSingleton only reports one that was placed and is gone with its scene. In both, a later
 * duplicate destroys its own object and the first one stays. AdsManager is the exception: it is
 * created on demand but never holds the slot. A duplicate disappears during the next step, so the
 * tests step before they look.
 */
#include "EngineTest.h"
#include "core/AdsManager.h"
#include "core/LocalSingleton.h"
#include "core/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

using namespace engine;

// Services of the tests themselves, registered like the game's.
class TestService : public Singleton<TestService> {
public:
    // Marks an instance: a newly created one reads 0, so a kept one can be told apart.
    int value = 0;
};
ENGINE_REGISTER(TestService);

class TestLocalService : public LocalSingleton<TestLocalService> {
public:
    int value = 0;
};
ENGINE_REGISTER(TestLocalService);

namespace {

class SingletonTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // Scene 1 holds one service of each kind, scene 2 only a local one with another value, and
        // scene 3 neither.
        SceneManager::RegisterScene(1, "WithService", [] {
            GameObject::Create("SceneService")->AddComponent<TestService>()->value = 2;
            GameObject::Create("SceneLocal")->AddComponent<TestLocalService>()->value = 1;
        });
        SceneManager::RegisterScene(2, "WithLocal", [] {
            GameObject::Create("NextLocal")->AddComponent<TestLocalService>()->value = 2;
        });
        SceneManager::RegisterScene(3, "Bare", [] { GameObject::Create("Floor"); });
    }
};

TEST_F(SingletonTest, InstanceWithoutOneCreatesItOnAnObjectNamedAfterTheType) {
    TestService* a = TestService::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "TestService");
    EXPECT_EQ(TestService::Instance(), a);
    // Confirms that the two calls did not leave a second instance beside the first.
    EXPECT_EQ(Object::FindObjectsOfType<TestService>().size(), 1u);
}

// The component sits on an object with another name, so it has to be found by its type.
TEST_F(SingletonTest, InstanceFindsTheSceneOneBeforeCreating) {
    GameObject* holder = GameObject::Create("Holder");
    TestService* placed = holder->AddComponent<TestService>();
    EXPECT_EQ(TestService::Instance(), placed);
    EXPECT_EQ(Object::FindObjectsOfType<TestService>().size(), 1u);
}

TEST_F(SingletonTest, ClaimingMovesTheObjectToTheRootAndKeepsItAcrossLoads) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    TestService* s = child->AddComponent<TestService>();
    s->value = 7;
    // The move happens as the component is added, without a step. Left under its parent, the
    // object would be destroyed along with it on the next load.
    EXPECT_EQ(child->transform()->parent(), nullptr);
    ASSERT_TRUE(SceneManager::LoadSceneNow(3));
    Ref<TestService> kept(s);
    ASSERT_TRUE(kept);
    EXPECT_EQ(TestService::Instance(), s);
    EXPECT_EQ(s->value, 7);
}

TEST_F(SingletonTest, SecondOneInANewSceneDestroysItsOwnObject) {
    TestService* first = TestService::Instance();
    first->value = 5;
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    GameObject* sceneObject = GameObject::Find("SceneService");
    ASSERT_NE(sceneObject, nullptr);
    // Right after the load the duplicate still exists; it goes in the following step, and the Ref
    // records that.
    Ref<GameObject> duplicate(sceneObject);
    Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(TestService::Instance(), first);
    EXPECT_EQ(first->value, 5);
    EXPECT_EQ(Object::FindObjectsOfType<TestService>().size(), 1u);
}

TEST_F(SingletonTest, DestroyedServiceLeavesTheSlotEmpty) {
    TestService* first = TestService::Instance();
    first->value = 4;
    Object::DestroyImmediate(first->gameObject());
    TestService* second = TestService::Instance();
    ASSERT_NE(second, nullptr);
    // A value of 0 and not 4 shows that this is a new service and not the destroyed one.
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(Object::FindObjectsOfType<TestService>().size(), 1u);
}

TEST_F(SingletonTest, ANewRunStartsWithEmptySlots) {
    TestService::Instance()->value = 9;
    RestartEngine();
    // Searched for directly, because Instance() would create one and hide whether the old one was
    // gone.
    EXPECT_EQ(Object::FindObjectOfType<TestService>(), nullptr);
    EXPECT_EQ(TestService::Instance()->value, 0);
}

TEST_F(SingletonTest, LocalInstanceWithoutOneIsNoneAndCreatesNothing) {
    EXPECT_EQ(TestLocalService::Instance(), nullptr);
    // Asking for the instance must not have created one on the side.
    EXPECT_EQ(Object::FindObjectOfType<TestLocalService>(true), nullptr);
}

// The value changes from 1 to 2 between scenes, so the next scene's service takes over the slot
// and is not treated as a duplicate.
TEST_F(SingletonTest, LocalSlotOfTheOldSceneIsEmptyAfterASceneChange) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    ASSERT_NE(TestLocalService::Instance(), nullptr);
    EXPECT_EQ(TestLocalService::Instance()->value, 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    ASSERT_NE(TestLocalService::Instance(), nullptr);
    EXPECT_EQ(TestLocalService::Instance()->value, 2);
    ASSERT_TRUE(SceneManager::LoadSceneNow(3));
    EXPECT_EQ(TestLocalService::Instance(), nullptr);
}

TEST_F(SingletonTest, SecondLocalOneInTheSameSceneDestroysItsOwnObject) {
    TestLocalService* first = GameObject::Create("First")->AddComponent<TestLocalService>();
    Ref<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<TestLocalService>();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(TestLocalService::Instance(), first);
}

// Two managers in one scene both live on, and Instance() returns the first of them.
TEST_F(SingletonTest, AdsManagerNeverClaimsTheSlotAndStaysWithItsScene) {
    Ref<AdsManager> placed(GameObject::Create("Ads")->AddComponent<AdsManager>());
    Ref<AdsManager> other(GameObject::Create("MoreAds")->AddComponent<AdsManager>());
    Step();
    EXPECT_TRUE(placed);
    EXPECT_TRUE(other);  // a second one is not destroyed either
    EXPECT_EQ(AdsManager::Instance(), placed.get());
    ASSERT_TRUE(SceneManager::LoadSceneNow(3));
    EXPECT_FALSE(placed);
    // Both went with their scene, so this call creates a new one. That one goes at the next load
    // too, unlike a service built on Singleton.
    Ref<AdsManager> made(AdsManager::Instance());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->gameObject()->name(), "AdsManager");
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    EXPECT_FALSE(made);
}

}  // namespace
