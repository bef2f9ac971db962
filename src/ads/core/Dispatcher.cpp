/*
 * Hands work from other threads to the main thread: post fills a locked queue and raises a flag,
 * and drain swaps the whole batch out before running it, then runs the delayed handlers that are
 * due.
 */
#include "ads/core/Dispatcher.h"

#include <algorithm>

namespace Korrin {

void Dispatcher::post(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(handler));
    pending_.store(true, std::memory_order_release);
}

void Dispatcher::post_after(double now, double seconds, std::function<void()> handler) {
    delayed_.push_back({now + seconds, order_++, std::move(handler)});
}

std::size_t Dispatcher::drain(double now) {
    std::size_t ran = 0;
    if (pending_.load(std::memory_order_acquire)) {
        {
            std::lock_guard lock(mutex_);
            running_.swap(queue_);
            pending_.store(false, std::memory_order_relaxed);
        }
        // The lock is already released here, so a handler may call post without deadlocking; its
        // entry lands in queue_, not in the batch being walked.
        for (auto& handler : running_) handler();
        ran += running_.size();
        running_.clear();
    }
    if (!delayed_.empty()) {
        // Due ones in time order; a handler may post more, so take the due ones out first.
        std::vector<Delayed> due;
        // With now 5.0 and due times 4.8, 5.2 and 5.0, only 5.2 stays and the other two run.
        auto rest = std::stable_partition(delayed_.begin(), delayed_.end(), [now](const Delayed& d) { return d.due > now; });
        due.assign(std::make_move_iterator(rest), std::make_move_iterator(delayed_.end()));
        delayed_.erase(rest, delayed_.end());
        std::sort(due.begin(), due.end(),
                  [](const Delayed& a, const Delayed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
        for (auto& d : due) d.handler();
        ran += due.size();
    }
    return ran;
}

bool Dispatcher::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && delayed_.empty();
}

}  // namespace Korrin
