#include "platform/ui/particles.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using ui_testing::UiTest;
using ParticlesTest = UiTest;

ui::ParticleEffect& spark(core::GameObject& o) {
    auto& p = o.add_component<ui::ParticleEffect>();
    p.play_on_enable = false;
    p.burst = 5;
    p.emission_rate = 10;
    p.duration = 1;
    p.lifetime = 0.5f;
    p.gravity = {0, -10, 0};
    // Added to a shown object it started playing at once, before these settings.
    p.stop();
    p.clear();
    return p;
}

TEST_F(ParticlesTest, PlaysABurstAndAStreamThenRunsOut) {
    ui::ParticleEffect& p = spark(canvas().create_child("Spark"));
    EXPECT_FALSE(p.is_playing());
    p.play();
    EXPECT_TRUE(p.is_playing());
    EXPECT_EQ(p.particles().size(), 5u);

    struct Step {
        float dt;
        std::size_t alive;
        bool emitting, playing;
    };
    const Step steps[] = {
        {0.25f, 7, true, true},    // the burst plus 2.5 owed: 2 now
        {0.25f, 5, true, true},    // the burst has died (0.5 s); 2.5 + 2.5 -> 5 emitted so far
        {0.5f, 5, false, true},    // the duration is over: the last 5 live on
        {0.5f, 0, false, false},   // and die
    };
    for (const Step& s : steps) {
        p.simulate(s.dt);
        EXPECT_EQ(p.particles().size(), s.alive);
        EXPECT_EQ(p.is_emitting(), s.emitting);
        EXPECT_EQ(p.is_playing(), s.playing);
    }
}

TEST_F(ParticlesTest, SizeAndColourGoFromStartToEndOverALife) {
    ui::ParticleEffect& p = spark(canvas().create_child("Spark"));
    p.start_size = 2;
    p.end_size = 1;
    p.start_color = {1, 1, 1, 1};
    p.end_color = {0, 0, 1, 0};
    p.play();
    EXPECT_FLOAT_EQ(p.size_of(p.particles()[0]), 2);
    p.simulate(0.375f);  // three quarters of the burst's half-second life
    const ui::Particle& old = p.particles()[0];
    EXPECT_FLOAT_EQ(p.size_of(old), 1.25f);
    EXPECT_EQ(p.color_of(old), (core::Color{0.25f, 0.25f, 1, 0.25f}));
}

TEST_F(ParticlesTest, StopCapAndTheSameLookEveryPlay) {
    ui::ParticleEffect& p = spark(canvas().create_child("Spark"));
    p.looping = true;
    p.max_particles = 8;
    p.play();
    p.simulate(0.1f);
    const std::vector<ui::Particle> first = p.particles();
    p.simulate(10.0f);  // a long step past many loops stays within the cap
    EXPECT_LE(p.particles().size(), 8u);
    EXPECT_TRUE(p.is_emitting());

    p.clear();
    p.play();
    p.simulate(0.1f);
    ASSERT_EQ(p.particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(p.particles()[i].position, first[i].position);
    EXPECT_LE(first[0].velocity.y, 2.0f - 10 * 0.1f + 1e-4f);  // at most 2 up, less 0.1 s of gravity

    p.stop();
    EXPECT_FALSE(p.is_emitting());
    EXPECT_TRUE(p.is_playing());
    p.simulate(1.0f);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.is_playing());
}

TEST_F(ParticlesTest, ShowingPlaysItAndTheFrameRunsItInScaledTime) {
    core::GameObject& o = canvas().create_child("Finish");
    o.set_active(false);
    ui::ParticleEffect& p = spark(o);
    p.play_on_enable = true;
    p.lifetime = 5;
    EXPECT_FALSE(p.is_playing());
    o.set_active(true);
    EXPECT_TRUE(p.is_playing());
    te.frames(2, 0.25f);
    EXPECT_EQ(p.particles().size(), 10u);  // 5 + 0.5 s x 10
    te.engine.time().set_time_scale(0);
    te.frames(2, 0.25f);
    EXPECT_EQ(p.particles().size(), 10u);
    o.set_active(false);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.is_playing());
}

// Snow round a moving camera: flakes start anywhere in the box and, once let go, keep their place in
// the world when the emitter moves on; by default they move with it.
TEST_F(ParticlesTest, ABoxOfFlakesStaysInTheWorldWhenTheEmitterMoves) {
    for (const bool world : {true, false}) {
        SCOPED_TRACE(world ? "world space" : "with the emitter");
        core::GameObject& o = te.engine.create_object("Snowfall");
        ui::ParticleEffect& p = spark(o);
        p.gravity = core::Vector3::zero();
        p.start_speed = 0;
        p.lifetime = 10;
        p.burst = 200;
        p.emission_box = {20, 2, 10};
        p.world_space = world;
        p.play();
        p.simulate(0.01f);
        for (const ui::Particle& f : p.particles()) {
            EXPECT_LE(std::abs(f.position.x), 10.0f);
            EXPECT_LE(std::abs(f.position.y), 1.0f);
            EXPECT_LE(std::abs(f.position.z), 5.0f);
        }
        float spread = 0;
        for (const ui::Particle& f : p.particles()) spread = std::max(spread, std::abs(f.position.x));
        EXPECT_GT(spread, 8.0f);  // the whole box, not its middle

        const core::Vector3 at = o.transform().position() + p.particles()[0].position;
        o.transform().set_position({30, 0, -4});
        p.simulate(0.01f);
        const core::Vector3 now = o.transform().position() + p.particles()[0].position;
        EXPECT_LT(core::Vector3::distance(now, world ? at : at + core::Vector3{30, 0, -4}), 1e-4f);
        te.engine.destroy(o);
    }
}

}  // namespace
