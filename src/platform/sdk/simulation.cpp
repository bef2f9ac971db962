/*
 * Turns the parsed simulation document into SimulationData, and maps ad kinds to their names and
 * back. check_simulation starts from the built-in defaults and passes parts of the result to a
 * Reader, whose methods overwrite a field only when the document holds a usable value. A missing
 * key is silent, while a wrong value adds a line to the caller's error list and reading goes on,
 * so one pass can report several faults. Unknown keys are ignored.
 */
#include "platform/sdk/simulation.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/services/log.h"

namespace sdk {

namespace {

using nlohmann::json;
using services::cat;

// Indexed by AdKind, so the order must follow the enum; ad_kind_from_name turns an index straight
// back into a kind.
constexpr std::string_view kKindNames[kAdKinds] = {"interstitial", "rewarded", "banner", "native"};

std::string shown(const json& v) { return core::quote_json(v); }

class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void fault(const std::string& field, std::string_view expected, const json& got) {
        errors_.push_back(cat(file_, ": field \"", field, "\": expected ", expected, ", got ", shown(got)));
    }

    // A number within lo..hi, kept in `out`; anything else is a fault and leaves `out` as it was.
    void number(const json& object, const std::string& path, const char* key, double lo, double hi, double& out) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        // The type is tested first because get<double> throws on a text or an object. Both bounds
        // are allowed: a fill of 1 passes, 1.5 is a fault.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi)
            return fault(path + key, cat("a number from ", lo, " to ", hi), *it);
        out = it->get<double>();
    }

    // `out` comes in holding the values to fall back on, and each field is judged alone, so a bad
    // latency does not cost a good fill.
    void rule(const json& v, const std::string& path, UnitRule& out) {
        if (!v.is_object()) return fault(path, "an object", v);
        number(v, path + ".", "fill", 0, 1, out.fill);
        number(v, path + ".", "latency", 0, 60, out.latency);
        if (const auto it = v.find("error"); it != v.end()) {
            if (it->is_string()) out.error = it->get<std::string>();
            else fault(path + ".error", "a text", *it);
        }
        if (const auto it = v.find("kind"); it != v.end()) {
            const auto kind = it->is_string() ? ad_kind_from_name(it->get<std::string>()) : std::nullopt;
            if (kind) out.kind = kind;
            else fault(path + ".kind", "interstitial, rewarded, banner or native", *it);
        }
    }

    void network(const json& document, const char* name, const char* units_key, NetworkRules& out) {
        const auto it = document.find(name);
        if (it == document.end()) return;
        if (!it->is_object()) return fault(name, "an object", *it);
        // Read before the units, since each unit starts as a copy of it: with a default latency of
        // 0.4 and error "No fill", a unit {"fill": 0.5} ends up with 0.5, 0.4 and "No fill".
        if (const auto d = it->find("default"); d != it->end()) rule(*d, cat(name, ".default"), out.defaults);
        const auto units = it->find(units_key);
        if (units == it->end()) return;
        if (!units->is_object()) return fault(cat(name, ".", units_key), "an object of ids", *units);
        for (const auto& [id, value] : units->items()) {
            UnitRule r = out.defaults;
            // The kind is not inherited: a unit that names none, or a wrong one, is left without.
            r.kind.reset();
            rule(value, cat(name, ".", units_key, ".", id), r);
            out.units[id] = r;
        }
    }

    void timing(const json& show, const char* key, ShowTiming& out) {
        const auto it = show.find(key);
        if (it == show.end()) return;
        if (!it->is_object()) return fault(cat("show.", key), "an object", *it);
        // A missing key keeps what SimulationData set: {"length": 8} for the rewarded ad leaves
        // its close_after at 0.
        number(*it, cat("show.", key, "."), "close_after", 0, 60, out.close_after);
        number(*it, cat("show.", key, "."), "length", 0, 120, out.length);
    }

private:
    std::string_view file_;
    std::vector<std::string>& errors_;
};

}  // namespace

std::string_view to_string(AdKind kind) { return kKindNames[std::size_t(kind)]; }

std::optional<AdKind> ad_kind_from_name(std::string_view name) {
    for (int i = 0; i < kAdKinds; ++i)
        if (kKindNames[i] == name) return AdKind(i);
    return std::nullopt;
}

const UnitRule& NetworkRules::rule(std::string_view unit) const {
    // An id that is not in the map gets the defaults. The result refers into this object, so it
    // must not outlive it.
    const auto it = units.find(unit);
    return it == units.end() ? defaults : it->second;
}

SimulationData check_simulation(const json& document, std::string_view file, std::vector<std::string>& errors) {
    SimulationData data;
    Reader read(file, errors);
    if (!document.is_object()) {
        read.fault("(top)", "an object", document);
        return data;
    }
    read.network(document, "admob", "units", data.admob);
    read.network(document, "tarvo", "placements", data.tarvo);
    if (const auto show = document.find("show"); show != document.end()) {
        if (!show->is_object()) {
            read.fault("show", "an object", *show);
        } else {
            read.timing(*show, "interstitial", data.interstitial);
            read.timing(*show, "rewarded", data.rewarded);
            if (const auto it = show->find("reward_after_close"); it != show->end()) {
                if (it->is_boolean()) data.reward_after_close = it->get<bool>();
                else read.fault("show.reward_after_close", "true or false", *it);
            }
        }
    }
    return data;
}

}  // namespace sdk
