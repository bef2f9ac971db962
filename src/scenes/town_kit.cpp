/*
 * Turns a road grid, a palette and lists of rectangles into objects under a town: ground, roads,
 * boundary walls, buildings and parks. Looks and collision are kept apart: a slab is a scaled
 * child that is drawn, while a collider goes on an object whose own scale is left alone. Each
 * builder hangs its own holder under the town and reads nothing the others made. The drawn roads,
 * the autopilot's map and the drivable areas are all derived from a RoadGrid, so callers must pass
 * the same one to have them agree.
 */
#include "scenes/town_kit.h"

#include <cmath>

#include "autopilot/road_graph.h"
#include "platform/physics/collider.h"
#include "platform/services/log.h"
#include "scenes/props.h"

namespace scenes::kit {

namespace {

using core::GameObject;
using core::Vector3;
using services::cat;

// A flat slab with a look and no collider.
void slab(GameObject& parent, std::string name, Vector3 center, Vector3 size, core::Color color,
          core::Pattern pattern = core::Pattern::None) {
    // The size goes into this child's scale, so it cannot stretch the parent's collider or the
    // parent's other children.
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_local_position(center);
    o.transform().set_local_scale(size);
    auto& r = o.add_component<core::MeshRenderer>();
    r.color = color;
    r.pattern = pattern;
    r.pattern_scale = 0.25f;
    r.cast_shadows = false;
}

void solid_box(GameObject& o, Vector3 center, Vector3 size) {
    auto& solid = o.add_component<physics::BoxCollider>();
    solid.center = center;
    solid.size = size;
}

}  // namespace

void town_ground(GameObject& town, float size, const TownLook& look) {
    GameObject& ground = town.create_child("Ground");
    // One metre thick and centred half a metre down, which puts the solid top at y = 0, the height
    // at which walls, buildings and trees are set.
    solid_box(ground, {0, -0.5f, 0}, {size, 1, size});
    // The top of the grass is at -0.01 m, a centimetre under the crossings' top at 0, so the two
    // surfaces do not lie in one plane and flicker.
    slab(ground, "Grass", {0, -0.02f, 0}, {size, 0.02f, size}, look.ground, look.ground_pattern);
}

GameObject& town_roads(GameObject& town, const RoadGrid& grid, const TownLook& look) {
    GameObject& roads = town.create_child("Roads");
    for (const RoadPiece& piece : road_pieces(grid)) {
        GameObject& o = roads.create_child(piece.name());
        o.transform().set_position_and_rotation(piece.center, core::Quaternion::euler(0, piece.heading, 0));
        props::road(o, piece.length, grid.width, look.asphalt, look.pavement);
    }
    // Crossings get no collider of their own; the ground's solid top is level with them.
    for (const Crossing& c : crossings(grid))
        slab(roads, cat("Crossing ", c.center.x, " ", c.center.z), {c.center.x, -0.05f, c.center.z},
             {grid.width, 0.1f, grid.width}, look.asphalt, core::Pattern::Asphalt);
    roads.add_component<autopilot::RoadMap>().graph = road_graph(grid);
    return roads;
}

void town_wall(GameObject& town, float half_x, float half_z, const TownLook& look) {
    constexpr float kHeight = 2.5f;
    GameObject& walls = town.create_child("Town Wall");
    // Walls are 1 m thick, centred on the boundary, and 1 m longer than the side they close, so
    // the corners have no gap: half_x = 100 gives a north wall from -100.5 to 100.5, flush with
    // the outer faces of the east and west walls. The zero heights are filled in from kHeight
    // below.
    const struct {
        const char* name;
        Vector3 center, size;
    } sides[] = {{"North", {0, 0, half_z}, {2 * half_x + 1, 0, 1}},
                 {"South", {0, 0, -half_z}, {2 * half_x + 1, 0, 1}},
                 {"East", {half_x, 0, 0}, {1, 0, 2 * half_z + 1}},
                 {"West", {-half_x, 0, 0}, {1, 0, 2 * half_z + 1}}};
    for (const auto& side : sides) {
        GameObject& wall = walls.create_child(cat(side.name, " Wall"));
        wall.transform().set_position(side.center);
        const Vector3 size{side.size.x, kHeight, side.size.z};
        solid_box(wall, {0, kHeight / 2, 0}, size);
        slab(wall, "Concrete", {0, kHeight / 2, 0}, size, look.wall, core::Pattern::Stripes);
    }
}

void town_blocks(GameObject& town, std::span<const Block> blocks, std::span<const Park> parks, const TownLook& look) {
    GameObject& holder = town.create_child("Blocks");
    int n = 0;
    for (const Block& b : blocks) {
        GameObject& house = holder.create_child(cat("Building ", n++));
        house.transform().set_position({b.x, 0, b.z});
        props::building(house, b.width, b.depth, b.height, b.wall, look.snow);
        // Lifted by half the height because the house's origin is at ground level: a 12 m building
        // is solid from 0 to 12.
        solid_box(house, {0, b.height / 2, 0}, {b.width, b.height, b.depth});
    }
    n = 0;
    for (const Park& p : parks) {
        GameObject& park = holder.create_child(cat("Park ", n++));
        park.transform().set_position({p.x, 0, p.z});
        slab(park, "Lawn", {0, 0.01f, 0}, {p.width, 0.02f, p.depth}, look.lawn, look.ground_pattern);
        // Rows of trees 12 m apart, kept 4 m in from the park's edge.
        constexpr float kApart = 12, kInside = 4;
        // The 12 m is the least spacing, as the rows are then spread to fill the room: a 40 m side
        // leaves 32 m inside, so 3 trees stand at -16, 0 and 16.
        const int across = std::max(1, int((p.width - 2 * kInside) / kApart) + 1);
        const int along = std::max(1, int((p.depth - 2 * kInside) / kApart) + 1);
        for (int i = 0; i < across; ++i)
            for (int j = 0; j < along; ++j) {
                GameObject& tree = park.create_child(cat("Tree ", i, " ", j));
                // A single row stands in the middle, which also avoids dividing by across - 1 = 0.
                const float x = across == 1 ? 0 : -p.width / 2 + kInside + (p.width - 2 * kInside) * float(i) / float(across - 1);
                const float z = along == 1 ? 0 : -p.depth / 2 + kInside + (p.depth - 2 * kInside) * float(j) / float(along - 1);
                tree.transform().set_local_position({x, 0, z});
                // A little taller or shorter, row by row, so the park does not look planted by rule.
                const float height = 6 + float((i + 2 * j) % 3);
                if (look.snow) props::pine_tree(tree, height);
                else props::tree(tree, height, look.leaves);
                // The trunk's box is the same for each height of tree, and the crown is not solid.
                solid_box(tree, {0, 2, 0}, {0.6f, 4, 0.6f});
            }
    }
}

std::vector<RoadArea> road_areas(const RoadGrid& grid) {
    std::vector<RoadArea> areas;
    // The pavements on both sides count as drivable: a width of 8 with pavements of 2 gives 12.
    const float across = grid.width + 2 * grid.pavement;
    for (const RoadPiece& piece : road_pieces(grid)) areas.push_back({piece.center, piece.heading, across, piece.length});
    // A crossing's area is a square, so heading 0 serves whichever way the roads run.
    for (const Crossing& c : crossings(grid)) areas.push_back({c.center, 0, across, across});
    return areas;
}

}  // namespace scenes::kit
