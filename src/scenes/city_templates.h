#pragma once
// The level templates of the passenger scenes, built from their data (the buses are in bus_kit.h).
// The level templates are kept for the run among the engine's templates (passenger_scene.h).
//
// Level layout (what the route code needs of it):
//   Level N                 LevelHandle
//     Start Position        where the starter puts the bus
//     Guide Arrow           PointDirection[0]; the one arrow (no pointchecker can move the shared counter),
//                           an ArrowLookUp riding above the bus's cab, pointing at the shown stop
//     First Stop            a pickup point that is NOT in picksanddroppoints and is active from the start,
//       Direction           so the level's first stop can be reached although the level shows no route
//       Spot 0              point when it becomes active; it hides itself once passengers board
//     Passenger 0..n-1      passangers, waiting at the first stop's spot (hidden until the bus arrives)
//     Route
//       Stop 0              picksanddroppoints[0]: a plain object standing in for the first stop, where it is
//       Stop 1..            the later stops, shown one at a time by the route
//         Direction         tagged "direction": the guide arrow's target; only the shown stop has one;
//                           its marker (lines, beacon, a column of light) shows the stop from afar
//         Spot 0..2         dropposition, dropposition1, dropposition2: a pickup's waiting spot, or a
//                           drop's destinations, each a PassengerStop trigger
//
// Every stop is a trigger that the bus enters; a stop's spots lie in its own frame (x to the bus's
// right). The runner's drive-to puts the bus where the stop is; a driven bus rests where it first touches
// the stop, and a drop lays its spots out round the bus where it rests.

#include <string>

#include "platform/core/game_object.h"
#include "scenes/level_data.h"

namespace scenes {

// Made when the level is first placed (core::Engine::make_on_first_copy): a run that plays two levels
// makes two of them.
core::GameObject& level_template(core::GameObject& holder, const LevelData& level);
// A route point of the layout above (a stop, its marker and its spots), and a walking passenger figure
// tagged "Passenger"; the academy's stops are made of the same.
core::GameObject& route_stop(core::GameObject& parent, std::string name, const StopData& data);
core::GameObject& passenger_figure(core::GameObject& parent, int index, const PassengerData& data);

// A ground place as a position (y = 0) and a rotation about +Y.
core::Vector3 ground_position(const Place& place);
core::Quaternion ground_rotation(const Place& place);
// A new child of `parent` standing at the place, `height` metres up.
core::GameObject& placed(core::GameObject& parent, std::string name, const Place& place, float height = 0);

}  // namespace scenes
