/*
 * Keeps the road layout as one constant grid, made at the first roads() call.
 */
#include "scenes/city_roads.h"

namespace scenes::city {

const RoadGrid& roads() {
    static const RoadGrid grid{{-140, -60, 0, 60, 140}, {-190, -100, 0, 100, 190}, 10, 3};
    return grid;
}

}  // namespace scenes::city
