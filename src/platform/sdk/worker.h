#pragma once
// One thread that runs posted jobs in the order they were posted: an ad network's own thread, on which
// its events reach whoever listens. The thread starts with the first job.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sdk {

class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Runs what is still queued, then joins.
    ~Worker();

    // Any thread.
    void post(std::function<void()> job);
    // Returns once every job posted before the call has run. Not from the worker itself.
    void wait_idle();
    // Runs what is queued and joins; later posts are dropped.
    void stop();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;   // a job came, or stop
    std::condition_variable idle_;   // the queue ran dry
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace sdk
