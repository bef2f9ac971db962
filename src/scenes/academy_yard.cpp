/*
 * Builds the yard in four independent steps, each under its own child: ground, edges, markings and
 * buildings. Only the ground slab, the fence and the office get colliders; paint, kerb positions,
 * floodlights and trees are placed here without any. The sizes hang on kYardHalf for paving,
 * fence, lights and trees, while the bays, lanes and square use fixed coordinates, so a new yard
 * size means moving those by hand.
 */
#include "scenes/academy_yard.h"

#include <string>

#include "platform/core/render_components.h"
#include "platform/physics/collider.h"
#include "platform/services/log.h"
#include "scenes/props.h"

namespace scenes {

namespace {

using core::Color;
using core::GameObject;
using core::Vector3;
using services::cat;

// The size goes straight into the local scale and the position is the centre of the slab, so its
// top lies half the height above center.y. No collider is added, so paint cannot bump a wheel.
void flat(GameObject& parent, std::string name, Vector3 center, Vector3 size, Color color,
          core::Pattern pattern = core::Pattern::None, float pattern_scale = 0.25f) {
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_local_position(center);
    o.transform().set_local_scale(size);
    auto& r = o.add_component<core::MeshRenderer>();
    r.color = color;
    r.pattern = pattern;
    r.pattern_scale = pattern_scale;
    r.cast_shadows = false;
}

// Places in world space, whereas flat places relative to its parent; the two agree only while the
// yard itself stands unturned at the origin.
GameObject& at(GameObject& parent, std::string name, Vector3 position, float heading = 0) {
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_position_and_rotation(position, core::Quaternion::euler(0, heading, 0));
    return o;
}

constexpr Color kPaint = Color::rgb(235, 235, 230);

void ground(GameObject& yard) {
    GameObject& g = yard.create_child("Ground");
    auto& floor = g.add_component<physics::BoxCollider>();
    floor.center = {0, -0.5f, 0};
    floor.size = {600, 1, 600};
    flat(g, "Grass", {0, -0.02f, 0}, {600, 0.02f, 600}, Color::rgb(90, 140, 70), core::Pattern::Grass);
    // The top of the pavement is at 0, level with the collider, and the top of the grass at -0.01.
    // That centimetre keeps the two surfaces from flickering where they overlap.
    flat(g, "Pavement", {0, -0.01f, 0}, {2 * kYardHalf, 0.02f, 2 * kYardHalf}, Color::rgb(95, 95, 100),
         core::Pattern::Asphalt, 0.2f);
}

// The fence, solid; kerbs along the inside of the paving.
void edges(GameObject& yard) {
    GameObject& e = yard.create_child("Edges");
    // 92 m from the middle, so each side is 184 m long and the sides meet at the corners. Fences
    // run along their local Z, which is why north and south are turned by 90 degrees.
    const float fence = kYardHalf + 2, side = 2 * fence;
    const struct {
        const char* name;
        Vector3 at;
        float heading;
    } sides[] = {{"North", {0, 0, fence}, 90}, {"South", {0, 0, -fence}, 90}, {"East", {fence, 0, 0}, 0},
                 {"West", {-fence, 0, 0}, 0}};
    for (const auto& s : sides) {
        GameObject& f = at(e, cat(s.name, " Fence"), s.at, s.heading);
        props::fence(f, side);
        auto& wall = f.add_component<physics::BoxCollider>();
        wall.center = {0, 1.5f, 0};
        wall.size = {0.4f, 3, side};
        // Scaling by 90/92 pulls the fence's position in to the edge of the paving: 92 becomes 90
        // and the zero coordinates stay zero.
        GameObject& k = at(e, cat(s.name, " Kerb"), s.at * (kYardHalf / fence), s.heading);
        props::kerb(k, 2 * kYardHalf);
    }
}

// Rows of bays, `count` of them `step` apart from `first` along `along`, all facing `heading`.
void bay_row(GameObject& parent, const char* name, Vector3 first, Vector3 along, int count, float heading) {
    GameObject& row = parent.create_child(name);
    for (int i = 0; i < count; ++i) {
        GameObject& b = at(row, cat("Bay ", i), first + along * float(i), heading);
        props::parking_bay(b, 5, 14);
    }
}

void markings(GameObject& yard) {
    GameObject& m = yard.create_child("Markings");
    // 26 bays 6 m apart run from x -75 to 75; the 16 on the east side run from z -45 to 45.
    bay_row(m, "North Bays", {-75, 0, 78}, {6, 0, 0}, 26, 0);
    bay_row(m, "East Bays", {78, 0, -45}, {0, 0, 6}, 16, 90);
    // Dashed lane lines in front of the bay rows and down the middle of the yard.
    auto dashes = [&](const char* name, Vector3 from, Vector3 to) {
        GameObject& lane = m.create_child(name);
        const Vector3 d = to - from;
        // One dash for each full 6 m, spread evenly with half a gap at both ends. The north lane
        // is 148 m, which gives 24 dashes about 6.17 m apart; a line under 6 m gets none.
        const int n = int(d.magnitude() / 6);
        // Dashes are laid along X or Z only, so a slanted line would get dashes that do not follow
        // it.
        const bool along_x = std::abs(d.x) > std::abs(d.z);
        for (int i = 0; i < n; ++i)
            flat(lane, "Dash", from + d * ((float(i) + 0.5f) / float(n)) + Vector3{0, 0.005f, 0},
                 along_x ? Vector3{3, 0.01f, 0.15f} : Vector3{0.15f, 0.01f, 3}, kPaint);
    };
    dashes("North Lane", {-80, 0, 64}, {68, 0, 64});
    dashes("East Lane", {64, 0, -56}, {64, 0, 60});
    dashes("Middle Lane", {0, 0, -85}, {0, 0, 58});
    // The exercise square in the middle, edged in yellow.
    const Color yellow = Color::rgb(240, 190, 20);
    // The four strips enclose x -60 to 50 and z -52 to 52; move one and the lengths of its
    // neighbours must change too.
    flat(m, "Square North", {-5, 0.005f, 52}, {110, 0.01f, 0.3f}, yellow);
    flat(m, "Square South", {-5, 0.005f, -52}, {110, 0.01f, 0.3f}, yellow);
    flat(m, "Square East", {50, 0.005f, 0}, {0.3f, 0.01f, 104}, yellow);
    flat(m, "Square West", {-60, 0.005f, 0}, {0.3f, 0.01f, 104}, yellow);
}

void buildings(GameObject& yard) {
    GameObject& b = yard.create_child("Buildings");
    GameObject& office = at(b, "Office", {-72, 0, -80});
    props::office(office, 16, 9);
    auto& solid = office.add_component<physics::BoxCollider>();
    // Matches the 16 by 9 office drawn above and stands on the ground, from 0 to 4 m.
    solid.center = {0, 2, 0};
    solid.size = {16, 4, 9};
    // Floodlights at the corners.
    for (float x : {-kYardHalf + 3, kYardHalf - 3})
        for (float z : {-kYardHalf + 3, kYardHalf - 3}) {
            GameObject& light = at(b, "Floodlight", {x, 0, z});
            GameObject& pole = light.create_child("Pole");
            pole.transform().set_local_position({0, 6, 0});
            // The cylinder is 2 m tall at scale 1, so a scale of 6 centred at 6 m reaches from the
            // ground to 12 m, where the lamp's underside begins.
            pole.transform().set_local_scale({0.3f, 6, 0.3f});
            auto& r = pole.add_component<core::MeshRenderer>();
            r.mesh = core::Mesh::Cylinder;
            r.color = Color::rgb(80, 85, 90);
            GameObject& lamp = light.create_child("Lamp");
            lamp.transform().set_local_position({0, 12.2f, 0});
            lamp.transform().set_local_scale({1.6f, 0.4f, 0.8f});
            auto& l = lamp.add_component<core::MeshRenderer>();
            l.color = Color::rgb(255, 250, 220);
            // The lamp only glows; it has no light component and lights nothing around it.
            l.emissive = true;
        }
    // Trees outside the fence.
    for (int i = 0; i < 12; ++i) {
        // Twelve steps from -80 to 79.5, 99 m out on the north, east and west sides; the south
        // side gets no trees.
        const float along = -80 + 14.5f * float(i);
        for (const Vector3 p : {Vector3{along, 0, kYardHalf + 9}, Vector3{kYardHalf + 9, 0, along},
                                Vector3{-kYardHalf - 9, 0, along}}) {
            GameObject& tree = at(b, "Tree", p);
            GameObject& trunk = tree.create_child("Trunk");
            trunk.transform().set_local_position({0, 1.5f, 0});
            trunk.transform().set_local_scale({0.5f, 1.5f, 0.5f});
            auto& t = trunk.add_component<core::MeshRenderer>();
            t.mesh = core::Mesh::Cylinder;
            t.color = Color::rgb(110, 80, 50);
            GameObject& crown = tree.create_child("Crown");
            crown.transform().set_local_position({0, 5, 0});
            crown.transform().set_local_scale({4.5f, 5, 4.5f});
            auto& c = crown.add_component<core::MeshRenderer>();
            c.mesh = core::Mesh::Sphere;
            c.color = Color::rgb(60, 120, 55);
        }
    }
}

}  // namespace

void build_academy_yard(GameObject& yard) {
    ground(yard);
    edges(yard);
    markings(yard);
    buildings(yard);
}

}  // namespace scenes
