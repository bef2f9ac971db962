#pragma once
// The buses, for every gameplay scene and the garage: read from buses.json and built as templates that a
// starter copies. A bus with a fault in the file is left out with one error line.
//
// Bus layout:
//   Bus N                   tagged "Player": Body, hull BoxCollider, VehicleController, PlayerDriver,
//                           VehicleLights
//     Bus Model             props::bus in the bus's look, wheels on its axles
//     All Audio Sources     Engine (the engine loop), Horn; hidden while paused
//     Target, Target (1), Target (2)   where boarding passengers walk, by the door
//     Boarding Door         PassengrPath on a trigger round the targets
//     Door Sensor           tagged "cube"
//     Bags                  Bag 0, Bag 1: parcels on the bus (PassengrPath.bags), hidden

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "scenes/level_data.h"

namespace audio {
class ClipLibrary;
}
namespace physics {
class BoxCollider;
}

namespace scenes::kit {

inline constexpr const char* kBusesFile = "buses.json";

// The buses of the data folder, read and checked once a run; each fault is logged once.
const BusSet& read_buses(core::Engine& engine);

// A trigger volume on `o`, `center` and `size` in its own frame: the stops and doors of the scenes.
physics::BoxCollider& trigger_box(core::GameObject& o, core::Vector3 center, core::Vector3 size);

// Where boarding passengers walk to, by the door on the right, in the bus's own frame.
core::Vector3 bus_door(const BusLook& look);

// What every bus on the road has, under `holder`: Body, hull BoxCollider, VehicleController, VehicleLights,
// its "Bus Model" and "All Audio Sources" with the "Engine" loop. Untagged; the player's buses and the
// race opponent add the rest. Clips come from the library when there is one; without it the bus is silent.
core::GameObject& vehicle_template(core::GameObject& holder, std::string name, const BusData& bus,
                                   const audio::ClipLibrary* clips);
// A bus the player drives: the vehicle above, tagged "Player", with the PlayerDriver, the horn, the doors
// and the bags. Made when it is first placed (core::Engine::make_on_first_copy): a scene holds every bus
// of the garage and places one.
core::GameObject& bus_template(core::GameObject& holder, const BusData& bus, const audio::ClipLibrary* clips);

// Every bus of the data as a template under `templates`, with its driving music (a looping source on the
// music channel, hidden until a starter shows the chosen bus's) under `music` and its voice. Indexed by
// bus number; slot 0 and the numbers the data lacks hold none. `tune`, when given, changes each bus's
// data before its template is built (a scene whose roads grip less).
struct Fleet {
    BusSet data;  // what the buses were built from
    std::vector<core::Ref<core::GameObject>> buses;
    std::vector<core::Ref<core::GameObject>> music;
    std::vector<audio::ClipPtr> voices;
};
Fleet fleet(core::Engine& engine, core::GameObject& templates, core::GameObject& music,
            const std::function<void(BusData&)>& tune = {});

}  // namespace scenes::kit
