/*
 * Turns a RoadGrid into road surfaces, crossings and an autopilot graph, each by walking the same
 * avenue and street lists. Neighbouring entries count as neighbouring roads, so both lists must
 * ascend. road_pieces leaves out the squares whose centres crossings gives, so the two can be laid
 * side by side without overlap.
 */
#include "scenes/road_grid.h"

#include "platform/services/log.h"

namespace scenes {

std::string RoadPiece::name() const { return services::cat(road, ' ', at, ' ', from); }

std::vector<RoadPiece> road_pieces(const RoadGrid& grid) {
    std::vector<RoadPiece> pieces;
    const float half = grid.width / 2;
    // Between the crossings' edges.
    auto along = [&](const char* road, float at, const std::vector<float>& ends, float heading, bool along_z) {
        for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
            // With width 10, streets at -40 and 40 give a piece from -35 to 35, middle 0, length
            // 70. Roads closer together than one width would give a negative length.
            const float from = ends[i] + half, to = ends[i + 1] - half, middle = (from + to) / 2;
            pieces.push_back({road, at, from, along_z ? core::Vector3{at, 0, middle} : core::Vector3{middle, 0, at},
                              heading, to - from});
        }
    };
    for (float x : grid.avenues) along("Avenue", x, grid.streets, 0, true);
    for (float z : grid.streets) along("Street", z, grid.avenues, 90, false);
    return pieces;
}

std::vector<Crossing> crossings(const RoadGrid& grid) {
    std::vector<Crossing> all;
    const std::size_t avenues = grid.avenues.size(), streets = grid.streets.size();
    for (std::size_t a = 0; a < avenues; ++a)
        for (std::size_t s = 0; s < streets; ++s)
            all.push_back({{grid.avenues[a], 0, grid.streets[s]}, s + 1 < streets, a + 1 < avenues, s > 0, a > 0});
    return all;
}

autopilot::RoadGraph road_graph(const RoadGrid& grid) {
    autopilot::RoadGraph graph;
    const std::size_t streets = grid.streets.size();
    // Junction numbers: avenue by avenue, south to north along each.
    for (float x : grid.avenues)
        for (float z : grid.streets) graph.add_junction({x, 0, z});
    // Must keep the order of the loop above: with 6 streets, avenue 1 and street 2 make junction
    // 8.
    auto at = [&](std::size_t avenue, std::size_t street) { return int(avenue * streets + street); };
    for (std::size_t a = 0; a < grid.avenues.size(); ++a)
        for (std::size_t s = 0; s < streets; ++s) {
            // Joins only northward and eastward, so each pair of neighbours gets one road, not
            // two.
            if (s + 1 < streets) graph.add_road(at(a, s), at(a, s + 1), grid.width);
            if (a + 1 < grid.avenues.size()) graph.add_road(at(a, s), at(a + 1, s), grid.width);
        }
    return graph;
}

}  // namespace scenes
