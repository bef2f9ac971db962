#pragma once
// Brings the ad networks' events to the main thread. The networks' threads post; the main thread drains
// once a frame, in the kit's update, and every handler runs there, in the order it was posted. Delayed
// handlers (the kit's short real-time checks) are posted from the main thread and run at the first drain
// once their time has come.
//
// An empty dispatcher costs one atomic load per drain.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Korrin {

class Dispatcher {
public:
    // Any thread.
    void post(std::function<void()> handler);
    // Main thread: runs at the first drain whose `now` is at least `now` + `seconds`.
    void post_after(double now, double seconds, std::function<void()> handler);
    // Main thread: runs what was posted before the call (and the delayed handlers that are due), in
    // posting order. Handlers posted while it runs wait for the next drain. Returns how many ran.
    std::size_t drain(double now);
    // Nothing queued or waiting.
    bool idle() const;

private:
    struct Delayed {
        double due;
        std::uint64_t order;
        std::function<void()> handler;
    };

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;  // guarded by mutex_
    std::atomic<bool> pending_ = false;         // queue_ is not empty
    std::vector<std::function<void()>> running_;  // main thread: the batch being run
    std::vector<Delayed> delayed_;                // main thread
    std::uint64_t order_ = 0;
};

}  // namespace Korrin
