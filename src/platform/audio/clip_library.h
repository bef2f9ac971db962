#pragma once
// The clips of the run, by name: the set our own code synthesises, and any small WAV files loaded from
// data/. Scene builders take clips from here and put them into sources and sound fields. The
// synthesised ones are made on first need (see Clip); a front-end with a sound card asks for them all
// at once, in the background.

#include <map>
#include <string>
#include <thread>
#include <string_view>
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
    // Makes the samples of every clip held now on a thread of its own, so that the first play of each
    // finds them made. Once is enough; later calls do nothing.
    void prepare_in_background();
    // Loads a WAV file below the data folder under the given clip name; null (and one log line) when the
    // name leaves the folder or the file cannot be read.
    ClipPtr load_wav(const core::Resources& resources, std::string_view file, std::string name);

    // Logs "audio: no clip named ..." once per call when absent.
    ClipPtr get(std::string_view name) const;
    // Silent when absent.
    ClipPtr find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    services::Log& log_;
    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::thread preparing_;
};

}  // namespace audio
