#pragma once
// What the simulated ad networks answer, read from the simulation file (data/ad_simulation.json):
// per network, the fill rate, latency and failure text of each ad unit or placement, and how long a
// shown ad runs. Test units (and every placement in the second network's test mode) always fill.
//
//   {"admob": {"default": {"fill": 1, "latency": 0.4, "error": "No fill"},
//              "units": {"ca-app-pub-.../1234": {"fill": 0.5}}},
//    "tarvo": {"default": {...}, "placements": {"video": {"kind": "interstitial"}, ...}},
//    "show":  {"interstitial": {"close_after": 3, "length": 5}, "rewarded": {"length": 5}}}

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sdk {

enum class AdKind { Interstitial, Rewarded, Banner, Native };
inline constexpr int kAdKinds = 4;

std::string_view to_string(AdKind kind);  // "interstitial", "rewarded", "banner", "native"
std::optional<AdKind> ad_kind_from_name(std::string_view name);

struct UnitRule {
    double fill = 1;        // chance that a load is answered with an ad, 0..1
    double latency = 0.4;   // seconds of real time from the request to the answer
    std::string error = "No fill";
    std::optional<AdKind> kind;  // placements of the second network say what they show
};

struct NetworkRules {
    UnitRule defaults;
    std::map<std::string, UnitRule, std::less<>> units;  // by ad unit or placement id

    const UnitRule& rule(std::string_view unit) const;
};

// How a shown full-screen ad runs, in seconds of real time.
struct ShowTiming {
    double close_after = 3;  // an interstitial's close button appears
    double length = 5;       // the ad's video; a rewarded ad grants its reward at its end
};

struct SimulationData {
    NetworkRules admob, tarvo;
    ShowTiming interstitial{3, 5};
    ShowTiming rewarded{0, 5};
    bool reward_after_close = false;  // AdMob reports the reward just after the close instead of before
};

// The data read from `document`; a fault is one line in `errors` naming the file and the field, and the
// defaults stand for what could not be read.
SimulationData check_simulation(const nlohmann::json& document, std::string_view file,
                                std::vector<std::string>& errors);

}  // namespace sdk
