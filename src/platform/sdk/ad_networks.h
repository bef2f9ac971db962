#pragma once
// The device's two ad networks, simulated, and the screen they draw on: a frame module that the kit's
// adapters, the runner's `ad` commands and the front-end reach as a service.
//
// At the end of every frame it grants due rewards, then pumps AdMob's thread and then the second
// network's, so their events reach listeners in the same order on every run.
//
// While a full-screen ad covers the game, the device behaves as a phone does with an activity over the
// game: the game loses the focus, its sound is muted and its input is held back; all of it comes back
// when the ad closes.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/sdk/admob/admob.h"
#include "platform/sdk/network.h"
#include "platform/sdk/simulation.h"
#include "platform/sdk/surface.h"
#include "platform/sdk/tarvo/tarvo.h"

namespace sdk {

inline constexpr std::string_view kSimulationFile = "ad_simulation.json";

// The simulation file from the resources. Without one every unit fills (an information line says so);
// each fault of a broken one is an error line, and the defaults stand for what could not be read.
SimulationData load_simulation(const core::Resources& resources, services::Log& log);

class AdNetworks final : public core::Module {
public:
    AdNetworks(core::Engine& engine, SimulationData data, std::uint32_t seed = 0);
    ~AdNetworks() override;

    // Starts over with other rules (a test's): the networks are made anew, with nothing in flight.
    void configure(SimulationData data);

    admob::MobileAds& admob() { return *admob_; }
    tarvo::Advertisement& tarvo() { return *tarvo_; }
    AdSurface& surface() { return surface_; }
    const AdSurface& surface() const { return surface_; }
    // "admob" or "tarvo"; null for any other name.
    Network* network(std::string_view name);

    void end_frame() override;

private:
    void cover(bool covered);
    void make_networks();

    core::Engine& engine_;
    SimulationData data_;
    AdSurface surface_;
    std::unique_ptr<Network> admob_network_, tarvo_network_;
    std::unique_ptr<admob::MobileAds> admob_;
    std::unique_ptr<tarvo::Advertisement> tarvo_;
    std::uint32_t seed_;
    bool took_focus_ = false;
};

}  // namespace sdk
