/*
 * Plays levels without a player and reports how they ended. list_levels loads a mode's scene and
 * reads which levels its starter can place; play_level engages the autopilot, loads the scene and
 * calls `frame` over and over until a result event, a sign of trouble or the time limit ends the
 * loop. Both choose the level through the store, which is written before load_scene. state_hash
 * condenses the end state to one number, so that runs can be compared.
 */
#include "autopilot/playtest.h"

#include <chrono>
#include <cstring>
#include <iomanip>
#include <sstream>

#include "autopilot/autopilot.h"
#include "platform/physics/body.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/store.h"

namespace autopilot {

namespace {

using services::cat;

constexpr ModeEntry kModes[] = {
    {1, "passenger", 2, "level_no", "GameStarter"},
    {4, "parking", 3, "Parking_level", "GameStarter"},
    {3, "snow", 4, "snow_level", "GameStarter"},
    {2, "race", 3, "race_level", "RacingMode"},
};

// A level with no bus by then was not placed.
constexpr double kPlaceSeconds = 20;
// Stuck this long, the autopilot will not get the bus going again.
constexpr float kGiveUpStuck = 60;

// 64-bit FNV-1a, fed piece by piece, so the order of the calls is part of the result.
class Hash {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        // The literal's closing zero byte marks the end of the text, so "ab" then "c" hashes
        // unlike "a" then "bc".
        bytes("", 1);
    }
    template <class T>
    void number(T v) {
        bytes(&v, sizeof v);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

// What the autopilot was doing: "autopilot stuck for 12 s, goal /Level 3(Clone)/Route/Stop 2".
std::string describe(const Autopilot& pilot) {
    std::string s = cat("autopilot ", pilot.state());
    if (pilot.stuck_seconds() > 1) s += cat(" for ", int(pilot.stuck_seconds()), " s");
    if (!pilot.goal().empty()) s += cat(", goal ", pilot.goal());
    return s;
}

}  // namespace

std::span<const ModeEntry> modes() { return kModes; }

const ModeEntry* find_mode(int mode) {
    // Compared by number, not by index: the rows need not be in mode order, and an unknown mode
    // gives null.
    for (const ModeEntry& m : kModes)
        if (m.mode == mode) return &m;
    return nullptr;
}

LevelList list_levels(core::Engine& engine, const ModeEntry& mode, const FrameFn& frame) {
    LevelList list;
    auto& store = engine.service<store::Store>();
    store.set_int("mode", mode.mode);
    store.set_int(mode.level_key, 1);
    const auto* memory = engine.find_service<services::MemorySink>();
    // Errors logged before the load are not this mode's, so only records from this index on are
    // taken.
    const std::size_t logged = memory ? memory->records().size() : 0;
    engine.load_scene(mode.scene);
    frame();
    if (memory)
        for (std::size_t i = logged; i < memory->records().size(); ++i)
            if (memory->records()[i].level == services::LogLevel::Error)
                list.problems.push_back(memory->records()[i].text);

    const core::TypeInfo* starter = engine.registry().find(mode.starter);
    const core::FieldInfo* field = starter ? starter->find_field("Levels") : nullptr;
    // Without the starter, its Levels field or the right scene, the list has no levels, only the
    // problems logged so far.
    if (!field || engine.active_scene_index() != mode.scene) return list;
    const core::Component* c = engine.live_component(*starter);
    if (!c) return list;
    const core::Value levels = field->get(*c);
    const auto* slots = levels.get_if<core::ValueList>();
    if (!slots) return list;
    // The index is the level number, counted from 1; slot 0 is passed over and not reported when
    // empty.
    for (std::size_t i = 1; i < slots->size(); ++i) {
        const auto* object = (*slots)[i].get_if<core::Ref<core::GameObject>>();
        if (object && *object) list.levels.push_back(int(i));
        else list.problems.push_back(cat(mode.starter, ".Levels[", i, "] is empty: level ", i, " cannot be placed"));
    }
    return list;
}

PlayResult play_level(core::Engine& engine, const ModeEntry& mode, int level, double limit, const FrameFn& frame) {
    const auto wall_start = std::chrono::steady_clock::now();
    PlayResult result;
    auto& store = engine.service<store::Store>();
    store.set_int("mode", mode.mode);
    store.set_int(mode.level_key, level);
    // The level's result is the event its panels send.
    const auto& analytics = engine.service<services::Analytics>();
    // Taken before the load, so a result left by an earlier level is not read as this one's.
    std::uint64_t events_seen = last_sequence(analytics);
    Autopilot& pilot = autopilot_of(engine);
    const bool go_on = pilot.go_on;
    const float panel_pause = pilot.panel_pause;
    pilot.go_on = false;  // the result is what is wanted
    pilot.panel_pause = 0.25f;
    pilot.engage();
    engine.load_scene(mode.scene);
    frame();
    const double start = engine.time().unscaled_time();
    double next_bus_look = start;
    bool bus_seen = false;
    for (;;) {
        const double played = engine.time().unscaled_time() - start;
        Outcome outcome = Outcome::None;
        std::string key;
        for (const auto& event : events_after(analytics, events_seen)) {
            events_seen = event.sequence;
            if (const Outcome o = outcome_of(event); o == Outcome::Won || o == Outcome::Failed) {
                outcome = o;
                key = std::string(outcome_key(event));
                break;
            }
        }
        // The result is looked at before the scene, so a level that ends and leaves the scene in
        // one frame still counts by its event.
        if (outcome == Outcome::Won) {
            result.won = true;
            result.why = "won";
            break;
        }
        if (outcome == Outcome::Failed) {
            result.why = cat(key, "; ", describe(pilot));
            break;
        }
        if (engine.active_scene_index() != mode.scene) {
            result.why = cat("the game went to scene ", engine.active_scene_index(), " instead");
            break;
        }
        if (!pilot.engaged()) {
            result.why = "the autopilot was switched off";
            break;
        }
        if (pilot.stuck_seconds() > kGiveUpStuck) {
            result.why = cat("gave up, ", describe(pilot));
            break;
        }
        // Looked for about once a second, and no more once found. The 20 s are checked only when a
        // look fails, so a limit well below that ends the run with "no result" first.
        if (!bus_seen && engine.time().unscaled_time() >= next_bus_look) {
            bus_seen = engine.find_with_tag("Player") != nullptr;
            next_bus_look += 1;
            if (!bus_seen && played >= kPlaceSeconds) {
                result.why = cat("no bus after ", int(played), " s: the level was not placed");
                break;
            }
        }
        if (played >= limit) {
            result.why = cat("no result after ", int(limit), " s; ", describe(pilot));
            break;
        }
        frame();
    }
    result.simulated = engine.time().unscaled_time() - start;
    // Hashed while the autopilot still has the bus, so that the hand-back below cannot alter the
    // state compared.
    result.state = state_hash(engine);
    pilot.disengage();
    // Each way out of the loop is a break, so the settings come back whatever the result; the
    // autopilot itself is left off, even if it was on before.
    pilot.go_on = go_on;
    pilot.panel_pause = panel_pause;
    result.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    return result;
}

// Covers the live objects with a body and the store's entries, in the order the engine and the
// store give them, so two runs match only if that order does too.
std::uint64_t state_hash(const core::Engine& engine) {
    Hash h;
    engine.for_each_live_object([&](core::GameObject& o) {
        if (!o.get_component<physics::Body>()) return;
        const core::Transform& t = o.transform();
        const core::Vector3 p = t.position();
        const core::Quaternion q = t.rotation();
        h.text(o.path());
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.number(v);
        h.number(o.active_in_hierarchy());
    });
    if (const auto* store = engine.find_service<store::Store>())
        for (const store::Entry& e : store->entries()) {
            h.text(e.key);
            // The type goes in before the value, so that values of different types with the same
            // bytes still differ.
            h.number(int(e.type()));
            std::visit([&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) h.text(v);
                else h.number(v);
            }, e.value);
        }
    return h.value();
}

}  // namespace autopilot
