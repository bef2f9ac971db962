/*
 * Emits particles into one list and then ages, moves and drops them step by step. play() seeds the
 * random source, resets the clocks and sends a burst; each update() then runs simulate(), which
 * advances the particles already there before it emits new ones, so a new particle is not aged in
 * its first step. emit() is where particles are added, and it holds to max_particles. After stop()
 * or the end of a play, emitting_ goes first and playing_ follows once the list is empty.
 */
#include "platform/ui/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"

namespace ui {

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }

core::Color mix(core::Color a, core::Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

}  // namespace

float ParticleEffect::random01() {
    auto& r = random_.value;
    return float(r() - r.min()) / float(r.max() - r.min() + 1.0);
}

// Seeding comes before the burst, which draws from the same source. The burst gets only the room
// left by particles still alive: with 150 of 200 alive, a burst of 100 adds 50.
void ParticleEffect::play() {
    random_.value.seed(std::uint32_t(seed));
    playing_.value = true;
    emitting_.value = true;
    elapsed_.value = 0;
    owed_.value = 0;
    emit(burst);
}

void ParticleEffect::stop() {
    emitting_.value = false;
    if (particles_.value.empty()) playing_.value = false;
}

void ParticleEffect::emit(int count) {
    auto& list = particles_.value;
    const int room = std::max(0, max_particles - int(list.size()));
    count = std::min(count, room);
    if (count <= 0) return;

    core::Vector3 d = direction.sqr_magnitude() > 0 ? direction.normalized() : core::Vector3::up();
    // The helper axis must not be nearly parallel to d, or the cross product would be close to
    // zero and give b1 no usable direction.
    const core::Vector3 helper = std::abs(d.x) < 0.9f ? core::Vector3::right() : core::Vector3::up();
    const core::Vector3 b1 = core::Vector3::cross(d, helper).normalized();
    const core::Vector3 b2 = core::Vector3::cross(d, b1);
    // A spread of 30 gives about 0.866, so cos_t falls between 0.866 and 1; 180 gives -1, the
    // whole sphere.
    const float cos_spread = std::cos(std::clamp(spread, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f);

    for (int i = 0; i < count; ++i) {
        // Uniform over the cone's cap.
        const float cos_t = 1.0f - random01() * (1.0f - cos_spread);
        const float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
        const float phi = 2.0f * std::numbers::pi_v<float> * random01();
        const core::Vector3 v = d * cos_t + (b1 * std::cos(phi) + b2 * std::sin(phi)) * sin_t;
        core::Vector3 at = core::Vector3::zero();
        if (emission_box.sqr_magnitude() > 0)
            at = {(random01() - 0.5f) * emission_box.x, (random01() - 0.5f) * emission_box.y,
                  (random01() - 0.5f) * emission_box.z};
        list.push_back({at, v * start_speed, 0, std::max(lifetime, 1e-3f)});
    }
}

void ParticleEffect::simulate(float dt) {
    // A zero or NaN step changes nothing, last_origin_ included, so a move made meanwhile is made
    // up for in the next step.
    if (!(dt > 0)) return;
    auto& list = particles_.value;
    // Where the emitter moved since the last step; world-space particles move back by as much, so
    // they stay where they are in the world.
    core::Vector3 moved = core::Vector3::zero();
    if (world_space) {
        const core::Vector3 origin = transform().position();
        if (placed_.value) moved = origin - last_origin_.value;
        last_origin_.value = origin;
        placed_.value = true;
    }
    // One pass that ages, drops the dead (keeping the order) and moves the rest: an effect may hold
    // thousands of particles, and this runs every frame, headless too.
    const core::Vector3 pull = gravity * dt;
    Particle* const first = list.data();
    const std::size_t count = list.size();
    // kept never passes i, so survivors are written only over slots already read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Particle p = first[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.x += pull.x;
        p.velocity.y += pull.y;
        p.velocity.z += pull.z;
        p.position.x += p.velocity.x * dt - moved.x;
        p.position.y += p.velocity.y * dt - moved.y;
        p.position.z += p.velocity.z * dt - moved.z;
        first[kept++] = p;
    }
    list.resize(kept);
    if (emitting_.value) {
        float& elapsed = elapsed_.value;
        float emit_time = dt;
        float loops = 0;  // loop starts passed in this step, each with its burst
        // With duration 1, elapsed 0.9 and dt 0.25, elapsed wraps to 0.15 and one loop start is
        // counted.
        if (looping) {
            elapsed += dt;
            if (duration > 0 && elapsed >= duration) {
                loops = std::floor(elapsed / duration);
                elapsed -= loops * duration;
            }
        } else {
            // Only the part of the step inside the duration emits: with the same numbers, 0.1 of
            // the 0.25 seconds.
            emit_time = std::clamp(duration - elapsed, 0.0f, dt);
            elapsed += dt;
            if (elapsed >= duration) emitting_.value = false;
        }
        // At 20 per second and dt 0.016 a step owes 0.32, so the fourth reaches 1.28, emits one
        // and carries 0.28.
        owed_.value += std::max(0.0f, emission_rate) * emit_time;
        const float whole = std::floor(owed_.value);
        owed_.value -= whole;
        // Capped before converting: a tiny duration or a huge rate must not overflow the count.
        const float cap = float(std::max(0, max_particles));
        emit(int(std::min(whole + std::min(loops, cap) * float(std::max(0, burst)), cap)));
    }
    if (!emitting_.value && list.empty()) playing_.value = false;
}

// A particle kept by simulate() has age below lifetime, and emit() keeps lifetime above zero, so
// the fraction stays from 0 to below 1.
float ParticleEffect::size_of(const Particle& p) const { return mix(start_size, end_size, p.age / p.lifetime); }

core::Color ParticleEffect::color_of(const Particle& p) const { return mix(start_color, end_color, p.age / p.lifetime); }

void ParticleEffect::on_enable() {
    if (play_on_enable) play();
}

void ParticleEffect::update() {
    const core::Time& time = engine().time();
    simulate(unscaled_time ? time.unscaled_delta_time() : time.delta_time());
}

// Forgetting the origin keeps a move made while disabled from shifting the particles of the next
// play.
void ParticleEffect::on_disable() {
    clear();
    placed_.value = false;
    playing_.value = false;
    emitting_.value = false;
}

}  // namespace ui
