#pragma once
// The root of a placed level: its passengers, its route of pickup, drop and finish points, its arrows.
// It shows one route point at a time and hands the win to the panels when the route runs out.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class LevelHandle : public core::Component {
public:
    static inline core::Ref<LevelHandle> instance;

    core::Ref<core::GameObject> start_position;
    int counter = 0;
    std::vector<core::Ref<core::GameObject>> passangers;
    int no_of_passengers = 0, no_of_Bags = 0;
    std::vector<core::Ref<core::GameObject>> picksanddroppoints;
    std::vector<core::Ref<core::GameObject>> PointDirection;
    bool is_packages = false;
    int temp = 0;

    void on_enable() override;

    void off_all_Passangers();
    void on_all_Passangers();
    // With no stop left to drive to, the guide arrows go (a new level shows its first one again).
    void hide_arrows();
    void set_all_picksupPoints();
    void setpickupposition();
    void EndPointDirection();
    void GameCompleted();

    static void reset_statics() { instance.reset(); }

private:
    core::Routine win_after_delay(int mode);
    void draw_passenger();
};

// The trigger on a route leg that moves the guide arrow on when the bus passes.
class pointchecker : public core::Component {
public:
    void on_trigger_enter(const core::Collision& other) override;
};
