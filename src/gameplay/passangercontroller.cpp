/*
 * Runs what happens when the bus enters a route point. The trigger first ends any pending call to
 * the next stop, then takes one branch: pickup sends figures to the bus, drop sends them from it,
 * and finish schedules the win. The stops share the level, the starter screen and the current
 * walker through static instances, and missing ones cut the work short. A drop goes on after the
 * trigger returns, in coroutines and a delayed call that lift the fade and raise the call banner.
 */
#include "gameplay/passangercontroller.h"

#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/Timer.h"
#include "gameplay/InGamePanels.h"
#include "gameplay/passangerMovement.h"
#include "gameplay/scene_access.h"
#include "platform/ui/animator.h"
#include "state/GameManager1.h"
#include "state/game_services.h"

using gameplay::entry;
using gameplay::set_shown;

void passangercontroller::on_enable() {
    instance = core::Ref<passangercontroller>(this);
    if (LevelHandle::instance)
        gameplay::set_figure_bool(entry(LevelHandle::instance->passangers, GameManager1::passangerno), "idle", true);
}

void passangercontroller::on_trigger_enter(const core::Collision& other) {
    core::GameObject* bus = other.game_object();
    if (!bus || !bus->compare_tag("Player")) return;
    if (GameStarter::instance) set_shown(GameStarter::instance->GameTime, false);
    // This has to run before dropcontrols, which sets calling_ again; the other way round, a drop
    // would cancel its own banner.
    answer_call();
    if (pickup) {
        pickupcontrols(*bus);
    } else if (dropup) {
        dropcontrols(*bus);
    } else if (finish) {
        invoke("GameCompleted", 0.5f);
        // The bus is held still during the half second before GameCompleted runs.
        gameplay::set_kinematic(bus, true);
    }
}

void passangercontroller::pickupcontrols(core::GameObject& bus) {
    if (GameStarter::instance) GameStarter::instance->fade_saying("Passengers boarding");
    gameplay::set_kinematic(&bus, true);
    InGamePanels::show_driving_controls(prefs(*this).get_int("mode"), false);
    if (!LevelHandle::instance) return;
    LevelHandle& level = *LevelHandle::instance;
    level.off_all_Passangers();
    if (level.is_packages && dropposition)
        for (auto& p : level.passangers)
            if (p) p->transform().set_position(dropposition->transform().position());

    static constexpr const char* kBusTargets[] = {"Target", "Target (1)", "Target (2)"};
    for (std::size_t i = 0; i < level.passangers.size(); ++i) {
        // The figure is shown before the instance is read: if showing it enables its walker,
        // on_enable makes that walker the instance, and the target below goes to it.
        set_shown(level.passangers[i], true);
        if (i > 2) continue;  // only the first three figures walk
        if (auto* third = gameplay::walker_of(entry(level.passangers, 2))) third->target2.reset();
        if (!passangerMovement::instance) continue;
        core::Ref<core::GameObject> spot(bus.find_child(kBusTargets[i]));
        passangerMovement& walker = *passangerMovement::instance;
        if (i == 0) walker.target = spot;
        else if (i == 1) walker.target1 = spot;
        else walker.target2 = spot;
    }
    // Shown after the loop, because on_enable of a walker hides its whole bag list and would undo
    // this if a figure were enabled later.
    if (level.is_packages && passangerMovement::instance)
        set_shown(entry(passangerMovement::instance->bag, level.temp), true);
    for (auto& p : level.passangers) {
        gameplay::set_figure_bool(p, "idle", false);
        gameplay::set_figure_bool(p, "walking", true);
    }
    level.set_all_picksupPoints();
    game_object().set_active(false);
}

// The bus comes to rest wherever it first touches the stop's volume, up to a bus length short of the
// stop's middle or at an angle. Alighting passengers start at the bus and walk straight to their
// destinations; left where the stop has them, the way to them could cross the bus's door, and a passenger
// who walks into the door boards again. So the destinations are laid out round the bus as they lie
// round the stop, on the pavement side behind the door, wherever the bus stands.
void passangercontroller::lay_destinations_round(const core::GameObject& bus) {
    // Only the yaw of stop and bus is used, so a bus leaning on a slope does not tilt the layout.
    // Example with both yaws 0: stop at x 10, z 10, destination at x 13, z 6, offset 3 and -4;
    // with the bus at x 10, z 5 the destination moves to x 13, z 1.
    const core::Transform& here = transform();
    const core::Transform& there = bus.transform();
    const core::Quaternion stop_yaw = core::Quaternion::euler(0, here.euler_angles().y, 0);
    const core::Quaternion bus_yaw = core::Quaternion::euler(0, there.euler_angles().y, 0);
    for (const auto* spot : {&dropposition, &dropposition1, &dropposition2}) {
        if (!*spot) continue;
        core::Transform& t = (*spot)->transform();
        const core::Vector3 offset = stop_yaw.inverse() * (t.position() - here.position());
        const core::Quaternion turn = stop_yaw.inverse() * t.rotation();
        const core::Vector3 laid = there.position() + bus_yaw * offset;
        // The destination keeps its own height; only x, z and the heading follow the bus.
        t.set_position_and_rotation({laid.x, t.position().y, laid.z}, bus_yaw * turn);
    }
}

void passangercontroller::dropcontrols(core::GameObject& bus) {
    gameplay::set_kinematic(&bus, true);
    InGamePanels::show_driving_controls(prefs(*this).get_int("mode"), false);
    if (GameStarter::instance) GameStarter::instance->fade_saying("Passengers leaving");
    if (!LevelHandle::instance) return;
    LevelHandle& level = *LevelHandle::instance;
    // Parcel drops skip the layout and start the figures at dropposition itself, not at the bus.
    if (!level.is_packages) lay_destinations_round(bus);
    // alighting_ lets end_alighting() return true once for this drop; calling_ lasts until the
    // fade routine uses it or answer_call clears it.
    alighting_ = true;
    calling_ = true;
    const core::Vector3 from = level.is_packages && dropposition ? dropposition->transform().position()
                                                                 : bus.transform().position();
    for (auto& p : level.passangers)
        if (p) p->transform().set_position(from);
    for (std::size_t i = 0; i < level.passangers.size(); ++i) {
        set_shown(level.passangers[i], true);
        if (i > 2 || !passangerMovement::instance) continue;
        passangerMovement& walker = *passangerMovement::instance;
        if (i == 0) walker.target = dropposition;
        else if (i == 1) walker.target1 = dropposition1;
        else walker.target2 = dropposition2;
    }
    for (auto& p : level.passangers) gameplay::set_figure_bool(p, "walking", true);
    start_routine(disableFadeScreen());
    // The drop buys time on the level clock: 12 seconds left become 42.
    if (Timer::instance) Timer::instance->StartTime += 30.0f;
}

core::Routine passangercontroller::disableFadeScreen() {
    co_await core::wait_real_seconds(1.0f);
    if (LevelHandle::instance) {
        LevelHandle& level = *LevelHandle::instance;
        // The figure gets its tag a second after the drop began, not at once.
        if (auto p = entry(level.passangers, GameManager1::passangerno)) p->set_tag("Passenger");
        if (level.is_packages) start_routine(disableFadeScreen(true));
    }
    if (GameStarter::instance) GameStarter::instance->completefade();
    // If the call was answered during that second, calling_ is already false and no banner is
    // queued. The exchange also clears it, so one drop queues one banner.
    if (std::exchange(calling_, false)) invoke("ShowCallPanel", 3.0f);
}

// The bool only selects this overload. It starts after the first routine's one-second wait, so for
// a parcel drop the level's points are set about seven real seconds after the bus arrived.
core::Routine passangercontroller::disableFadeScreen(bool /*nextactive*/) {
    co_await core::wait_real_seconds(6.0f);
    engine().log().info("waiting for face................");
    if (dropup && LevelHandle::instance) LevelHandle::instance->set_all_picksupPoints();
}

void passangercontroller::ShowCallPanel() {
    if (!LevelHandle::instance || !GameStarter::instance) return;
    const int n = int(LevelHandle::instance->picksanddroppoints.size());
    const int c = LevelHandle::instance->counter;
    // With 4 points the banner shows for counter 0 to 2, is left as it is at 3 and is hidden at 4.
    if (c < n - 1) set_shown(GameStarter::instance->callPanel, true);
    else if (c == n) set_shown(GameStarter::instance->callPanel, false);
}

void passangercontroller::answer_call() {
    if (GameStarter::instance) set_shown(GameStarter::instance->callPanel, false);
    if (!LevelHandle::instance) return;
    // Goes through the whole route, because the waiting drop usually belongs to a different stop
    // than the one just reached. Clearing calling_ stops a banner not yet queued; cancel_invoke
    // stops one already queued.
    for (auto& point : LevelHandle::instance->picksanddroppoints) {
        auto* stop = point ? point->get_component<passangercontroller>() : nullptr;
        if (!stop) continue;
        stop->calling_ = false;
        stop->cancel_invoke("ShowCallPanel");
    }
}

// A finish point wins in the passenger and snow modes; in parking the route's end wins instead.
void passangercontroller::GameCompleted() {
    const int mode = prefs(*this).get_int("mode");
    if (mode != 1 && mode != 3) return;
    if (InGamePanels* panels = InGamePanels::of_mode(mode)) panels->Win_game();
}
