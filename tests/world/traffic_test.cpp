// The street's moving parts over small fixture scenes: the lights' cycle and shared flag, cars halting at
// red and going on at green, a car the bus hits blowing up and coming back, the police car's lamps and
// siren, pedestrians knocked down by the bus and walking on without bodies far from it, spinning parts
// and the one-shot triggers.

#include <string>

#include <gtest/gtest.h>

#include "platform/audio/clip_library.h"
#include "platform/core/render_components.h"
#include "platform/ui/particles.h"
#include "support/game_fixture.h"
#include "world/SimulationBubble.h"
#include "world/moving_car.h"
#include "world/rotating.h"
#include "world/trafic_light.h"
#include "world/triggers.h"
#include "world/walkingDie.h"

namespace {

using core::GameObject;
using core::Ref;
using core::Vector3;

constexpr float kStep = 1.0f / 50.0f;  // frames of one physics step each

struct Street : ::testing::Test {
    testing_support::GameFixture f;
    audio::ClipLibrary clips{f.t.log};

    void SetUp() override {
        clips.add_standard_clips();
        f.t.load([](core::Scene&) {});
    }
    core::Engine& engine() { return f.engine(); }
    void run(float seconds, float dt = kStep) { f.t.run_for(seconds, dt); }

    GameObject& point(const std::string& name, Vector3 at, float heading = 0) {
        GameObject& o = engine().create_object(name);
        o.transform().set_position_and_rotation(at, core::Quaternion::euler(0, heading, 0));
        return o;
    }
    // A car on a loop: a kinematic body with a solid box, as the street builder makes them.
    moving_car& car(const std::string& name, std::vector<GameObject*> loop, int start = 0) {
        GameObject& o = engine().create_object(name);
        auto& body = o.add_component<physics::Body>();
        body.is_kinematic = true;
        body.use_gravity = false;
        auto& box = o.add_component<physics::BoxCollider>();
        box.center = {0, 0.75f, 0};
        box.size = {1.8f, 1.5f, 4.2f};
        o.add_component<audio::Source>().play_on_awake = false;
        auto& c = o.add_component<moving_car>();
        for (GameObject* p : loop) c.drons_moves_point.push_back(p ? Ref<GameObject>(*p) : Ref<GameObject>());
        c.start_point = start;
        return c;
    }
    // A "car" volume: a static trigger box.
    GameObject& car_volume(Vector3 at, Vector3 size) {
        GameObject& o = point("Car Volume", at);
        o.set_tag("car");
        auto& box = o.add_component<physics::BoxCollider>();
        box.is_trigger = true;
        box.size = size;
        return o;
    }
    // The player's bus: a heavy body without gravity, so it only moves when pushed or given a speed.
    physics::Body& bus(Vector3 at) {
        GameObject& o = point("Bus", at);
        o.set_tag("Player");
        auto& body = o.add_component<physics::Body>();
        body.mass = 8000;
        body.use_gravity = false;
        auto& hull = o.add_component<physics::BoxCollider>();
        hull.center = {0, 1.5f, 0};
        hull.size = {2.5f, 3, 11};
        return body;
    }
    GameObject& sound_hooks() {
        GameObject& o = engine().create_object("Sound Hooks");
        o.set_tag("interactiveSound");
        o.add_component<audio::Source>().play_on_awake = false;
        auto& hooks = o.add_component<interactiveSound>();
        hooks.female_sound = clips.get(audio::clips::kCryFemale);
        hooks.male_sound = clips.get(audio::clips::kCryMale);
        return o;
    }
};

// --- the lights ----------------------------------------------------------------------------------------

struct Lamps {
    GameObject *green, *yellow, *red;
};

Lamps lamps_of(Street& s, trafic_light& light) {
    Lamps l{&s.point("Green", {}), &s.point("Yellow", {}), &s.point("Red", {})};
    light.green_light = Ref<GameObject>(*l.green);
    light.yellow_light = Ref<GameObject>(*l.yellow);
    light.red_light = Ref<GameObject>(*l.red);
    return l;
}

TEST_F(Street, TheLightCyclesGreenYellowRedYellowInFourteenSeconds) {
    auto& light = engine().create_object("Light").add_component<trafic_light>();
    const Lamps lamps = lamps_of(*this, light);
    auto& second = engine().create_object("Light 2").add_component<trafic_light>();
    lamps_of(*this, second);
    const struct {
        float at;  // seconds of play
        bool green, yellow, red, flag;
    } cases[] = {
        {0.5f, true, false, false, false}, {4, true, false, false, false},   {6, false, true, false, false},
        {6.5f, false, false, true, true},  {12, false, false, true, true},   {12.5f, false, true, false, false},
        {14, false, true, false, false},   {14.5f, true, false, false, false}, {20.5f, false, false, true, true},
    };
    const float at_14_5 = 1.5f;  // back at green, the overshoot past 15 dropped
    // Steps of 1/64 s add up exactly, so each boundary falls where the table puts it.
    float played = 0;
    for (const auto& c : cases) {
        run(c.at - played, 1.0f / 64);
        played = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(lamps.green->active_self(), c.green);
        EXPECT_EQ(lamps.yellow->active_self(), c.yellow);
        EXPECT_EQ(lamps.red->active_self(), c.red);
        EXPECT_EQ(GameManager1::is_light_red, c.flag);
        EXPECT_FLOAT_EQ(second.lighting_time, light.lighting_time);  // placed together, in step
        if (c.at == 14.5f) {
            EXPECT_NEAR(light.lighting_time, at_14_5, 0.02f);
        }
    }

    // Gone while red (the scene leaves, the traffic is hidden), the lights leave no red behind them.
    ASSERT_TRUE(GameManager1::is_light_red);
    light.game_object().set_active(false);
    second.game_object().set_active(false);
    EXPECT_FALSE(GameManager1::is_light_red);
}

// --- the cars ------------------------------------------------------------------------------------------

// Two cars: one driving north up a long straight through a "car" volume, one on a loop of its own.
struct Cars : Street {
    moving_car* north = nullptr;
    moving_car* other = nullptr;

    void SetUp() override {
        Street::SetUp();
        GameObject& a = point("A", {0, 0, 0});
        GameObject& b = point("B", {0, 0, 400});
        north = &car("North", {&a, &b}, 0);
        GameObject& c = point("C", {50, 0, 0}, 90);
        GameObject& d = point("D", {50, 0, 100}, 270);
        other = &car("Other", {&c, &d}, 1);
        f.t.frames(1, kStep);
    }
    float z(const moving_car& c) const { return c.transform().position().z; }
    // Steps until the northbound car has passed z.
    void drive_to(float at) {
        for (int i = 0; i < 2000 && z(*north) < at; ++i) f.t.frames(1, kStep);
    }
};

TEST_F(Cars, DriveAtSixToThirteenMetresASecondTakingEachWaypointsHeading) {
    // Put at its start point D, where its first step finds it: it takes D's heading and makes for C.
    EXPECT_EQ(other->transform().position(), (Vector3{50, 0, 100}));
    EXPECT_NEAR(other->transform().euler_angles().y, 270, 1e-3f);
    EXPECT_EQ(other->count, 0);
    EXPECT_EQ(other->temp.get()->name(), "C");
    for (int i = 0; i < 100; ++i) {
        const float before = z(*north);
        f.t.frames(1, kStep);
        const float moved = z(*north) - before;
        EXPECT_GE(moved, 6 * kStep - 1e-4f);
        EXPECT_LE(moved, 13 * kStep + 1e-4f);
        EXPECT_EQ(north->speed, std::floor(north->speed));
    }
    run(12);  // the other has reached C, taken its heading and turned round for D
    EXPECT_EQ(other->count, 1);
    EXPECT_EQ(other->temp.get()->name(), "D");
}

TEST_F(Cars, ACarEnteringAVolumeOnRedHaltsEveryCarUntilItStaysThereOnGreen) {
    car_volume({0, 1, 30}, {3, 2, 4});
    drive_to(20);
    GameManager1::is_light_red = true;
    drive_to(28.5f);  // inside now
    f.t.frames(2, kStep);
    EXPECT_FALSE(moving_car::stop_moving);
    const Vector3 halted = north->transform().position(), also = other->transform().position();
    run(3);
    EXPECT_EQ(north->transform().position(), halted);
    EXPECT_EQ(other->transform().position(), also);

    GameManager1::is_light_red = false;  // yellow, then green
    f.t.frames(2, kStep);
    EXPECT_TRUE(moving_car::stop_moving);
    run(1);
    EXPECT_GT(z(*north), halted.z + 5);
    EXPECT_NE(other->transform().position(), also);
}

TEST_F(Cars, OnlyAnEntryDuringRedStopsThem) {
    // Entered on yellow (not red): it drives through.
    car_volume({0, 1, 30}, {3, 2, 4});
    drive_to(28);
    f.t.frames(3, kStep);
    EXPECT_TRUE(moving_car::stop_moving);

    // Entered on green, still inside a long volume when red begins: it drives on too.
    car_volume({0, 1, 80}, {3, 2, 40});
    drive_to(62);
    GameManager1::is_light_red = true;
    f.t.frames(5, kStep);
    EXPECT_TRUE(moving_car::stop_moving);
    EXPECT_GT(z(*north), 62.5f);
}

TEST_F(Cars, AMissingWaypointIsWaitedAtOneStepThenSkipped) {
    GameObject& e = point("E", {-50, 0, 0});
    GameObject& g = point("G", {-50, 0, 0.1f}, 45);
    moving_car& gappy = car("Gappy", {&e, nullptr, &g}, 0);
    f.t.frames(1, kStep);  // starts at E, already there: takes E's heading and looks at the gap
    EXPECT_EQ(gappy.count, 1);
    EXPECT_EQ(gappy.temp.get(), &e);
    f.t.frames(1, kStep);  // still at E: on to the entry after the gap
    EXPECT_EQ(gappy.count, 2);
    EXPECT_EQ(gappy.temp.get(), &g);
    f.t.frames(1, kStep);
    EXPECT_EQ(gappy.transform().position(), (Vector3{-50, 0, 0.1f}));
    EXPECT_NEAR(gappy.transform().euler_angles().y, 45, 1e-3f);
}

TEST_F(Cars, ACarTheBusHitsStandsThereBlowsUp0_7sLaterAndIsBack10sAfter) {
    GameObject& explosion = engine().templates().create("Explosion");
    explosion.add_component<ui::ParticleEffect>().burst = 40;
    explosion.add_component<audio::Source>().play_on_awake = false;
    auto& gone = explosion.add_component<destroy_auto>();
    gone.time = 2;
    north->explosion_particle = Ref<GameObject>(explosion);
    north->explosion_sound = clips.get(audio::clips::kExplosion);
    bus({0, 0, 30});

    for (int i = 0; i < 500 && !north->is_invoking("destroy_car"); ++i) f.t.frames(1, kStep);
    ASSERT_TRUE(north->is_invoking("destroy_car")) << "the car never met the bus";
    const Vector3 crashed_at = north->transform().position();
    run(0.66f);
    EXPECT_TRUE(north->game_object().active_self());
    // Wrecked, it stands where it met the bus instead of ploughing on through it.
    EXPECT_EQ(north->transform().position(), crashed_at);
    run(0.06f);
    EXPECT_FALSE(north->game_object().active_self());
    const Vector3 where = north->transform().position();
    GameObject* blast = engine().active_scene()->find_root("Explosion(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->transform().position(), where);
    EXPECT_EQ(blast->transform().rotation(), core::Quaternion::identity());
    EXPECT_EQ(f.mixer->count_plays(audio::clips::kExplosion), 1u);
    EXPECT_EQ(f.mixer->last_play(audio::clips::kExplosion)->source, "/Explosion(Clone)");

    run(2.1f);
    EXPECT_EQ(engine().active_scene()->find_root("Explosion(Clone)"), nullptr);  // the blast took itself away
    run(7.5f);
    EXPECT_FALSE(north->game_object().active_self());
    for (int i = 0; i < 50 && !north->game_object().active_self(); ++i) f.t.frames(1, kStep);
    ASSERT_TRUE(north->game_object().active_self());  // back where it was, driving on to the same waypoint
    EXPECT_EQ(north->transform().position(), where);
    EXPECT_EQ(north->temp.get()->name(), "B");
    run(0.5f);
    EXPECT_GT(north->transform().position().z, where.z + 2);
}

TEST_F(Cars, ASceneStartsWithItsCarsDrivingWhateverTheLastLeftThemDoing) {
    moving_car::stop_moving = false;  // the last level went while they stood at a red light
    f.t.load([](core::Scene& s) {
        GameObject& o = s.create("Car");
        o.add_component<moving_car>();
    });
    EXPECT_TRUE(moving_car::stop_moving);
}

// --- the police car ------------------------------------------------------------------------------------

TEST_F(Street, ThePoliceLampsTakeTurnsAndTheSirenFallsSilentWhilePaused) {
    GameObject& police = engine().create_object("Police");
    auto& siren = police.add_component<audio::Source>();
    siren.play_on_awake = false;
    auto& lamps = police.add_component<police_siran>();
    GameObject& red = point("Red", {});
    GameObject& blue = point("Blue", {});
    lamps.red = Ref<GameObject>(red);
    lamps.blue = Ref<GameObject>(blue);
    GameManager1::is_sound_playing = false;  // before play starts
    f.t.frames(1, kStep);
    EXPECT_TRUE(blue.active_self());  // blue first
    EXPECT_FALSE(red.active_self());
    EXPECT_EQ(siren.volume(), 0);

    GameManager1::is_sound_playing = true;
    int swaps = 0;
    bool was_blue = true;
    for (int i = 0; i < 110; ++i) {  // 2.2 s
        f.t.frames(1, kStep);
        EXPECT_NE(red.active_self(), blue.active_self()) << "frame " << i;
        if (blue.active_self() != was_blue) ++swaps;
        was_blue = blue.active_self();
        EXPECT_FLOAT_EQ(siren.volume(), 0.7f);
    }
    EXPECT_EQ(swaps, 5);  // every 0.4 s

    // The pause panel: sound off, then time stopped. No physics step runs, the siren is silenced all
    // the same, and the lamps hold.
    GameManager1::is_sound_playing = false;
    engine().time().set_time_scale(0);
    const bool blue_now = blue.active_self();
    f.t.frames(30, kStep);
    EXPECT_EQ(siren.volume(), 0);
    EXPECT_EQ(blue.active_self(), blue_now);
}

// --- pedestrians ---------------------------------------------------------------------------------------

struct Pedestrians : Street {
    GameObject& pedestrian(const std::string& name, Vector3 at, bool female, bool animated = true) {
        GameObject& o = point(name, at);
        auto& body = o.add_component<physics::Body>();
        body.mass = 70;
        body.use_gravity = false;
        body.freeze_rotation = true;
        body.drag = 2;
        auto& capsule = o.add_component<physics::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.7f;
        capsule.center = {0, 0.95f, 0};
        auto& walker = o.add_component<paths::PathFollower>();
        walker.waypoints = {Ref<GameObject>(point(name + " Away", at + Vector3{40, 0, 0}))};
        walker.speed = 0.5f;
        if (animated) {
            auto& anim = o.add_component<ui::Animator>();
            anim.add_bool("Die");
            anim.add_state("Walk", 1, true);
            anim.add_state("Dead", 0.5f);
            anim.add_transition({"", "Dead", {{"Die", true}}});
        }
        o.add_component<walkingDie>().is_famele = female;
        return o;
    }
};

TEST_F(Pedestrians, HitByTheBusTheyFallCryByTheirSexAndComeBackOnTheirFeet) {
    sound_hooks();
    const struct {
        const char* name;
        bool female, animated;
        std::string_view cry;
    } cases[] = {
        {"Woman", true, true, audio::clips::kCryFemale},
        {"Man", false, true, audio::clips::kCryMale},
        {"Figure", false, false, audio::clips::kCryMale},  // no animator: it still cries and goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.mixer->clear_plays();
        GameObject& person = pedestrian(c.name, {0, 0, 0}, c.female, c.animated);
        f.t.frames(2, kStep);
        physics::Body& hitting = bus({0, 0, -12});
        hitting.set_velocity({0, 0, 8});
        auto* walker = person.get_component<paths::PathFollower>();
        auto* anim = person.get_component<ui::Animator>();

        for (int i = 0; i < 200 && f.mixer->count_plays(c.cry) == 0; ++i) f.t.frames(1, kStep);
        EXPECT_EQ(f.mixer->count_plays(c.cry), 1u);
        EXPECT_EQ(f.mixer->count_plays(c.female ? audio::clips::kCryMale : audio::clips::kCryFemale), 0u);
        if (anim) {
            EXPECT_TRUE(anim->get_bool("Die"));
        }
        EXPECT_FALSE(walker->enabled());  // it stops walking as it falls
        hitting.game_object().set_active(false);

        run(1.9f);
        EXPECT_TRUE(person.active_self());  // lies 2 s
        run(0.2f);
        EXPECT_FALSE(person.active_self());
        run(4.8f);
        EXPECT_FALSE(person.active_self());  // away 5 s
        run(0.2f);
        EXPECT_TRUE(person.active_self());
        EXPECT_TRUE(walker->enabled());
        if (anim) {
            EXPECT_FALSE(anim->get_bool("Die"));  // on its feet again
        }
        EXPECT_EQ(f.mixer->count_plays(c.cry), 1u);
        engine().destroy(person);
        engine().destroy(hitting.game_object());
        f.t.frames(1, kStep);
    }
}

// Two walkers on the same path at the same pace, one under a bubble and one on its own: the bubble's
// is out of the physics far from the bus and back in near it, and they stay side by side all along.
TEST_F(Pedestrians, FarFromTheBusTheyWalkOnWithoutBodiesAndTakeThemBackAtRestNearIt) {
    GameObject& street = point("Traffic", {});
    GameObject& managed = pedestrian("Managed", {0, 0, 0}, true);
    managed.set_parent(&street);
    GameObject& look_ahead = managed.create_child("Look Ahead");
    auto& ahead = look_ahead.add_component<physics::BoxCollider>();
    ahead.is_trigger = true;
    ahead.center = {0, 1, 2.5f};
    GameObject& alone = pedestrian("Alone", {0, 0, 60}, false);
    auto& bubble = street.add_component<SimulationBubble>();
    bubble.radius = 20;
    bubble.watch(managed);
    physics::Body& hull = bus({0, 0, -100});
    auto* body = managed.get_component<physics::Body>();
    auto* capsule = managed.get_component<physics::CapsuleCollider>();
    auto in_physics = [&] { return body->in_world() && capsule->in_world() && ahead.in_world(); };
    auto side_by_side = [&] { return managed.transform().position().x == alone.transform().position().x; };
    auto bus_at = [&](float z) {
        hull.transform().set_position({managed.transform().position().x, 0, z});
        run(0.2f);
    };

    f.t.frames(3, kStep);
    EXPECT_FALSE(body->in_world() || capsule->in_world() || ahead.in_world());
    run(2);
    EXPECT_GT(managed.transform().position().x, 0.9f);
    EXPECT_TRUE(side_by_side());

    bus_at(-19);  // within the radius: back in, at rest, where it walked to
    EXPECT_TRUE(in_physics());
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_TRUE(side_by_side());
    bus_at(-24);  // past the radius but not past its margin: it stays in
    EXPECT_TRUE(in_physics());
    bus_at(-26);
    EXPECT_FALSE(in_physics());
    EXPECT_TRUE(side_by_side());

    // Without a bus nothing changes.
    hull.game_object().set_active(false);
    hull.transform().set_position(managed.transform().position());
    run(1);
    EXPECT_FALSE(in_physics());
    EXPECT_TRUE(side_by_side());

    // Once its gravity is on (the bus has passed its look-ahead), it keeps its body wherever the bus goes.
    hull.game_object().set_active(true);
    bus_at(-10);
    EXPECT_TRUE(in_physics());
    body->use_gravity = true;
    bus_at(-100);
    EXPECT_TRUE(in_physics());
}

// --- spinning parts and the one-shot triggers ----------------------------------------------------------

TEST_F(Street, SpinningPartsTurnEveryFrameExceptOnRedAndTyresStopAfterTheirTime) {
    GameObject& fan = point("Fan", {});
    auto& spin = fan.add_component<rotating>();
    spin.yAngle = 3;
    f.t.frames(10);
    EXPECT_NEAR(fan.transform().euler_angles().y, 30, 1e-3f);
    f.t.frames(10, 1.0f / 20);  // a fixed amount a frame, however long the frame
    EXPECT_NEAR(fan.transform().euler_angles().y, 60, 1e-3f);
    GameManager1::is_light_red = true;
    f.t.frames(10);
    EXPECT_NEAR(fan.transform().euler_angles().y, 60, 1e-3f);
    GameManager1::is_light_red = false;

    GameObject& tyre = point("Tyre", {});
    tyre.set_active(false);  // set up as the scene data sets it, before it becomes active
    auto& wheel = tyre.add_component<rotating>();
    wheel.xAngle = 5;
    wheel.is_self = true;
    wheel.is_tyre_off = true;
    wheel.wait_time = 1;
    tyre.set_active(true);
    run(0.9f);
    EXPECT_FLOAT_EQ(wheel.xAngle, 5);
    run(0.2f);
    EXPECT_FLOAT_EQ(wheel.xAngle, 0);  // stopped
    tyre.set_active(false);
    EXPECT_FLOAT_EQ(wheel.xAngle, 5);  // hidden, it is ready to turn again
    tyre.set_active(true);
    run(0.5f);
    tyre.set_active(false);  // hidden before its stop: the stop is called off
    run(1);
    tyre.set_active(true);
    EXPECT_FLOAT_EQ(wheel.xAngle, 5);
}

TEST_F(Street, DoorsOpenForTheDoorSensorAndTheGateAndColourForTheBus) {
    auto animator = [&](const std::string& name) -> ui::Animator& {
        auto& a = point(name, {}).add_component<ui::Animator>();
        a.add_bool("OpenDoor");
        a.add_state("Closed", 1);
        a.add_state("gate_animation_levl6", 1);
        return a;
    };
    GameObject& volume = point("Depot Gate", {0, 0, 0});
    auto& box = volume.add_component<physics::BoxCollider>();
    box.is_trigger = true;
    box.size = {6, 4, 2};
    auto& doors = volume.add_component<triger2>();
    ui::Animator& left = animator("Left Door");
    ui::Animator& right = animator("Right Door");
    doors.myDoor = Ref<ui::Animator>(left);
    doors.myDoorright = Ref<ui::Animator>(right);
    auto& colour = volume.add_component<triggercolor>();
    auto& lamp = point("Lamp", {}).add_component<core::MeshRenderer>();
    lamp.color = core::Color::rgb(0, 200, 0);
    colour.material = Ref<core::MeshRenderer>(lamp);
    auto& gate_trigger = volume.add_component<Animationtriger>();
    ui::Animator& gate = animator("Gate");
    gate.set_enabled(false);
    gate_trigger.gate = Ref<ui::Animator>(gate);

    // The bus's hull (tagged "Player") arrives first: colour and gate, but no doors.
    physics::Body& hull = bus({0, 0, -8});
    f.t.frames(1, kStep);
    hull.transform().set_position({0, 0, 0});
    f.t.frames(2, kStep);
    EXPECT_FALSE(left.get_bool("OpenDoor"));
    EXPECT_EQ(lamp.color, (core::Color{1, 0, 0, 1}));
    EXPECT_TRUE(gate.enabled());
    EXPECT_EQ(gate.current_state(), "gate_animation_levl6");

    // Its door sensor ("cube") opens both doors, for good.
    GameObject& sensor = point("Door Sensor", {0, 0, -8});
    sensor.set_tag("cube");
    auto& sensing = sensor.add_component<physics::BoxCollider>();
    sensing.is_trigger = true;
    sensor.add_component<physics::Body>().is_kinematic = true;
    f.t.frames(1, kStep);
    sensor.transform().set_position({0, 1, 0});
    f.t.frames(2, kStep);
    EXPECT_TRUE(left.get_bool("OpenDoor"));
    EXPECT_TRUE(right.get_bool("OpenDoor"));
    sensor.transform().set_position({0, 1, -8});
    f.t.frames(2, kStep);
    EXPECT_TRUE(left.get_bool("OpenDoor"));
}

TEST_F(Street, SelfRemovingObjectsHideOrGoAfterTheirTime) {
    GameObject& hides = point("Hides", {});
    auto& a = hides.add_component<destroy_auto>();
    a.auto_disbale = true;
    a.time = 1;
    GameObject& goes = point("Goes", {});
    goes.add_component<destroy_auto>().time = 1;
    run(0.9f);
    EXPECT_TRUE(hides.active_self());
    EXPECT_NE(engine().active_scene()->find_root("Goes"), nullptr);
    run(0.2f);
    EXPECT_FALSE(hides.active_self());
    EXPECT_NE(engine().active_scene()->find_root("Hides"), nullptr);
    EXPECT_EQ(engine().active_scene()->find_root("Goes"), nullptr);
}

}  // namespace
