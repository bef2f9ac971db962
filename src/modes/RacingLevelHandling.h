#pragma once
// A race course's markers, on the root of each course template: where the player's bus and the opponent
// start, where the intro cut-scene is placed, and the lines the course is driven along. The starter reads
// them from the placed copy; they have no behaviour of their own.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class RacingLevelHandling : public core::Component {
public:
    core::Ref<core::GameObject> Player_Pos, AI_Start_Pos, CutsenePoint;
    // The opponent's waypoint line, handed to its AI driver when the opponent is placed.
    std::vector<core::Ref<core::GameObject>> AI_Waypoints;
    // The road's centre line from the start to past the finish, in world space, and its width from kerb
    // to kerb (metres): what a driver sees of the road ahead.
    std::vector<core::Vector3> road_line;
    float road_width = 0;
    core::Ref<core::GameObject> finish_line;
};
