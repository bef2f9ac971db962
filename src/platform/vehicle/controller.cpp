/*
 * Drives a four-wheeled bus as a Bullet ray-cast vehicle. Enabling the controller builds the
 * vehicle once on the object's body and registers an action with the physics world. From then on
 * Bullet calls step(), which turns the input into wheel forces and steering and lets the vehicle
 * cast its wheel rays through Raycaster. Speed, contacts and engine revs are what the last step
 * left behind, and the frame callbacks read them to set the sounds and place the wheel models. The
 * action lives inside Sim, so it must leave the world before the controller goes.
 */
#include "platform/vehicle/controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/internal.h"
#include "platform/physics/ray_cast.h"
#include "platform/physics/world.h"

namespace vehicle {

using physics::from_bt;
using physics::to_bt;

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kGravity = 9.81f;
// Tyres and bearings: a coasting bus slows down, one at rest stays put.
constexpr float kRollingResistance = 0.015f;

// Applied before clamping because std::clamp hands not-a-number back unchanged, and it would then
// reach the wheel forces. An infinite input also becomes 0, not full.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

// The engine's pull near a speed limit: full until the last few km/h, none at the limit.
float limiter(float speed, float limit) {
    // The fade covers 5% of the limit but at least 2 km/h. With a limit of 100 the band is 5: full
    // pull up to 95, 0.6 at 97, none from 100 on.
    const float band = std::max(2.0f, 0.05f * limit);
    return core::clamp01((limit - speed) / band);
}

// Wheel rays hit solid things only, never the bus itself.
class Raycaster final : public btVehicleRaycaster {
public:
    Raycaster(btDynamicsWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}

    // The vehicle's constructor already wants its raycaster, so the raycaster learns of the
    // vehicle only afterwards.
    void set_vehicle(const btRaycastVehicle& vehicle) { vehicle_ = &vehicle; }
    // The vehicle steps again: its wheels' rays are not known yet.
    void next_step() {
        // step() calls this right before updateVehicle(); without it the rays would be tested
        // against the colliders gathered for an earlier step.
        rays_.forget();
        gathered_ = false;
    }

    // Bullet takes a non-null result as ground under the wheel and null as a wheel in the air. The
    // first ray of a step gathers the colliders for the rays that follow.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        if (!gathered_) gather_wheels();
        physics::RayHit hit;
        if (!rays_.cast(world_, from, to, &self_, hit)) return nullptr;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject*>(hit.object);
    }

private:
    // By its first ray of a step the vehicle has placed every wheel, so the colliders under all of them
    // are looked up at once, from the rays as the vehicle casts them.
    void gather_wheels() {
        gathered_ = true;
        if (!vehicle_ || vehicle_->getNumWheels() == 0) return;
        // The box starts inside out, so the first wheel's points replace both corners.
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
            const btWheelInfo& w = vehicle_->getWheelInfo(i);
            const btVector3& from = w.m_raycastInfo.m_hardPointWS;
            // This must match the length Bullet casts, rest length plus radius; a shorter box
            // could miss ground that a ray reaches.
            const btVector3 to = from + w.m_raycastInfo.m_wheelDirectionWS * (w.getSuspensionRestLength() + w.m_wheelsRadius);
            lo.setMin(from);
            lo.setMin(to);
            hi.setMax(from);
            hi.setMax(to);
        }
        rays_.gather(world_, lo, hi, &self_);
    }

    btDynamicsWorld& world_;
    const btCollisionObject& self_;
    const btRaycastVehicle* vehicle_ = nullptr;
    physics::SolidRayCaster rays_;
    bool gathered_ = false;
};

}  // namespace

// Bullet's way into Controller::step(). The owner is not checked for null, so it has to be set
// before the action is added to the world.
struct VehicleAction final : btActionInterface {
    Controller* owner = nullptr;
    void updateAction(btCollisionWorld*, btScalar dt) override { owner->step(float(dt)); }
    void debugDraw(btIDebugDraw*) override {}
};

// What the controller keeps between steps. The vehicle holds a plain pointer to the raycaster, so
// it is declared after it and destroyed first.
struct Controller::Sim {
    core::Ref<physics::Body> body;
    physics::World* world = nullptr;
    std::unique_ptr<Raycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    VehicleAction action;
    btRaycastVehicle::btVehicleTuning bt_tuning;
    // The centre of mass the wheel mounts were last worked out for; step() compares it with the
    // body's.
    core::Vector3 mounted_com;
    float steer = 0;         // degrees, now
    float engine = 0;        // 0..1
    bool warned = false;
};

// Linear between the minimum and maximum. At speed 0.5 the default pitches 0.75 and 1.75 give
// 1.25, and an idle volume of 1 gives 0.5.
SoundLevels sound_levels(const EngineSound& s, float engine_speed) {
    const float e = core::clamp01(engine_speed);
    return {s.min_volume + (s.max_volume - s.min_volume) * e, s.min_pitch + (s.max_pitch - s.min_pitch) * e,
            s.idle_volume * (1 - e)};
}

Controller::Controller() : sim_(std::make_unique<Sim>()) {}

// The copy starts with an empty Sim, since a vehicle and its action belong to one body and one
// owner; it builds its own when it is enabled.
Controller::Controller(const Controller& o)
    : Component(o),
      tuning(o.tuning),
      input(o.input),
      engine_sound(o.engine_sound),
      engine_source(o.engine_source),
      idle_source(o.idle_source),
      wheel_models(o.wheel_models),
      sim_(std::make_unique<Sim>()) {}

// Defined here because unique_ptr needs the complete Sim to delete it, and the header only
// declares it.
Controller::~Controller() = default;

physics::Body* Controller::body() const { return sim_->body.get(); }

float Controller::speed() const { return sim_->vehicle && sim_->body ? sim_->vehicle->getCurrentSpeedKmHour() : 0.0f; }

float Controller::engine_speed() const { return sim_->engine; }

float Controller::steer_angle() const { return sim_->steer; }

int Controller::wheels_on_ground() const {
    if (!sim_->vehicle || !sim_->body) return 0;
    int n = 0;
    for (int i = 0; i < sim_->vehicle->getNumWheels(); ++i) n += sim_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
}

// The tuning overwrites whatever mass and centre of mass the body had.
void Controller::awake() {
    if (auto* b = game_object().get_component<physics::Body>()) {
        b->mass = tuning.mass;
        b->center_of_mass = tuning.center_of_mass;
    }
}

void Controller::set_tuning(const Tuning& t) {
    tuning = t;
    // body() is empty until build() has run, so before that the body is looked up on the object.
    if (auto* b = body() ? body() : game_object().get_component<physics::Body>()) {
        b->mass = t.mass;
        b->center_of_mass = t.center_of_mass;
    }
    if (sim_->vehicle) mount_wheels();
}

// Does nothing once the vehicle exists, so enabling again keeps it. After a failure the next
// enabling tries again, but the error is logged only once.
bool Controller::build() {
    if (sim_->vehicle) return true;
    auto* b = game_object().get_component<physics::Body>();
    auto* world = engine().find_service<physics::World>();
    if (!b || !world) {
        if (!sim_->warned) {
            engine().log().error(services::cat("vehicle: ", game_object().path(),
                                               b ? " has a vehicle controller but there is no physics::World module"
                                                 : " has a vehicle controller but no physics::Body; it cannot drive"));
            sim_->warned = true;
        }
        return false;
    }
    btRigidBody& rb = b->bullet_body();
    sim_->body = core::Ref<physics::Body>(*b);
    sim_->world = world;
    sim_->raycaster = std::make_unique<Raycaster>(world->bullet_world(), rb);
    sim_->vehicle = std::make_unique<btRaycastVehicle>(sim_->bt_tuning, &rb, sim_->raycaster.get());
    sim_->raycaster->set_vehicle(*sim_->vehicle);
    // Right is x, up is y and forward is z, the axes that the mounts in mount_wheels() are laid
    // out on.
    sim_->vehicle->setCoordinateSystem(0, 1, 2);
    sim_->action.owner = this;
    mount_wheels();
    // Registered last: from here the world may call step(), which reaches for four wheels without
    // counting them.
    world->add_action(*b, sim_->action);
    return true;
}

// Needs an existing vehicle. The first call adds the wheels, later ones rewrite them in place.
void Controller::mount_wheels() {
    btRaycastVehicle& v = *sim_->vehicle;
    physics::Body* b = body();
    // Bullet's chassis space has its origin at the centre of mass, so that is taken off each
    // mount. A mount height of 0.4 with the centre at -0.5 becomes 0.9.
    const core::Vector3 com = b ? b->center_of_mass : core::Vector3::zero();
    const float half = tuning.track_width / 2;
    const core::Vector3 mounts[4] = {{-half, tuning.wheel_mount_height, tuning.front_axle},
                                     {half, tuning.wheel_mount_height, tuning.front_axle},
                                     {-half, tuning.wheel_mount_height, tuning.rear_axle},
                                     {half, tuning.wheel_mount_height, tuning.rear_axle}};
    btRaycastVehicle::btVehicleTuning& bt = sim_->bt_tuning;
    bt.m_suspensionStiffness = tuning.suspension_stiffness;
    bt.m_suspensionCompression = tuning.suspension_compression;
    bt.m_suspensionDamping = tuning.suspension_relaxation;
    bt.m_maxSuspensionTravelCm = tuning.suspension_travel * 100;
    bt.m_frictionSlip = tuning.friction_slip;
    // Bullet's default cap (6000 N a wheel) would let a bus sink; the cap follows the body's mass.
    bt.m_maxSuspensionForce = std::max(tuning.mass, b ? b->mass : 0.0f) * kGravity * 4;
    // Bullet can add wheels but not remove them, so a new tuning is written into the four there
    // are.
    if (v.getNumWheels() == 4) {
        for (int i = 0; i < 4; ++i) {
            btWheelInfo& w = v.getWheelInfo(i);
            w.m_chassisConnectionPointCS = to_bt(mounts[i] - com);
            w.m_suspensionRestLength1 = tuning.suspension_rest_length;
            w.m_wheelsRadius = tuning.wheel_radius;
            w.m_suspensionStiffness = bt.m_suspensionStiffness;
            w.m_wheelsDampingCompression = bt.m_suspensionCompression;
            w.m_wheelsDampingRelaxation = bt.m_suspensionDamping;
            w.m_maxSuspensionTravelCm = bt.m_maxSuspensionTravelCm;
            w.m_frictionSlip = bt.m_frictionSlip;
            w.m_maxSuspensionForce = bt.m_maxSuspensionForce;
            w.m_rollInfluence = tuning.roll_influence;
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            // Rays point down and the axle runs along x; the last argument marks the first two
            // wheels as front wheels.
            btWheelInfo& w = v.addWheel(to_bt(mounts[i] - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                        tuning.suspension_rest_length, tuning.wheel_radius, bt, i < 2);
            // Roll influence is not part of Bullet's tuning struct, so it is set on the wheel
            // itself.
            w.m_rollInfluence = tuning.roll_influence;
        }
    }
    sim_->mounted_com = com;
    v.resetSuspension();
}

void Controller::on_enable() { build(); }

// Only the steering is reset at once. The action stays in the world, so step() goes on carrying
// the bus.
void Controller::on_disable() { sim_->steer = 0; }

// The world must let go of the action before Sim is freed, or its next step would call into freed
// memory. Clearing the world makes a second call harmless.
void Controller::on_destroy() {
    if (sim_->world && sim_->vehicle) sim_->world->remove_action(sim_->action);
    sim_->world = nullptr;
}

void Controller::step(float dt) {
    physics::Body* b = body();
    if (!b || !sim_->vehicle) return;
    btRaycastVehicle& v = *sim_->vehicle;
    // Catches a centre of mass changed directly on the body, which would otherwise leave the
    // wheels mounted in the wrong place.
    if (b->center_of_mass != sim_->mounted_com) mount_wheels();
    const float mass = b->mass > 0 ? b->mass : 0.001f;
    for (int i = 0; i < 4; ++i) v.getWheelInfo(i).m_maxSuspensionForce = mass * kGravity * 4;

    // When disabled, the input is replaced by zeros instead of returning early, so suspension and
    // rolling resistance keep working.
    const bool live = is_active_and_enabled();
    const float throttle = live ? core::clamp01(finite_or_zero(input.throttle)) : 0.0f;
    const float brake = live ? core::clamp01(finite_or_zero(input.brake)) : 0.0f;
    const float steer = live ? std::clamp(finite_or_zero(input.steer), -1.0f, 1.0f) : 0.0f;
    const bool handbrake = live && input.handbrake;
    const float kmh = v.getCurrentSpeedKmHour();

    float drive = 0;          // total at the driven wheels, newtons
    float braking = 0;        // total over four wheels, newtons
    // The brake wins when both pedals are held. Above 1 km/h it slows the bus; from there down it
    // drives backwards, fading out towards the reverse top speed. With that at 20, going back at
    // 19 leaves half the pull.
    if (brake > 0) {
        if (kmh > 1) braking = brake * tuning.brake_force;
        else drive = -brake * tuning.engine_force * limiter(-kmh, tuning.reverse_top_speed);
    } else if (throttle > 0) {
        if (kmh < -1) braking = throttle * tuning.brake_force;  // rolling back: stop first
        else drive = throttle * tuning.engine_force * limiter(kmh, tuning.top_speed);
    }
    // One wheel's share: 10000 kg gives about 368 N. It applies only while the engine does not
    // pull.
    const float rolling = mass * kGravity * kRollingResistance / 4;
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear. Rear drive covers 2 to 3, front drive 0
    // to 1, otherwise all four share the force.
    const int driven_first = tuning.drive == Drive::Rear ? 2 : 0;
    const int driven_last = tuning.drive == Drive::Front ? 2 : 4;
    for (int i = 0; i < 4; ++i) {
        const bool driven = i >= driven_first && i < driven_last;
        v.applyEngineForce(driven ? drive / float(driven_last - driven_first) : 0.0f, i);
        float wheel_brake = std::max(braking / 4, drive == 0 ? rolling : 0.0f);
        // The larger of the two brakes counts, not their sum; each rear wheel takes half the
        // handbrake force.
        if (handbrake && i >= 2) wheel_brake = std::max(wheel_brake, tuning.handbrake_force / 2);
        v.setBrake(wheel_brake * dt, i);  // Bullet takes the brake as an impulse per step
    }

    // Less lock at speed keeps a bus from tipping over in a fast turn.
    const float lock = tuning.max_steer_angle * (1.0f - 0.6f * core::clamp01(std::abs(kmh) / tuning.top_speed));
    // With a 40 degree maximum and a top speed of 100, the lock is 28 degrees at 50 km/h and 16
    // from 100 on.
    const float target = steer * lock;
    // Steering speed is in degrees per second: 90 with a step of 0.02 s moves the wheels at most
    // 1.8 degrees.
    const float turn = tuning.steer_speed * dt;
    sim_->steer += std::clamp(target - sim_->steer, -turn, turn);
    v.setSteeringValue(sim_->steer * kDegToRad, 0);
    v.setSteeringValue(sim_->steer * kDegToRad, 1);

    // The rays are cast inside updateVehicle(), which also uses the forces, brakes and steering
    // set above, so both come last.
    sim_->raycaster->next_step();
    v.updateVehicle(dt);

    // Full throttle at a standstill gives 0.15, at half the top speed 0.575. The change is limited
    // to 2 per second, so going from idle to top revs takes at least half a second.
    const float revs = core::clamp01(0.15f * throttle + 0.85f * std::abs(kmh) / tuning.top_speed);
    sim_->engine += std::clamp(revs - sim_->engine, -2 * dt, 2 * dt);
}

void Controller::set_engine_sound(const EngineSound& sound) {
    engine_sound = sound;
    apply_sound();
}

void Controller::update() { apply_sound(); }

void Controller::apply_sound() {
    const SoundLevels levels = sound_levels(engine_sound, sim_->engine);
    if (audio::Source* s = engine_source.get()) {
        s->set_volume(levels.engine_volume);
        s->set_pitch(levels.engine_pitch);
    }
    if (audio::Source* s = idle_source.get()) s->set_volume(levels.idle_volume);
}

void Controller::late_update() {
    if (!sim_->vehicle || !body()) return;
    // A shorter list is fine, and entries past the fourth are ignored.
    const std::size_t n = std::min<std::size_t>(wheel_models.size(), 4);
    for (std::size_t i = 0; i < n; ++i) {
        core::GameObject* model = wheel_models[i].get();
        if (!model) continue;
        // True asks Bullet for the chassis' interpolated pose, so the wheels match the body as
        // drawn between physics steps.
        sim_->vehicle->updateWheelTransform(int(i), true);
        const btTransform& t = sim_->vehicle->getWheelTransformWS(int(i));
        model->transform().set_position_and_rotation(from_bt(t.getOrigin()), from_bt(t.getRotation()));
    }
}

}  // namespace vehicle
