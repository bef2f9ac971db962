#pragma once
// The street life of the driving scenes, for every gameplay scene.
//
// How a scene gets its street life: a root for it that wakes after the screens and the starter, one
// call, and the scene's numbers in a traffic file of data/ (data/README.md):
//
//     GameObject& traffic = scene.create("Traffic");
//     kit::add_traffic(traffic, "traffic_city.json");
//     starter.traffic = Ref<GameObject>(traffic);   // the starter shows it, and hides it in the academy
//
// A passenger scene built with passenger_scene.h has the root already: `kit::add_traffic(*parts.traffic,
// file, parts.level)` is all (the city and the snow city do that). Lay the rounds and walks round blocks
// whose lanes and pavements some of the scene's stops leave free: a loop that passes a stop of the level
// being played has no cars or walkers in that level, and tests/scenes checks that every level keeps
// traffic of both kinds. The camera switch and its free look come with the driving HUD of screens_kit.h (view_kit.h
// builds them), so a scene that uses that HUD has them too.
//
// Traffic layout:
//   Traffic                SimulationBubble: walkers far from the bus walk on without their bodies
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
#include "scenes/level_data.h"
#include "scenes/traffic_data.h"

namespace scenes::kit {

inline constexpr const char* kCityTrafficFile = "traffic_city.json";
inline constexpr const char* kSnowTrafficFile = "traffic_snow.json";

// The traffic file of the data folder, read and checked once a run; each fault is logged once.
const TrafficData& read_traffic(core::Engine& engine, std::string_view file);

// Builds `data` under `traffic`, as laid out above. With the level to be played, the cars of a round and
// the walkers of a walk that pass one of its stops, or the bus's start, are not made; the others keep the
// numbers, colours and places they have in the whole street life.
void build_traffic(core::GameObject& traffic, const TrafficData& data, const LevelData* level = nullptr);

// read_traffic and build_traffic.
void add_traffic(core::GameObject& traffic, std::string_view file, const LevelData* level = nullptr);

}  // namespace scenes::kit
