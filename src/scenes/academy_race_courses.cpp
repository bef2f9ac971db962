/*
 * Turns a race's data into a course template, and builds the opponent's bus and the intro's camera
 * rig. course_template makes one Track from the start and the pieces, and the helpers ask that
 * track for points by distance along the road, so that the asphalt, bridges, zones, waypoints,
 * finish and trees share one centre line. The grid, line and finish helpers also fill in the
 * RacingLevelHandling on the course's root with references to the objects they make, so it has to
 * be added before they run. Distances are in metres, and speeds stay in km/h except in the braking
 * sum.
 */
#include "scenes/academy_race_courses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/FinishTrigger.h"
#include "modes/AISpeed.h"
#include "modes/IntroFlyover.h"
#include "modes/RacingLevelHandling.h"
#include "platform/core/camera.h"
#include "platform/core/render_components.h"
#include "platform/physics/collider.h"
#include "platform/ui/particles.h"
#include "platform/vehicle/ai_driver.h"
#include "scenes/bus_kit.h"
#include "scenes/props.h"

namespace scenes::race {

namespace {

using core::Color;
using core::GameObject;
using core::Quaternion;
using core::Ref;
using core::Vector3;
using services::cat;

// Divides km/h into m/s: 90 km/h is 25 m/s.
constexpr float kKmh = 3.6f;
// What the opponent brakes with, as the zones before a bend are placed (m/s²), and the room it is given on top.
constexpr float kZoneBraking = 2.5f;
constexpr float kZoneMargin = 6;
// A bend's road is laid in pieces of at most this many degrees.
constexpr float kBendPieceDegrees = 8;
// The opponent's line: a waypoint at most this far apart on straights, and in bends.
constexpr float kLineStep = 12, kLineBendStep = 4;
// The road's centre line as drivers see it.
constexpr float kRoadLineStep = 8, kRoadLineBendStep = 4;
// Measured along the road between tries. The sides alternate, so each side gets a tree about every
// 56 m at most.
constexpr float kTreeSpacing = 28;

// A negative pitch climbs along the heading, which is why a bridge's Ramp Up passes -slope.
Quaternion facing(float heading, float pitch = 0) { return Quaternion::euler(pitch, heading, 0); }

void place(GameObject& o, Vector3 at, Quaternion rotation) { o.transform().set_position_and_rotation(at, rotation); }

// A solid slab: its scale is its size, so the mesh and the collider are the same box.
GameObject& slab(GameObject& parent, std::string name, Vector3 at, Quaternion rotation, Vector3 size, Color color,
                 core::Pattern pattern = core::Pattern::Asphalt) {
    GameObject& o = parent.create_child(std::move(name));
    place(o, at, rotation);
    o.transform().set_local_scale(size);
    o.add_component<physics::BoxCollider>();
    auto& look = o.add_component<core::MeshRenderer>();
    look.color = color;
    look.pattern = pattern;
    look.pattern_scale = 0.25f;
    return o;
}

// A straight is one flat piece placed by its middle. A bend becomes a run of short flat pieces,
// each turned to the road's heading at its own middle.
void lay_road(GameObject& road, const Track& track, float width) {
    // Taken from the track and not from the race's data: the data gives a bend by angle and radius
    // only, while the code below divides its length.
    const auto& pieces = track.pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TrackPiece& p = pieces[i];
        const float start = track.piece_start(i);
        if (p.kind == PieceKind::Bridge) continue;  // the bridge's slabs are its road
        if (p.kind == PieceKind::Straight) {
            const TrackPoint mid = track.at(start + p.length / 2);
            GameObject& o = road.create_child(cat("Straight ", i));
            place(o, mid.at, facing(mid.heading));
            // The extra 0.4 m makes neighbouring pieces overlap, so no gap shows at a joint.
            props::race_road(o, p.length + 0.4f, width, /*kerbs=*/false);
            continue;
        }
        // The angle is signed, so its size is what counts: 90 degrees either way gives ceil(11.25)
        // = 12 pieces of 7.5 degrees each. The floor of 1 keeps the division below valid.
        const int n = std::max(1, int(std::ceil(std::abs(p.angle) / kBendPieceDegrees)));
        const float step = p.length / float(n);
        // Each piece covers its arc at the outer edge, where the arc is longest.
        const float outer = step * (p.radius + width / 2) / p.radius + 0.4f;
        for (int k = 0; k < n; ++k) {
            // The half step samples the middle of the piece, so its ends stray equally from the
            // arc. Sampling at its start would swing the whole piece towards the outside of the
            // bend.
            const TrackPoint mid = track.at(start + step * (float(k) + 0.5f));
            GameObject& o = road.create_child(cat("Bend ", i, '.', k));
            place(o, mid.at, facing(mid.heading));
            props::race_road(o, outer, width, /*kerbs=*/true);
        }
    }
}

// Lays a ramp, a level deck and a second ramp end to end, then the pillars and the river. The
// piece must be longer than its two ramps together; read_piece sees to that by asking for at least
// 10 m of deck.
void lay_bridge(GameObject& course, const Track& track, std::size_t index, float width) {
    const TrackPiece& p = track.pieces()[index];
    const float start = track.piece_start(index);
    const float ramp = ramp_length(p.height);
    const float slope = kRampSlope, rad = slope * std::numbers::pi_v<float> / 180;
    // The ramp is measured over the ground but its slab lies along the slope, so the slab is
    // longer by 1/cos. At a 10 degree slope, 30 m of ground would need a slab of about 30.5 m.
    const float slope_length = ramp / std::cos(rad);
    const Color asphalt = Color::rgb(80, 80, 86), rail = Color::rgb(200, 200, 205);
    GameObject& bridge = course.create_child(cat("Bridge ", index));

    struct Span {
        const char* name;
        float from, length, pitch, run;  // along the road, its length on the slope, pitch, ground length
    } spans[] = {{"Ramp Up", start, slope_length, -slope, ramp},
                 {"Deck", start + ramp, p.length - 2 * ramp, 0, p.length - 2 * ramp},
                 {"Ramp Down", start + p.length - ramp, slope_length, slope, ramp}};
    for (const Span& s : spans) {
        // Distance along the track counts ground length, so the middle is found with run; length,
        // measured on the slope, only sizes the slab.
        const TrackPoint mid = track.at(s.from + s.run / 2);
        const Quaternion rotation = facing(mid.heading, s.pitch);
        const Vector3 up = rotation * Vector3::up(), right = rotation * Vector3::right();
        // The top face runs through the road's line; the slab hangs below it.
        const Vector3 top = mid.at;
        // Up is the slab's own, so on a ramp the shift is square to the surface and the top face
        // stays on the road's line. The extra 0.05 m closes the seams between spans.
        slab(bridge, s.name, top - up * (kDeckThickness / 2), rotation, {width, kDeckThickness, s.length + 0.05f}, asphalt);
        // A rail is 1 m high and centred 0.5 m up, so it stands on the surface. Being 0.4 m thick
        // and centred 0.2 m beyond the edge, its inner face is flush with the road's side and
        // takes none of the width.
        for (float side : {-1.0f, 1.0f})
            slab(bridge, cat(s.name, side < 0 ? " Left Rail" : " Right Rail"), top + up * 0.5f + right * (side * (width / 2 + 0.2f)),
                 rotation, {0.4f, 1.0f, s.length}, rail, core::Pattern::Stripes);
    }
    // Pillars under the deck, and the river it crosses.
    const float deck = p.length - 2 * ramp;
    // Roughly one pair for every 12 m of deck: 40 m gives int(3.33) + 1 = 4 pairs, 13.3 m apart.
    // At least two are needed, since the spacing below divides by pillars - 1.
    const int pillars = std::max(2, int(deck / 12) + 1);
    for (int k = 0; k < pillars; ++k) {
        const TrackPoint at = track.at(start + ramp + deck * float(k) / float(pillars - 1));
        for (float side : {-1.0f, 1.0f}) {
            GameObject& o = bridge.create_child(cat("Pillar ", k, side < 0 ? " Left" : " Right"));
            place(o, at.beside(side * (width / 2 - 1)) + Vector3{0, (p.height - kDeckThickness) / 2, 0}, facing(at.heading));
            o.transform().set_local_scale({1.2f, (p.height - kDeckThickness) / 2, 1.2f});
            auto& look = o.add_component<core::MeshRenderer>();
            look.mesh = core::Mesh::Cylinder;
            look.color = Color::rgb(170, 168, 160);
        }
    }
    const TrackPoint middle = track.at(start + p.length / 2);
    GameObject& river = bridge.create_child("River");
    // Only x and z come from the track, because the track's point here is up at the deck; the
    // water belongs at ground height.
    place(river, {middle.at.x, 0, middle.at.z}, facing(middle.heading));
    props::river(river, deck * 0.7f, 160);
}

void lay_grid(GameObject& course, const Track& track, float width, RacingLevelHandling& marks) {
    GameObject& grid = course.create_child("Grid");
    const TrackPoint at = track.at(kGridAlong);
    auto marker = [&](const char* name, Vector3 where) -> Ref<GameObject> {
        GameObject& o = grid.create_child(name);
        place(o, where, facing(at.heading));
        return Ref<GameObject>(o);
    };
    // A quarter of the width from the centre is the middle of a lane: on a 12 m road the two buses
    // stand 3 m left and 3 m right of the line.
    marks.Player_Pos = marker("Player_Pos", at.beside(-width / 4));
    marks.AI_Start_Pos = marker("AI_Start_Pos", at.beside(width / 4));
    marks.CutsenePoint = marker("CutsenePoint", at.at);
    // Painted 8 m ahead of the markers, so the buses start behind it.
    const TrackPoint line = track.at(kGridAlong + 8);
    GameObject& paint = grid.create_child("Start Line");
    place(paint, line.at, facing(line.heading));
    props::start_line(paint, width);
}

// Walks the pieces in order and places a zone where the speed changes, and at every bend even when
// it does not. Each zone carries the speed of the piece it announces.
void lay_zones(GameObject& zones, const Track& track, float width) {
    const auto& pieces = track.pieces();
    // No piece has this speed, so the first piece gets its zone, which lies at the grid itself.
    float before = -1;
    int n = 0;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {  // the run-off keeps the last speed
        const float speed = pieces[i].speed;
        const bool bend = pieces[i].kind == PieceKind::Turn;
        if (speed == before && !bend) continue;
        float along = kGridAlong;
        if (i > 0) {
            // Far enough before a slower piece to brake down to it; a bend of the same speed or faster has
            // its zone just before it, and a faster straight at its start.
            const float v0 = before / kKmh, v1 = speed / kKmh;
            // Braking distance is (v0² - v1²) / 2a, plus the margin. From 90 to 36 km/h that is
            // (625 - 100) / 5 + 6 = 111 m before the slower piece.
            const float lead = speed < before ? (v0 * v0 - v1 * v1) / (2 * kZoneBraking) + kZoneMargin
                               : bend         ? kZoneMargin
                                              : 0;
            along = std::max(track.piece_start(i - 1) + 2, track.piece_start(i) - lead);
        }
        before = speed;
        const TrackPoint at = track.at(along);
        GameObject& zone = zones.create_child(cat("Zone ", n++));
        place(zone, at.at, facing(at.heading));
        auto& box = zone.add_component<physics::BoxCollider>();
        box.is_trigger = true;
        // With a height of 6, a centre 3 m up rests the box on the road. It reaches 3 m past each
        // edge, so a bus running wide still crosses it.
        box.center = {0, 3, 0};
        box.size = {width + 6, 6, 4};
        zone.add_component<AISpeed>().Speed = speed;
    }
}

void lay_line(GameObject& line, const Track& track, float width, RacingLevelHandling& marks) {
    int n = 0;
    for (const TrackPoint& p : track.sample(kLineStep, kLineBendStep)) {
        // Leaves out points behind the opponent's start and just ahead of it, so its first
        // waypoint lies in front and it need not turn back.
        if (p.along < kGridAlong + 4) continue;
        GameObject& w = line.create_child(cat("Waypoint ", n++));
        place(w, p.beside(width / 4), facing(p.heading));
        marks.AI_Waypoints.push_back(Ref<GameObject>(w));
    }
    // Unlike the waypoints, this line keeps the stretch before the grid and runs down the middle
    // of the road.
    for (const TrackPoint& p : track.sample(kRoadLineStep, kRoadLineBendStep)) marks.road_line.push_back(p.at);
    marks.road_width = width;
}

void lay_finish(GameObject& course, const Track& track, float width, RacingLevelHandling& marks) {
    // The track's length leaves out the run-off, so the road goes on behind the gantry.
    const TrackPoint at = track.at(track.length());
    GameObject& finish = course.create_child("Finish");
    place(finish, at.at, facing(at.heading));
    props::finish_gantry(finish, width);

    GameObject& line = finish.create_child("Line");
    auto& box = line.add_component<physics::BoxCollider>();
    box.is_trigger = true;
    box.center = {0, 4, 0};
    box.size = {width + 8, 8, 2};
    auto& trigger = line.add_component<FinishTrigger>();
    marks.finish_line = Ref<GameObject>(line);

    GameObject& particles = finish.create_child("Particles");
    particles.transform().set_local_position({0, 7, 0});
    auto& confetti = particles.add_component<ui::ParticleEffect>();
    confetti.looping = true;
    confetti.duration = 2;
    confetti.emission_rate = 60;
    confetti.burst = 80;
    confetti.lifetime = 2.5f;
    confetti.start_speed = 7;
    confetti.spread = 70;
    confetti.gravity = {0, -4, 0};
    confetti.start_size = 0.35f;
    confetti.end_size = 0.25f;
    confetti.start_color = Color::rgb(255, 210, 40);
    // The alpha of 0 lets the confetti fade out instead of vanishing at the end of its life.
    confetti.end_color = Color::rgb(230, 50, 60, 0);
    particles.set_active(false);
    trigger.particles = Ref<GameObject>(particles);

    GameObject& camera = finish.create_child("Finish Camera");
    // In the finish's own axes this is 9 m outside the right edge and 24 m beyond the line. The
    // camera looks back at a point 2 m before the line, so arriving buses come towards it.
    camera.transform().set_local_position({width / 2 + 9, 4.5f, 24});
    camera.transform().look_at(finish.transform().transform_point({0, 1.5f, -2}));
    auto& lens = camera.add_component<core::Camera>();
    lens.depth = kFinishCameraDepth;
    lens.field_of_view = 50;
    // Its depth puts it above the driving camera, so if it were left on it would cover the view
    // from the start of the race.
    camera.set_active(false);
    trigger.cam = Ref<GameObject>(camera);
}

// Trees along both sides, kept clear of every stretch of the road (a course may wind back past itself).
void plant(GameObject& scenery, const Track& track, float width, int race) {
    const std::vector<TrackPoint> line = track.sample(10, 5);
    const float clear = width / 2 + 5;
    // Seeded from the race's number alone, so a course gets the same tree positions each time it
    // is built, and different races differ. The unsigned arithmetic wraps by definition.
    std::uint32_t noise = 2654435761u * std::uint32_t(race);
    auto next = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to but
        // never reaching 1.
        return float(noise >> 8) / float(1u << 24);
    };
    int n = 0;
    for (float along = 15; along < track.length() + kRunOff; along += kTreeSpacing) {
        const TrackPoint at = track.at(along);
        // Places the trunk 8 to 16 m outside the road's edge, which clears its own stretch when
        // that is straight.
        const float side = (n % 2 ? 1.0f : -1.0f) * (width / 2 + 8 + 8 * next());
        const Vector3 where = at.beside(side);
        // Compared on the flat, with heights dropped, so a tree is also refused where a bridge
        // passes overhead.
        const bool on_road = std::any_of(line.begin(), line.end(), [&](const TrackPoint& p) {
            return Vector3::distance({p.at.x, 0, p.at.z}, {where.x, 0, where.z}) < clear;
        });
        const float height = 6 + 4 * next();
        if (!on_road) {
            GameObject& tree = scenery.create_child(cat("Tree ", n));
            place(tree, {where.x, 0, where.z}, Quaternion::identity());
            props::tree(tree, height, Color::rgb(50 + int(40 * next()), 110 + int(40 * next()), 50));
        }
        // Counts refused spots as well, so the sides keep alternating; the tree names may
        // therefore have gaps.
        ++n;
    }
}

}  // namespace

GameObject& course_template(GameObject& templates, const RaceData& race) {
    const Track track(race.start, race.track);
    GameObject& course = templates.create_child(cat("Race ", race.race));
    auto& marks = course.add_component<RacingLevelHandling>();
    lay_road(course.create_child("Road"), track, race.width);
    // An index into the race's data is used as an index into the track's pieces. This holds while
    // the track keeps the data's pieces first and in order, with the run-off last.
    for (std::size_t i = 0; i < race.track.size(); ++i)
        if (race.track[i].kind == PieceKind::Bridge) lay_bridge(course, track, i, race.width);
    lay_grid(course, track, race.width, marks);
    lay_zones(course.create_child("Speed Zones"), track, race.width);
    lay_line(course.create_child("AI Line"), track, race.width, marks);
    lay_finish(course, track, race.width, marks);
    plant(course.create_child("Scenery"), track, race.width, race.race);
    return course;
}

GameObject& opponent_template(GameObject& templates, const BusData& bus, const OpponentBus& livery,
                              const audio::ClipLibrary* clips) {
    // The livery is painted onto a copy, so the bus data that was passed in keeps its own colours.
    BusData look = bus;
    look.look.body = livery.body;
    look.look.stripe = livery.stripe;
    look.look.roof = livery.roof;
    GameObject& opponent = kit::vehicle_template(templates, "Opponent", look, clips);
    opponent.set_tag("AI");
    auto& driver = opponent.add_component<vehicle::AIDriver>();
    driver.reach_distance = 7;
    driver.corner_speed = 30;
    driver.recover = true;
    // Disabled in the template, so a placed copy does not drive off by itself; whoever starts the
    // race has to enable it.
    driver.set_enabled(false);
    return opponent;
}

// The flyover sits on the root and is given the child camera. Unlike the finish camera this one is
// left on, so it takes over the view as soon as an active copy exists.
GameObject& cutscene_template(GameObject& templates) {
    GameObject& intro = templates.create_child("Intro Cut-Scene");
    GameObject& camera = intro.create_child("Camera");
    auto& lens = camera.add_component<core::Camera>();
    lens.depth = kIntroCameraDepth;
    lens.field_of_view = 55;
    intro.add_component<IntroFlyover>().camera = Ref<GameObject>(camera);
    return intro;
}

}  // namespace scenes::race
