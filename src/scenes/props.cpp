/*
 * Builds the scene's models out of stretched primitive meshes. Most builders create one unscaled
 * model object under the caller's parent, hang sized parts below it and return it, so the caller
 * can place it and add behaviours. The shared helper for parts turns a name, position, scale and
 * look into a child object with a mesh renderer. Pieces meant to move together, such as fan blades
 * or a boom, hang from a node of their own placed at the pivot. No state is kept between calls;
 * what is built lives in the object tree.
 */
#include "scenes/props.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/render_components.h"

namespace scenes::props {
namespace {

using core::Mesh;
using core::Pattern;
using core::Vector3;

// Builders fill this by position, so the field order is part of the contract: swapping the two
// flags at the end would still compile and would make paint glow. A tail of "1, false, false"
// reads as pattern scale 1, not lit, no shadow.
struct Look {
    Mesh mesh = Mesh::Box;
    Color color = Color::white();
    Pattern pattern = Pattern::None;
    // Repeats per metre: 1/3 gives a window every 3 m, 0.25 a stripe and its gap every 4 m.
    float pattern_scale = 1;
    bool emissive = false;
    bool shadows = true;
};

// Scale multiplies the primitive's own size, and positions mark its centre. Cylinders and capsules
// are 2 m tall unscaled, so they take half the wanted height: scale 1.6 at y = 1.6 makes a pole
// from the ground to 3.2 m. A part hung below another part inherits that part's scale and turn.
GameObject& part(GameObject& parent, std::string name, Vector3 position, Vector3 scale, const Look& look,
                 Vector3 euler = {}) {
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_local_position(position);
    if (euler != Vector3{}) o.transform().set_local_euler_angles(euler);  // most parts stand square
    o.transform().set_local_scale(scale);
    // Held by reference, since the fields set below must land in the component itself and not in a
    // copy.
    auto& r = o.add_component<core::MeshRenderer>();
    r.mesh = look.mesh;
    r.color = look.color;
    r.pattern = look.pattern;
    r.pattern_scale = look.pattern_scale;
    r.emissive = look.emissive;
    r.cast_shadows = look.shadows;
    return o;
}

constexpr Color kGlass = Color::rgb(40, 60, 80);
constexpr Color kTyre = Color::rgb(25, 25, 25);
constexpr Color kHub = Color::rgb(170, 170, 175);
constexpr Color kHeadlight = Color::rgb(255, 250, 220);
constexpr Color kTailLight = Color::rgb(220, 30, 30);
constexpr Color kWhite = Color::rgb(240, 240, 240);
constexpr Color kSnow = Color::rgb(245, 247, 252);

// A cylinder's axis is Y, so the 90 degree roll about Z lays the axle along X. Width is halved for
// the 2 m cylinder: 0.35 becomes a scale of 0.175.
void wheel(GameObject& parent, std::string name, Vector3 at, float diameter, float width) {
    GameObject& w = part(parent, std::move(name), at, {diameter, width * 0.5f, diameter},
                         {Mesh::Cylinder, kTyre}, {0, 0, 90});
    // As a child of the scaled tyre, the hub is sized in fractions of it: 0.55 of the diameter and
    // 1.05 of the width. On a 0.35 m wide tyre it stands out about 9 mm on either side, enough to
    // show.
    part(w, "Hub", {0, 0, 0}, {0.55f, 1.05f, 0.55f}, {Mesh::Cylinder, kHub, Pattern::None, 1, false, false});
}

// Scales the colour channels and keeps alpha, so a translucent colour stays as translucent.
// Nothing is clamped; f is expected between 0 and 1.
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

// Heights are mostly fractions of the look's height, with one set for a single deck and another
// for more. Trim is centred a centimetre or more outside the body's faces, because surfaces
// sharing a plane would flicker.
GameObject& bus(GameObject& parent, const BusLook& look, float front_axle, float rear_axle) {
    GameObject& model = parent.create_child("Bus Model");
    const float w = look.width, h = look.height, len = look.length, floor = 0.45f;
    const Color body = look.body;
    part(model, "Body", {0, floor + h / 2, 0}, {w, h, len}, {Mesh::Box, body});
    // Shorter than the body and set back: an 11 m bus gets an 8 m roof from z = -4.5 to 3.5,
    // leaving 2 m bare at the front and 1 m at the rear.
    part(model, "Roof", {0, floor + h + 0.1f, -0.5f}, {w - 0.4f, 0.2f, len - 3}, {Mesh::Box, look.roof});
    // 4 cm larger than the body both ways, so it stands 2 cm proud of the faces it wraps.
    part(model, "Skirt", {0, floor + 0.25f, 0}, {w + 0.04f, 0.5f, len + 0.04f}, {Mesh::Box, darker(body, 0.55f)});
    // A glass band down each side for every deck, broken by pillars, a livery stripe under the lowest,
    // and the windscreen and rear window.
    const float band = h * (look.decks > 1 ? 0.26f : 0.4f);
    const float glass_length = len - 2.2f;
    // About one pillar per 2 m of glass: 8.8 m gives 4. The minimum of two covers short buses.
    const int pillars = std::max(2, int(glass_length / 2.0f));
    for (float side : {-1.0f, 1.0f}) {
        for (int deck = 0; deck < look.decks; ++deck) {
            // With more than one deck, bands are centred at 0.36 and 0.78 of the height. Each is
            // 0.26 high, so the upper one ends at 0.91, under the roof; a third step of 0.42 would
            // land above it.
            const float y = floor + h * (look.decks > 1 ? 0.36f + 0.42f * float(deck) : 0.68f);
            part(model, side < 0 ? "Windows Left" : "Windows Right", {side * (w / 2 + 0.01f), y, -0.3f},
                 {0.04f, band, glass_length}, {Mesh::Box, kGlass});
            // Each pillar stands in the middle of an equal slice of the glass, so none falls on
            // its ends. Four pillars on 8.8 m stand at z = -3.6, -1.4, 0.8 and 3.0.
            for (int i = 0; i < pillars; ++i)
                part(model, "Pillar",
                     {side * (w / 2 + 0.03f), y, -0.3f - glass_length / 2 + glass_length * (float(i) + 0.5f) / float(pillars)},
                     {0.04f, band * 1.05f, 0.18f}, {Mesh::Box, body, Pattern::None, 1, false, false});
        }
        part(model, "Stripe", {side * (w / 2 + 0.015f), floor + h * (look.decks > 1 ? 0.17f : 0.36f), 0},
             {0.03f, 0.3f, len - 0.4f}, {Mesh::Box, look.stripe, Pattern::None, 1, false, false});
    }
    // Centre of the door, which is 1.2 m long: on an 11 m bus it spans z = 3.2 to 4.4. Its outer
    // face is 1 cm beyond the side glass, so it shows where the two overlap.
    const float door_z = len / 2 - 1.7f;
    part(model, "Door", {w / 2 + 0.02f, floor + h * (look.decks > 1 ? 0.3f : 0.45f), door_z},
         {0.04f, look.decks > 1 ? 2.4f : h * 0.85f, 1.2f}, {Mesh::Box, kGlass});
    // With more than one deck the windscreen covers just the lower deck, from 0.21 to 0.51 of the
    // height.
    const float screen_h = look.decks > 1 ? h * 0.3f : h * 0.55f;
    part(model, "Windscreen", {0, floor + (look.decks > 1 ? h * 0.36f : h * 0.62f), len / 2 + 0.01f},
         {w - 0.3f, screen_h, 0.04f}, {Mesh::Box, kGlass});
    part(model, "Rear Window", {0, floor + h * 0.7f, -len / 2 - 0.01f}, {w - 0.5f, h * 0.35f, 0.04f},
         {Mesh::Box, kGlass});
    // Centred 1 cm further out than the windscreen, whose top edge it overlaps on a bus 2.7 m
    // high.
    part(model, "Destination Sign", {0, floor + h - 0.2f, len / 2 + 0.02f}, {w - 0.6f, 0.28f, 0.04f},
         {Mesh::Box, Color::rgb(255, 150, 20), Pattern::None, 1, true, false});
    // A node of its own lets the headlights be switched as one. It has no offset or scale, so its
    // parts still use the model's coordinates. The tail lights stay directly under the model.
    GameObject& lights = model.create_child("Front Lights");
    for (float side : {-1.0f, 1.0f}) {
        part(lights, "Headlight", {side * (w / 2 - 0.35f), floor + 0.55f, len / 2 + 0.02f}, {0.4f, 0.22f, 0.04f},
             {Mesh::Box, kHeadlight, Pattern::None, 1, true, false});
        part(model, "Tail Light", {side * (w / 2 - 0.3f), floor + 0.6f, -len / 2 - 0.02f}, {0.3f, 0.3f, 0.04f},
             {Mesh::Box, kTailLight, Pattern::None, 1, true, false});
    }
    // The centre height of 0.5 is half the 1 m diameter, which puts the tyres on the ground;
    // change both together. The axle positions come from the caller and are not checked against
    // the length.
    for (float side : {-1.0f, 1.0f})
        for (float z : {front_axle, rear_axle})
            wheel(model, "Wheel", {side * (w / 2 - 0.2f), 0.5f, z}, 1.0f, 0.35f);
    return model;
}

// The parts overlap slightly to leave no gaps: the body spans 0.3 to 0.9 m and the cabin starts at
// 0.875 m. Wheels 0.66 m across are centred at 0.33 m, so they touch the ground.
GameObject& car(GameObject& parent, Color body) {
    GameObject& model = parent.create_child("Car Model");
    part(model, "Body", {0, 0.6f, 0}, {1.8f, 0.6f, 4.2f}, {Mesh::Box, body});
    part(model, "Cabin", {0, 1.15f, -0.2f}, {1.6f, 0.55f, 2.2f}, {Mesh::Box, darker(body, 0.8f)});
    part(model, "Windscreen", {0, 1.15f, 0.91f}, {1.5f, 0.45f, 0.04f}, {Mesh::Box, kGlass}, {-25, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        part(model, "Side Windows", {side * 0.81f, 1.17f, -0.2f}, {0.02f, 0.38f, 1.9f}, {Mesh::Box, kGlass});
        part(model, "Headlight", {side * 0.6f, 0.65f, 2.11f}, {0.35f, 0.15f, 0.03f},
             {Mesh::Box, kHeadlight, Pattern::None, 1, true, false});
        part(model, "Tail Light", {side * 0.65f, 0.7f, -2.11f}, {0.3f, 0.15f, 0.03f},
             {Mesh::Box, kTailLight, Pattern::None, 1, true, false});
        for (float z : {1.35f, -1.35f}) wheel(model, "Wheel", {side * 0.8f, 0.33f, z}, 0.66f, 0.25f);
    }
    return model;
}

GameObject& police_car(GameObject& parent) {
    // Starting from the plain car brings its part names and wheels along, so code that finds a
    // "Wheel" works on both. The stripe and light bar positions depend on the car's body and cabin
    // sizes.
    GameObject& model = car(parent, Color::rgb(240, 240, 245));
    model.set_name("Police Car Model");
    for (float side : {-1.0f, 1.0f})
        part(model, "Stripe", {side * 0.91f, 0.6f, 0}, {0.02f, 0.22f, 4.0f},
             {Mesh::Box, Color::rgb(30, 70, 190), Pattern::None, 1, false, false});
    part(model, "Light Bar", {0, 1.48f, -0.2f}, {1.1f, 0.1f, 0.3f}, {Mesh::Box, Color::rgb(40, 40, 45)});
    // Both lamps sink 1 cm into the bar, whose top is at 1.53 m, and leave a 15 cm gap between
    // them.
    part(model, "Red", {-0.3f, 1.6f, -0.2f}, {0.45f, 0.16f, 0.26f},
         {Mesh::Box, Color::rgb(255, 30, 30), Pattern::None, 1, true, false});
    part(model, "Blue", {0.3f, 1.6f, -0.2f}, {0.45f, 0.16f, 0.26f},
         {Mesh::Box, Color::rgb(40, 90, 255), Pattern::None, 1, true, false});
    return model;
}

// Below the wheel, whose scale squashes the unit box into a thin bar across its face.
void wheel_spokes(GameObject& wheel) {
    // The wheel's axle is its local Y, so turns of 0 and 90 degrees about Y cross the two bars on
    // its face. At 1.1 of the tyre's width they reach past the hub's 1.05 and stay visible in
    // front of it.
    for (float turn : {0.0f, 90.0f})
        part(wheel, "Spoke", {0, 0, 0}, {1.02f, 1.1f, 0.16f}, {Mesh::Box, kHub, Pattern::None, 1, false, false},
             {0, turn, 0});
}

GameObject& fan(GameObject& parent) {
    GameObject& model = parent.create_child("Fan Model");
    const Color metal = Color::rgb(120, 125, 130);
    // Turned about X so that the cylinder's axis points along Z. It is 0.2 m deep and its front
    // face lies at z = 0, just behind the blades, which start at 0.005.
    part(model, "Housing", {0, 0, -0.1f}, {1.3f, 0.1f, 1.3f}, {Mesh::Cylinder, Color::rgb(70, 72, 76)}, {90, 0, 0});
    GameObject& blades = model.create_child("Blades");
    blades.transform().set_local_position({0, 0, 0.02f});
    part(blades, "Hub", {0, 0, 0}, {0.25f, 0.06f, 0.25f}, {Mesh::Cylinder, metal}, {90, 0, 0});
    // Each bar runs through the centre and so makes two vanes: three bars 120 degrees apart show
    // six vanes at 60 degree steps.
    for (int i = 0; i < 3; ++i)
        part(blades, "Blade", {0, 0, 0}, {0.18f, 1.1f, 0.03f}, {Mesh::Box, metal}, {0, 0, 120.0f * float(i)});
    return model;
}

GameObject& gate_leaf(GameObject& parent, float length) {
    GameObject& model = parent.create_child("Gate Leaf Model");
    const Look bar{Mesh::Box, Color::rgb(40, 110, 60)};
    for (float y : {0.15f, 0.8f, 1.55f}) part(model, "Rail", {length / 2, y, 0}, {length, 0.1f, 0.08f}, bar);
    // Counts the gaps; the loop's "<=" adds the upright that closes the last one. A 3 m leaf has 7
    // gaps of about 0.43 m and 8 uprights, the first on the hinge. The minimum of two keeps the
    // division below valid for short leaves.
    const int bars = std::max(2, int(length / 0.4f));
    for (int i = 0; i <= bars; ++i)
        part(model, "Bar", {length * float(i) / float(bars), 0.8f, 0}, {0.05f, 1.6f, 0.05f}, bar);
    return model;
}

GameObject& boom_gate(GameObject& parent, float length) {
    GameObject& model = parent.create_child("Boom Gate Model");
    part(model, "Post", {0, 0.6f, 0}, {0.4f, 1.2f, 0.4f}, {Mesh::Box, Color::rgb(235, 200, 40)});
    // The pivot: the boom is centred half its length out, so its inner end sits here and turning
    // this node about Z lifts the far end. Turning the boom itself would spin it about its middle.
    GameObject& arm = model.create_child("Arm");
    arm.transform().set_local_position({0, 1.0f, 0});
    part(arm, "Boom", {length / 2, 0, 0}, {length, 0.12f, 0.12f}, {Mesh::Box, Color::rgb(220, 40, 35), Pattern::Stripes, 0.8f});
    return model;
}

// Capsules are 2 m tall unscaled, so the 0.42 legs reach 0.84 m, 3 cm into the torso, which starts
// at 0.81. The hair tops out at about 1.75 m.
GameObject& passenger(GameObject& parent, Color shirt) {
    GameObject& model = parent.create_child("Passenger Model");
    const Color trousers = Color::rgb(45, 45, 60), skin = Color::rgb(235, 190, 150);
    for (float side : {-1.0f, 1.0f}) {
        part(model, "Leg", {side * 0.11f, 0.42f, 0}, {0.16f, 0.42f, 0.16f}, {Mesh::Capsule, trousers});
        part(model, "Arm", {side * 0.29f, 1.1f, 0}, {0.11f, 0.3f, 0.11f}, {Mesh::Capsule, shirt});
    }
    part(model, "Torso", {0, 1.15f, 0}, {0.44f, 0.34f, 0.26f}, {Mesh::Capsule, shirt});
    part(model, "Head", {0, 1.6f, 0}, {0.24f, 0.27f, 0.25f}, {Mesh::Sphere, skin});
    part(model, "Hair", {0, 1.68f, -0.02f}, {0.25f, 0.15f, 0.26f}, {Mesh::Sphere, Color::rgb(60, 40, 25)});
    return model;
}

GameObject& road(GameObject& parent, float length, float width, Color asphalt, Color pavement) {
    GameObject& model = parent.create_child("Road Model");
    // Sunk by half its thickness so the top is at y = 0, the level wheels and feet stand on. The
    // markings lie on it, 1 cm thick.
    part(model, "Asphalt", {0, -0.05f, 0}, {width, 0.1f, length}, {Mesh::Box, asphalt, Pattern::Asphalt, 0.25f, false, false});
    const float dash = 3, gap = 3;
    // Only whole 6 m periods are painted: 100 m gives 16 dashes centred from z = -47 to 43, with
    // the remainder left at the +Z end. A road shorter than 6 m gets none.
    const int dashes = int(std::floor(length / (dash + gap)));
    for (int i = 0; i < dashes; ++i) {
        const float z = -length / 2 + (dash + gap) * (float(i) + 0.5f);
        part(model, "Marking", {0, 0.005f, z}, {0.15f, 0.01f, dash}, {Mesh::Box, kWhite, Pattern::None, 1, false, false});
    }
    for (float side : {-1.0f, 1.0f}) {
        part(model, "Edge Line", {side * (width / 2 - 0.3f), 0.005f, 0}, {0.12f, 0.01f, length},
             {Mesh::Box, kWhite, Pattern::None, 1, false, false});
        // Starts at the road's edge and is 3 m wide. The kerb covers its inner 16 cm and rises 2
        // cm higher, so their tops do not share a plane.
        part(model, "Pavement", {side * (width / 2 + 1.5f), 0.08f, 0}, {3, 0.16f, length},
             {Mesh::Box, pavement, Pattern::Asphalt, 0.5f, false, false});
        part(model, "Kerb", {side * (width / 2 + 0.08f), 0.09f, 0}, {0.16f, 0.18f, length},
             {Mesh::Box, Color::rgb(200, 200, 195), Pattern::None, 1, false, false});
    }
    return model;
}

GameObject& building(GameObject& parent, float width, float depth, float height, Color wall, bool snow_on_roof) {
    GameObject& model = parent.create_child("Building Model");
    // One window per 3 m bay and 3 m storey.
    part(model, "Walls", {0, height / 2, 0}, {width, height, depth}, {Mesh::Box, wall, Pattern::Windows, 1.0f / 3.0f});
    // Either roof rests on top of the walls, so it adds to the height given: 0.6 m with snow, 0.3
    // m without.
    if (snow_on_roof)
        part(model, "Roof", {0, height + 0.3f, 0}, {width + 0.5f, 0.6f, depth + 0.5f},
             {Mesh::Box, kSnow, Pattern::Snow, 0.2f});
    else
        part(model, "Roof", {0, height + 0.15f, 0}, {width + 0.3f, 0.3f, depth + 0.3f}, {Mesh::Box, darker(wall, 0.6f)});
    part(model, "Entrance", {0, 1.3f, depth / 2 + 0.02f}, {2.0f, 2.6f, 0.05f}, {Mesh::Box, Color::rgb(70, 50, 35)});
    return model;
}

GameObject& tree(GameObject& parent, float height, Color leaves) {
    GameObject& model = parent.create_child("Tree Model");
    // At 7 m the crown is 2.33 m across and the trunk 4.67 m tall. The crown's centre is low
    // enough that the trunk ends inside it, and its top comes to about 6.9 m.
    const float crown = height / 3, trunk = height - crown;
    part(model, "Trunk", {0, trunk / 2, 0}, {0.4f, trunk / 2, 0.4f}, {Mesh::Cylinder, Color::rgb(100, 70, 45)});
    part(model, "Crown", {0, trunk + crown * 0.35f, 0}, {crown, crown * 1.2f, crown}, {Mesh::Sphere, leaves});
    return model;
}

GameObject& traffic_light(GameObject& parent) {
    GameObject& model = parent.create_child("Traffic Light Model");
    const Color metal = Color::rgb(50, 52, 55);
    part(model, "Pole", {0, 1.6f, 0}, {0.16f, 1.6f, 0.16f}, {Mesh::Cylinder, metal});
    part(model, "Housing", {0, 3.6f, 0}, {0.45f, 1.3f, 0.35f}, {Mesh::Box, metal});
    // The names become object names by which a behaviour can find the lamps; the heights keep the
    // three inside the housing, which spans 2.95 to 4.25 m.
    const struct {
        const char* name;
        Color color;
        float y;
    } lamps[] = {{"Red", Color::rgb(255, 30, 20), 4.0f},
                 {"Amber", Color::rgb(255, 170, 0), 3.6f},
                 {"Green", Color::rgb(30, 230, 60), 3.2f}};
    for (const auto& lamp : lamps) {
        // The dark lens shows where a lamp is switched off.
        part(model, "Lens", {0, lamp.y, 0.15f}, {0.27f, 0.27f, 0.1f}, {Mesh::Sphere, Color::rgb(35, 35, 35)});
        // Slightly larger than the lens and 1 cm further forward, so a lit lamp hides the lens
        // completely.
        part(model, lamp.name, {0, lamp.y, 0.16f}, {0.28f, 0.28f, 0.12f},
             {Mesh::Sphere, lamp.color, Pattern::None, 1, true, false});
    }
    return model;
}

GameObject& parking_bay(GameObject& parent, float width, float length, Color floor) {
    GameObject& model = parent.create_child("Parking Bay Model");
    const Look line{Mesh::Box, kWhite, Pattern::None, 1, false, false};
    // The layers are stacked by millimetres to keep them from flickering: the floor's top is at
    // 6.5 mm, the lines start at 7 mm, and the marker's top is 1 mm above theirs.
    part(model, "Floor", {0, 0.004f, 0}, {width, 0.005f, length},
         {Mesh::Box, floor, Pattern::None, 1, false, false});
    for (float side : {-1.0f, 1.0f})
        part(model, "Side Line", {side * width / 2, 0.012f, 0}, {0.15f, 0.01f, length}, line);
    // Wider than the bay by one line's width, which fills the corners where it meets the side
    // lines.
    part(model, "End Line", {0, 0.012f, length / 2}, {width + 0.15f, 0.01f, 0.15f}, line);
    part(model, "Marker", {0, 0.013f, length / 2 - 1.2f}, {1.2f, 0.01f, 1.2f},
         {Mesh::Box, Color::rgb(250, 200, 0), Pattern::None, 1, false, false});
    return model;
}

// The head's bars are yawed against their side, so their front ends lean inwards. Half a bar's
// length times sin 40 is 0.42, a little over the 0.35 offset, so they cross on the centre line.
GameObject& arrow(GameObject& parent, float height, Color color) {
    GameObject& model = parent.create_child("Arrow Model");
    const Look look{Mesh::Box, color, Pattern::None, 1, true, false};
    part(model, "Shaft", {0, height, -0.4f}, {0.5f, 0.15f, 2.0f}, look);
    // Two bars meeting at the tip make the head.
    for (float side : {-1.0f, 1.0f})
        part(model, "Head", {side * 0.35f, height, 0.9f}, {0.35f, 0.15f, 1.3f}, look, {0, -side * 40, 0});
    return model;
}

GameObject& bus_stop(GameObject& parent) {
    GameObject& model = parent.create_child("Bus Stop Model");
    const Color metal = Color::rgb(60, 64, 70);
    part(model, "Pole", {0, 1.4f, 0}, {0.1f, 1.4f, 0.1f}, {Mesh::Cylinder, metal});
    // Thin along X, so its broad faces look along X. The mark is on the +X face, the side where
    // the bench stands.
    part(model, "Sign", {0, 2.55f, 0}, {0.05f, 0.5f, 0.6f}, {Mesh::Box, Color::rgb(30, 90, 190)});
    part(model, "Sign Mark", {0.03f, 2.55f, 0}, {0.02f, 0.25f, 0.3f},
         {Mesh::Box, Color::rgb(250, 200, 0), Pattern::None, 1, true, false});
    part(model, "Bench", {0.8f, 0.45f, 0}, {0.45f, 0.08f, 1.8f}, {Mesh::Box, Color::rgb(140, 95, 55)});
    for (float z : {-0.75f, 0.75f})
        part(model, "Bench Leg", {0.8f, 0.22f, z}, {0.4f, 0.44f, 0.08f}, {Mesh::Box, metal});
    return model;
}

GameObject& pine_tree(GameObject& parent, float height) {
    GameObject& model = parent.create_child("Pine Model");
    part(model, "Trunk", {0, height * 0.15f, 0}, {0.35f, height * 0.15f, 0.35f}, {Mesh::Cylinder, Color::rgb(90, 60, 40)});
    // Three cones narrowing upwards, each spreading out over the one below, their tops under snow: a
    // flatter cone that meets the tier's tip and overhangs its sides a little.
    for (int i = 0; i < 3; ++i) {
        // For 7 m the tiers are 3.85, 2.8 and 1.75 m across, centred at 2.45, 3.99 and 5.53 m. The
        // cap's offset of 0.085 plus half its 0.13 height equals half the tier's 0.3, which is
        // what makes the tips meet; change these together.
        const float across = height * (0.55f - 0.15f * float(i)), y = height * (0.35f + 0.22f * float(i));
        part(model, "Tier", {0, y, 0}, {across, height * 0.3f, across}, {Mesh::Cone, Color::rgb(35, 75, 50)});
        part(model, "Snow Cap", {0, y + height * 0.085f, 0}, {across * 0.5f, height * 0.13f, across * 0.5f},
             {Mesh::Cone, kSnow, Pattern::Snow, 1});
    }
    return model;
}

GameObject& snowman(GameObject& parent) {
    GameObject& model = parent.create_child("Snowman Model");
    const Look snow{Mesh::Sphere, kSnow, Pattern::Snow, 1};
    // The balls overlap so that they join: the base ends at 0.8 m and the middle starts at 0.75.
    // The scarf covers the join below the head.
    part(model, "Base", {0, 0.4f, 0}, {0.9f, 0.8f, 0.9f}, snow);
    part(model, "Middle", {0, 1.05f, 0}, {0.65f, 0.6f, 0.65f}, snow);
    part(model, "Head", {0, 1.55f, 0}, {0.45f, 0.45f, 0.45f}, snow);
    part(model, "Nose", {0, 1.55f, 0.3f}, {0.08f, 0.08f, 0.25f}, {Mesh::Box, Color::rgb(240, 120, 20)});
    part(model, "Scarf", {0, 1.3f, 0}, {0.5f, 0.1f, 0.5f}, {Mesh::Cylinder, Color::rgb(200, 30, 40)});
    part(model, "Hat", {0, 1.85f, 0}, {0.32f, 0.14f, 0.32f}, {Mesh::Cylinder, Color::rgb(25, 25, 30)});
    part(model, "Brim", {0, 1.72f, 0}, {0.5f, 0.02f, 0.5f}, {Mesh::Cylinder, Color::rgb(25, 25, 30)});
    return model;
}

GameObject& lamp_post(GameObject& parent) {
    GameObject& model = parent.create_child("Lamp Post Model");
    const Color metal = Color::rgb(45, 50, 58);
    part(model, "Pole", {0, 2.5f, 0}, {0.14f, 2.5f, 0.14f}, {Mesh::Cylinder, metal});
    part(model, "Arm", {0, 4.95f, 0.6f}, {0.1f, 0.1f, 1.2f}, {Mesh::Box, metal});
    // Overlaps the arm's underside by 3 cm, so the head hangs from it without a gap.
    part(model, "Lamp", {0, 4.85f, 1.15f}, {0.45f, 0.16f, 0.3f},
         {Mesh::Box, Color::rgb(255, 220, 150), Pattern::None, 1, true, false});
    part(model, "Snow", {0, 5.02f, 0.6f}, {0.16f, 0.05f, 1.2f}, {Mesh::Box, kSnow, Pattern::None, 1, false, false});
    return model;
}

GameObject& stop_marker(GameObject& parent, float width, float length, float beacon_height) {
    GameObject& model = parent.create_child("Stop Marker Model");
    const Look paint{Mesh::Box, Color::rgb(250, 200, 0), Pattern::Stripes, 1, false, false};
    // Lines are centred on the box's edges, so the paint reaches 10 cm beyond the given width and
    // length.
    for (float side : {-1.0f, 1.0f})
        part(model, "Side Line", {side * width / 2, 0.01f, 0}, {0.2f, 0.01f, length}, paint);
    for (float end : {-1.0f, 1.0f})
        part(model, "End Line", {0, 0.01f, end * length / 2}, {width, 0.01f, 0.2f}, paint);
    part(model, "Beacon", {0, beacon_height, 0}, {0.8f, 0.8f, 0.8f},
         {Mesh::Sphere, Color::rgb(255, 220, 60), Pattern::None, 1, true, false});
    // A column of light over the stop, seen over the roofs from streets away.
    part(model, "Light Column", {0, 30, 0}, {2.4f, 30, 2.4f},
         {Mesh::Cylinder, Color::rgb(255, 200, 40, 110), Pattern::None, 1, true, false});
    return model;
}

GameObject& cone_line(GameObject& parent, float length) {
    GameObject& model = parent.create_child("Cone Line Model");
    // Rounds to the nearest whole number of gaps, then adds the closing cone: 9 m gives 6 cones
    // 1.8 m apart, 10 m gives 7 about 1.67 m apart. At least two are needed, as the spacing
    // divides by one less than the count.
    const int cones = std::max(2, int(std::round(length / 1.8f)) + 1);
    // One part a cone: a long line is many cones, and every part is an object of the scene.
    const Look body{Mesh::Cylinder, Color::rgb(255, 110, 20), Pattern::Stripes, 2.5f};
    for (int i = 0; i < cones; ++i) {
        const float z = -length / 2 + length * float(i) / float(cones - 1);
        part(model, "Cone", {0, 0.36f, z}, {0.34f, 0.36f, 0.34f}, body);
    }
    return model;
}

GameObject& barrier(GameObject& parent, float length) {
    GameObject& model = parent.create_child("Barrier Model");
    part(model, "Board", {0, 0.75f, 0}, {0.12f, 0.45f, length}, {Mesh::Box, Color::rgb(220, 40, 35), Pattern::Stripes, 0.8f});
    // One foot at either end and more between on longer boards: 6 m gives 3 feet, 3 m apart. The
    // minimum of two also keeps the divisor below from being zero.
    const int feet = std::max(2, int(length / 3) + 1);
    for (int i = 0; i < feet; ++i)
        part(model, "Foot", {0, 0.25f, -length / 2 + length * float(i) / float(feet - 1)}, {0.5f, 0.5f, 0.15f},
             {Mesh::Box, Color::rgb(235, 235, 235)});
    return model;
}

GameObject& kerb(GameObject& parent, float length) {
    GameObject& model = parent.create_child("Kerb Model");
    part(model, "Stone", {0, 0.075f, 0}, {0.3f, 0.15f, length},
         {Mesh::Box, Color::rgb(215, 60, 50), Pattern::Stripes, 0.5f, false, false});
    return model;
}

GameObject& office(GameObject& parent, float width, float depth) {
    GameObject& model = parent.create_child("Office Model");
    const float height = 3.6f;
    part(model, "Walls", {0, height / 2, 0}, {width, height, depth},
         {Mesh::Box, Color::rgb(225, 220, 205), Pattern::Windows, 1.0f / 3.0f});
    part(model, "Roof", {0, height + 0.2f, 0}, {width + 0.6f, 0.4f, depth + 0.6f}, {Mesh::Box, Color::rgb(60, 90, 140)});
    part(model, "Canopy", {0, 2.9f, depth / 2 + 1.2f}, {width * 0.6f, 0.15f, 2.4f}, {Mesh::Box, Color::rgb(60, 90, 140)});
    // Stands on the roof, whose top is at 4.0 m, and is set 0.5 m back from the front wall.
    part(model, "Sign", {0, height + 0.9f, depth / 2 - 0.5f}, {width * 0.5f, 1.0f, 0.15f},
         {Mesh::Box, Color::rgb(250, 200, 0), Pattern::None, 1, true, false});
    part(model, "Door", {0, 1.2f, depth / 2 + 0.02f}, {1.6f, 2.4f, 0.05f}, {Mesh::Box, kGlass});
    return model;
}

GameObject& fence(GameObject& parent, float length) {
    GameObject& model = parent.create_child("Fence Model");
    part(model, "Mesh", {0, 1.1f, 0}, {0.05f, 2.2f, length},
         {Mesh::Box, Color::rgb(150, 160, 165), Pattern::Checker, 4, false, false});
    // 35 m gives 4 posts about 11.7 m apart, including one at either end. They rise 10 cm above
    // the mesh.
    const int posts = std::max(2, int(length / 10) + 1);
    for (int i = 0; i < posts; ++i)
        part(model, "Post", {0, 1.15f, -length / 2 + length * float(i) / float(posts - 1)}, {0.12f, 1.15f, 0.12f},
             {Mesh::Cylinder, Color::rgb(80, 85, 90)});
    return model;
}

GameObject& guide_mark(GameObject& parent, Color color) {
    GameObject& model = parent.create_child("Guide Mark Model");
    // Both strokes are yawed inwards like the arrow's head: half of 1.4 m times sin 45 is about
    // 0.5, the sideways offset, so they meet at the tip.
    const Look paint{Mesh::Box, color, Pattern::None, 1, false, false};
    for (float side : {-1.0f, 1.0f})
        part(model, "Stroke", {side * 0.5f, 0.015f, 0}, {0.3f, 0.01f, 1.4f}, paint, {0, -side * 45, 0});
    return model;
}

GameObject& race_road(GameObject& parent, float length, float width, bool kerbs) {
    GameObject& model = parent.create_child("Race Road Model");
    // The top is at y = 0.07, unlike the street's 0. The paint here and the start and finish lines
    // take their heights from it, so raise them together.
    part(model, "Asphalt", {0, 0.02f, 0}, {width, 0.1f, length},
         {Mesh::Box, Color::rgb(80, 80, 86), Pattern::Asphalt, 0.25f, false, false});
    const Look paint{Mesh::Box, kWhite, Pattern::None, 1, false, false};
    // In a bend the kerbs replace both the edge lines and the middle line. Their outer edge
    // matches the asphalt's.
    if (kerbs) {
        for (float side : {-1.0f, 1.0f})
            part(model, "Kerb", {side * (width / 2 - 0.4f), 0.08f, 0}, {0.8f, 0.03f, length},
                 {Mesh::Box, Color::rgb(215, 40, 35), Pattern::Stripes, 0.5f, false, false});
        return model;
    }
    for (float side : {-1.0f, 1.0f})
        part(model, "Edge Line", {side * (width / 2 - 0.4f), 0.075f, 0}, {0.2f, 0.01f, length}, paint);
    // The dashes are the stripes of one line: 2 m painted, 2 m grey.
    part(model, "Middle Line", {0, 0.075f, 0}, {0.18f, 0.01f, length},
         {Mesh::Box, kWhite, Pattern::Stripes, 0.25f, false, false});
    return model;
}

GameObject& start_line(GameObject& parent, float width) {
    GameObject& model = parent.create_child("Start Line Model");
    // Stops 0.3 m short of the road's edge on both sides, level with the outer side of the edge
    // lines.
    part(model, "Line", {0, 0.08f, 0}, {width - 0.6f, 0.01f, 0.6f}, {Mesh::Box, kWhite, Pattern::None, 1, false, false});
    return model;
}

GameObject& finish_gantry(GameObject& parent, float width) {
    GameObject& model = parent.create_child("Finish Gantry Model");
    part(model, "Line", {0, 0.08f, 0}, {width - 0.4f, 0.01f, 2},
         {Mesh::Box, Color::rgb(40, 40, 40), Pattern::Checker, 1, false, false});
    // Posts stand 1.5 m outside the road: a 10 m road puts them 13 m apart. The banner's lower
    // edge is 5.4 m up, which is the clearance for vehicles.
    const float half = width / 2 + 1.5f, height = 7;
    for (float side : {-1.0f, 1.0f})
        part(model, "Post", {side * half, height / 2, 0}, {0.5f, height / 2, 0.5f}, {Mesh::Cylinder, Color::rgb(200, 200, 205)});
    part(model, "Banner", {0, height - 0.8f, 0}, {2 * half, 1.6f, 0.3f}, {Mesh::Box, Color::rgb(30, 30, 30), Pattern::Checker, 1.25f});
    return model;
}

GameObject& river(GameObject& parent, float width, float length) {
    GameObject& model = parent.create_child("River Model");
    // Length runs along X, so an unturned river crosses a road laid along Z. The water's top at
    // 0.04 m is above the ground but below the race road's surface.
    part(model, "Water", {0, 0.03f, 0}, {length, 0.02f, width},
         {Mesh::Box, Color::rgb(50, 110, 170), Pattern::None, 1, false, false});
    for (float side : {-1.0f, 1.0f})
        part(model, "Bank", {0, 0.05f, side * (width / 2 + 1)}, {length, 0.06f, 2},
             {Mesh::Box, Color::rgb(150, 130, 95), Pattern::None, 1, false, false});
    return model;
}

}  // namespace scenes::props
