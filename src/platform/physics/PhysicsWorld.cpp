/*
 * Keeps a Bullet world in step with the engine's transforms, colliders and bodies, and reports
 * contacts to behaviours. Joining, leaving and changing mostly set dirty flags; Sync later carries
 * the changes into Bullet, colliders before bodies, because colliders mark the bodies whose
 * compounds need work. Solid convex colliders under a body become children of its compound, while
 * others get a collision object of their own. A fixed step applies requested moves, syncs,
 * simulates, writes poses back and then compares contacts with those of the step before. Pose
 * stamps tell changes made elsewhere from poses this code wrote itself.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scratch.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(PhysicsWorld, 100);

using namespace detail;

namespace {

// Contacts begin within this gap and last until the gap grows past the second, so resting
// bodies do not flicker in and out of touch.
constexpr float kEnterDistance = 0.01f;
// A gap of 0.015 therefore does not start a contact, but keeps one that already exists.
constexpr float kStayDistance = 0.02f;
// Friction of every surface (there are no physic materials).
constexpr float kFriction = 0.6f;

// Remembers the last lookup of Current(). It holds for one engine and is dropped whenever a world
// is created or the cached one is destroyed.
PhysicsWorld* s_cachedWorld = nullptr;
Engine* s_cachedEngine = nullptr;

// The backend's index of a mesh's triangles, built once per triangle set.
struct NativeMesh {
    // Order matters: the tree refers to the array, and members are destroyed in reverse, so the
    // tree goes first. The array in turn points into the mesh's own vertices and indices without
    // copying, so those must stay in place while this lives.
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

// Builds the index on first use and stores it in the mesh, so colliders with the same mesh share
// one tree however they are scaled.
NativeMesh& NativeOf(const TriangleMesh& mesh) {
    if (!mesh.native) {
        auto native = std::make_shared<NativeMesh>();
        auto& m = const_cast<TriangleMesh&>(mesh);
        // Both lists are flat: three ints make a triangle and three floats a vertex, so 12 floats
        // are 4 vertices. The const_cast is there because Bullet asks for non-const pointers.
        native->array = std::make_unique<btTriangleIndexVertexArray>(
            m.triangleCount(), m.indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(m.vertices.size() / 3), m.vertices.data(), 3 * static_cast<int>(sizeof(float)));
        native->bvh = std::make_unique<btBvhTriangleMeshShape>(native->array.get(), true, true);
        mesh.native = native;
    }
    return *static_cast<NativeMesh*>(mesh.native.get());
}

float Angle(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

}  // namespace

// ---------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    // A new world may replace the cached one, so the next Current() has to look it up again.
    s_cachedWorld = nullptr;
    s_cachedEngine = nullptr;
}

PhysicsWorld::~PhysicsWorld() {
    // Clears the cache just when it points here, so destroying an older world does not drop a
    // newer one.
    if (s_cachedWorld == this) {
        s_cachedWorld = nullptr;
        s_cachedEngine = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    // A lookup that found no world is repeated on the next call, so the system is picked up once
    // it exists.
    if (e != s_cachedEngine || !s_cachedWorld) {
        s_cachedEngine = e;
        s_cachedWorld = e->system<PhysicsWorld>();
    }
    return s_cachedWorld;
}

namespace {

// Bullet lists the manifolds of touching pairs (and of each contact test) in an array that
// grows on demand, so the first time a walk touches more things at once than before, a frame
// would allocate. Room for this many from the start keeps frames from allocating.
constexpr int kManifoldRoom = 256;

class PresizedDispatcher : public btCollisionDispatcher {
public:
    explicit PresizedDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        m_manifoldsPtr.reserve(kManifoldRoom);
    }
};

}  // namespace

PhysicsWorld::Impl::Impl() {
    // Bullet's default pools hold 4096 contacts and algorithms (4 MB); a level touches far fewer
    // pairs at once, and Bullet takes more from the heap should one ever need them.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    // Each part is handed to later ones as a raw pointer, and the world takes all four, so they
    // are created in this order and must stay alive as long as the world.
    config = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<PresizedDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(ToBt(gravity));
    // Sleeping scenery keeps its box; we refresh the boxes of what we move.
    world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components outlive nothing here, but a leak must not leave them pointing at freed state.
    for (ColliderState* s : colliders) {
        // Bullet keeps raw pointers to its objects, so an object leaves the world before its state
        // is freed.
        if (s->inWorld) world->removeCollisionObject(s->object.get());
        s->collider->_state = nullptr;
        delete s;
    }
    for (BodyState* b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->rb->_state = nullptr;
        delete b;
    }
}

// While this is set, DropContactsOf forgets contacts without sending exits, so behaviours of a
// scene being torn down are not called.
void PhysicsWorld::BeforeSceneUnload() { _impl->unloading = true; }
void PhysicsWorld::AfterSceneLoad() { _impl->unloading = false; }

Vector3 PhysicsWorld::gravity() const { return _impl->gravity; }
void PhysicsWorld::SetGravity(Vector3 g) {
    _impl->gravity = g;
    _impl->world->setGravity(ToBt(g));
    // Bullet's own setGravity passes over sleeping bodies and those outside the world, so the
    // value is set on each body too. Bodies that do not use gravity get zero there.
    for (BodyState* b : _impl->bodies) _impl->ApplyBodySettings(b);
}
bool PhysicsWorld::queriesHitTriggers() const { return _impl->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool v) { _impl->queriesHitTriggers = v; }
bool PhysicsWorld::queriesHitBackfaces() const { return _impl->queriesHitBackfaces; }
void PhysicsWorld::SetQueriesHitBackfaces(bool v) { _impl->queriesHitBackfaces = v; }

void PhysicsWorld::SyncTransforms() { _impl->Sync(); }

// ---------------------------------------------------------------- components joining and leaving

void PhysicsWorld::AddCollider(Collider* c) {
    // Adding twice does nothing, as the state pointer shows that the collider is already known.
    if (c->_state) return;
    auto* s = new ColliderState();
    s->collider = c;
    s->controller = dynamic_cast<CharacterController*>(c);
    // The state remembers its place in the list, which lets RemoveCollider take it out without a
    // search.
    s->index = _impl->colliders.size();
    _impl->colliders.push_back(s);
    c->_state = s;
    // Nothing is built here. The flag makes the next Sync run even if no transform has moved, so
    // several changes in a row cost one pass.
    _impl->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderState* s = c->_state;
    if (!s) return;
    Impl& w = *_impl;
    // Must come before the delete, while Bullet and the compound still point at this shape and
    // object.
    w.Detach(s);
    // The last entry fills the gap: with five colliders, removing index 1 moves the one at 4 into
    // 1 and corrects its index. This also works when the removed one is itself the last.
    ColliderState* last = w.colliders.back();
    w.colliders[s->index] = last;
    last->index = s->index;
    w.colliders.pop_back();
    c->_state = nullptr;
    delete s;
    w.structureDirty = true;
    // Comes last because it may call game code. By then the lists are consistent again and the
    // collider counts as gone.
    w.DropContactsOf(c);
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    if (!c->_state) return;
    c->_state->dirty = true;
    _impl->structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->_state) return;
    Impl& w = *_impl;
    auto* b = new BodyState();
    b->rb = rb;
    b->index = w.bodies.size();
    w.bodies.push_back(b);
    rb->_state = b;
    // FindBody looks bodies up by game object, so this entry is what lets colliders at or below
    // the object find the body.
    w.bodyObjects[rb->gameObject()] = rb;
    // No motion state is used: SyncBody and WriteBack carry the transforms. The empty shape and
    // unit inertia hold until RebuildBody sets the real ones.
    btRigidBody::btRigidBodyConstructionInfo info(rb->_mass, nullptr, &w.emptyShape, btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kBodyObject);
    b->body->setUserPointer(b);
    b->body->setLinearVelocity(ToBt(rb->_velocity));
    b->body->setAngularVelocity(ToBt(rb->_angularVelocity));
    // Colliders below the body now move with it.
    for (Collider* c : rb->GetComponentsInChildren<Collider>())
        if (c->_state) c->_state->dirty = true;
    w.structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyState* b = rb->_state;
    if (!b) return;
    Impl& w = *_impl;
    // The velocities return to the component before the Bullet body dies, and AddBody starts from
    // them if the body joins again.
    rb->_velocity = FromBt(b->body->getLinearVelocity());
    rb->_angularVelocity = FromBt(b->body->getAngularVelocity());
    w.RemoveBodyFromWorld(b);
    // The children lose their link before the state they point at is freed.
    for (ColliderState* c : b->children) {
        c->compoundOf = nullptr;
        c->childIndex = -1;
    }
    b->children.clear();
    // Walks all colliders and not just the children, since triggers and concave meshes are
    // attached without being in the compound. Marked dirty, they find another body further up or
    // become static at the next sync.
    for (ColliderState* s : w.colliders) {
        if (s->attached == rb) {
            s->attached = nullptr;
            s->dirty = true;
        }
    }
    BodyState* last = w.bodies.back();
    w.bodies[b->index] = last;
    last->index = b->index;
    w.bodies.pop_back();
    auto it = w.bodyObjects.find(rb->gameObject());
    // The entry is erased just when it still names this body, in case another one on the same
    // object has taken its place.
    if (it != w.bodyObjects.end() && it->second == rb) w.bodyObjects.erase(it);
    rb->_state = nullptr;
    delete b;
    w.structureDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    if (!rb->_state) return;
    // Leads to a full RebuildBody at the next sync, so mass, constraints and the kinematic state
    // are taken over together.
    rb->_state->dirty = true;
    _impl->structureDirty = true;
}

// ---------------------------------------------------------------- keeping Bullet in step

void PhysicsWorld::Impl::Sync() {
    uint64_t version = Transform::poseVersion();
    // The cheap way out: with no dirty flag and no moved transform, a query pays for two
    // comparisons.
    if (!structureDirty && version == syncedVersion) return;
    structureDirty = false;
    // Colliders go first, since SyncCollider sets dirty or childMoved on their bodies and SyncBody
    // acts on those flags in the same pass.
    for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(colliders[i]);
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(bodies[i]);
    syncedVersion = version;
}

// Walks from the collider's own object up through its parents, so the nearest body wins when
// bodies are nested.
Rigidbody* PhysicsWorld::Impl::FindBody(const Collider* c) const {
    if (bodyObjects.empty()) return nullptr;
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        auto it = bodyObjects.find(t->gameObject());
        if (it != bodyObjects.end()) return it->second;
    }
    return nullptr;
}

// Position and rotation of the body's transform, without scale, which a Bullet rigid transform
// cannot hold. This is the pivot, while Bullet places the body at its centre of mass.
btTransform PhysicsWorld::Impl::PivotPose(const BodyState* b) const {
    const Transform* t = b->rb->transform();
    return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyState* b) {
    if (!b->inWorld) return;
    world->removeRigidBody(b->body.get());
    b->inWorld = false;
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject* o) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // Just dynamic bodies can be asleep in a way that matters here; static and kinematic
            // ones are passed over. Returning true keeps the search going.
            if (obj->getUserIndex() == kBodyObject && !obj->isStaticOrKinematicObject()) obj->activate(true);
            return true;
        }
    } waker;
    btVector3 mn, mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    // The margin also catches bodies that rest with a small gap. The test compares boxes, so a
    // close neighbour may be woken without touching.
    btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase->aabbTest(mn - margin, mx + margin, waker);
}

// Takes a collider out of Bullet from either home, a body's compound or its own object, and leaves
// the shape alone. Calling it on a collider that is in neither changes nothing.
void PhysicsWorld::Impl::Detach(ColliderState* s) {
    if (BodyState* b = s->compoundOf) {
        // The compound still points at the shape: take the body out and empty the compound
        // now, the rebuild puts the rest back.
        RemoveBodyFromWorld(b);
        // Emptied from the end, so no child is swapped into the slot of a removed one.
        if (b->compound)
            while (b->compound->getNumChildShapes() > 0)
                b->compound->removeChildShapeByIndex(b->compound->getNumChildShapes() - 1);
        b->body->setCollisionShape(&emptyShape);
        auto it = std::find(b->children.begin(), b->children.end(), s);
        if (it != b->children.end()) b->children.erase(it);
        b->dirty = true;
        s->compoundOf = nullptr;
        s->childIndex = -1;
    }
    if (s->inWorld) {
        // Neighbours are woken while the object still has its place, or a sleeping body that
        // rested on it would stay hanging in the air.
        if (!s->controller) WakeAround(s->object.get());
        world->removeCollisionObject(s->object.get());
        s->inWorld = false;
    }
}

// Brings one collider up to date in one of two ways. If just its pose changed, the existing object
// is moved or its body told. If shape, body, trigger state or group changed, it is detached and
// bound afresh.
void PhysicsWorld::Impl::SyncCollider(ColliderState* s) {
    Collider* c = s->collider;
    uint64_t stamp = c->transform()->poseStamp();
    if (!s->dirty && stamp == s->stamp) return;
    s->stamp = stamp;
    // The flag is cleared early but remembered, because a dirty collider is bound again even if
    // nothing compared below differs.
    bool wasDirty = s->dirty;
    s->dirty = false;

    // A controller never belongs to a body, even when one sits above it, because it is moved by
    // its own sweeps.
    Rigidbody* rb = s->controller ? nullptr : FindBody(c);
    ColliderShape desc = c->WorldShape();
    Pose pose = c->WorldPose();
    bool trigger = c->isTrigger() && !s->controller;
    bool concave = desc.kind == ColliderShape::Kind::Mesh;
    // Just solid, non-concave shapes join the moving compound. Triggers must not push, and concave
    // meshes cannot take part in a dynamic body, so both get an object of their own that follows
    // the transform.
    bool inCompound = rb && !trigger && !concave && desc.kind != ColliderShape::Kind::None;
    BodyState* target = inCompound ? rb->_state : nullptr;
    // Example: a trigger below a body is kBodyTrigger and one without a body kStaticTrigger. A
    // solid collider below a body is kKinematic, which takes effect just for one with its own
    // object, such as a concave mesh.
    int group = s->controller ? kController
                : trigger     ? (rb ? kBodyTrigger : kStaticTrigger)
                : rb          ? kKinematic
                              : kStatic;
    if (rb && concave && !rb->isKinematic() && !s->warnedConcave) {
        s->warnedConcave = true;
        Debug::LogWarning("MeshCollider on '" + c->gameObject()->name() +
                          "' is not convex: it follows its transform but does not take part in its moving body");
    }
    bool shapeChanged = !s->shape || desc != s->desc;
    // The group is not compared for compound children, since their collision group is that of the
    // body and is set in RebuildBody.
    bool rebind = wasDirty || shapeChanged || target != s->compoundOf || rb != s->attached ||
                  trigger != s->isTrigger || (!inCompound && group != s->group);
    s->pose = pose;
    if (!rebind) {
        if (s->compoundOf) {
            // The body compares the new pose with the child's old one in SyncBody. When body and
            // child moved together, nothing in the compound changes.
            s->compoundOf->childMoved = true;
        } else if (s->inWorld) {
            // Static objects wake their surroundings before and after the move: bodies that lose
            // their support have to fall, and bodies at the new place have to react.
            if (group == kStatic) WakeAround(s->object.get());
            s->object->setWorldTransform(ToBt(pose));
            // The step does not refresh the boxes of sleeping objects, so without this call the
            // broadphase would keep the old place.
            world->updateSingleAabb(s->object.get());
            if (group == kStatic) WakeAround(s->object.get());
        }
        return;
    }

    // Has to happen before the shape is replaced, because assigning the new one frees the old one
    // that Bullet may still use.
    Detach(s);
    s->attached = rb;
    s->isTrigger = trigger;
    s->group = group;
    if (shapeChanged) {
        s->desc = desc;
        s->shape = BuildShape(desc);
    }
    // An empty mesh or the kind None leaves the collider detached. As the shape stays null,
    // building it is tried again at its next change.
    if (!s->shape) return;
    // Just signs up with the body. The compound is filled by RebuildBody, which runs later in the
    // same Sync.
    if (target) {
        s->compoundOf = target;
        target->children.push_back(s);
        target->dirty = true;
        return;
    }
    // Created on first need and kept when the collider later joins a compound, so it can be used
    // again if it comes back.
    if (!s->object) {
        s->object = std::make_unique<btCollisionObject>();
        s->object->setUserIndex(kColliderObject);
        s->object->setUserPointer(s);
        s->object->setFriction(kFriction);
    }
    btCollisionObject* o = s->object.get();
    o->setCollisionShape(s->shape.get());
    int flags = group == kStatic || group == kStaticTrigger ? btCollisionObject::CF_STATIC_OBJECT
                                                            : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Contacts with triggers are still found and reported, but push nothing.
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setWorldTransform(ToBt(pose));
    o->setInterpolationWorldTransform(ToBt(pose));
    world->addCollisionObject(o, group, MaskOf(group));
    // Static objects may sleep, while kinematic ones stay active for good: Bullet skips a pair
    // when both sides are inactive, so a sleeping body would otherwise go unnoticed by a trigger
    // that moves onto it.
    o->forceActivationState(group == kStatic || group == kStaticTrigger ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    s->inWorld = true;
}

void PhysicsWorld::Impl::SyncBody(BodyState* b) {
    if (b->dirty) {
        RebuildBody(b);
        return;
    }
    uint64_t stamp = b->rb->transform()->poseStamp();
    bool moved = stamp != b->stamp;
    if (!moved && !b->childMoved) return;
    b->stamp = stamp;
    b->childMoved = false;
    // Bullet's origin is the centre of mass. With the unrotated pivot at (0, 1, 0) and com at (0,
    // 0.5, 0) the body sits at (0, 1.5, 0). com is the value from the last rebuild and does not
    // change here.
    btTransform bodyPose = PivotPose(b) * btTransform(btQuaternion::getIdentity(), ToBt(b->com));
    if (b->compound) {
        btTransform inv = bodyPose.inverse();
        bool changed = false;
        for (ColliderState* c : b->children) {
            // The child's place relative to the body. It stays the same when the whole hierarchy
            // moves as one, and the thresholds below keep rounding from counting as a change.
            btTransform local = inv * ToBt(c->pose);
            const btTransform& old = b->compound->getChildTransform(c->childIndex);
            if ((local.getOrigin() - old.getOrigin()).length2() > 1e-12f ||
                Angle(FromBt(local.getRotation()), FromBt(old.getRotation())) > 1e-3f) {
                b->compound->updateChildTransform(c->childIndex, local, false);
                changed = true;
            }
        }
        // The calls above were told not to recompute the compound's box, so it is done once for
        // all moved children.
        if (changed) b->compound->recalculateLocalAabb();
    }
    if (moved) {
        b->body->setWorldTransform(bodyPose);
        // For a kinematic body the old interpolation transform is left in place on purpose: Bullet
        // derives its velocity from the difference, and with it pushes or carries other bodies.
        if (!b->kinematic) {
            // A teleport: no made-up velocity from the jump.
            b->body->setInterpolationWorldTransform(bodyPose);
            b->body->activate(true);
        }
    }
    if (b->inWorld) world->updateSingleAabb(b->body.get());
}

void PhysicsWorld::Impl::RebuildBody(BodyState* b) {
    Rigidbody* rb = b->rb;
    // Bullet sorts bodies by kind, group and mask when they are added, so a body is taken out,
    // changed and added again.
    RemoveBodyFromWorld(b);
    b->dirty = false;
    b->childMoved = false;
    b->stamp = rb->transform()->poseStamp();
    b->kinematic = rb->_isKinematic;
    btRigidBody* body = b->body.get();

    btTransform pivot = PivotPose(b);
    btTransform pivotInv = pivot.inverse();
    // Centre of mass: the shapes' centres weighted by their volumes.
    Vector3 com;
    float total = 0.0f;
    for (ColliderState* c : b->children) {
        Vector3 local = FromBt(pivotInv * ToBt(c->pose.position));
        // The floor keeps the total above zero for flat shapes. Example: volumes 1 at x = 0 and 3
        // at x = 2 give (0 + 6) / 4, a centre at x = 1.5.
        float v = std::max(c->desc.volume(), 1e-6f);
        com += local * v;
        total += v;
    }
    // A body without children keeps its centre of mass at the pivot.
    b->com = total > 0.0f ? com / total : Vector3();
    btTransform bodyPose = pivot * btTransform(btQuaternion::getIdentity(), ToBt(b->com));

    if (!b->compound) b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->children.size()));
    while (b->compound->getNumChildShapes() > 0) b->compound->removeChildShapeByIndex(b->compound->getNumChildShapes() - 1);
    btTransform bodyInv = bodyPose.inverse();
    for (size_t i = 0; i < b->children.size(); ++i) {
        ColliderState* c = b->children[i];
        // The index equals the place in children. ColliderOf, ShapeTransform and the ray test rely
        // on that to get from a Bullet child to its collider and back.
        c->childIndex = static_cast<int>(i);
        b->compound->addChildShape(bodyInv * ToBt(c->pose), c->shape.get());
    }
    bool empty = b->children.empty();
    body->setCollisionShape(empty ? static_cast<btCollisionShape*>(&emptyShape) : b->compound.get());

    // Bullet takes a mass of zero to mean immovable, so a dynamic body gets at least 0.0001.
    float mass = std::max(rb->_mass, 1e-4f);
    if (b->kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // Stands in when there are no shapes to compute an inertia from: a mass of 2 gives 0.2 on
        // each axis.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!empty) b->compound->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(body->getCollisionFlags() &
                                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    }
    body->updateInertiaTensor();
    body->setWorldTransform(bodyPose);
    body->setInterpolationWorldTransform(bodyPose);
    body->setFriction(kFriction);
    body->setSleepingThresholds(0.1f, 0.1f);
    int group = b->kinematic ? kKinematic : kDynamic;
    // A body without shapes is simulated but has mask 0, so it collides with nothing.
    world->addRigidBody(body, group, empty ? 0 : MaskOf(group));
    b->inWorld = true;
    // Has to follow addRigidBody, which hands the world's gravity to a new body and would
    // overwrite the zero of one that uses none.
    ApplyBodySettings(b);
    // A body put to sleep stays asleep through a rebuild; anything else wakes up.
    int state = body->getActivationState();
    // A kinematic body must never fall asleep, or moving it would no longer affect what it
    // touches.
    if (b->kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
    else if (state == ISLAND_SLEEPING) body->forceActivationState(ISLAND_SLEEPING);
    else body->forceActivationState(ACTIVE_TAG);
    if (!b->kinematic && state != ISLAND_SLEEPING) body->activate(true);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyState* b) {
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->body.get();
    // Damping as game engines define it: v *= 1 / (1 + drag * dt) each fixed step.
    float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
    // Bullet multiplies the velocity by (1 - damping) to the power dt, so the formula is solved
    // for damping. Example: drag 1 and dt 0.02 give 1 - 1.02^-50, about 0.63, and one step then
    // scales the velocity by 1 / 1.02. It depends on the fixed step length in force when it is
    // set.
    auto damping = [dt](float drag) {
        if (drag <= 0.0f) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    body->setDamping(damping(rb->_drag), damping(rb->_angularDrag));
    RigidbodyConstraints k = rb->_constraints;
    // Bullet scales motion on each axis by a factor, so 0 freezes the axis and 1 leaves it free.
    auto free = [k](RigidbodyConstraints f) { return HasFlag(k, f) ? 0.0f : 1.0f; };
    body->setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                           free(RigidbodyConstraints::FreezePositionZ)});
    body->setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                            free(RigidbodyConstraints::FreezeRotationZ)});
    if (rb->_useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(gravity));
    } else {
        // The flag is needed besides the zero, because otherwise Bullet would set the world's
        // gravity on the body when it is added or when gravity changes.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodyState* b : bodies) {
        // Kinematic bodies are led by their transform and not the other way round, and sleeping
        // ones have not moved.
        if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
        Transform* t = b->rb->transform();
        // Undoes the shift from SyncBody: a body at (0, 1.5, 0) with com (0, 0.5, 0) and no
        // rotation puts the pivot back at (0, 1, 0).
        btTransform pivot = b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b->com));
        Vector3 p = FromBt(pivot.getOrigin());
        Quaternion q = Quaternion::Normalize(FromBt(pivot.getRotation()));
        // Tiny differences are not written, so a body at rest does not mark its transform as
        // changed in every step.
        if ((p - t->position()).sqrMagnitude() > 1e-14f) t->SetPosition(p);
        if (Angle(q, t->rotation()) > 1e-4f) t->SetRotation(q);
        // What we wrote is what Bullet has: no need to sync it back in.
        b->stamp = t->poseStamp();
        // The children's transforms moved along with the body, so their stamps are taken over too.
        // Otherwise the next sync would treat each of them as moved.
        for (ColliderState* c : b->children) {
            c->stamp = c->collider->transform()->poseStamp();
            c->pose = FromBt(ShapeTransform(c));
        }
    }
}

// ---------------------------------------------------------------- lookups

ColliderState* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) {
    // Finds the collider behind a Bullet object. For a body, childIndex selects the child, and an
    // index out of range, such as -1 when Bullet names none, falls back to the first child.
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyState*>(o->getUserPointer());
        if (b->children.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return b->children.front();
        return b->children[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

// The compound is asked first, because a collider that joined one may still own an object from
// before, whose transform is out of date.
btTransform PhysicsWorld::Impl::ShapeTransform(const ColliderState* s) {
    if (s->compoundOf) return s->compoundOf->body->getWorldTransform() * s->compoundOf->compound->getChildTransform(s->childIndex);
    if (s->object) return s->object->getWorldTransform();
    return ToBt(s->pose);
}

// The layer number selects one bit of the mask: layer 3 tests the bit with value 8. The & 31 keeps
// the shift within the width of an int.
bool PhysicsWorld::Impl::Accept(const ColliderState* s, int layerMask, bool triggers) {
    if (s->isTrigger && !triggers) return false;
    return (layerMask & (1 << (s->collider->gameObject()->layer() & 31))) != 0;
}

Vector3 PhysicsWorld::Impl::VelocityOf(const ColliderState* s) const {
    if (!s) return {};
    if (s->controller) return s->controller->velocity();
    if (s->attached && s->attached->_state) {
        BodyState* b = s->attached->_state;
        // A dynamic body answers with the velocity stored before the step, so a collision reports
        // the speed of the impact and not what the solver left of it. A kinematic body's velocity
        // is the one Bullet holds.
        return b->kinematic ? FromBt(b->body->getLinearVelocity()) : b->stepVelocity;
    }
    return {};
}

// Returns how far along dir a cast needs to go to leave the box around everything, or 0 if it
// misses. Only the end is cut and the origin stays. Example: a box from -10 to 10 on x, origin at
// x = -20, dir +x and grow 0 gives an exit at 30 and a result of at most 30.01.
float PhysicsWorld::Impl::ClipLength(Vector3 origin, Vector3 dir, float maxDistance, float grow) const {
    btVector3 mn, mx;
    broadphase->getBroadphaseAabb(mn, mx);
    Vector3 lo = FromBt(mn) - Vector3(grow, grow, grow), hi = FromBt(mx) + Vector3(grow, grow, grow);
    float tEnter = 0.0f, tExit = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis], d = dir[axis];
        // Parallel to this pair of planes the division would blow up, so the origin just has to
        // lie between them.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return 0.0f;
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        // A negative direction meets the upper plane first, so the two are swapped to keep entry
        // before exit.
        if (t0 > t1) std::swap(t0, t1);
        tEnter = std::max(tEnter, t0);
        tExit = std::min(tExit, t1);
        // An entry after the exit means the slabs share no stretch of the ray. As tEnter starts at
        // 0, a box wholly behind the origin ends here too.
        if (tEnter > tExit) return 0.0f;
    }
    return std::min(maxDistance, tExit + 0.01f);
}

// ---------------------------------------------------------------- shapes

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::BuildShape(const ColliderShape& d) {
    // Makes a new shape owned by the caller, or null when there is nothing to build. Negative
    // sizes are raised to zero.
    switch (d.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBt(Vector3::Max(d.halfExtents, Vector3())));
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(d.radius, 0.0f));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(d.radius, 0.0f);
            // height includes both caps, while Bullet wants the part between them: height 2 with
            // radius 0.5 gives 1. A height below twice the radius gives 0, which is a sphere.
            float cylinder = std::max(0.0f, d.height - 2.0f * r);
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderShape::Kind::Mesh: {
            if (!d.mesh || d.mesh->triangleCount() == 0) return nullptr;
            // A light wrapper that adds this collider's scale to the shared tree. It does not own
            // the tree, so the mesh has to outlive the shape.
            return std::make_unique<btScaledBvhTriangleMeshShape>(NativeOf(*d.mesh).bvh.get(), ToBt(d.scale));
        }
        case ColliderShape::Kind::ConvexMesh: {
            if (!d.mesh || d.mesh->vertices.size() < 3) return nullptr;
            // Unlike the triangle array, the hull copies its points, so it does not depend on the
            // mesh afterwards.
            auto hull = std::make_unique<btConvexHullShape>(d.mesh->vertices.data(),
                                                            static_cast<int>(d.mesh->vertices.size() / 3),
                                                            3 * static_cast<int>(sizeof(float)));
            hull->setLocalScaling(ToBt(d.scale));
            hull->setMargin(0.01f);
            return hull;
        }
        case ColliderShape::Kind::None: break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the fixed step

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *_impl;
    // Requested moves go through the transforms, so Sync handles them like other pose changes. The
    // flags are cleared so that each request is applied once.
    for (BodyState* b : w.bodies) {
        if (!b->hasMovePosition && !b->hasMoveRotation) continue;
        Transform* t = b->rb->transform();
        if (b->hasMovePosition) t->SetPosition(b->movePosition);
        if (b->hasMoveRotation) t->SetRotation(b->moveRotation);
        b->hasMovePosition = b->hasMoveRotation = false;
    }
    w.Sync();
    // Taken after the sync and before the solver changes it; VelocityOf uses it for the contact
    // reports of this step.
    for (BodyState* b : w.bodies) b->stepVelocity = FromBt(b->body->getLinearVelocity());
    // With zero sub-steps allowed, Bullet makes exactly one step of length dt instead of dividing
    // up the time itself.
    if (dt > 0.0f) w.world->stepSimulation(dt, 0, dt);
    w.WriteBack();
    // Comes after WriteBack, so handlers find transforms that match the contacts they are told
    // about.
    w.StepContacts();
}

namespace {

// The smaller id comes first, so a pair has one key whichever way Bullet lists it: ids 9 and 4
// give {4, 9} with swapped set. The caller uses swapped to order the sides and turn the normal.
PairKey KeyOf(const Collider* a, const Collider* b, bool& swapped) {
    uint64_t ia = a->GetInstanceID(), ib = b->GetInstanceID();
    swapped = ib < ia;
    return swapped ? PairKey{ib, ia} : PairKey{ia, ib};
}

// Reports are collected first and sent later, and a handler may destroy a collider in between. The
// references let the sender notice that.
struct ContactEvent {
    bool enter = false;
    bool trigger = false;
    Ref<Collider> first;
    Ref<Collider> second;
    Collision forFirst;
    Collision forSecond;
};

}  // namespace

// Returns the slot that holds the key, or the free slot where the caller should put it. It probes
// one step at a time, and the mask needs a power-of-two size. The loop ends because StepContacts
// keeps at least half the slots free.
int& PhysicsWorld::Impl::TouchSlot(const PairKey& key) {
    const size_t mask = touchSlots.size() - 1;
    for (size_t i = PairKeyHash()(key) & mask;; i = (i + 1) & mask) {
        int& slot = touchSlots[i];
        if (slot < 0 || touching[static_cast<size_t>(slot)].key == key) return slot;
    }
}

// Works in three stages: gather the pairs touching now, compare them with contacts to find exits
// and enters, then send the events. Sending comes last because handlers may add or remove
// colliders, which would disturb the walks before it.
void PhysicsWorld::Impl::StepContacts() {
    // Room in the index for twice as many pairs as there are contact points, so it stays sparse.
    int manifolds = dispatcher->getNumManifolds();
    size_t points = 0;
    for (int i = 0; i < manifolds; ++i) points += static_cast<size_t>(dispatcher->getManifoldByIndexInternal(i)->getNumContacts());
    // Doubling from 16 keeps the size a power of two: 20 points need at least 40 slots and get 64.
    // The table grows but is never made smaller.
    size_t slots = 16;
    while (slots < 2 * points) slots *= 2;
    if (touchSlots.size() < slots) touchSlots.resize(slots);
    std::fill(touchSlots.begin(), touchSlots.end(), -1);
    touchingCount = 0;

    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderState* a = ColliderOf(m->getBody0(), p.m_index0);
            ColliderState* b = ColliderOf(m->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            // Colliders on the same body do not report contacts with each other.
            if (a->attached && a->attached == b->attached) continue;
            // At least one side must belong to a body or be a controller, so two plain static
            // colliders or triggers never report.
            bool movable = a->attached || a->controller || b->attached || b->controller;
            if (!movable) continue;
            bool trigger = a->isTrigger || b->isTrigger;
            bool swapped = false;
            PairKey key = KeyOf(a->collider, b->collider, swapped);
            auto known = contacts.find(key);
            bool staying = known != contacts.end() && known->second.trigger == trigger;
            // Ending a contact takes a wider gap than starting it. A trigger starts at 0 and lasts
            // up to 0.01; a solid pair starts at 0.01 and lasts up to 0.02.
            float limit = trigger ? (staying ? kEnterDistance : 0.0f) : (staying ? kStayDistance : kEnterDistance);
            if (p.getDistance() > limit) continue;
            int& slot = TouchSlot(key);
            if (slot < 0) {
                // A touch kept from an earlier step keeps the room of its points.
                if (touchingCount == touching.size()) touching.emplace_back();
                Touch& t = touching[touchingCount];
                t.key = key;
                // first is the side with the smaller id, so it stays the same from step to step
                // even if Bullet swaps the bodies.
                t.first = swapped ? b : a;
                t.second = swapped ? a : b;
                t.trigger = trigger;
                t.points.clear();
                t.impulse = Vector3();
                slot = static_cast<int>(touchingCount++);
            }
            Touch& t = touching[static_cast<size_t>(slot)];
            if (t.trigger) continue;
            // Bullet's normal points from body1 toward body0.
            Vector3 n = FromBt(p.m_normalWorldOnB);
            // From here on the normal points from the second collider toward the first, whichever
            // order Bullet used.
            if (swapped) n = -n;
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            cp.normal = n;
            cp.separation = p.getDistance();
            cp.SetColliders(t.first->collider, t.second->collider);
            t.points.push_back(cp);
            // Adds up the pushes of all points in the pair, as seen by the first collider.
            t.impulse += n * p.getAppliedImpulse();
        }
    }

    // Builds one side's view of a contact. Points and impulse are stored as the first collider
    // sees them, so flip turns them round for the second. The velocity is that of the other minus
    // one's own: moving at 3 toward something at rest gives -3.
    auto collisionFor = [this](ColliderState* self, ColliderState* other, const std::vector<ContactPoint>& points,
                               Vector3 impulse, bool flip) {
        Collision c;
        c._collider = other->collider;
        c._rigidbody = other->attached;
        c._relativeVelocity = VelocityOf(other) - VelocityOf(self);
        c._impulse = flip ? -impulse : impulse;
        for (const ContactPoint& p : points) {
            ContactPoint q = p;
            if (flip) q.normal = -q.normal;
            q.SetColliders(self->collider, other->collider);
            c._contacts.push_back(q);
        }
        return c;
    };

    // Enters and exits only: in a step where the same pairs touch, both lists stay empty.
    std::vector<ContactEvent> events;
    std::vector<std::pair<PairKey, ContactEvent>> exits;
    // Pairs that no longer touch (or touch as another kind) leave; the rest stay in place.
    for (auto it = contacts.begin(); it != contacts.end();) {
        const int slot = TouchSlot(it->first);
        // A pair that is still touching but has turned from solid to trigger, or back, counts as
        // an exit here and as an enter further down.
        if (slot >= 0 && touching[static_cast<size_t>(slot)].trigger == it->second.trigger) {
            ++it;
            continue;
        }
        const Contact& c = it->second;
        ContactEvent e;
        e.enter = false;
        e.trigger = c.trigger;
        e.first = c.first;
        e.second = c.second;
        Collider* f = c.first.get();
        Collider* s = c.second.get();
        // An exit carries no points and no impulse. It is filled in just while both colliders are
        // registered, since VelocityOf needs their states.
        if (f && s && f->_state && s->_state && !c.trigger) {
            e.forFirst = collisionFor(f->_state, s->_state, {}, {}, false);
            e.forSecond = collisionFor(s->_state, f->_state, {}, {}, false);
        }
        exits.emplace_back(it->first, std::move(e));
        // A pair that changed kind is replaced below, where it enters again.
        it = slot >= 0 ? std::next(it) : contactNodes.Erase(contacts, it);
    }
    // The map's order is arbitrary; exits go out in a fixed order.
    std::sort(exits.begin(), exits.end(), [](const auto& x, const auto& y) {
        return x.first.a != y.first.a ? x.first.a < y.first.a : x.first.b < y.first.b;
    });
    // Exits go before enters, so a pair that changed its kind ends the old contact before the new
    // one begins.
    for (auto& [key, e] : exits) events.push_back(std::move(e));

    for (size_t i = 0; i < touchingCount; ++i) {
        const Touch& t = touching[i];
        Contact now{Ref<Collider>(t.first->collider), Ref<Collider>(t.second->collider), t.trigger};
        auto known = contacts.find(t.key);
        if (known == contacts.end() || known->second.trigger != t.trigger) {
            ContactEvent e;
            e.enter = true;
            e.trigger = t.trigger;
            e.first = t.first->collider;
            e.second = t.second->collider;
            if (!t.trigger) {
                e.forFirst = collisionFor(t.first, t.second, t.points, t.impulse, false);
                e.forSecond = collisionFor(t.second, t.first, t.points, t.impulse, true);
            }
            events.push_back(std::move(e));
        }
        // Staying pairs are written back as well, so after this loop contacts matches what touches
        // now. That must be done before handlers run.
        if (known != contacts.end()) known->second = now;
        else contactNodes.Insert(contacts, t.key, now);
    }

    for (ContactEvent& e : events) {
        Collider* f = e.first.get();
        Collider* s = e.second.get();
        if (!f || !s) continue;
        if (e.trigger) {
            SendTrigger(f, s, e.enter);
            // The first handler may have destroyed either collider, so both are looked up again
            // before the other side is told.
            f = e.first.get();
            s = e.second.get();
            if (f && s) SendTrigger(s, f, e.enter);
        } else {
            SendCollision(f, e.forFirst, e.enter);
            f = e.first.get();
            s = e.second.get();
            if (f && s) SendCollision(s, e.forSecond, e.enter);
        }
    }
}

// Forgets the pairs of a collider that is leaving and tells the remaining side. Without this, the
// other collider would keep a contact whose partner no longer exists.
void PhysicsWorld::Impl::DropContactsOf(Collider* gone) {
    uint64_t id = gone->GetInstanceID();
    std::vector<std::pair<PairKey, Contact>> dropped;
    for (auto it = contacts.begin(); it != contacts.end();) {
        // The collider can be either half of a key, since keys are ordered by id.
        if (it->first.a == id || it->first.b == id) {
            dropped.emplace_back(it->first, it->second);
            it = contacts.erase(it);
        } else {
            ++it;
        }
    }
    // Reached after the map has been cleaned, so during an unload the contacts go but nobody is
    // called. Handlers run on the copied list and may change the map freely.
    if (unloading || dropped.empty()) return;
    std::sort(dropped.begin(), dropped.end(), [](const auto& x, const auto& y) {
        return x.first.a != y.first.a ? x.first.a < y.first.a : x.first.b < y.first.b;
    });
    Ref<Collider> goneRef(gone);
    for (auto& [key, c] : dropped) {
        Collider* other = c.first.get() == gone ? c.second.get() : c.first.get();
        // Only the side still in the world hears of it; the leaving side is being switched off.
        if (!other || !other->_state || !goneRef) continue;
        if (c.trigger) {
            SendTrigger(other, gone, false);
        } else {
            Collision col;
            col._collider = gone;
            col._rigidbody = gone->attachedRigidbody();
            SendCollision(other, col, false);
        }
    }
}

namespace {

// Behaviours that hear of a collider's contacts: those on its object, and those on its
// body's object when the collider sits on a child.
void ReceiversOf(Collider* c, std::vector<Ref<Behaviour>>& out) {
    auto add = [&out](GameObject* go) {
        for (Component* component : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(component)) out.emplace_back(b);
    };
    add(c->gameObject());
    Rigidbody* rb = c->attachedRigidbody();
    // The body's object is added just when it differs from the collider's, or its behaviours would
    // be told twice.
    if (rb && rb->gameObject() != c->gameObject()) add(rb->gameObject());
}

// The receivers of contact reports, lent to one report at a time (a handler's own contacts,
// such as a body it destroys, report with a list of their own).
std::vector<Ref<Behaviour>> s_receiverHome;

}  // namespace

// The list holds references and the checks are repeated before each call, because one handler may
// destroy the receiver, the other collider or a behaviour further down the list. Once a collider
// of the pair is gone, the rest are not told.
void PhysicsWorld::Impl::SendTrigger(Collider* receiver, Collider* other, bool enter) {
    Ref<Collider> self(receiver), otherRef(other);
    Scratch<Ref<Behaviour>> receivers(s_receiverHome);
    ReceiversOf(receiver, *receivers);
    for (const Ref<Behaviour>& ref : *receivers) {
        Behaviour* b = ref.get();
        Collider* o = otherRef.get();
        if (!self || !o) return;
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        Lifecycle::Guard(b, enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
            if (enter) b->OnTriggerEnter(*o);
            else b->OnTriggerExit(*o);
        });
    }
}

// Works like SendTrigger, but the receivers share one Collision object, whose collider stands for
// the other side in the check before each call.
void PhysicsWorld::Impl::SendCollision(Collider* receiver, Collision& collision, bool enter) {
    Ref<Collider> self(receiver);
    Scratch<Ref<Behaviour>> receivers(s_receiverHome);
    ReceiversOf(receiver, *receivers);
    for (const Ref<Behaviour>& ref : *receivers) {
        Behaviour* b = ref.get();
        if (!self || !collision._collider) return;
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        Lifecycle::Guard(b, enter ? "OnCollisionEnter" : "OnCollisionExit", [&] {
            if (enter) b->OnCollisionEnter(collision);
            else b->OnCollisionExit(collision);
        });
    }
}

}  // namespace engine
