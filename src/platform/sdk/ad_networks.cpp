/*
 * Builds the two simulated ad networks from the simulation data and ties them to the game. Each
 * network and the SDK object on top of it are made together and replaced together, while the one
 * surface they share lives on across configure. At the end of a frame the surface ticks before the
 * networks are pumped, and the surface's cover callback is what mutes sound, blocks input and
 * moves the focus.
 */
#include "platform/sdk/ad_networks.h"

#include <filesystem>

#include "platform/audio/mixer.h"
#include "platform/input/input.h"
#include "platform/services/app/app.h"

namespace sdk {

SimulationData load_simulation(const core::Resources& resources, services::Log& log) {
    std::error_code ec;
    const auto path = resources.path_of(kSimulationFile);
    // A file system error counts as a missing file, since exists with an error code returns false
    // instead of throwing.
    if (!path || !std::filesystem::exists(*path, ec)) {
        log.info(services::cat("ads: no ", kSimulationFile, " in ", resources.root().string(), "; every ad unit fills"));
        return {};
    }
    const auto document = resources.load_json(kSimulationFile);
    if (!document) return {};
    std::vector<std::string> errors;
    SimulationData data = check_simulation(*document, kSimulationFile, errors);
    for (const auto& e : errors) log.error(e);
    return data;
}

AdNetworks::AdNetworks(core::Engine& engine, SimulationData data, std::uint32_t seed)
    : engine_(engine), data_(std::move(data)), surface_([&engine] { return engine.time().unscaled_time(); }), seed_(seed) {
    make_networks();
    surface_.set_on_cover([this](bool covered) { cover(covered); });
}

// References got earlier from admob(), tarvo() or network() end here, as make_networks replaces
// those objects. The seed stays the same.
void AdNetworks::configure(SimulationData data) {
    admob_network_->shutdown();
    tarvo_network_->shutdown();
    data_ = std::move(data);
    make_networks();
}

void AdNetworks::make_networks() {
    Device device;
    device.clock = [&engine = engine_] { return engine.time().unscaled_time(); };
    device.online = [&engine = engine_] {
        // Without an App service the device counts as online.
        auto* app = engine.find_service<services::App>();
        return !app || app->reachability() != services::Reachability::NotReachable;
    };
    device.seed = seed_;
    admob_network_ = std::make_unique<Network>("admob", data_.admob, device);
    // Neighbouring seeds: with seed_ 7 the networks get 7 and 8.
    device.seed = seed_ + 1;
    tarvo_network_ = std::make_unique<Network>("tarvo", data_.tarvo, device);
    admob_ = std::make_unique<admob::MobileAds>(*admob_network_, surface_, data_);
    tarvo_ = std::make_unique<tarvo::Advertisement>(*tarvo_network_, surface_, data_);
}

AdNetworks::~AdNetworks() {
    // The threads stop before anything their events could reach goes.
    admob_network_->shutdown();
    tarvo_network_->shutdown();
}

Network* AdNetworks::network(std::string_view name) {
    if (name == "admob") return admob_network_.get();
    if (name == "tarvo") return tarvo_network_.get();
    return nullptr;
}

void AdNetworks::end_frame() {
    surface_.tick();
    admob_network_->pump();
    tarvo_network_->pump();
}

void AdNetworks::cover(bool covered) {
    // Sound and input follow the cover even when the focus checks below return early.
    if (auto* mixer = engine_.find_service<audio::Mixer>()) mixer->set_muted(covered);
    if (auto* input = engine_.find_service<input::Input>()) input->set_blocked(covered);
    auto* app = engine_.find_service<services::App>();
    const bool focused = app ? app->has_focus() : engine_.has_focus();
    // The focus comes back only if the ad took it: a window that lost it meanwhile keeps it lost.
    if (covered && !focused) return;
    if (!covered && !took_focus_) return;
    took_focus_ = covered;
    if (app) app->set_focus(!covered);
    else engine_.broadcast_focus(!covered);
}

}  // namespace sdk
