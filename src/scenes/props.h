#pragma once
// Looks made of primitive meshes, for scene builders: each function adds one child object (named as
// listed) under `parent`, with parts below it, and returns it. Parts carry only MeshRenderers; bodies,
// colliders and behaviours are the builder's to add. Sizes in metres; every look stands on its
// origin (y = 0 is the ground) and faces +Z.
//
// Primitive sizes (core::Mesh): Box 1 m cube; Sphere 1 m across; Cylinder and Capsule 1 m across and
// 2 m tall along Y; Plane 10 x 10 m facing +Y; Quad 1 x 1 m facing -Z. All centred on their origin.

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "scenes/level_data.h"

namespace scenes::props {

using core::Color;
using core::GameObject;

// "Bus Model": the look's size (2.5 x 2.7 x 11 m by default) on a 0.45 m floor, windows down both sides
// for each deck, the livery's stripe and roof, wheels on the two axles (z in metres), lamps. Parts
// "Body", "Front Lights"; the door is on the right, 1.7 m behind the front.
GameObject& bus(GameObject& parent, const BusLook& look = {}, float front_axle = 3.4f, float rear_axle = -3.4f);
// "Car Model": 1.8 x 1.5 x 4.2 m.
GameObject& car(GameObject& parent, Color body = Color::rgb(200, 40, 40));
// "Police Car Model": a white car with a blue stripe and a light bar on its roof whose lamps "Red" and
// "Blue" (children of the model) a siren behaviour lights in turn; both are lit as built.
GameObject& police_car(GameObject& parent);
// Spokes across a wheel's face (a "Wheel" of the car or bus look), so that its turning shows.
void wheel_spokes(GameObject& wheel);
// "Fan Model": a wall fan 1.2 m across facing +Z, its "Blades" (a child of the model) free to spin about Z.
GameObject& fan(GameObject& parent);
// "Gate Leaf Model": a leaf of a double gate, `length` along +X from its hinge at the origin, 1.6 m tall.
GameObject& gate_leaf(GameObject& parent, float length);
// "Boom Gate Model": a post at the origin and its red and white arm, `length` along +X, 1 m up; the arm
// ("Arm", a child of the model) lifts about its end at the post.
GameObject& boom_gate(GameObject& parent, float length);
// "Passenger Model": a figure 1.75 m tall.
GameObject& passenger(GameObject& parent, Color shirt = Color::rgb(60, 110, 200));
// "Road Model": a straight road of `length` along Z and `width` across, centred on the origin, with
// dashed centre markings and pavements on both sides, in the colours given (packed snow, snowed over).
GameObject& road(GameObject& parent, float length = 100, float width = 8, Color asphalt = Color::rgb(85, 85, 90),
                 Color pavement = Color::rgb(175, 172, 165));
// "Building Model": a block of width (X) x depth (Z) x height with storeys of windows; a snowed roof
// is white and thick with snow.
GameObject& building(GameObject& parent, float width = 12, float depth = 12, float height = 18,
                     Color wall = Color::rgb(190, 170, 150), bool snow_on_roof = false);
// "Tree Model": a trunk and a round crown, about `height` tall (the crown a third of that across).
GameObject& tree(GameObject& parent, float height = 7, Color leaves = Color::rgb(60, 120, 55));
// "Traffic Light Model": a pole 4 m tall with lamps "Red", "Amber" and "Green" (children of the model
// that a traffic light behaviour switches on and off; all three are lit as built).
GameObject& traffic_light(GameObject& parent);
// "Parking Bay Model": white lines of a bay width (X) x length (Z), open towards -Z, on a tinted floor.
GameObject& parking_bay(GameObject& parent, float width = 4, float length = 13, Color floor = Color::rgb(70, 90, 130));

// "Arrow Model": a flat arrow 3 m long pointing along +Z, floating `height` above the ground.
GameObject& arrow(GameObject& parent, float height = 4, Color color = Color::rgb(40, 220, 90));
// "Bus Stop Model": a pole with a sign and a bench beside it, 2.8 m tall.
GameObject& bus_stop(GameObject& parent);
// "Pine Model": a pine `height` tall, its tiers capped with snow.
GameObject& pine_tree(GameObject& parent, float height = 7);
// "Snowman Model": three snowballs 1.9 m tall with a hat, a scarf and a carrot nose, facing +Z.
GameObject& snowman(GameObject& parent);
// "Lamp Post Model": a street lamp 5 m tall whose lit head reaches 1.2 m out along +Z.
GameObject& lamp_post(GameObject& parent);
// "Stop Marker Model": where the bus halts, painted on the road: a box of width (X) x length (Z) with a
// lit beacon `beacon_height` above it and a translucent column of light 60 m tall.
GameObject& stop_marker(GameObject& parent, float width = 3.5f, float length = 12, float beacon_height = 5);

// The driving academy's yard. Cones and barriers stand on a line along Z, centred on the origin.
// "Cone Line Model": traffic cones (0.7 m tall, orange with a white band) every 1.8 m or so along `length`.
GameObject& cone_line(GameObject& parent, float length);
// "Barrier Model": a red and white road barrier 1 m tall and 0.5 m deep, `length` long, on feet.
GameObject& barrier(GameObject& parent, float length);
// "Kerb Model": a painted kerb stone 0.3 m wide and 0.15 m tall, `length` long.
GameObject& kerb(GameObject& parent, float length);
// "Office Model": a one-storey office of width (X) x depth (Z), its door, windows and canopy facing +Z.
GameObject& office(GameObject& parent, float width = 16, float depth = 9);
// "Fence Model": a wire fence 2.2 m tall with posts, `length` long.
GameObject& fence(GameObject& parent, float length);
// "Guide Mark Model": a chevron painted on the ground, 2 m across, pointing along +Z.
GameObject& guide_mark(GameObject& parent, Color color = Color::rgb(250, 200, 0));

// The race courses. Each lies along Z, centred on its origin.
// "Race Road Model": a stretch of asphalt `length` long and `width` across with white edge lines and a
// dashed middle line, or, in a bend, red and white kerbs along both edges instead.
GameObject& race_road(GameObject& parent, float length, float width, bool kerbs);
// "Start Line Model": the white line across the road that the grid stands behind.
GameObject& start_line(GameObject& parent, float width);
// "Finish Gantry Model": a chequered line across the road and a chequered banner over it on two posts.
GameObject& finish_gantry(GameObject& parent, float width);
// "River Model": water `width` across (along Z) and `length` long (along X), with its banks.
GameObject& river(GameObject& parent, float width, float length);

}  // namespace scenes::props
