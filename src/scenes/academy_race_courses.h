#pragma once
// The race side of the driving academy: a course template for each race, the opponent's bus and the
// intro cut-scene, built under the scene's templates for the race starter to place.
//
// Course layout ("Race N", carrying RacingLevelHandling):
//   Road          the asphalt: one piece per straight, short pieces round the bends, with kerbs there
//   Bridge i      ramps and a deck with rails (solid), pillars, the river below
//   Grid          Player_Pos (the left lane), AI_Start_Pos (the right lane), CutsenePoint, the start line
//   Speed Zones   Zone k: an AISpeed volume across the road before every bend and wherever the opponent's
//                 speed changes, far enough before a slower piece for it to brake down to its speed
//   AI Line       Waypoint k: the opponent's line, down the middle of the right lane
//   Finish        Line (the FinishTrigger volume), the gantry, Particles and the Finish Camera
//   Scenery       trees, clear of the road

#include "platform/core/game_object.h"
#include "scenes/academy_race_data.h"

namespace audio {
class ClipLibrary;
}

namespace scenes::race {

// Metres from the start of the road to the grid's line.
inline constexpr float kGridAlong = 12;
// The depths of the cameras over the driving camera's: the intro's, then the finish line's.
inline constexpr int kIntroCameraDepth = 1, kFinishCameraDepth = 2;

core::GameObject& course_template(core::GameObject& templates, const RaceData& race);

// The opponent: the given bus's body, tuning and sound in the opponent's livery, tagged "AI", with its
// AI driver switched off and set to recover from trouble.
core::GameObject& opponent_template(core::GameObject& templates, const BusData& bus, const OpponentBus& livery,
                                    const audio::ClipLibrary* clips);

core::GameObject& cutscene_template(core::GameObject& templates);

}  // namespace scenes::race
