#pragma once
// The level countdown: seconds left, shown in whole seconds; the level fails once when it runs out.

#include "platform/core/component.h"

namespace ui {
class Text;
}

class Timer : public core::Component {
public:
    static inline core::Ref<Timer> instance;

    float StartTime = 0;
    core::Ref<ui::Text> timerText;

    void on_enable() override { instance = core::Ref<Timer>(this); }
    void start() override;
    void update() override { countdownTimer(); }
    void countdownTimer();

    static void reset_statics() { instance.reset(); }

private:
    bool expired_ = false;
};

// Holds a path-following walker of the traffic while the bus is inside this trigger.
class stop_me : public core::Component {
public:
    void on_trigger_enter(const core::Collision& other) override;
    void on_trigger_exit(const core::Collision& other) override;
};

// A diagnostic trigger that logs what touches it.
class collisionDetector : public core::Component {
public:
    std::string name_tag;
    void on_trigger_enter(const core::Collision& other) override;
    void on_collision_enter(const core::Collision& other) override;
};
