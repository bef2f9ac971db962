/*
 * Settles ad loads by the unit's rule and a seeded random draw. Answers and posted events share
 * one pending list, each with a due time and a running number, and pump hands over the due ones in
 * that order. The outcome is fixed in request and only its delivery waits, so a change of fill or
 * connection in between does not alter it.
 */
#include "platform/sdk/network.h"

#include <algorithm>

namespace sdk {

Network::Network(std::string name, NetworkRules rules, Device device)
    : name_(std::move(name)), rules_(std::move(rules)), device_(std::move(device)), random_(device_.seed) {}

Network::~Network() { shutdown(); }

void Network::request(AdKind kind, const std::string& unit, bool test, Extras extras,
                      std::function<void(const LoadAnswer&)> answer) {
    ++requests_[std::size_t(kind)];
    last_extras_ = std::move(extras);
    last_unit_ = unit;
    const UnitRule& rule = rules_.rule(unit);
    // One draw per request whatever decides it, so forcing one kind does not shift the others' luck.
    const bool lucky = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rule.fill;
    LoadAnswer result;
    // Being offline outranks a forced fill, which outranks the test flag and the draw.
    if (!online()) {
        result.error = "Network error: the device is offline";
    } else if (const auto forced = forced_fill_[std::size_t(kind)]) {
        result.filled = *forced;
    } else {
        result.filled = test || lucky;
    }
    if (!result.filled && result.error.empty()) result.error = rule.error;
    const double latency = latency_ ? *latency_ : rule.latency;
    // A negative latency counts as 0. Asked at 10.0 with latency 0.4, the answer is due at 10.4
    // and goes out with the first pump from then on.
    pending_.push_back({now() + std::max(0.0, latency), order_++,
                        [answer = std::move(answer), result] { answer(result); }});
}

void Network::post(std::function<void()> event) { pending_.push_back({now(), order_++, std::move(event)}); }

void Network::pump() {
    if (pending_.empty() || shut_) return;
    const double t = now();
    // Due jobs in the order of their time, then of their posting; the rest wait.
    std::vector<Pending> due;
    // Waiting entries move to the front in their old order, so the due ones form a tail that can
    // be cut off.
    auto keep = std::stable_partition(pending_.begin(), pending_.end(), [t](const Pending& p) { return p.due > t; });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(pending_.end()));
    pending_.erase(keep, pending_.end());
    if (due.empty()) return;
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& p : due) worker_.post(std::move(p.job));
    worker_.wait_idle();
}

void Network::shutdown() {
    shut_ = true;
    pending_.clear();
    worker_.stop();
}

void Network::set_fill(std::optional<AdKind> kind, bool on) {
    if (kind) forced_fill_[std::size_t(*kind)] = on;
    else forced_fill_.fill(on);
}

}  // namespace sdk
