#pragma once
// The simulated ad server of one network and the network's own thread. Requests are answered after
// their unit's latency, with an ad or a failure by the unit's fill; everything the network reports
// (answers, show events) runs on its thread.
//
// Determinism: nothing runs on the network's thread between frames. The main thread queues answers and
// events, and pump() hands what is due to the thread and waits until it has been delivered, so the same
// script and seed give the same events on the same frames.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/simulation.h"
#include "platform/sdk/worker.h"

namespace sdk {

using Extras = std::map<std::string, std::string, std::less<>>;

struct LoadAnswer {
    bool filled = false;
    std::string error;  // why not, when not filled
};

// What the device offers a network: a clock of real seconds and whether it is online.
struct Device {
    std::function<double()> clock;
    std::function<bool()> online;
    std::uint32_t seed = 0;
};

class Network {
public:
    Network(std::string name, NetworkRules rules, Device device);
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    const std::string& name() const { return name_; }
    const NetworkRules& rules() const { return rules_; }
    double now() const { return device_.clock ? device_.clock() : 0.0; }
    bool online() const { return !device_.online || device_.online(); }

    // --- main thread -------------------------------------------------------------------------------
    // A load of `unit`. `answer` runs on the network's thread at the first pump once the latency has
    // passed. Test units always fill (unless the fill is forced off); offline, every load fails.
    void request(AdKind kind, const std::string& unit, bool test, Extras extras,
                 std::function<void(const LoadAnswer&)> answer);
    // An event for the network's thread, delivered at the next pump.
    void post(std::function<void()> event);
    // Once a frame: delivers what is due on the network's thread and returns when it has run.
    void pump();
    // Stops the thread; whatever comes later is dropped.
    void shutdown();

    // --- steering (the runner's `ad` commands) -----------------------------------------------------
    // Forces every load of that kind (every kind when none) to fill or not, test units too.
    void set_fill(std::optional<AdKind> kind, bool on);
    // Every load takes this long from now on.
    void set_latency(double seconds) { latency_ = seconds; }

    // --- what was asked ----------------------------------------------------------------------------
    int requests(AdKind kind) const { return requests_[std::size_t(kind)]; }
    // The extras (or metadata) the last request carried, and the unit or placement it asked for.
    const Extras& last_extras() const { return last_extras_; }
    const std::string& last_unit() const { return last_unit_; }

private:
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> job;
    };

    std::string name_;
    NetworkRules rules_;
    Device device_;
    std::mt19937 random_;
    std::array<std::optional<bool>, kAdKinds> forced_fill_{};
    std::optional<double> latency_;
    std::array<int, kAdKinds> requests_{};
    Extras last_extras_;
    std::string last_unit_;
    std::vector<Pending> pending_;
    std::uint64_t order_ = 0;
    bool shut_ = false;
    Worker worker_;
};

}  // namespace sdk
