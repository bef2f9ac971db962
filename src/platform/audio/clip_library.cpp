/*
 * Keeps one shared clip per name and makes pending ones on a single worker thread.
 * make_in_background() fills queue_ and make_queued() empties it, both under mutex_; the clips_
 * map is outside that lock, and the worker never touches it. Reference counts tell whether a clip
 * is in use: the map's own pointer counts as one, and a place in the queue as one more.
 */
#include "platform/audio/clip_library.h"

#include <malloc.h>

#include <algorithm>

#include "platform/core/resources.h"
#include "platform/services/log.h"

namespace audio {

// Stops the worker before the members it uses go. It looks at stopping_ only between batches, so a
// batch already begun is made to its end, while one not yet begun is dropped.
ClipLibrary::~ClipLibrary() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (maker_.joinable()) maker_.join();
}

ClipPtr ClipLibrary::add(Clip clip) {
    if (clip.frames() == 0 || clip.sample_rate <= 0 || (clip.channels != 1 && clip.channels != 2)) {
        log_.error(services::cat("audio: clip \"", clip.name, "\" refused: ", clip.frames(), " frames, ",
                                 clip.channels, " channels at ", clip.sample_rate, " Hz"));
        return nullptr;
    }
    auto shared = std::make_shared<const Clip>(std::move(clip));
    clips_[shared->name] = shared;
    return shared;
}

void ClipLibrary::add_standard_clips() {
    for (Clip& c : standard_clips()) add(std::move(c));
}

void ClipLibrary::prepare_in_background() {
    // A count of 1 is the map's own pointer; the loop binds by reference so as not to add to it.
    for (const auto& [name, clip] : clips_)
        if (clip.use_count() > 1 && !clip->ready()) make_in_background(clip);
}

void ClipLibrary::make_in_background(ClipPtr clip) {
    if (!clip || clip->ready()) return;
    {
        std::lock_guard lock(mutex_);
        if (std::find(queue_.begin(), queue_.end(), clip) != queue_.end()) return;
        queue_.push_back(std::move(clip));
        if (!maker_.joinable()) maker_ = std::thread([this] { make_queued(); });
    }
    wake_.notify_one();
}

void ClipLibrary::make_queued() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        while (!queue_.empty()) {
            // Kept in the queue while it is made, so that it is neither queued again nor let go meanwhile.
            const ClipPtr clip = queue_.front();
            // Making can be slow, so the lock is let go and others can queue meanwhile; push_back
            // leaves the front in place.
            lock.unlock();
            clip->make();
            lock.lock();
            queue_.pop_front();
        }
        lock.unlock();
        // Clips are made in float before they are held in 16 bits; that scratch stays with this thread's
        // heap unless it is handed back.
        malloc_trim(0);
        lock.lock();
    }
}

// A clip that a voice or queue_ still holds counts at least 2 and is passed over, so samples go
// only when nothing else can read them.
void ClipLibrary::release_unheld() {
    for (auto& [name, clip] : clips_)
        if (clip.use_count() == 1 && clip->ready() && clip->has_recipe())
            clip = std::make_shared<const Clip>(clip->unmade());
}

ClipPtr ClipLibrary::load_wav(const core::Resources& resources, std::string_view file, std::string name) {
    auto path = resources.path_of(file);
    if (!path) {
        log_.error(services::cat("audio: clip file \"", file, "\" is not inside the data folder"));
        return nullptr;
    }
    auto clip = audio::load_wav(*path, std::move(name), log_);
    return clip ? add(std::move(*clip)) : nullptr;
}

ClipPtr ClipLibrary::get(std::string_view name) const {
    if (ClipPtr c = find(name)) return c;
    log_.error(services::cat("audio: no clip named \"", name, "\""));
    return nullptr;
}

ClipPtr ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace audio
