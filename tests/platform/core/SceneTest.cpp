/*
 * Builds object hierarchies from JSON scene and template files and checks what becomes of live
 * objects when one scene replaces another. The small behaviours at the top are registered so that
 * files can name them; the tests write JSON below a temporary asset root, load it by build index
 * and inspect the objects that result. Other tests register scenes as functions or create objects
 * directly, to check deferred loads, copying, searching and dumping. A file has to be written
 * before the load that reads it, and tests that count log lines clear the log first.
 */
#include <filesystem>
#include <fstream>

#include "EngineTest.h"
#include "platform/core/CallList.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Resources.h"

using namespace engine;

// The values leave a gap on purpose for the tests: 3 fits an int but names no enumerator, and a
// broken-file case below relies on it being refused. Files may give the enumerator's name, such as
// "Secret".
ENGINE_ENUM(DoorKind, int, Wooden = 0, Iron = 1, Secret = 4)

namespace {

// Has one field of each sort that the loader must fill: a whole number, an enumeration, references
// to an object and to a component, a list and a list of calls.
class Door : public Behaviour {
public:
    int codeLength = 4;                 // digits in the code
    DoorKind kind = DoorKind::Wooden;   // what it is made of
    Ref<GameObject> handle;             // a child to grab
    Ref<Door> twin;                     // another door opened with this one
    std::vector<float> hinges;          // hinge angles
    CallList onOpen;                    // scene-configured reactions

    // Not passed to the visitor in Fields, and neither is awakeCodeLength, so these two hold
    // run-time state and are not keys a scene file can set.
    int opened = 0;
    // Stays -1 until Awake runs, then holds the codeLength that Awake saw. That shows whether the
    // file's fields went in first: 6 from the level below, against the default of 4.
    int awakeCodeLength = -1;

    // The names given here are the keys that scene files and dumps use for the members. Renaming
    // one breaks the files that set it, and a member left out of the chain cannot be set from a
    // file.
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("codeLength", codeLength)("kind", kind)("handle", handle)("twin", twin)("hinges", hinges)("onOpen", onOpen);
    }
    // A call list finds its method by these names; one that is not in the table, such as "Fly" in
    // the broken files, is a load error.
    static void Methods(MethodTable<Door>& m) { m("Open", &Door::Open)("AddCode", &Door::AddCode); }
    void Awake() override { awakeCodeLength = codeLength; }
    void Open() { ++opened; }
    // Adds instead of assigning, so the number of calls shows in the result: one call with 2 turns
    // 4 into 6, a second would make 8.
    void AddCode(int n) { codeLength += n; }
};
ENGINE_REGISTER(Door);

// A door of a kind of its own: scene data that asks for a Door finds it.
class SlidingDoor : public Door {};
// Registered under its own name too, because the lookup by name is tried with both this class and
// its base.
ENGINE_REGISTER(SlidingDoor);

// A behaviour with a field called "type", the key that names a component's class in a file.
class Sign : public Behaviour {
public:
    DoorKind type = DoorKind::Wooden;
    int size = 1;
    void Fields(FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("type", type)("size", size);
    }
};
ENGINE_REGISTER(Sign);

// Counts how often its coroutine is resumed, so a test can tell whether the coroutine lived
// through a scene load.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    // Counts before it yields, so each resume adds one. The loop has no exit of its own: the
    // coroutine goes on for as long as something resumes it.
    Coroutine Run() {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};
ENGINE_REGISTER(Ticker);

// Gives each test its own asset folders below the fixture's temporary directory.
class SceneTest : public test::EngineTest {
protected:
    // Keeps the base fixture's options and changes only the asset root, so that the engine reads
    // from the place Write writes to.
    EngineOptions Options() override {
        EngineOptions o = test::EngineTest::Options();
        o.assetRoot = tempDir() + "/assets";
        return o;
    }
    // The folders must exist before the first Write, since an output file stream does not create
    // missing directories.
    void SetUp() override {
        test::EngineTest::SetUp();
        std::filesystem::create_directories(tempDir() + "/assets/scenes");
        std::filesystem::create_directories(tempDir() + "/assets/templates");
    }
    // The path is relative to the asset root, such as scenes/01_Test.json. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and a load on the next
    // line sees the whole text. An existing file is replaced, which lets the loops below reuse one
    // name for all their cases.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(tempDir() + "/assets/" + relative) << text;
    }
};

// "back" refers to "front", which stands before it, and to "lamp", which comes after it, so
// references can only be resolved once all the objects are known. Its handle is given as a path
// from "back" itself, and the call on "lamp" names no component because SetActive belongs to the
// object.
const char* kLevel = R"({ "objects": [
  { "id": "front", "name": "FrontDoor", "position": [1, 2, 3], "tag": "Door",
    "components": [ { "type": "BoxMarker" } ] },
  { "id": "back", "name": "BackDoor",
    "components": [ { "type": "Door", "codeLength": 6, "kind": "Secret", "hinges": [0, 90],
                      "handle": { "ref": "back", "path": "Handle" },
                      "twin": { "ref": "front", "component": "Door" },
                      "onOpen": [ { "target": "front", "component": "Door", "method": "AddCode", "argument": 2 },
                                  { "target": "lamp", "method": "SetActive", "argument": false } ] } ],
    "children": [ { "id": "handle", "name": "Handle", "position": [0, 1, 0] } ] },
  { "id": "lamp", "name": "Lamp" }
] })";

TEST_F(SceneTest, SceneFileBuildsObjectsFieldsReferencesAndCalls) {
    std::string level = kLevel;
    // The front door gets a Door too (replacing a made-up marker type keeps the text readable).
    level.replace(level.find("BoxMarker"), 9, "Door");
    // The file name carries both facts checked below: 01 is the build index and Test is the
    // scene's name.
    Write("scenes/01_Test.json", level);
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Test");

    GameObject* back = GameObject::Find("BackDoor");
    GameObject* front = GameObject::Find("FrontDoor");
    ASSERT_TRUE(back && front);
    EXPECT_EQ(front->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(front->CompareTag("Door"));
    Door* d = back->GetComponent<Door>();
    EXPECT_EQ(d->awakeCodeLength, 6);  // fields are in before Awake
    EXPECT_EQ(d->kind, DoorKind::Secret);
    EXPECT_EQ(d->hinges, (std::vector<float>{0, 90}));
    // The file reaches the handle through "back" and a path, so the reference must end at the
    // child object and not at "back".
    EXPECT_EQ(d->handle.get(), back->transform()->Find("Handle")->gameObject());
    EXPECT_EQ(d->twin.get(), front->GetComponent<Door>());

    // The front door's entry sets no fields, so its codeLength starts at the default 4 and AddCode
    // with 2 makes it 6. The second call switches Lamp off, after which Find no longer returns it.
    d->onOpen.Invoke();
    EXPECT_EQ(front->GetComponent<Door>()->codeLength, 6);
    EXPECT_FALSE(GameObject::Find("Lamp"));
}

TEST_F(SceneTest, AReferenceToAComponentTypeFindsOneThatDerivesFromIt) {
    GameObject* go = GameObject::Create("Slider");
    SlidingDoor* sliding = go->AddComponent<SlidingDoor>();
    EXPECT_EQ(go->GetComponentByName("SlidingDoor"), sliding);
    // The object holds no plain Door, so this match can only come through the base class. A
    // registered type that is unrelated gives null.
    EXPECT_EQ(go->GetComponentByName("Door"), sliding);
    EXPECT_EQ(go->GetComponentByName("Ticker"), nullptr);
}

// Each broken file is refused with one message naming the file and the entry, and the scene
// that was running goes on.
TEST_F(SceneTest, BrokenSceneFilesAreReportedAndTheRunningSceneStays) {
    struct Case {
        const char* text;
        // A fragment that the error must contain, not the whole message, so the wording around it
        // is free to change.
        const char* mentions;
    };
    // The number cases fall outside their fields in different ways. 2.5 has a fraction; 1e30 and
    // 18446744073709551615, which is 2^64 - 1, are too large for an int; 1e39 is beyond the
    // largest float, about 3.4e38. 4294967296 is 2^32, which would turn into 0 if it were simply
    // cut to 32 bits. A kind of 3 fits its type and is refused only because no enumerator has it.
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Nope" } ] } ] })", "object 'a': unknown component type 'Nope'"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "codeLenght": 3 } ] } ] })", "component 'Door': unknown field 'codeLenght'"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "twin": { "ref": "ghost" } } ] } ] })", "unknown object 'ghost'"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "codeLength": "four" } ] } ] })", "field 'codeLength': expected a number"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "kind": "Glass" } ] } ] })", "unknown value 'Glass'"},
        {R"({ "objects": [ { "id": "a", "parent": "nobody" } ] })", "parent 'nobody' does not exist"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "onOpen": [ { "target": "a", "component": "Door", "method": "Fly" } ] } ] } ] })", "has no method 'Fly'"},
        {R"({ "objects": [ { "id": "a", "template": "Missing" } ] })", "no template named 'Missing'"},
        // Wrong JSON types where the loader wants text: refused, not thrown.
        {R"({ "objects": [ { "id": "a", "components": [ { "type": false } ] } ] })", "object 'a': a component's \"type\" must be a string"},
        {R"({ "objects": [ { "id": "a", "components": [ 7 ] } ] })", "object 'a': a component must be an object"},
        {R"({ "objects": [ { "id": "a", "name": false } ] })", "object 'a': \"name\" must be a string"},
        {R"({ "objects": [ { "id": 12 } ] })", "\"id\" must be a string"},
        {R"({ "objects": [ { "id": "a", "template": [] } ] })", "object 'a': \"template\" must be a string"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door" } ], "overrides": [ { "component": 1 } ] } ] })", "object 'a': an override's \"component\" must be a string"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "twin": { "ref": "a", "component": 5 } } ] } ] })", "has no component"},
        // Numbers that do not fit the field.
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "codeLength": 1e30 } ] } ] })", "field 'codeLength': expected a whole number"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "codeLength": 2.5 } ] } ] })", "field 'codeLength': expected a whole number"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "codeLength": 18446744073709551615 } ] } ] })", "field 'codeLength': expected a whole number"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "hinges": [0, 1e39] } ] } ] })", "field 'hinges': number out of range"},
        {R"({ "objects": [ { "id": "a", "position": [0, 1e300, 0] } ] })", "object 'a': field 'position': number out of range"},
        {R"({ "objects": [ { "id": "a", "layer": 4294967296 } ] })", "object 'a': field 'layer': expected a whole number"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "kind": 3 } ] } ] })", "field 'kind': no enumerator has the value 3"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "kind": 1e20 } ] } ] })", "field 'kind': enumeration number out of range"},
        {R"({ "objects": [ { "id": "a", "components": [ { "type": "Door", "onOpen": [ { "target": "a", "component": "Door", "method": "AddCode", "argument": 1e300 } ] } ] } ] })", "argument out of range"},
        // Hierarchies that cannot be built.
        {R"({ "objects": [ { "id": "a", "parent": "b" }, { "id": "b", "parent": "a" } ] })", "makes a loop"},
        {R"({ "objects": [ { "id": "a", "parent": "a" } ] })", "object 'a': parent 'a' makes a loop"},
        {R"({ "objects": [ { "id": "a", "template": "../scenes/02_Broken" } ] })", "'../scenes/02_Broken' is not a template name"},
    };
    // Lives in the scene that runs before the first load. The Ref tells whether a failed load
    // destroyed it, without reading through a pointer that may be stale.
    GameObject* survivor = GameObject::Create("StillHere");
    Ref<GameObject> alive(survivor);
    for (const Case& c : cases) {
        Debug::ClearLines();
        Write("scenes/02_Broken.json", c.text);
        // Declared inside the loop so that text left by the case before cannot satisfy the checks
        // of this one.
        std::string error;
        EXPECT_FALSE(SceneManager::LoadSceneNow(2, &error)) << c.text;
        EXPECT_NE(error.find("02_Broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_TRUE(alive);
        // The index is still that of the scene that was active before the loop, so a refused load
        // must not switch scenes even for a moment that lasts past the call.
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
        EXPECT_FALSE(GameObject::Find("a"));  // nothing half-built is left behind
    }
    // Nothing was written or registered for scene 9. The error argument may be left out, and the
    // reason then has to be found in the log.
    EXPECT_FALSE(SceneManager::LoadSceneNow(9));
    EXPECT_TRUE(test::Logged("Scene 9 is not in the build"));
}

// Files nested deeper than the limit are refused before anything walks the hierarchy (which
// would overflow the stack), whether the depth comes from "children" or from "parent" links.
TEST_F(SceneTest, HierarchiesDeeperThanTheLimitAreRefusedWithoutOverflowingTheStack) {
    // Puts each object inside the one before: 2 levels give n0 with n1 as its only child. The
    // first loop opens an object and its children array, the second closes both.
    auto nested = [](int levels) {
        std::string text = R"({ "objects": [ )";
        for (int i = 0; i < levels; ++i) text += R"({ "id": "n)" + std::to_string(i) + R"(", "children": [ )";
        for (int i = 0; i < levels; ++i) text += "] }";
        return text + " ] }";
    };
    // Reaches the same depth from a flat list in which each object names the one before it as
    // parent: n1 under n0, n2 under n1. The file's own nesting stays shallow, so a check on the
    // JSON's depth alone would miss it.
    auto chained = [](int levels) {
        std::string text = R"({ "objects": [ { "id": "n0" })";
        for (int i = 1; i < levels; ++i)
            text += R"(, { "id": "n)" + std::to_string(i) + R"(", "parent": "n)" + std::to_string(i - 1) + R"(" })";
        return text + " ] }";
    };
    const int limit = ObjectBuilder::kMaxDepth;
    struct Case {
        std::string text;
        bool loads;
    };
    // Tests both sides of the edge: exactly kMaxDepth levels load and one more is refused, and the
    // two ways of writing the depth must agree on that.
    const Case cases[] = {{nested(limit), true}, {nested(limit + 1), false}, {nested(50000), false},
                          {chained(limit), true}, {chained(limit + 1), false}, {chained(50000), false}};
    for (const Case& c : cases) {
        Debug::ClearLines();
        Write("scenes/03_Deep.json", c.text);
        std::string error;
        EXPECT_EQ(SceneManager::LoadSceneNow(3, &error), c.loads) << error;
        if (c.loads) continue;
        // The fragment stops after the letter n, which leaves open which object of the chain the
        // loader names.
        EXPECT_NE(error.find("03_Deep.json: object 'n"), std::string::npos) << error;
        EXPECT_NE(error.find("deeper than " + std::to_string(limit) + " levels"), std::string::npos) << error;
        // The whole failure makes one log line, however many levels are too deep.
        EXPECT_EQ(Debug::Lines().size(), 1u);
    }
}

// A template that places itself, directly or through others, would load forever: it is a load
// error naming the file, the object and the chain, reported in one line.
TEST_F(SceneTest, TemplatesThatPlaceThemselvesAreLoadErrors) {
    // Three kinds of loop follow: Mirror places itself, Ping and Pong place each other, and
    // Spawner comes back to itself through a component's reference field.
    Write("templates/Mirror.json", R"({ "objects": [ { "id": "glass", "template": "Mirror" } ] })");
    Write("templates/Ping.json", R"({ "objects": [ { "id": "toPong", "template": "Pong" } ] })");
    Write("templates/Pong.json", R"({ "objects": [ { "id": "toPing", "template": "Ping" } ] })");
    Write("templates/Spawner.json",
          R"({ "objects": [ { "id": "s", "components": [ { "type": "Door", "handle": { "template": "Spawner" } } ] } ] })");
    struct Case {
        const char* templateName;
        const char* mentions;
    };
    // The file named is the one where the loop closes. Starting from Ping, object toPong asks for
    // Pong, whose object toPing asks for Ping again, so the message points at Pong.json and lists
    // the chain in the order it was entered.
    const Case cases[] = {
        {"Mirror", "Mirror.json: object 'glass': template 'Mirror' places itself ('Mirror' > 'Mirror')"},
        {"Ping", "Pong.json: object 'toPing': template 'Ping' places itself ('Ping' > 'Pong' > 'Ping')"},
        {"Spawner", "Spawner.json: object 's', component 'Door': field 'handle': template 'Spawner' places itself"},
    };
    for (const Case& c : cases) {
        Debug::ClearLines();
        Write("scenes/05_Loop.json", std::string(R"({ "objects": [ { "id": "x", "template": ")") + c.templateName + R"(" } ] })");
        std::string error;
        EXPECT_FALSE(SceneManager::LoadSceneNow(5, &error));
        // One message carries both ends of the problem: the scene's entry that asked for the
        // template and, checked next, the entry inside the templates that closes the loop.
        EXPECT_NE(error.find("05_Loop.json: object 'x': "), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(Debug::Lines().size(), 1u) << error;
        // Asked for directly later, the template stays refused with one line of its own.
        Debug::ClearLines();
        EXPECT_EQ(Resources::LoadTemplate(c.templateName), nullptr);
        EXPECT_TRUE(test::Logged(c.mentions));
        EXPECT_EQ(Debug::Lines().size(), 1u);
    }
}

TEST_F(SceneTest, LoadingReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    SceneManager::RegisterScene(1, "One", [] { GameObject::Create("InOne"); });
    GameObject* local = GameObject::Create("Local");
    // The load destroys Local, so the test watches it through a Ref; the raw pointer must not be
    // used after that.
    Ref<GameObject> localRef(local);
    GameObject* keeper = GameObject::Create("Keeper");
    Ticker* ticker = keeper->AddComponent<Ticker>();
    // Marks Keeper to outlive the scene change. Its Ticker goes with it, which is why the ticker
    // pointer may still be used after the load.
    Object::DontDestroyOnLoad(keeper);
    ticker->StartCoroutine(ticker->Run());

    SceneManager::LoadScene(1);
    EXPECT_TRUE(localRef);  // not before the frame ends
    Step();
    EXPECT_FALSE(localRef);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(GameObject::Find("InOne"));
    ASSERT_TRUE(GameObject::Find("Keeper"));
    // Read after the load has happened, so the three steps that follow measure only frames of the
    // new scene.
    int before = ticker->ticks;
    Step(3);
    EXPECT_EQ(ticker->ticks, before + 3);  // its sequence kept running across the load
}

TEST_F(SceneTest, AsyncLoadFinishesOnALaterFrame) {
    SceneManager::RegisterScene(3, "Three", [] { GameObject::Create("InThree"); });
    auto op = SceneManager::LoadSceneAsync(3);
    int completions = 0;
    // Counts the calls where a flag would do for one, so that a second completion would be
    // noticed. The handler holds a reference to a local, which outlives the steps that trigger it.
    op->completed += [&] { ++completions; };
    EXPECT_FALSE(op->isDone());
    // One step leaves the load pending and the second completes it, so code that waits must look
    // at isDone or completed and not assume the next frame.
    Step();
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(GameObject::Find("InThree"));
}

TEST_F(SceneTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tmpl = Resources::CreateTemplate("DoorTemplate");
    GameObject* handle = GameObject::Create("Handle", tmpl->transform());
    handle->transform()->SetLocalPosition({0, 1, 0});
    Door* d = tmpl->AddComponent<Door>();
    d->codeLength = 7;
    d->kind = DoorKind::Iron;
    // The template now holds references of two kinds. The handle and the twin point inside it and
    // must be redirected in a copy, while the call's target, Outside, is no part of it and must
    // stay the same object.
    d->handle = handle;
    d->twin = d;
    d->hinges = {10, 20};
    d->onOpen.calls.push_back({outside, "", "SetActive", false});
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(d->awakeCodeLength, -1);  // a template never wakes

    // Instantiating a component copies the whole object it sits on, children included, and returns
    // the copy's own Door.
    Door* copy = Object::Instantiate(d, Vector3(5, 0, 0), Quaternion::identity());
    ASSERT_NE(copy, d);
    EXPECT_EQ(copy->gameObject()->name(), "DoorTemplate(Clone)");
    EXPECT_EQ(copy->awakeCodeLength, 7);
    EXPECT_EQ(copy->kind, DoorKind::Iron);
    EXPECT_EQ(copy->hinges, d->hinges);
    EXPECT_EQ(copy->twin.get(), copy);  // inside the copy: remapped
    ASSERT_TRUE(copy->handle);
    EXPECT_NE(copy->handle.get(), handle);
    EXPECT_EQ(copy->handle->transform()->parent(), copy->transform());
    // The child keeps its local offset under the moved copy: (5, 0, 0) plus (0, 1, 0) gives (5, 1,
    // 0).
    EXPECT_EQ(copy->handle->transform()->position(), Vector3(5, 1, 0));
    ASSERT_EQ(copy->onOpen.calls.size(), 1u);
    EXPECT_EQ(copy->onOpen.calls[0].target.get(), outside);  // outside the copy: kept

    // The template is untouched and keeps its own state.
    EXPECT_EQ(d->handle.get(), handle);
    copy->codeLength = 1;
    EXPECT_EQ(d->codeLength, 7);
}

TEST_F(SceneTest, TemplateFileWithOverridesInAScene) {
    // The root and its Lid both have a Door, with 2 and 3 as their codes, so an override that
    // reached the wrong one would show.
    Write("templates/Crate.json", R"({ "objects": [
      { "id": "crate", "components": [ { "type": "Door", "codeLength": 2 } ],
        "children": [ { "name": "Lid", "components": [ { "type": "Door", "codeLength": 3 } ] } ] } ] })");
    // The override without a path applies to the root of the copy, and the path "Lid" leads to the
    // child. The reference to c1 names an object of the scene file, so a template's part can be
    // wired to something the template knows nothing about.
    Write("scenes/04_Crates.json", R"({ "objects": [
      { "id": "c1", "template": "Crate", "position": [0, 0, 5] },
      { "id": "c2", "template": "Crate", "name": "BigCrate",
        "overrides": [ { "component": "Door", "codeLength": 9 },
                       { "path": "Lid", "component": "Door", "twin": { "ref": "c1", "component": "Door" } } ] } ] })");
    ASSERT_TRUE(SceneManager::LoadSceneNow(4));
    // The entry for c1 gives no name, so the copy goes by the template's name, without the
    // "(Clone)" that Instantiate appends.
    GameObject* c1 = GameObject::Find("Crate");
    GameObject* c2 = GameObject::Find("BigCrate");
    ASSERT_TRUE(c1 && c2);
    EXPECT_EQ(c1->GetComponent<Door>()->codeLength, 2);
    EXPECT_EQ(c2->GetComponent<Door>()->codeLength, 9);
    Door* lid = c2->transform()->Find("Lid")->gameObject()->GetComponent<Door>();
    // The override set only the twin, so the code of 3 from the template must still be there.
    EXPECT_EQ(lid->codeLength, 3);
    EXPECT_EQ(lid->twin.get(), c1->GetComponent<Door>());
    EXPECT_EQ(c1->transform()->position(), Vector3(0, 0, 5));
}

// In a component entry "type" names the class; a field of that name keeps its default there and
// takes its value from an override of the same object.
TEST_F(SceneTest, AFieldCalledTypeIsSetByAnOverrideNotByTheComponentsClassName) {
    Write("scenes/05_Signs.json", R"({ "objects": [
      { "id": "plain", "components": [ { "type": "Sign", "size": 3 } ] },
      { "id": "iron", "components": [ { "type": "Sign" } ], "overrides": [ { "component": "Sign", "type": "Iron" } ] } ] })");
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow(5, &error)) << error;
    // Neither entry has a name, so each object is found by its id.
    Sign* plain = GameObject::Find("plain")->GetComponent<Sign>();
    Sign* iron = GameObject::Find("iron")->GetComponent<Sign>();
    // The entry's "type" holds "Sign", which is no DoorKind; the default shows that the loader did
    // not try to read it into the field.
    EXPECT_EQ(plain->type, DoorKind::Wooden);
    EXPECT_EQ(plain->size, 3);
    EXPECT_EQ(iron->type, DoorKind::Iron);
}

// A scene hides or shows parts of a template's copy; a stray key beside "active" is refused.
TEST_F(SceneTest, AnOverrideShowsOrHidesATemplatesPartAndRefusesOtherKeysBesideIt) {
    // The arm starts shown and the cap hidden, so the scene's two overrides have to change both
    // and neither check can pass by default.
    Write("templates/Figure.json", R"({ "objects": [
      { "id": "figure", "children": [ { "name": "arm", "components": [ { "type": "Door" } ] },
                                      { "name": "cap", "active": false } ] } ] })");
    Write("scenes/04_Figures.json", R"({ "objects": [
      { "id": "f", "template": "Figure",
        "overrides": [ { "path": "arm", "active": false }, { "path": "cap", "active": true } ] } ] })");
    ASSERT_TRUE(SceneManager::LoadSceneNow(4));
    GameObject* figure = GameObject::Find("Figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->transform()->Find("arm")->gameObject()->activeSelf());
    EXPECT_TRUE(figure->transform()->Find("cap")->gameObject()->activeSelf());
    // A hidden part keeps its components for the scene to wire.
    EXPECT_NE(figure->transform()->Find("arm")->gameObject()->GetComponent<Door>(), nullptr);

    // The arm's override was accepted above without "scale", so it is the extra key that causes
    // the refusal.
    Write("scenes/05_Bad.json", R"({ "objects": [
      { "id": "f", "template": "Figure", "overrides": [ { "path": "arm", "active": false, "scale": 2 } ] } ] })");
    std::string error;
    EXPECT_FALSE(SceneManager::LoadSceneNow(5, &error));
    EXPECT_NE(error.find("unknown key 'scale' beside \"active\""), std::string::npos) << error;
}

// A part added to a template's copy hangs under one of the copy's own parts, so it moves with it;
// a path the copy lacks, or a path without a parent, is a load error.
TEST_F(SceneTest, AnObjectHangsUnderAPartOfATemplateCopyByItsParentPath) {
    Write("templates/Figure.json", R"({ "objects": [
      { "id": "figure", "children": [ { "name": "model", "children": [ { "name": "head", "position": [0, 1.5, 0] } ] } ] } ] })");
    Write("scenes/04_Hat.json", R"({ "objects": [
      { "id": "f", "template": "Figure", "position": [2, 0, 0] },
      { "id": "hat", "parent": "f", "parentPath": "model/head", "position": [0, 0.3, 0] } ] })");
    ASSERT_TRUE(SceneManager::LoadSceneNow(4));
    GameObject* hat = GameObject::Find("hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->transform()->parent()->gameObject()->name(), "head");
    // Nothing is rotated or scaled, so the offsets simply add up: x is 2 from the figure, and y is
    // 1.5 from the head plus 0.3 from the hat, which makes 1.8.
    EXPECT_EQ(hat->transform()->position(), Vector3(2, 1.8f, 0));

    Write("scenes/05_Bad.json", R"({ "objects": [
      { "id": "f", "template": "Figure" }, { "id": "hat", "parent": "f", "parentPath": "model/neck" } ] })");
    std::string error;
    EXPECT_FALSE(SceneManager::LoadSceneNow(5, &error));
    EXPECT_NE(error.find("has no part 'model/neck'"), std::string::npos) << error;
    Write("scenes/06_Bad.json", R"({ "objects": [ { "id": "hat", "parentPath": "model/head" } ] })");
    // The string still holds the previous message at this point, so the check after it looks for
    // words that belong to this failure alone.
    EXPECT_FALSE(SceneManager::LoadSceneNow(6, &error));
    EXPECT_NE(error.find("\"parentPath\" needs a parent"), std::string::npos) << error;
}

TEST_F(SceneTest, ReferencesTestFalseOnceTheirSceneIsUnloaded) {
    SceneManager::RegisterScene(1, "One", [] {});
    Ref<Door> door(GameObject::Create("D")->AddComponent<Door>());
    // LoadSceneNow replaces the scene before it returns, unlike LoadScene, so the Ref can be
    // tested without a step.
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    EXPECT_FALSE(door);
    EXPECT_TRUE(door == nullptr);
    // Access through a dead Ref throws, so code that forgets to test it first gets an exception
    // and not a stale pointer.
    EXPECT_THROW(door->Open(), MissingReferenceError);
}

TEST_F(SceneTest, FindersSkipInactiveObjectsUnlessAsked) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Door>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Door>();
    b->SetActive(false);
    // Both objects exist but only A is active, which gives 1 here and 2 once the argument asks for
    // inactive ones as well.
    EXPECT_EQ(Object::FindObjectsOfType<Door>().size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<Door>(true).size(), 2u);
    EXPECT_EQ(Object::FindObjectOfType<Ticker>(), nullptr);
    // The search by name skips B too. A hidden child can still be reached through its parent's
    // transform, as the Figure test does.
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    Resources::CreateTemplate("T")->AddComponent<Door>();
    EXPECT_EQ(Object::FindObjectsOfType<Door>(true).size(), 2u);  // templates are never found
}

TEST_F(SceneTest, DumpWritesEveryField) {
    GameObject* go = GameObject::Create("D");
    Door* d = go->AddComponent<Door>();
    d->kind = DoorKind::Secret;
    Json dump = ObjectBuilder::Dump(go);
    EXPECT_EQ(dump["name"], "D");
    // The Door is the only component added here, yet it is entry 1, because the object already has
    // one of its own at entry 0.
    EXPECT_EQ(dump["components"][1]["type"], "Door");
    EXPECT_EQ(dump["components"][1]["kind"], "Secret");
    // The code was never set in this test, so the dump writes defaults as well as changed values.
    EXPECT_EQ(dump["components"][1]["codeLength"], 4);
}

}  // namespace
