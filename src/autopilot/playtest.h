#pragma once
// Playing a level from its scene load to its result with the autopilot, headless, as scripts/playtest
// and the tests do. The levels of a mode are found the way the game finds them: its scene is loaded and
// its starter's level templates are read, so every level that the data gives is played.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace autopilot {

// A mode as the game stores it: the scene that plays it, the key its level is picked under, and the
// starter whose `Levels` field holds its level templates, indexed by level number.
struct ModeEntry {
    int mode;
    std::string_view name;
    int scene;
    std::string_view level_key;
    std::string_view starter;
};
std::span<const ModeEntry> modes();
const ModeEntry* find_mode(int mode);

// Runs one frame of the game, as the caller runs its frames.
using FrameFn = std::function<void()>;

struct LevelList {
    std::vector<int> levels;             // the level numbers that have a template, in order
    std::vector<std::string> problems;   // errors logged while the scene was built, and gaps in the numbers
};
// Loads the mode's scene (writing "mode" and the level key, level 1, to the store) and reads its levels.
// A scene that does not play the mode yet gives no levels and no problems.
LevelList list_levels(core::Engine& engine, const ModeEntry& mode, const FrameFn& frame);

struct PlayResult {
    bool won = false;
    std::string why;           // "won", or what went wrong and what the autopilot was doing
    double simulated = 0;      // seconds of game time from the scene load to the result
    double wall_ms = 0;
    std::uint64_t state = 0;   // state_hash() at the result
};
// Stores the mode and level, loads the scene and lets the autopilot play it until the level is won or
// failed, or `limit` seconds of game time have gone by.
PlayResult play_level(core::Engine& engine, const ModeEntry& mode, int level, double limit, const FrameFn& frame);

// A hash of every body's pose (the active scene's and the survivors', hidden ones too) and of the whole
// settings store. Two runs with the same seed and step give the same hash.
std::uint64_t state_hash(const core::Engine& engine);

}  // namespace autopilot
