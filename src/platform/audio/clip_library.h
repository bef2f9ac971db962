#pragma once
// The clips of the run, by name: the set our own code synthesises, and any small WAV files loaded from
// data/. Scene builders take clips from here and put them into sources and sound fields. The
// synthesised ones are made on first need (see Clip); a front-end with a sound card has them made on a
// thread of the library's, and lets those that no scene holds any more go after a scene change.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/clip.h"

namespace core {
class Resources;
}

namespace audio {

// Names of the synthesised set.
namespace clips {
inline constexpr std::string_view kClick = "click";              // a short UI tick
inline constexpr std::string_view kCrash = "crash";              // a thump with a metallic clank
inline constexpr std::string_view kCryFemale = "cry_female";     // a woman's startled "ah!"
inline constexpr std::string_view kCryMale = "cry_male";         // a man's lower "oh!"
inline constexpr std::string_view kBusHorn = "bus_horn";         // two low tones together
inline constexpr std::string_view kEngineLoop = "engine_loop";   // a seamless 1 s hum; raise its pitch with revs
inline constexpr std::string_view kExplosion = "explosion";      // a car blowing up: a deep boom and its roar
inline constexpr std::string_view kSiren = "siren";              // 2 s seamless loop, high and low, soft
inline constexpr std::string_view kMenuMusic = "menu_music";     // 8 s seamless loop, calm
inline constexpr std::string_view kDrivingMusic = "driving_music";  // 8 s seamless loop, with drums
inline constexpr std::string_view kSearching = "searching";      // 1.2 s seamless loop of soft radar pings
inline constexpr std::string_view kFound = "found";              // a bright rising chime, 0.8 s
}  // namespace clips

// The synthesised set, in the order above, each made on first need; the same samples every run.
std::vector<Clip> standard_clips();

class ClipLibrary {
public:
    explicit ClipLibrary(services::Log& log) : log_(log) {}
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    // Waits for the background work to finish.
    ~ClipLibrary();

    // Adds or replaces the clip of that name. A clip without samples is refused with a log line.
    ClipPtr add(Clip clip);
    // The synthesised set (standard_clips).
    void add_standard_clips();
    // Makes, on the library's thread, the samples of every clip that something besides the library
    // holds (a scene's sources and sound fields, a template, a voice) and that is not made yet, so that
    // the first play of each finds them made.
    void prepare_in_background();
    // Makes the clip's samples on the library's thread; returns at once.
    void make_in_background(ClipPtr clip);
    // Every made clip with a recipe that only the library holds goes back to unmade, its samples let
    // go: after a scene change, the last scene's music while a level plays. Scenes built later take the
    // unmade clip, made again when next needed.
    void release_unheld();
    // Loads a WAV file below the data folder under the given clip name; null (and one log line) when the
    // name leaves the folder or the file cannot be read.
    ClipPtr load_wav(const core::Resources& resources, std::string_view file, std::string name);

    // Logs "audio: no clip named ..." once per call when absent.
    ClipPtr get(std::string_view name) const;
    // Silent when absent.
    ClipPtr find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    void make_queued();

    services::Log& log_;
    std::map<std::string, ClipPtr, std::less<>> clips_;

    std::mutex mutex_;  // guards the queue and stopping
    std::condition_variable wake_;
    std::deque<ClipPtr> queue_;
    bool stopping_ = false;
    std::thread maker_;  // started at the first clip to make
};

}  // namespace audio
