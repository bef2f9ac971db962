#pragma once
// Frame time, the time scale and the seeded random source.

#include <cstdint>
#include <random>

namespace core {

class Time {
public:
    static constexpr float kFixedStep = 1.0f / 50.0f;
    static constexpr float kMaxFrameStep = 1.0f / 3.0f;

    // Scaled frame time; inside a physics step, the fixed step.
    float delta_time() const { return in_fixed_step_ ? kFixedStep : delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    float fixed_delta_time() const { return kFixedStep; }
    // Scaled seconds since the engine started.
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    float time_scale() const { return scale_; }
    // Negative or not-a-number scales are refused (and logged by the engine).
    bool set_time_scale(float scale);
    std::int64_t frame_count() const { return frames_; }
    bool in_fixed_step() const { return in_fixed_step_; }

private:
    friend class Engine;
    void advance(float unscaled_dt);

    float delta_ = 0, unscaled_delta_ = 0, scale_ = 1;
    double time_ = 0, unscaled_time_ = 0;
    double physics_time_ = 0;  // scaled time the physics has caught up with
    std::int64_t frames_ = 0;
    bool in_fixed_step_ = false;
};

class Random {
public:
    explicit Random(std::uint32_t seed = 0) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // a <= result < b; a when the range is empty.
    int range(int a, int b);
    // a <= result <= b.
    float range(float a, float b);
    // 0 <= result <= 1.
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace core
