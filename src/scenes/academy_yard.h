#pragma once
// The driving academy's yard, the ground every parking level is laid out on: a paved square with painted
// bays and lanes along its sides, kerbs, a fence round it and a small office by the gate. It holds no
// fail volume: those belong to the levels.
//
// The yard is paved from -90 to 90 m in x and z; the fence stands 2 m outside, solid, so a bus cannot
// leave. The office stands in the south-west corner, facing north; bays are painted along the north
// side (facing north) and the east side (facing east).

#include "platform/core/game_object.h"

namespace scenes {

inline constexpr float kYardHalf = 90;

void build_academy_yard(core::GameObject& yard);

}  // namespace scenes
