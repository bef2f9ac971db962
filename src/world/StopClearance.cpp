/*
 * Hides cars and walkers whose routes pass too near the level's stops or start, once, when the
 * component starts. It gathers those places as ground points, measures each route's smallest
 * distance to them and deactivates the owners that fall below their clearance.
 * LevelHandle::instance has to be set by then, or nothing is hidden.
 */
#include "world/StopClearance.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "gameplay/LevelHandle.h"
#include "gameplay/passangercontroller.h"
#include "platform/core/engine.h"
#include "platform/paths/path_follower.h"
#include "world/moving_car.h"
#include "world/walkingDie.h"

namespace {

using core::Vector2;

Vector2 ground(const core::GameObject& o) {
    const core::Vector3 p = o.transform().position();
    // The vector's y holds the world's z, so height plays no part in the distances.
    return {p.x, p.z};
}

float distance_to_segment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    // t is the nearest point's share of the leg, held to its ends. For a leg from (0, 0) to (10,
    // 0), the place (4, 3) gives t = 0.4 and a distance of 3, while (12, 3) is clamped to t = 1
    // and measured from the end. A leg of no length would divide by zero, so it counts as its
    // first point.
    const float t = length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude();
}

// The nearest any leg of the closed loop comes to one of the places.
float nearest(const std::vector<core::Ref<core::GameObject>>& loop, const std::vector<Vector2>& places) {
    std::vector<Vector2> points;
    for (const auto& p : loop)
        if (p) points.push_back(ground(*p));
    // A loop with no points keeps infinity, which is below no finite clearance, so its owner
    // stays.
    float best = std::numeric_limits<float>::infinity();
    // The remainder joins the last point to the first, and a single point becomes a leg of no
    // length.
    for (std::size_t i = 0; i < points.size(); ++i)
        for (Vector2 place : places)
            best = std::min(best, distance_to_segment(place, points[i], points[(i + 1) % points.size()]));
    return best;
}

}  // namespace

void StopClearance::start() {
    const LevelHandle* level = LevelHandle::instance.get();
    if (!level) return;
    std::vector<Vector2> places;
    if (level->start_position) places.push_back(ground(*level->start_position));
    for (const passangercontroller* stop : level->game_object().get_components_in_children<passangercontroller>(true))
        places.push_back(ground(stop->game_object()));
    if (places.empty()) return;

    // The cars of a round, and the walkers of a walk, share its points: each loop is measured once.
    std::vector<std::pair<const std::vector<core::Ref<core::GameObject>>*, float>> measured;
    // Lists are compared by their entries, so cars with separate but equal lists share one result.
    // The cache holds pointers to the components' own lists and so must not outlive this call.
    auto nearest_of = [&](const std::vector<core::Ref<core::GameObject>>& loop) {
        for (const auto& [seen, distance] : measured)
            if (*seen == loop) return distance;
        measured.emplace_back(&loop, nearest(loop, places));
        return measured.back().second;
    };
    int cars = 0, walkers = 0;
    for (moving_car* car : game_object().get_components_in_children<moving_car>())
        if (nearest_of(car->drons_moves_point) < car_clearance) {
            car->game_object().set_active(false);
            ++cars;
        }
    for (walkingDie* walker : game_object().get_components_in_children<walkingDie>()) {
        const auto* path = walker->game_object().get_component<paths::PathFollower>();
        // A walker without a path follower is left alone, and one exactly at the clearance stays
        // too.
        if (path && nearest_of(path->waypoints) < walker_clearance) {
            walker->game_object().set_active(false);
            ++walkers;
        }
    }
    if (cars + walkers > 0)
        engine().log().info(services::cat("traffic: ", cars, " cars and ", walkers, " pedestrians kept off the stops of ",
                                          level->game_object().name()));
}
