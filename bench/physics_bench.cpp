// One frame of a test level with one physics step: two AI-driven buses on a course, 60 other bodies
// (40 loose props and 20 kinematic cars driven by position) and 40 trigger volumes, some of them on the
// buses' way. The floor is the same level in plain Bullet: the same bodies and shapes, the buses as
// raycast vehicles steered to the same course, the cars moved by setting their poses, the triggers as
// contact-free objects, and one pass over the contact manifolds, with Bullet's sleeping on and off.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "figures.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/world.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"

namespace {

// Both levels advance by this much per iteration, so a frame of the engine and a step of plain
// Bullet cover the same simulated time.
constexpr float kStep = core::Time::kFixedStep;
constexpr int kSettleSteps = 300;  // long enough for resting props to fall asleep

// A closed loop: after the last point, the origin, both kinds of driver go back to the first. The
// first bus starts at the origin facing +z, so its first target lies straight ahead.
const std::array<core::Vector3, 8> kCourse{{{0, 0, 30}, {0, 0, 60}, {45, 0, 90}, {90, 0, 60},
                                            {90, 0, 20}, {60, 0, 0}, {20, 0, -10}, {0, 0, 0}}};

// Where everything is: drawn once from a seeded source, so both levels hold the same things.
struct Layout {
    struct Prop {
        core::Vector3 at;
        float mass;
        bool box;
    };
    struct Car {
        core::Vector3 centre;
        float radius, angle;
    };
    std::vector<Prop> props;
    std::vector<Car> cars;
    std::vector<core::Vector3> zones;

    // Every draw advances the one generator, so adding, removing or reordering a draw changes
    // everything placed after it, and with it the measured load. The coordinates are drawn inside
    // braces, which C++ evaluates left to right; parentheses would leave their order to the
    // compiler.
    Layout() {
        core::Random rng(5);
        for (int i = 0; i < 40; ++i) {
            const core::Vector3 at{rng.range(-150.0f, 150.0f), rng.range(0.5f, 2.0f), rng.range(-150.0f, 150.0f)};
            props.push_back({at, rng.range(5.0f, 50.0f), i % 2 == 1});
        }
        for (int i = 0; i < 20; ++i) {
            const core::Vector3 centre{rng.range(-120.0f, 120.0f), 0.7f, rng.range(-120.0f, 120.0f)};
            const float radius = rng.range(8.0f, 25.0f);
            cars.push_back({centre, radius, rng.range(0.0f, 6.0f)});
        }
        // A quarter of them on the course, the rest about the streets.
        for (int i = 0; i < 40; ++i)
            zones.push_back(i < 10 ? kCourse[std::size_t(i % 8)]
                                   : core::Vector3{rng.range(-150.0f, 150.0f), 1, rng.range(-150.0f, 150.0f)});
    }
};

// The angle runs from +z towards +x: 0 gives the centre plus (0, 0, radius), a quarter turn gives
// plus (radius, 0, 0). The height stays the centre's 0.7, half of a car's 1.4, so its underside is
// level with the ground.
core::Vector3 circle_at(const Layout::Car& car, float angle) {
    return car.centre + core::Vector3{std::sin(angle), 0, std::cos(angle)} * car.radius;
}
// With radii from 8 to 25 this gives 2.4 to 7.5 units per second, and a full circle takes about 21
// s.
constexpr float kCarRate = 0.3f;  // radians per second

// --- ours ------------------------------------------------------------------------------------------

// Drives its kinematic body round a circle by position, as the ambient traffic does.
struct Circler : core::Component {
    Layout::Car car;
    float angle = 0;
    void fixed_update() override {
        angle += kCarRate * kStep;
        // 57.2958 turns radians into degrees. At angle 0 the car is on the +z side of its centre
        // and moves towards +x, a quarter turn from +z, so adding 90 keeps its nose along the
        // circle.
        transform().set_position_and_rotation(circle_at(car, angle), core::Quaternion::euler(0, angle * 57.2958f + 90, 0));
    }
};

// Adds up enters, stays and exits alike, so the total is of callbacks received and not of visits
// to the zone.
struct Counter : core::Component {
    int events = 0;
    void on_trigger_enter(const core::Collision&) override { ++events; }
    void on_trigger_stay(const core::Collision&) override { ++events; }
    void on_trigger_exit(const core::Collision&) override { ++events; }
};

struct Level {
    services::Log log;
    // The engine is built from the log and the world from the engine, so these three members must
    // keep their order.
    core::Engine engine{log, core::EngineConfig{"data", 5}};
    physics::World& world = engine.add_module<physics::World>();

    Level(const Layout& layout, bool sleeping) {
        // Set before anything is created, so the settling frames at the end already run in the
        // mode that is measured.
        world.set_sleeping(sleeping);
        auto& ground = engine.create_object("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        // Sizes here are full extents, where Bullet's boxes below take halves. One unit thick and
        // centred at -0.5, the slab has its top at y = 0.
        ground.add_component<physics::BoxCollider>().size = {600, 1, 600};

        std::vector<core::Ref<core::GameObject>> points;
        for (const auto& p : kCourse) {
            auto& w = engine.create_object("Waypoint");
            w.transform().set_position(p);
            points.emplace_back(w);
        }
        for (int i = 0; i < 2; ++i) {
            auto& bus = engine.create_object(i == 0 ? "Bus" : "Opponent");
            bus.transform().set_position({-6.0f * float(i), 0.75f, 0});
            bus.add_component<physics::Body>();
            auto& box = bus.add_component<physics::BoxCollider>();
            box.size = {2.5f, 2, 10};
            // The underside is 1.4 - 1 = 0.4 above the bus's origin, so 1.15 above the ground at
            // the start: the hull clears the ground and the wheels carry it.
            box.center = {0, 1.4f, 0};
            // The sensor is on a child object, so it follows the bus. It is half a unit wider and
            // one unit longer than the hull.
            auto& sensor = bus.create_child("Sensor").add_component<physics::BoxCollider>();
            sensor.is_trigger = true;
            sensor.size = {3, 2, 11};
            bus.add_component<vehicle::Controller>();
            auto& ai = bus.add_component<vehicle::AIDriver>();
            ai.waypoints = points;
            ai.loop = true;
            // Limits of 40 and 50, the same two as the plain level's buses have.
            ai.max_speed = 40 + 10 * float(i);
        }
        for (const auto& p : layout.props) {
            auto& o = engine.create_object("Prop");
            o.transform().set_position(p.at);
            o.add_component<physics::Body>().mass = p.mass;
            if (p.box) o.add_component<physics::BoxCollider>().size = {1, 1, 1};
            else o.add_component<physics::CapsuleCollider>().radius = 0.3f;
        }
        for (const auto& c : layout.cars) {
            auto& car = engine.create_object("Car");
            car.add_component<physics::Body>().is_kinematic = true;
            car.add_component<physics::BoxCollider>().size = {1.8f, 1.4f, 4};
            // The circler gets its path and start angle before the first frame, and its first
            // fixed update puts the car on the circle.
            auto& circler = car.add_component<Circler>();
            circler.car = c;
            circler.angle = c.angle;
        }
        for (const auto& at : layout.zones) {
            auto& zone = engine.create_object("Zone");
            zone.transform().set_position(at);
            auto& z = zone.add_component<physics::BoxCollider>();
            z.is_trigger = true;
            z.size = {6, 3, 6};
            zone.add_component<Counter>();
        }
        for (int i = 0; i < kSettleSteps; ++i) engine.frame(kStep);  // settle, and get going
    }
};

// --- plain Bullet ----------------------------------------------------------------------------------

btVector3 bt(core::Vector3 v) { return {v.x, v.y, v.z}; }

// Wheel rays hit solid things only, never the bus itself (as a game's own raycaster would).
struct SolidRaycaster final : btVehicleRaycaster {
    btDynamicsWorld& world;
    const btCollisionObject* self;
    SolidRaycaster(btDynamicsWorld& w, const btCollisionObject* s) : world(w), self(s) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s) : ClosestRayResultCallback(a, b), self(s) {}
            // This replaces Bullet's own group and mask test altogether. The ground, props, cars
            // and the other bus can be hit; the sensors and zones are left out by their no-contact
            // flag, or a wheel could stand on a trigger.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
            }
        } callback(from, to, self);
        world.rayTest(from, to, callback);
        // Null tells the vehicle that this wheel has nothing under it. Otherwise it takes the
        // contact from the three result fields, so all of them must be filled before returning.
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }
};

// Bullet keeps raw pointers to what it is given. The parts the world is made from are declared
// before it and so outlive it, while the shapes, objects and vehicles come after it and are
// destroyed first, which is why the destructor has to take them out of the world.
struct PlainLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    struct Bus {
        btRigidBody* body;
        btCollisionObject* sensor;
        // The vehicle keeps a pointer to its raycaster, so the raycaster is declared first and
        // destroyed last.
        std::unique_ptr<SolidRaycaster> raycaster;
        std::unique_ptr<btRaycastVehicle> vehicle;
        btRaycastVehicle::btVehicleTuning tuning;
        float max_speed;
        std::size_t next = 0;
    };
    std::vector<Bus> buses;
    struct Car {
        btRigidBody* body;
        Layout::Car path;
        float angle;
    };
    std::vector<Car> cars;
    int touching = 0;

    // Makes a shape that the level owns and returns a plain pointer for Bullet, which does not
    // free shapes. Each call makes a new one; nothing is shared between bodies.
    template <class Shape, class... Args>
    Shape* shape(Args&&... args) {
        auto s = std::make_unique<Shape>(std::forward<Args>(args)...);
        Shape* raw = s.get();
        shapes.push_back(std::move(s));
        return raw;
    }
    // A mass of 0 leaves the inertia at zero, and Bullet then treats the body as immovable; the
    // cars are made this way. There is no motion state, so poses are read from and written to the
    // body itself.
    btRigidBody* body(float mass, btCollisionShape* s, const btTransform& pose, bool sleeps) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) s->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s, inertia);
        info.m_startWorldTransform = pose;
        auto b = std::make_unique<btRigidBody>(info);
        // The buses and cars pass false and stay awake in both modes, so only the props can fall
        // asleep.
        if (!sleeps) b->setActivationState(DISABLE_DEACTIVATION);
        btRigidBody* raw = b.get();
        objects.push_back(std::move(b));
        return raw;
    }
    // For things without mass or velocity: the ground, the sensors and the zones. The flags decide
    // whether they are static and whether they push back.
    btCollisionObject* object(btCollisionShape* s, const btTransform& pose, int flags) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(s);
        o->setWorldTransform(pose);
        o->setCollisionFlags(flags);
        btCollisionObject* raw = o.get();
        objects.push_back(std::move(o));
        return raw;
    }

    PlainLevel(const Layout& layout, bool sleeping) {
        world.setGravity({0, -9.81f, 0});
        world.addCollisionObject(object(shape<btBoxShape>(btVector3(300, 0.5f, 300)),
                                        btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}),
                                        btCollisionObject::CF_STATIC_OBJECT));
        const vehicle::Tuning t;
        for (int i = 0; i < 2; ++i) {
            // The box sits 1.2 m above the centre of mass, as our bus's collider does.
            auto* hull = shape<btCompoundShape>();
            hull->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 1.2f, 0}), shape<btBoxShape>(btVector3(1.25f, 1, 5)));
            // The body's origin is its centre of mass. With the hull 1.2 above it, the underside
            // starts at 0.95 + 1.2 - 1 = 1.15, the same height as in the other level.
            btRigidBody* rb = body(t.mass, hull, btTransform(btQuaternion::getIdentity(), {-6.0f * float(i), 0.95f, 0}), false);
            world.addRigidBody(rb);
            auto* sensor = object(shape<btBoxShape>(btVector3(1.5f, 1, 5.5f)), rb->getWorldTransform(),
                                  btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair when both objects are inactive, so the sensor is kept active to
            // go on meeting props that have fallen asleep.
            sensor->setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(sensor);
            Bus bus{rb, sensor, std::make_unique<SolidRaycaster>(world, rb), nullptr, {}, 40 + 10 * float(i)};
            bus.tuning.m_suspensionStiffness = t.suspension_stiffness;
            bus.tuning.m_suspensionCompression = t.suspension_compression;
            bus.tuning.m_suspensionDamping = t.suspension_relaxation;
            // Bullet takes the travel in centimetres, the tuning gives it in metres.
            bus.tuning.m_maxSuspensionTravelCm = t.suspension_travel * 100;
            bus.tuning.m_frictionSlip = t.friction_slip;
            // The cap is per wheel: four times the weight of the whole bus.
            bus.tuning.m_maxSuspensionForce = t.mass * 9.81f * 4;
            bus.vehicle = std::make_unique<btRaycastVehicle>(bus.tuning, rb, bus.raycaster.get());
            // Axis numbers for right, up and forward: x, y and z. drive() relies on z being
            // forward.
            bus.vehicle->setCoordinateSystem(0, 1, 2);
            // Wheel mounts are given relative to the body's origin, so the height of the centre of
            // mass is taken off.
            const float half = t.track_width / 2, y = t.wheel_mount_height - t.center_of_mass.y;
            // The front pair comes first. The wheel loop below marks wheels 0 and 1 as front, and
            // drive() steers those two and powers 2 and 3, so this order must hold.
            const btVector3 mounts[4] = {{-half, y, t.front_axle}, {half, y, t.front_axle}, {-half, y, t.rear_axle}, {half, y, t.rear_axle}};
            for (int w = 0; w < 4; ++w)
                bus.vehicle->addWheel(mounts[w], {0, -1, 0}, {-1, 0, 0}, t.suspension_rest_length, t.wheel_radius, bus.tuning, w < 2)
                    .m_rollInfluence = t.roll_influence;
            // As an action, the vehicle is updated inside stepSimulation, where its wheel rays and
            // forces are worked out. The world does not own it.
            world.addAction(bus.vehicle.get());
            // Moving the Bus moves only its pointers. The vehicle and raycaster stay where they
            // are on the heap, so the addresses held by the world and the vehicle remain valid.
            buses.push_back(std::move(bus));
        }
        for (const auto& p : layout.props) {
            // Bullet's capsule height leaves out the round ends, so 1.4 with a radius of 0.3
            // stands 1.4 + 0.6 = 2 tall.
            btCollisionShape* s = p.box ? static_cast<btCollisionShape*>(shape<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)))
                                        : shape<btCapsuleShape>(0.3f, 1.4f);
            btRigidBody* rb = body(p.mass, s, btTransform(btQuaternion::getIdentity(), bt(p.at)), sleeping);
            // Bullet multiplies the spin by (1 - d)^dt each step. This solves for the d that makes
            // that factor 1 / (1 + 0.05 dt). With a step of 0.02, for example, (1 / 1.001)^50 is
            // about 0.951, so d is about 0.049. Linear damping stays 0.
            rb->setDamping(0, btScalar(1.0 - std::pow(1.0 / (1.0 + 0.05 * kStep), 1.0 / kStep)));
            world.addRigidBody(rb);
        }
        for (const auto& c : layout.cars) {
            btRigidBody* rb = body(0, shape<btBoxShape>(btVector3(0.9f, 0.7f, 2)), btTransform::getIdentity(), false);
            // Mass 0 alone would make a static body; this flag says that its pose is set from
            // outside. The car starts at the identity pose, and step() moves it to its circle
            // before Bullet's first step.
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            world.addRigidBody(rb);
            cars.push_back({rb, c, c.angle});
        }
        for (const auto& at : layout.zones) {
            auto* zone = object(shape<btBoxShape>(btVector3(3, 1.5f, 3)), btTransform(btQuaternion::getIdentity(), bt(at)),
                                btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(zone);
        }
        for (int i = 0; i < kSettleSteps; ++i) step();
    }

    ~PlainLevel() {
        for (auto& bus : buses) world.removeAction(bus.vehicle.get());
        // Removing an object puts the last one in its place, so going from the end backwards
        // neither skips an object nor runs past the array.
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    // Steers for the next point of the course at the bus's speed limit.
    void drive(Bus& bus) {
        const btTransform& pose = bus.body->getWorldTransform();
        btVector3 to = bt(kCourse[bus.next]) - pose.getOrigin();
        // Only the distance along the ground counts, whatever the height of the body.
        to.setY(0);
        // Within 5 units the next point becomes the target, wrapping from 7 to 0. The direction
        // already worked out still serves this step; the new target is used from the next one.
        if (to.length() < 5) bus.next = (bus.next + 1) % kCourse.size();
        const btVector3 forward = pose.getBasis().getColumn(2);
        // The signed angle on the ground from the bus's nose to the target, positive towards +x
        // when facing +z. Facing (0, 0, 1) with the target at (10, 0, 10) gives atan2(10, 10) =
        // 0.785, which the clamp cuts to 0.6.
        const float off = std::atan2(forward.z() * to.x() - forward.x() * to.z(), forward.x() * to.x() + forward.z() * to.z());
        const float steer = std::clamp(off, -0.6f, 0.6f);
        const float kmh = bus.vehicle->getCurrentSpeedKmHour();
        // The throttle is all or nothing: 8000 on each rear wheel below the limit, none at or
        // above it, where the bus just coasts.
        const float force = kmh < bus.max_speed ? 8000.0f : 0.0f;
        // A wheel keeps its last force until it is given another, so the zeros must be written
        // too.
        for (int w = 0; w < 4; ++w) {
            bus.vehicle->applyEngineForce(w >= 2 ? force : 0, w);
            bus.vehicle->setBrake(0, w);
        }
        bus.vehicle->setSteeringValue(steer, 0);
        bus.vehicle->setSteeringValue(steer, 1);
    }

    void step() {
        for (Bus& bus : buses) {
            drive(bus);
            // The sensor takes the hull's pose from before this step, so after the step it trails
            // the bus by one step's movement.
            bus.sensor->setWorldTransform(bus.body->getWorldTransform());
        }
        for (Car& car : cars) {
            car.angle += kCarRate * kStep;
            const core::Vector3 p = circle_at(car.path, car.angle);
            // 1.5708 is the quarter turn that Circler adds as 90 degrees.
            car.body->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), car.angle + 1.5708f), bt(p)));
        }
        // With 0 substeps Bullet makes exactly one step of the time passed, without its
        // accumulator, which could by rounding make none or two in a call.
        world.stepSimulation(kStep, 0, kStep);
        // What a game reads back for its trigger and collision events.
        touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // A manifold can exist for a pair that is merely near, so it counts only if a point is
            // within 0.01. The break counts each manifold once, however many points it has.
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() <= 0.01f) {
                    ++touching;
                    break;
                }
        }
    }
};

// Built at the first call and then shared, so every benchmark places the same things.
const Layout& layout() {
    static const Layout kLayout;
    return kLayout;
}

// The whole frame with exactly one physics step: the components' fixed updates (AI drivers, cars
// driven by position), the world's step and its contact events, plus the frame's other passes.
void BM_LevelFrameWithOneStep(benchmark::State& state) {
    // Building the level includes its settling frames and is done before the loop, so neither is
    // timed.
    Level level(layout(), state.range(0) != 0);
    for (auto _ : state) level.engine.frame(kStep);
    state.counters["bodies"] = double(level.world.body_count());
    state.counters["colliders"] = double(level.world.collider_count());
    state.counters["contacts"] = double(level.world.contact_count());
}
BENCHMARK(BM_LevelFrameWithOneStep)->ArgName("sleeping")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The world's step alone (placing, Bullet, write-back, events).
void BM_WorldStep(benchmark::State& state) {
    Level level(layout(), true);
    // This goes past the engine's frame, so the components' fixed updates do not run: the cars are
    // not moved on and the AI drivers give no new input.
    for (auto _ : state) level.world.physics_step(kStep);
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

void BM_PlainBulletStep(benchmark::State& state) {
    PlainLevel level(layout(), state.range(0) != 0);
    for (auto _ : state) level.step();
    // The count from the last step only, not a sum or a mean over the run.
    state.counters["touching"] = double(level.touching);
}
BENCHMARK(BM_PlainBulletStep)->ArgName("sleeping")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The run names must match the registered ones exactly, argument name included:
    // ArgName("sleeping") with Arg(1) gives "/sleeping:1". Renaming a benchmark or its argument
    // means changing these strings too.
    return bench::main(argc, argv,
                       {{"level frame vs plain Bullet, sleeping", "BM_LevelFrameWithOneStep/sleeping:1",
                         "BM_PlainBulletStep/sleeping:1", "", "", 1.2},
                        {"level frame vs plain Bullet, no sleeping", "BM_LevelFrameWithOneStep/sleeping:0",
                         "BM_PlainBulletStep/sleeping:0", "", ""}});
}
