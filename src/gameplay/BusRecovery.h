#pragma once
// Puts the player's bus back on the road when it cannot go on: after `grace` seconds off every road area
// or tipped over (on its side or its roof), at once when it has fallen below the world, and whenever the
// player asks (the R key, the HUD's recover button). The bus comes back upright and at rest at the last
// route point it passed (the level's start before the first stop), facing that point's way.
//
// It only acts while the bus is the player's to drive: the driving HUD shown, the bus not held at a stop
// or at the route's end. The stranded time counts in game time, so a paused game holds it.
//
// A race has no route: it follows the course instead (follow_course), whose road is the road areas and
// whose line the bus is put back on, where it last drove on the road, facing along the course.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/tagged_object.h"

// A stretch of ground the bus may drive on: a rectangle on the ground, `width` across and `length` along
// its heading (degrees about +Y, 0 along +Z).
struct RoadArea {
    core::Vector3 center;
    float heading = 0;
    float width = 0;
    float length = 0;

    bool contains(core::Vector3 point) const;
};

class BusRecovery : public core::Component {
public:
    std::vector<RoadArea> roads;  // scene data; with none, the bus is never off the road
    core::Ref<core::GameObject> hud;  // the driving HUD; empty: the level starter's
    std::vector<core::Vector3> course;  // a race course's line; empty: the level's route
    float grace = 3;              // seconds off the road or tipped over before the bus is put back
    float fall_height = -5;       // below this the bus has left the world
    float stranded = 0;           // seconds it has been off the road or tipped over, now

    void update() override;
    // The recover button and the R key: the bus back at the last route point it passed.
    void recover();

    bool on_road(core::Vector3 position) const;
    // The course's road (its centre line and width from kerb to kerb) as the road areas and the line.
    void follow_course(const std::vector<core::Vector3>& line, float width);

private:
    core::GameObject* drivable_bus();
    void put_back(core::GameObject& bus, const char* why);
    void put_on_course(core::GameObject& bus, const char* why);
    void track_course(core::Vector3 at);
    std::size_t course_point_ = 0;  // the course's point nearest to where the bus last drove on the road

    core::TaggedObject bus_{"Player"};
};
