/*
 * Lists the parking components for the registry, tying string names to members so that they can be
 * reached by name.
 */
#include "modes/parking_types.h"

#include "modes/BusPark.h"
#include "modes/Parking.h"
#include "modes/ParkingLevelEnd.h"
#include "modes/Parklevels.h"
#include "modes/parking_sign.h"
#include "platform/core/registry.h"

void register_parking_types(core::Registry& r) {
    // The public WaitWinGame is the by-name entry; the routine it starts is private and not
    // listed.
    r.add<Parklevels>("Parklevels")
        .instance(&Parklevels::instance)
        .reset_statics(&Parklevels::reset_statics)
        .field("cam", &Parklevels::cam)
        .field("arrow", &Parklevels::arrow)
        .method("WaitWinGame", &Parklevels::WaitWinGame);
    r.add<ParkingLevelEnd>("ParkingLevelEnd");
    r.add<Parking>("Parking")
        .instance(&Parking::instance)
        .reset_statics(&Parking::reset_statics)
        .field("passengers", &Parking::passengers)
        .field("playerCar", &Parking::playerCar);
    r.add<BusPark>("BusPark").field("PickPointcamera", &BusPark::PickPointcamera);
    // The target is static, shared by the arrows, hence static_field and a reset.
    r.add<parking_sign>("parking_sign")
        .static_field("park", &parking_sign::park)
        .reset_statics(&parking_sign::reset_statics);
}
