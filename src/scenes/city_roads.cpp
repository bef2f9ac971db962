#include "scenes/city_roads.h"

#include <iterator>

#include "platform/services/log.h"

namespace scenes::city {

namespace {

// Where an avenue's junctions lie along it: the edge, every street, the other edge.
std::vector<float> avenue_stops() {
    std::vector<float> z{-kEdge};
    z.insert(z.end(), std::begin(kStreets), std::end(kStreets));
    z.push_back(kEdge);
    return z;
}

}  // namespace

std::vector<RoadPiece> road_pieces() {
    std::vector<RoadPiece> pieces;
    const float half = kRoadWidth / 2;
    const std::vector<float> z = avenue_stops();
    for (float x : kAvenues)
        for (std::size_t i = 0; i + 1 < z.size(); ++i) {
            // Up to the crossings' edges; flush with the city's edge.
            const float from = i == 0 ? z[i] : z[i] + half, to = i + 2 == z.size() ? z[i + 1] : z[i + 1] - half;
            pieces.push_back({services::cat("Avenue ", x, " ", from), {x, 0, (from + to) / 2}, 0, to - from});
        }
    for (float street : kStreets)
        for (std::size_t i = 0; i + 1 < std::size(kAvenues); ++i) {
            const float from = kAvenues[i] + half, to = kAvenues[i + 1] - half;
            pieces.push_back(
                {services::cat("Street ", street, " ", from), {(from + to) / 2, 0, street}, 90, to - from});
        }
    return pieces;
}

autopilot::RoadGraph road_graph() {
    autopilot::RoadGraph graph;
    const std::vector<float> z = avenue_stops();
    std::vector<std::vector<int>> at(std::size(kAvenues));  // junction numbers by avenue, then by z
    for (std::size_t a = 0; a < std::size(kAvenues); ++a)
        for (float stop : z) at[a].push_back(graph.add_junction({kAvenues[a], 0, stop}));
    for (std::size_t a = 0; a < at.size(); ++a)
        for (std::size_t i = 0; i + 1 < at[a].size(); ++i) graph.add_road(at[a][i], at[a][i + 1], kRoadWidth);
    // A street's junctions are the avenues' junctions at its z (the edges are entries 0 and last).
    for (std::size_t s = 0; s < std::size(kStreets); ++s)
        for (std::size_t a = 0; a + 1 < at.size(); ++a) graph.add_road(at[a][s + 1], at[a + 1][s + 1], kRoadWidth);
    return graph;
}

}  // namespace scenes::city
