#pragma once
// A particle effect: bursts and streams of small sprites, simulated in update (headless too) so the
// front-end only draws the live particles. Positions are relative to the emitter's object: metres in
// the world, or reference pixels (y down) when the effect sits below a canvas, around the centre of its
// rectangle.
//
// Each play() reseeds the effect's own random source from `seed`, so a play looks the same every time
// and the game's random numbers are never drawn for looks.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/fresh.h"

namespace ui {

// Its size and colour follow from its age (ParticleEffect::size_of, color_of), found when it is drawn.
struct Particle {
    core::Vector3 position;
    core::Vector3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleEffect : public core::Component {
public:
    bool play_on_enable = true;
    bool looping = false;
    bool unscaled_time = false;
    float duration = 1.0f;       // seconds of emission per play (per loop when looping)
    float emission_rate = 20;    // particles per second while emitting
    int burst = 0;               // particles emitted at once when a play starts
    int max_particles = 200;
    float lifetime = 1.0f;       // seconds
    float start_speed = 2.0f;
    float spread = 30.0f;        // degrees off `direction`
    core::Vector3 direction = core::Vector3::up();
    core::Vector3 gravity = core::Vector3::zero();
    float start_size = 0.2f;
    float end_size = 0.2f;
    core::Color start_color = core::Color::white();
    core::Color end_color{1, 1, 1, 0};
    // Particles start anywhere in a box of this size centred on the emitter (metres, or reference
    // pixels under a canvas); zero: at the emitter.
    core::Vector3 emission_box = core::Vector3::zero();
    // Particles keep their place in the world when the emitter moves (snow round a moving camera);
    // otherwise they move with it.
    bool world_space = false;
    std::string sprite;
    int seed = 1;

    // Starts emitting from the beginning of the duration; particles already alive live on.
    void play();
    // Stops emitting; live particles run out their lifetime.
    void stop();
    // Removes the live particles.
    void clear() { particles_.value.clear(); }
    // From play() until stop(), or until a play that does not loop has emitted its last particle and
    // that particle has died.
    bool is_playing() const { return playing_.value; }
    bool is_emitting() const { return emitting_.value; }
    const std::vector<Particle>& particles() const { return particles_.value; }
    // From the start to the end size and colour over a particle's life.
    float size_of(const Particle& p) const;
    core::Color color_of(const Particle& p) const;

    // Runs dt seconds of the simulation, as update does with the frame's time.
    void simulate(float dt);

    void on_enable() override;
    void update() override;
    void on_disable() override;

private:
    void emit(int count);
    float random01();

    Fresh<std::vector<Particle>> particles_;
    Fresh<bool> playing_;
    Fresh<bool> emitting_;
    Fresh<float> elapsed_;
    Fresh<float> owed_;  // fractions of a particle carried to the next step
    Fresh<bool> placed_;  // world_space: where the emitter stood at the last step is known
    Fresh<core::Vector3> last_origin_;
    Fresh<std::minstd_rand> random_;
};

}  // namespace ui
