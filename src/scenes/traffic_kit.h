#pragma once
// The street life of the driving scenes, for every gameplay scene.
//
// A scene adds its traffic with one call, on a root that wakes before its starter (the starter shows
// and hides it), and its numbers in a file of data/ (data/README.md):
//
//     GameObject& traffic = scene.create("Traffic");
//     kit::add_traffic(traffic, "traffic_city.json");
//     starter.traffic = Ref<GameObject>(traffic);
//
// (the camera switch comes with the driving HUD of screens_kit.h; view_kit.h builds it).
//
// Traffic layout:
//   Traffic                StopClearance: cars and walkers kept off the placed level's stops
//     Lights/Traffic Light i       trafic_light, the lamps of its model
//     Stop Lines/Stop Line i       tagged "car": a trigger in the lane before a light
//     Rounds/<name>/Point i        the cars' waypoints, each facing the next
//     Cars/Car i, Police Car i     tagged "car": kinematic body, solid box, moving_car, wheels that turn
//                                  (rotating); a police car also police_siran and its siren
//     Walks/<name>/Point i         the pedestrians' waypoints
//     Pedestrians/Pedestrian i     a light body the bus pushes, walker, animator ("Die"), walkingDie;
//       Look Ahead                 stop_me: it waits while the bus is in front of it
//     Fans/Fan i                   rotating blades on a wall
//     Gates/Depot Gate i           triger2 (two leaves for the bus's door sensor) and triggercolor (its lamp)
//     Gates/Barrier i              Animationtriger: the arm lifts for the bus
//     Templates/Explosion          what a hit car leaves: particles, its sound, gone after 2.5 s (inactive)

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scenes/traffic_data.h"

namespace scenes::kit {

inline constexpr const char* kCityTrafficFile = "traffic_city.json";

// The traffic file of the data folder, checked; each fault is logged once.
TrafficData read_traffic(core::Engine& engine, std::string_view file);

// Builds `data` under `traffic`, as laid out above.
void build_traffic(core::GameObject& traffic, const TrafficData& data);

// read_traffic and build_traffic.
void add_traffic(core::GameObject& traffic, std::string_view file);

}  // namespace scenes::kit
