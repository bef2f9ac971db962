// A pickup and a drop on a three-figure passenger level, with real triggers: the figures walk to their
// own places on the bus, the first to arrive ends the boarding, and each stop adds 30 s.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/BusRecovery.h"
#include "support/game_fixture.h"

namespace {

using testing_support::panel;
using testing_support::ref;

struct BoardingScene : ::testing::Test {
    testing_support::GameFixture f;
    core::GameObject* bus = nullptr;
    core::GameObject* first_stop = nullptr;
    core::GameObject* drop_point = nullptr;
    LevelHandle* level = nullptr;
    Timer* timer = nullptr;
    BusRecovery* recovery = nullptr;
    core::Ref<core::GameObject> controls, success;

    static core::GameObject& trigger(core::GameObject& o, core::Vector3 size) {
        auto& box = o.add_component<physics::BoxCollider>();
        box.size = size;
        box.is_trigger = true;
        return o;
    }

    void SetUp() override {
        f.store.set_int("mode", 1);
        f.t.load([&](core::Scene& s) {
            auto& panels = s.create("Panels");
            panels.set_tag("ingamegui");
            auto& gui = panels.add_component<ingamegui>();
            controls = panel(panels, "Controls");
            success = panel(panels, "Success", false);
            gui.disable_obj = {controls};
            gui.level_success = success;

            auto& clock = s.create("GameTime");
            clock.add_component<ui::Text>();
            timer = &clock.add_component<Timer>();
            timer->StartTime = 100;

            auto& starter_obj = s.create("Starter");
            starter_obj.set_active(false);
            auto& starter = starter_obj.add_component<GameStarter>();
            starter.GameTime = ref(clock);
            starter.callPanel = panel(s.create("Call"), "CallPanel", false);
            starter.ingame_panel = panel(s.create("HUD"), "Hud");  // the bus is the player's to drive
            recovery = &s.create("Recovery").add_component<BusRecovery>();
            auto& fade = s.create("Fade");
            starter.fadeScreen = core::Ref<ui::Image>(&fade.add_component<ui::Image>());
            fade.add_component<ui::Animator>().add_state("fadeScreen", 1.0f);
            GameStarter::instance = core::Ref<GameStarter>(starter);

            bus = &s.create("Bus");
            bus->set_tag("Player");
            bus->transform().set_position({0, 1, -50});
            auto& body = bus->add_component<physics::Body>();
            body.use_gravity = false;
            bus->add_component<physics::BoxCollider>().size = {2.5f, 3, 10};
            const core::Vector3 seats[] = {{-1.5f, 0, 3}, {-1.5f, 0, 1}, {-1.5f, 0, -1}};
            const char* names[] = {"Target", "Target (1)", "Target (2)"};
            for (int i = 0; i < 3; ++i) bus->create_child(names[i]).transform().set_local_position(seats[i]);
            auto& door = bus->create_child("Door");
            door.transform().set_local_position({-1.5f, 0, 1});
            trigger(door, {1.5f, 3, 6}).add_component<PassengrPath>();

            auto& root = s.create("Level");
            level = &root.add_component<LevelHandle>();
            for (int i = 0; i < 3; ++i) {
                auto& figure = root.create_child("Figure" + std::to_string(i));
                figure.set_tag("Passenger");
                figure.transform().set_position({-8.0f - float(i), 1, 0});
                figure.add_component<physics::Body>().is_kinematic = true;
                figure.add_component<physics::SphereCollider>().radius = 0.3f;
                auto& anim = figure.add_component<ui::Animator>();
                anim.add_bool("idle");
                anim.add_bool("walking");
                figure.add_component<passangerMovement>();
                level->passangers.push_back(ref(figure));
            }

            // The first stop is outside the route list, so it can be reached while the list is hidden.
            first_stop = &trigger(root.create_child("FirstStop"), {6, 3, 12});
            auto& pickup = first_stop->add_component<passangercontroller>();
            pickup.pickup = true;
            auto& wait_spot = root.create_child("WaitSpot");
            wait_spot.transform().set_position({-8, 1, 0});
            pickup.dropposition = ref(wait_spot);

            drop_point = &trigger(root.create_child("DropPoint"), {6, 3, 12});
            drop_point->transform().set_position({0, 1, 80});
            auto& drop = drop_point->add_component<passangercontroller>();
            drop.dropup = true;
            core::Ref<core::GameObject>* spots[] = {&drop.dropposition, &drop.dropposition1, &drop.dropposition2};
            for (int i = 0; i < 3; ++i) {
                auto& spot = root.create_child("DropSpot" + std::to_string(i));
                // On the far side from the door: figures leave from the bus's centre and must not walk
                // through its boarding trigger, or they would board again.
                spot.transform().set_position({9.0f, 1, 78.0f + 2.0f * float(i)});
                trigger(spot, {2, 3, 2}).add_component<PassengerStop>();
                *spots[i] = ref(spot);
            }
            level->picksanddroppoints = {ref(root.create_child("Placeholder")), ref(*drop_point)};
            level->PointDirection = {ref(root.create_child("Arrow"))};
        });
    }

    void drive_to(const core::GameObject& target) {
        bus->transform().set_position(target.transform().position());
        bus->get_component<physics::Body>()->set_velocity({});
    }
    bool bus_frozen() const { return bus->get_component<physics::Body>()->is_kinematic; }
    passangerMovement& walker(int i) { return *level->passangers[std::size_t(i)]->get_component<passangerMovement>(); }
};

TEST_F(BoardingScene, PickupThenDropAddThirtySecondsEachAndEndTheRoute) {
    f.t.frames(2);  // the countdown starts
    drive_to(*first_stop);
    f.t.frames(2);
    EXPECT_TRUE(bus_frozen());
    EXPECT_FALSE(controls->active_self());
    EXPECT_FALSE(first_stop->active_self());
    EXPECT_TRUE(drop_point->active_self());
    EXPECT_EQ(walker(0).target.get(), bus->find_child("Target"));
    EXPECT_EQ(walker(1).target1.get(), bus->find_child("Target (1)"));
    EXPECT_EQ(walker(2).target2.get(), bus->find_child("Target (2)"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(level->passangers[std::size_t(i)]->active_self());

    const float before_boarding = timer->StartTime;
    f.t.run_for(4.0f);  // the fastest walker reaches the door
    EXPECT_FALSE(bus_frozen());
    EXPECT_TRUE(controls->active_self());
    for (auto& p : level->passangers) EXPECT_FALSE(p->active_self());
    // The countdown stood still, hidden, from the arrival to the boarding.
    EXPECT_GT(timer->StartTime, before_boarding + 30.0f - 4.0f);
    EXPECT_LE(timer->StartTime, before_boarding + 30.0f);

    const float before_drop = timer->StartTime;
    drive_to(*drop_point);
    f.t.frames(2);
    EXPECT_TRUE(bus_frozen());
    EXPECT_NEAR(timer->StartTime, before_drop + 30.0f, 0.1f);
    for (auto& p : level->passangers) EXPECT_TRUE(p->active_self());

    // The figure that boarded first was untagged; a still-tagged one reaches its spot and ends the route.
    f.t.run_for(8.0f);
    EXPECT_EQ(level->counter, 2);
    EXPECT_TRUE(f.t.logged("Passenger Stop script is calling"));
    f.t.run_for(3.6f);
    EXPECT_TRUE(success->active_self());
}

// Two passengers reaching their spots in the same physics step end the drop once, and with its end
// the bus is the player's again: controls shown, the countdown shown and running.
TEST_F(BoardingScene, ADropEndsOnceAndGivesTheBusBackWithItsControlsAndCountdown) {
    level->picksanddroppoints.push_back(ref(f.t.scene().create("Later Stop")));
    f.t.frames(2);
    drive_to(*first_stop);
    f.t.run_for(4.0f);
    drive_to(*drop_point);
    f.t.frames(2);
    ASSERT_EQ(level->counter, 1);
    EXPECT_FALSE(controls->active_self());
    EXPECT_FALSE(timer->game_object().active_self());

    auto& drop = *drop_point->get_component<passangercontroller>();
    core::Collision arrival;
    arrival.other = level->passangers[1];
    drop.dropposition->get_component<PassengerStop>()->on_trigger_enter(arrival);
    drop.dropposition1->get_component<PassengerStop>()->on_trigger_enter(arrival);
    EXPECT_EQ(level->counter, 2);
    EXPECT_EQ(std::count_if(f.t.sink->records().begin(), f.t.sink->records().end(),
                            [](const auto& r) { return r.text == "Passenger Stop script is calling"; }),
              1);
    EXPECT_TRUE(controls->active_self());
    EXPECT_TRUE(timer->game_object().active_self());
}

// The call to the next stop goes when the bus reaches a stop, and never stays over a result panel.
TEST_F(BoardingScene, TheCallPanelGoesAtTheNextStopAndWithTheResult) {
    core::GameObject& call = *GameStarter::instance->callPanel;
    f.t.frames(2);
    call.set_active(true);
    drive_to(*first_stop);
    f.t.frames(2);
    EXPECT_FALSE(call.active_self());

    call.set_active(true);
    ingamegui::instance->Win_game();
    EXPECT_FALSE(call.active_self());
    call.set_active(true);
    ingamegui::instance->fail_game();
    EXPECT_FALSE(call.active_self());
}

// A drop puts the call banner up a few seconds after it ends, the bus by then on its way. A call
// answered before that (the next pickup reached, the bus put back on the road, the level won) is not
// put up after all, over the wrong leg or the success panel.
enum class Answer { None, NextPickup, PutBack, Won };

std::string answer_name(const ::testing::TestParamInfo<Answer>& info) {
    static constexpr const char* kNames[] = {"None", "NextPickup", "PutBack", "Won"};
    return kNames[int(info.param)];
}

struct CallBanner : BoardingScene, ::testing::WithParamInterface<Answer> {};

TEST_P(CallBanner, IsNotPutUpOnceItsCallIsAnswered) {
    core::GameObject& next_pickup = trigger(f.t.scene().create("NextPickup"), {6, 3, 12});
    next_pickup.transform().set_position({0, 1, 140});
    auto& pickup = next_pickup.add_component<passangercontroller>();
    pickup.pickup = true;
    pickup.dropposition = ref(f.t.scene().create("NextWaitSpot"));
    next_pickup.set_active(false);
    // Five route points: at the pickup's leg and the one after it, the rules put the banner up.
    level->picksanddroppoints.push_back(ref(next_pickup));
    level->picksanddroppoints.push_back(ref(f.t.scene().create("LaterDrop")));
    level->picksanddroppoints.push_back(ref(f.t.scene().create("LastDrop")));
    core::GameObject& call = *GameStarter::instance->callPanel;

    // Destinations near the bus, so the drop is over well before the banner is due, 4 s after the arrival.
    auto& drop = *drop_point->get_component<passangercontroller>();
    for (auto* spot : {&drop.dropposition, &drop.dropposition1, &drop.dropposition2})
        (*spot)->transform().set_position((*spot)->transform().position() - core::Vector3{6, 0, 0});

    f.t.frames(2);
    drive_to(*first_stop);
    f.t.run_for(4.0f);
    drive_to(*drop_point);
    for (int frame = 0; frame < 150 && level->counter < 2; ++frame) f.t.frames(1);
    ASSERT_EQ(level->counter, 2);
    ASSERT_FALSE(bus_frozen());
    ASSERT_FALSE(call.active_self());

    switch (GetParam()) {
        case Answer::None: break;
        case Answer::NextPickup:
            drive_to(next_pickup);
            f.t.frames(2);
            ASSERT_EQ(level->counter, 3);
            break;
        case Answer::PutBack: recovery->recover(); break;
        case Answer::Won: ingamegui::instance->Win_game(); break;
    }
    f.t.run_for(4.0f);
    // Unanswered, the call does go up, and it goes when the bus is put back.
    EXPECT_EQ(call.active_self(), GetParam() == Answer::None);
    if (GetParam() == Answer::None) {
        recovery->recover();
        EXPECT_FALSE(call.active_self());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CallBanner,
                         ::testing::Values(Answer::None, Answer::NextPickup, Answer::PutBack, Answer::Won),
                         answer_name);

TEST_F(BoardingScene, WalkersAndRealTimeWaitsGoOnWhilePaused) {
    f.t.frames(2);
    drive_to(*first_stop);
    f.t.frames(2);
    const core::Vector3 start = level->passangers[0]->transform().position();
    f.engine().time().set_time_scale(0);
    f.t.run_for(1.0f);
    EXPECT_LT(core::Vector3::distance(level->passangers[0]->transform().position(),
                                      bus->find_child("Target")->transform().position()),
              core::Vector3::distance(start, bus->find_child("Target")->transform().position()));
}

}  // namespace
