/*
 * Runs posted jobs one after another on a thread that post starts on demand. stop lets run drain
 * the queue before joining it.
 */
#include "platform/sdk/worker.h"

namespace sdk {

Worker::~Worker() { stop(); }

void Worker::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void Worker::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void Worker::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopping_ = stopped_ = true;
        wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
}

void Worker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, and nothing left to run
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so the job may itself call post; busy_ tells wait_idle that
        // an empty queue does not yet mean idle.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace sdk
