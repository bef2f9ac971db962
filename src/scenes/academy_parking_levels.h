#pragma once
// The parking levels of the driving academy as templates, built from their data, under a holder that the
// scene keeps with the engine's templates (academy_parking_scene.cpp); the starter places a copy.
//
// Level layout:
//   Level N                 LevelHandle: start_position, passangers, picksanddroppoints; PointDirection
//                           holds the guide arrow alone
//     Start Position        where the starter puts the bus
//     Bay                   Parklevels on a trigger at the back of the bay, so the bus's nose must be all
//                           the way in to touch it; the bay faces the way the parked bus does
//       Bay Model           the painted bay, in the colours of the level's bay
//       Target              the middle of the bay, on the ground: what the guide arrow turns to
//       Parking Camera      Parklevels.cam, off until the bus is parked
//       Side Cones, End Barrier   ParkingLevelEnd fail volumes along both side lines and across the end
//     Guide Arrow           Parklevels.arrow: a parking_sign above the bay's mouth
//     Guide Marks           Mark 0..n: chevrons painted along the level's path to the bay's mouth
//     Cone Line 0..         ParkingLevelEnd fail volumes with their cones
//     Barrier 0..           ParkingLevelEnd fail volumes with their barriers
//     Camera Zone 0..       BusPark, with its Pick Point Camera (off) as a child
//     First Stop            a levels' first stop: a pickup, active from the start (see city_templates.h)
//     Passenger 0..2        waiting at the first stop, hidden until the bus arrives
//     Route
//       Stop 0              a plain object standing in for the first stop
//       Stop 1..            the later stops, shown one at a time: a drop, then a pickup, each also a
//                           Parking stop zone (a zone that appears before the bus is placed holds no bus,
//                           so the first stop cannot be one)
//       Stop N              a plain object last, so the route never ends (and wins) before the bay
//
// Cameras: the bay's parking view draws over a pick-point view, which draws over the driving camera.

#include "platform/core/game_object.h"
#include "scenes/academy_parking_data.h"

namespace scenes {

inline constexpr int kParkingCameraDepth = 2;
inline constexpr int kPickPointCameraDepth = 1;

core::GameObject& parking_level_template(core::GameObject& holder, const ParkingLevelData& level);

}  // namespace scenes
