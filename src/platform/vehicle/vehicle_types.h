#pragma once

namespace core {
class Registry;
}

namespace vehicle {

// "VehicleController", "AIDriver", "PlayerDriver", "MobileControls", "VehicleLights", "DrivingCamera".
void register_vehicle_types(core::Registry& registry);

}  // namespace vehicle
