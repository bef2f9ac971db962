/*
 * Builds the engine a test plays in and keeps the services it looks into afterwards. GameFixture
 * owns the store, analytics and control settings and hands them to the engine before it registers
 * types and adds the frame modules. A test then fills the store, loads scenes through `t` and
 * reads the results from the same members. The free helpers make child panels and wrap objects in
 * a Ref.
 */
#pragma once
// An engine with the game's services and every type registered, and small builders for the pieces of a
// gameplay scene: panels, countdown, starter, a level template with its route, a bus template.

#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/PassengrPath.h"
#include "gameplay/Timer.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/ingamegui.h"
#include "gameplay/passangerMovement.h"
#include "gameplay/passangercontroller.h"
#include "platform/audio/mixer.h"
#include "platform/audio/source.h"
#include "platform/core/core_types.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/world.h"
#include "platform/services/analytics.h"
#include "platform/store/store.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/controls.h"
#include "platform/vehicle/vehicle_types.h"
#include "state/GameManager1.h"
#include "state/GameManger.h"
#include "state/Loading.h"
#include "state/state_types.h"
#include "support/test_engine.h"
#include "world/interactiveSound.h"

namespace testing_support {

struct GameFixture {
    // Must stay the first member: analytics is constructed with its log, and the services below
    // are destroyed before it.
    TestEngine t;
    store::MemoryStore store;
    services::Analytics analytics{t.log};
    vehicle::ControlSettings controls;
    audio::Mixer* mixer = nullptr;

    explicit GameFixture(core::EngineConfig config = {}) : t(std::move(config)) {
        core::Engine& e = t.engine;
        e.provide<store::Store>(store);
        e.provide<services::Analytics>(analytics);
        e.provide<vehicle::ControlSettings>(controls);
        app::register_types(e.registry());
        app::add_frame_modules(e);
        // Nothing above provides a mixer, so it is looked up only after the app's own setup.
        mixer = &e.service<audio::Mixer>();
        // Static members outlive an engine, so they are reset before a test loads its first scene.
        e.registry().reset_statics();
    }

    core::Engine& engine() { return t.engine; }
    int events_with(const std::string& key) const { return int(analytics.count_with(key)); }
};

// A panel object under `parent`, hidden or shown.
inline core::Ref<core::GameObject> panel(core::GameObject& parent, std::string name, bool shown = true) {
    auto& o = parent.create_child(std::move(name));
    o.set_active(shown);
    return core::Ref<core::GameObject>(o);
}

inline core::Ref<core::GameObject> ref(core::GameObject& o) { return core::Ref<core::GameObject>(o); }

}  // namespace testing_support
