// The race: its course data as it is checked when read, the search screen's timings, the grid, the speed
// zones, the finish line's crossing orders and the race panels over the real scene 3 in mode 2, and every
// course raced by the opponent alone against a bus that never moves (the playtest and the scenarios win
// the races through input).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/FinishTrigger.h"
#include "gameplay/scene_access.h"
#include "modes/AISpeed.h"
#include "modes/OpponentSearching.h"
#include "modes/RaceClock.h"
#include "modes/RaceModeUI.h"
#include "modes/RacingLevelHandling.h"
#include "modes/RacingMode.h"
#include "platform/audio/source.h"
#include "platform/physics/body.h"
#include "platform/store/store.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphics.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/lights.h"
#include "scenes/academy_race_data.h"
#include "scenes/race_track.h"
#include "scenes/scene_fixture.h"
#include "state/Loading.h"

namespace {

using core::GameObject;
using nlohmann::json;
using scenes::check_races;
using scenes_testing::SceneFixture;
using scenes_testing::TempData;

// --- the course data ----------------------------------------------------------------------------------

json good_race(int number) {
    // Each value lies inside the limits quoted in the error texts below: the width of 14 is within
    // 10 to 24 m, the radius of 70 within 14 to 400 m, and the track opens with 220 m of straight
    // where the grid needs 30. A case that breaks one field therefore gives one error.
    json race = json::parse(R"({
        "level": 0, "reward": 100, "width": 14, "start": {"at": [0, -350], "heading": 0},
        "track": [{"straight": 220, "speed": 50}, {"turn": 90, "radius": 70, "speed": 45},
                  {"bridge": 120, "speed": 50}, {"straight": 100, "speed": 50}]
    })");
    // The level in the text is a placeholder that is overwritten here, so the same course can
    // stand as race 1, 2, 3 or 16.
    race["level"] = number;
    return race;
}

TEST(RaceDataTest, TheShippedRacesAreFifteenGrowingAndClean) {
    std::ifstream in(scenes_testing::repository_data() / scenes::kRacesFile);
    // The last two arguments make parse throw on malformed text and skip comments, so the data
    // file may carry comments.
    const auto set = check_races(json::parse(in, nullptr, true, true), scenes::kRacesFile);
    // The message is evaluated only when the assertion fails, which is when errors has a front
    // element to read.
    ASSERT_TRUE(set.errors.empty()) << set.errors.front();
    EXPECT_EQ(set.last, 15);
    EXPECT_GE(set.opponents.size(), 8u);
    // Sixteen entries, so a race's number is its index. Slot 0 stays 0 and cannot be the longest.
    std::vector<float> lengths(16, 0);
    int bridges = 0;
    for (int race = 1; race <= 15; ++race) {
        SCOPED_TRACE(race);
        const scenes::RaceData* r = set.find(race);
        ASSERT_NE(r, nullptr);
        lengths[std::size_t(race)] = scenes::race::Track(r->start, r->track).length();
        // The courses grow, a twistier one now and then a little shorter than the one before.
        if (race > 3) {
            // Race 4 is compared with race 1 and race 15 with race 12, so a course may be shorter
            // than its neighbour but not than the one three places back.
            EXPECT_GT(lengths[std::size_t(race)], lengths[std::size_t(race) - 3]);
        }
        for (const auto& p : r->track) bridges += p.kind == scenes::race::PieceKind::Bridge;
        if (race > 1) {
            // Rewards rise strictly from race to race, unlike the lengths. The previous race is
            // known to exist, because the ASSERT_NE in the pass before would have ended the test.
            EXPECT_GT(r->reward, set.find(race - 1)->reward);
        }
    }
    EXPECT_GT(bridges, 0);
    EXPECT_EQ(std::max_element(lengths.begin(), lengths.end()) - lengths.begin(), 15);
}

// Checks that one broken race costs only itself: it gives a single error line, and the sound races
// around it are still read.
TEST(RaceDataTest, EachBrokenCourseGivesOneLineAndIsLeftOut) {
    struct Case {
        const char* broken;  // merged into race 2
        // The whole expected line, or null where only its beginning is checked. The two null cases
        // must still be reported under "track", even the one that changes nothing but the start.
        const char* error;
    };
    const Case cases[] = {
        {R"({"reward": -1})", "races.json: level 2: field \"reward\": expected a whole number of coins, 0 or more, got -1"},
        {R"({"width": 40})", "races.json: level 2: field \"width\": expected from 10 to 24 metres, got 40"},
        {R"({"start": null})", "races.json: level 2: field \"start\" is missing"},
        {R"({"track": []})", "races.json: level 2: field \"track\": expected 1 to 60 pieces, got 0"},
        {R"({"track": [{"turn": 90, "radius": 70, "speed": 50}]})",
         "races.json: level 2: field \"track[0]\": the grid needs a straight of at least 30 m first"},
        {R"({"track": [{"straight": 100, "speed": 50}, {"turn": 5, "radius": 70, "speed": 50}]})",
         "races.json: level 2: field \"track[1].turn\": expected a bend of 10 to 270 degrees either way, got 5"},
        {R"({"track": [{"straight": 100, "speed": 50}, {"turn": 90, "radius": 8, "speed": 50}]})",
         "races.json: level 2: field \"track[1].radius\": expected from 14 to 400 metres (at least the road's width), got 8"},
        {R"({"track": [{"straight": 100, "speed": 200}]})",
         "races.json: level 2: field \"track[0].speed\": expected from 10 to 120 km/h, got 200"},
        {R"({"track": [{"straight": 100, "turn": 90, "speed": 50}]})",
         "races.json: level 2: field \"track[0]\": expected one of \"straight\", \"turn\" or \"bridge\""},
        {R"({"track": [{"straight": 100, "speed": 50}, {"bridge": 20, "speed": 50}]})", nullptr},
        {R"({"start": {"at": [0, 1300], "heading": 0}})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        json broken = good_race(2);
        // A merge patch replaces arrays whole, merges objects key by key and removes a key whose
        // value is null. That is why a case with a broken piece spells out its entire track, and
        // why {"start": null} produces the "is missing" error.
        broken.merge_patch(json::parse(c.broken));
        // The broken race sits between two sound ones, so the results tell a count from a number:
        // two races remain while last is still 3.
        const auto set = check_races(json{{"levels", {good_race(1), broken, good_race(3)}}}, "races.json");
        ASSERT_EQ(set.errors.size(), 1u) << ::testing::PrintToString(set.errors);
        if (c.error) EXPECT_EQ(set.errors[0], c.error);
        else EXPECT_TRUE(set.errors[0].starts_with("races.json: level 2: field \"track")) << set.errors[0];
        EXPECT_EQ(set.races.size(), 2u);
        EXPECT_EQ(set.find(2), nullptr);
        EXPECT_EQ(set.last, 3);
    }
}

TEST(RaceDataTest, ARaceBeyondTheLastAndABrokenOpponentAreOneLineEach) {
    // With nlohmann's brace syntax a list of pairs that begin with a string becomes an object, and
    // any other list an array. So "levels" is an array of two races and "opponents" an array of
    // three objects.
    const auto set = check_races(json{{"levels", {good_race(1), good_race(16)}},
                                      {"opponents", {{{"name", "Ada"}}, {{"name", ""}}, {{"name", "Bo"}}}}},
                                 "races.json");
    ASSERT_EQ(set.errors.size(), 2u) << ::testing::PrintToString(set.errors);
    EXPECT_EQ(set.errors[0], "races.json: level 16: field \"level\": the races end at 15, got 16");
    EXPECT_EQ(set.errors[1], "races.json: field \"opponents[1].name\": expected a name of 1 to 24 characters, got \"\"");
    EXPECT_EQ(set.races.size(), 1u);
    ASSERT_EQ(set.opponents.size(), 2u);
    // The error names position 1 of the file's list, while the kept list closes the gap: Bo moves
    // from index 2 to index 1.
    EXPECT_EQ(set.opponents[1].name, "Bo");
}

// --- the race scene -----------------------------------------------------------------------------------

// The search, the reveal, the versus emblem, the placement and the release, in seconds from the scene's
// first frame.
constexpr double kRevealed = 4.5, kVersus = 5.2, kPlaced = 7.2, kReleased = 11.0;
// Checks this long either side of a moment.
constexpr double kEps = 0.05;

// Scene 3 in mode 2 with the given race stored, loaded as the race panels load it.
struct Race {
    SceneFixture f;
    double start = 0;

    // The store is filled before the scene loads. The before callback runs after the two defaults,
    // so a case can add keys or replace the mode and race set here.
    explicit Race(int race, std::function<void(store::Store&)> before = {},
                  std::filesystem::path data = scenes_testing::repository_data())
        : f(std::move(data)) {
        f.store.set_int("mode", 2);
        f.store.set_int("race_level", race);
        if (before) before(f.store);
        // Read ahead of the load, so any time the load itself adds to the clock is counted by
        // time().
        start = now();
        f.load(3);
    }
    // Unscaled time keeps counting when the game is paused with a time scale of 0, so until()
    // cannot hang on a paused scene.
    double now() const { return f.t.engine.time().unscaled_time(); }
    // Game time since the scene's first frame began, when the search began.
    double time() const { return now() - start; }
    // The target is measured from the scene's start, and one already past runs no frame. The
    // overshoot is less than one frame, 0.017 s at the default step, so stopping kEps (0.05 s)
    // before a moment does not run into it. The 1e-6 keeps rounding in the summed time from adding
    // an extra frame.
    void until(double t, float dt = 1.0f / 60.0f) {
        while (time() < t - 1e-6) f.t.engine.frame(dt);
    }
    void for_seconds(double s) { until(time() + s); }

    OpponentSearching& search() { return f.component<OpponentSearching>("/Race GUI/Opponent Panel"); }
    // Looked up afresh on each call. It gives null before the race is placed, and again once the
    // finish line has taken the bus away after a loss.
    GameObject* bus() { return f.engine().find_with_tag("Player"); }
    GameObject* opponent() { return f.engine().find_with_tag("AI"); }
    // This and the two accessors below dereference objects that the placement creates, so call
    // them, and cross(), only after kPlaced.
    vehicle::AIDriver& driver() { return *RacingMode::instance->AIClone->get_component<vehicle::AIDriver>(); }
    RacingLevelHandling& course() { return *RacingMode::instance->temp_level->get_component<RacingLevelHandling>(); }
    FinishTrigger& finish() { return *course().finish_line->get_component<FinishTrigger>(); }
    RaceModeUI& gui() { return *RaceModeUI::instance; }
    bool shown(const core::Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
    // Puts a bus just before the finish line, rolling onto it, as if it had driven there.
    void cross(GameObject& bus) {
        // The bus starts 4 m short of the line and 0.3 m above it, turned the way the line faces.
        // At 12 m/s it would cover those 4 m in a third of a second, so the crossing comes from
        // physics movement and needs frames to be run afterwards.
        const core::Transform& line = course().finish_line->transform();
        bus.transform().set_position_and_rotation(line.position() - line.forward() * 4.0f + core::Vector3{0, 0.3f, 0},
                                                  line.rotation());
        if (auto* body = bus.get_component<physics::Body>()) body->set_velocity(line.forward() * 12.0f);
    }
    std::size_t events(std::string_view key) const { return f.analytics.count_with(key); }
};

template <class T>
bool shown(const core::Ref<T>& part) {
    // Serves references to components, which are shown when their object and all its parents are
    // active. An empty reference counts as not shown.
    return part && part->game_object().active_in_hierarchy();
}
// A GameObject is tested directly. As a non-template overload it is preferred over the template
// above for Ref<GameObject>.
bool shown(const core::Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }

// Walks through the search on one clock, looking just before and just after a moment, so a stage
// that comes early fails as surely as one that comes late.
TEST(RaceSceneTest, TheSearchRevealsAnOpponentThenPlacesTheRaceWithTheOpponentHeldThroughTheIntro) {
    Race r(1, [](store::Store& s) {
        s.set_string("username", "Ana");
        s.set_int("setavater", 2);
    });
    EXPECT_EQ(r.f.errors(), 0u);
    OpponentSearching& s = r.search();
    EXPECT_TRUE(shown(RacingMode::instance->OpponentPanel));
    EXPECT_TRUE(shown(s.searchingAudio));
    EXPECT_TRUE(s.searchingAudio->is_playing());
    EXPECT_FALSE(shown(s.selectedAudio));
    EXPECT_FALSE(shown(s.Versus));
    EXPECT_FALSE(shown(s.AINameDisplay));
    EXPECT_EQ(s.PlayerName->text, "Ana");
    EXPECT_EQ(s.Title->text, "Finding an opponent...");
    ASSERT_GT(s.PlayerAvatar.size(), 2u);
    // Exactly the avatar at the stored "setavater" of 2 may show. The assertion above makes sure
    // that index exists, since otherwise the loop could pass with none shown.
    for (std::size_t i = 0; i < s.PlayerAvatar.size(); ++i) EXPECT_EQ(shown(s.PlayerAvatar[i]), i == 2) << i;
    ASSERT_GE(s.AIAvatar.size(), 8u);
    // Names and faces are parallel lists: the one drawn index picks the face and the name checked
    // after the reveal.
    ASSERT_EQ(s.AINames.size(), s.AIAvatar.size());
    EXPECT_FALSE(shown(r.gui().ingame_panel));
    EXPECT_FALSE(RacingMode::instance->temp_level);

    r.until(kRevealed - kEps);
    EXPECT_FALSE(shown(s.selectedAudio));
    EXPECT_TRUE(s.contant->get_component<ui::Animator>()->enabled());
    r.until(kRevealed + kEps);
    EXPECT_TRUE(shown(s.selectedAudio));
    EXPECT_FALSE(shown(s.searchingAudio));
    EXPECT_FALSE(s.contant->get_component<ui::Animator>()->enabled());
    for (std::size_t i = 0; i < s.AIAvatar.size(); ++i) EXPECT_EQ(shown(s.AIAvatar[i]), int(i) == s.index) << i;
    EXPECT_TRUE(shown(s.AINameDisplay));
    EXPECT_EQ(s.AINameDisplay->text, s.AINames[std::size_t(s.index)]);
    EXPECT_EQ(s.Title->text, "Opponent found!");
    EXPECT_FALSE(shown(s.Versus));
    r.until(kVersus + kEps);
    EXPECT_TRUE(shown(s.Versus));
    EXPECT_FALSE(shown(s.selectedAudio));

    r.until(kPlaced - kEps);
    EXPECT_FALSE(RacingMode::instance->temp_level);
    EXPECT_EQ(r.bus(), nullptr);
    r.until(kPlaced + kEps);
    EXPECT_FALSE(shown(RacingMode::instance->OpponentPanel));
    ASSERT_TRUE(RacingMode::instance->temp_level);
    ASSERT_NE(r.bus(), nullptr);
    ASSERT_NE(r.opponent(), nullptr);
    EXPECT_TRUE(RacingMode::instance->clone);
    EXPECT_TRUE(shown(gameplay::entry(RacingMode::instance->PlayerBGMusic, RacingMode::instance->player_no)));
    // The opponent's place on the grid is the reference for two checks: within 0.5 m of it until
    // the release, and more than 10 m away four seconds after it.
    const core::Vector3 grid = r.opponent()->transform().position();
    EXPECT_FALSE(r.driver().enabled());

    r.until(kReleased - kEps);
    EXPECT_FALSE(r.driver().enabled());
    EXPECT_FALSE(shown(r.gui().ingame_panel));
    EXPECT_LT(core::Vector3::distance(grid, r.opponent()->transform().position()), 0.5f);
    r.until(kReleased + kEps);
    EXPECT_TRUE(r.driver().enabled());
    EXPECT_TRUE(shown(r.gui().ingame_panel));
    // The clone reference is set from the placement until the release, the same span in which the
    // opponent's driver is disabled.
    EXPECT_FALSE(RacingMode::instance->clone);
    r.for_seconds(4);
    EXPECT_GT(core::Vector3::distance(grid, r.opponent()->transform().position()), 10.0f);
    EXPECT_EQ(r.events("M2_LevelStart"), 1u);
    EXPECT_EQ(r.f.errors(), 0u);
}

TEST(RaceSceneTest, TheOpponentDrawnChangesFromRaceToRaceAndOnARestart) {
    Race r(1);
    std::set<int> drawn{r.search().index};
    for (int restart = 0; restart < 8; ++restart) {
        // Each load of the scene draws again. With the first draw that makes nine, of which at
        // least two must differ; the same opponent twice in a row is allowed.
        r.f.load(3);
        drawn.insert(r.search().index);
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST(RaceSceneTest, WithoutOpponentFacesOrAChosenAvatarTheSearchShowsNoneAndTheRaceGoesOn) {
    // Declared ahead of the Race, so it is destroyed after the scene that was loaded from its
    // folder.
    TempData data;
    std::ifstream in(scenes_testing::repository_data() / scenes::kRacesFile);
    json races = json::parse(in, nullptr, true, true);
    races["opponents"] = json::array();
    data.write(scenes::kRacesFile, races.dump());
    // 99 lies outside the player's avatars, so the loop below expects all of them hidden instead
    // of a fallback.
    Race r(1, [](store::Store& s) { s.set_int("setavater", 99); }, data.dir);
    OpponentSearching& s = r.search();
    EXPECT_TRUE(s.AIAvatar.empty());
    EXPECT_EQ(s.index, 0);
    for (const auto& avatar : s.PlayerAvatar) EXPECT_FALSE(shown(avatar));
    r.until(kVersus + kEps);
    EXPECT_FALSE(shown(s.AINameDisplay));
    EXPECT_TRUE(shown(s.Versus));
    r.until(kPlaced + kEps);
    EXPECT_NE(r.opponent(), nullptr);
}

TEST(RaceSceneTest, ASpeedZoneSetsTheOpponentsTopSpeedAndIgnoresThePlayersBus) {
    Race r(3);
    // The checks run between the placement and the release, while the opponent's driver is still
    // disabled, so it does not drive out of the zone it is put into.
    r.until(kPlaced + kEps);
    vehicle::AIDriver& driver = r.driver();
    const float before = driver.max_speed;
    GameObject* zone = nullptr;
    // Picks a zone whose speed differs from the driver's present top speed. With an equal one the
    // last check would pass even if the zone did nothing.
    for (const auto& child : RacingMode::instance->temp_level->find_child("Speed Zones")->children())
        if (child->get_component<AISpeed>()->Speed != before) zone = child.get();
    ASSERT_NE(zone, nullptr);
    auto into_zone = [&](GameObject& bus) {
        bus.transform().set_position_and_rotation(zone->transform().position() + core::Vector3{0, 0.5f, 0},
                                                  zone->transform().rotation());
        r.for_seconds(0.1);
    };
    // The player's bus goes first. Once the opponent has entered, its top speed already equals the
    // zone's, and a change wrongly caused by the player could no longer be seen.
    into_zone(*r.bus());
    EXPECT_EQ(driver.max_speed, before);
    into_zone(*r.opponent());
    EXPECT_EQ(driver.max_speed, zone->get_component<AISpeed>()->Speed);
}

TEST(RaceSceneTest, PauseSilencesTheBusAndResumeGivesItTheRunningEngineWhateverItHadBefore) {
    Race r(1);
    r.until(kReleased + 0.5);
    auto& engine_sound = *r.bus()->get_component<vehicle::Controller>();
    // Five values that match neither the silence of the pause nor the running sound, so the checks
    // after the resume show that fixed values are written and the earlier ones are not restored.
    engine_sound.set_engine_sound({0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    r.gui().paused_btn_pressed();
    r.f.frames(1);
    EXPECT_EQ(r.f.engine().time().time_scale(), 0);
    EXPECT_TRUE(r.shown(r.gui().pause_panel));
    EXPECT_FALSE(r.shown(r.gui().ingame_panel));
    EXPECT_FALSE(r.bus()->find_child("All Audio Sources")->active_self());
    const vehicle::EngineSound silent = engine_sound.engine_sound;
    for (float v : {silent.idle_volume, silent.min_volume, silent.max_volume, silent.min_pitch, silent.max_pitch}) EXPECT_EQ(v, 0);
    r.gui().resume_btn_pressed();
    r.f.frames(1);
    EXPECT_EQ(r.f.engine().time().time_scale(), 1);
    EXPECT_FALSE(r.shown(r.gui().pause_panel));
    EXPECT_TRUE(r.bus()->find_child("All Audio Sources")->active_self());
    const vehicle::EngineSound running = engine_sound.engine_sound;
    EXPECT_EQ(running.idle_volume, 1);
    EXPECT_EQ(running.min_volume, 1);
    EXPECT_EQ(running.max_volume, 1);
    EXPECT_EQ(running.min_pitch, 0.75f);
    EXPECT_EQ(running.max_pitch, 1.75f);
}

TEST(RaceSceneTest, TheHeadlightButtonsLightThePlayersBusOnly) {
    Race r(1);
    r.until(kReleased + kEps);
    auto& ours = *r.bus()->get_component<vehicle::Lights>();
    // Kept as a pointer because the opponent's bus may have no Lights, in which case its check is
    // skipped. The player's bus must have them.
    auto* theirs = r.opponent()->get_component<vehicle::Lights>();
    r.gui().LightOn();
    EXPECT_TRUE(ours.low_beam_on && ours.high_beam_on);
    if (theirs) {
        EXPECT_FALSE(theirs->low_beam_on || theirs->high_beam_on);
    }
    r.gui().LightOff();
    EXPECT_FALSE(ours.low_beam_on || ours.high_beam_on);
}

TEST(RaceSceneTest, TheBusFirstWinsTheOpponentStopsAndNextPaysOnceHoweverOftenTheWinIsReported) {
    Race r(1);
    r.until(kReleased + 1);
    r.cross(*r.bus());
    r.f.frames(3);
    ASSERT_TRUE(r.finish().isPlayer);
    // Read up to three frames after the real crossing, so the checks around the four-second wait
    // leave a margin of 0.1 s on both sides.
    const double crossed = r.time();
    physics::Body& body = *r.bus()->get_component<physics::Body>();
    EXPECT_EQ(body.mass, 5000);
    EXPECT_EQ(body.drag, 1.5f);
    EXPECT_FALSE(r.driver().enabled());
    EXPECT_TRUE(r.opponent()->get_component<physics::Body>()->is_kinematic);
    EXPECT_TRUE(r.shown(r.finish().cam));
    EXPECT_TRUE(r.bus()->get_component<vehicle::Controller>()->enabled());
    const RaceClock& clock = *r.f.engine().find_object_of_type<RaceClock>();
    // The clock is a reference to the live component, so its reading is copied here to be compared
    // once the success panel has opened.
    const float raced = clock.seconds;
    EXPECT_GT(raced, 0.9f);
    // The controller is still enabled right after the crossing. By 0.55 s it must be off and the
    // body frozen.
    r.until(crossed + 0.55);
    EXPECT_FALSE(r.bus()->get_component<vehicle::Controller>()->enabled());
    EXPECT_TRUE(body.is_kinematic);
    r.until(crossed + 3.9);
    EXPECT_FALSE(r.shown(r.gui().level_success));
    r.until(crossed + 4.1);
    EXPECT_TRUE(r.shown(r.gui().level_success));
    EXPECT_EQ(clock.seconds, raced);  // the clock stopped at the line
    EXPECT_EQ(r.events("M2_LevelWin"), 1u);
    EXPECT_EQ(r.events("M2_LevelFailed"), 0u);
    const int reward = r.gui().LevelReward[1];
    EXPECT_GT(reward, 0);
    EXPECT_EQ(r.gui().coins_txt->text, std::to_string(reward));
    EXPECT_EQ(r.f.store.get_int("coins"), 0);  // nothing is paid before next

    // The win reported again shows the panel again; next pays once.
    r.f.store.set_int("coins", 40);
    // Starting from 40 coins tells adding from overwriting. After two more reports and two presses
    // the total is 40 + reward, not 40 + 2 × reward, and the stored race goes from 1 to 2, not 3.
    r.gui().Win_game();
    r.gui().next_btn_pressed();
    r.gui().Win_game();
    EXPECT_TRUE(r.shown(r.gui().level_success));
    r.gui().next_btn_pressed();
    EXPECT_EQ(r.f.store.get_int("coins"), 40 + reward);
    EXPECT_EQ(r.f.store.get_int("race_level"), 2);
}

TEST(RaceSceneTest, TheOpponentFirstThenTheBusIsOneLossWithTheWorldRunning) {
    Race r(1);
    r.until(kReleased + 1);
    r.cross(*r.opponent());
    r.f.frames(3);
    ASSERT_TRUE(r.finish().isAI);
    const double crossed = r.time();
    EXPECT_TRUE(r.opponent()->get_component<physics::Body>()->is_kinematic);
    // Two seconds falls inside the four-second wait that the opponent's crossing began, so the bus
    // reaches the line while the loss is still pending.
    r.until(crossed + 2);
    r.cross(*r.bus());
    r.until(crossed + 4.1);
    EXPECT_TRUE(r.shown(r.gui().fail_panel));
    EXPECT_EQ(r.events("M2_LevelFailed"), 1u);
    EXPECT_EQ(r.bus(), nullptr);  // the finish line takes the bus away with the result
    // A second wait begun by the bus at about 2 s would end near 6 s. Running on to 7 s shows that
    // its crossing adds neither another loss nor a win.
    r.until(crossed + 7);
    EXPECT_EQ(r.events("M2_LevelFailed"), 1u);
    EXPECT_EQ(r.events("M2_LevelWin"), 0u);
    EXPECT_FALSE(r.shown(r.gui().level_success));
    EXPECT_EQ(r.f.engine().time().time_scale(), 1);
}

TEST(RaceSceneTest, WinningRaceFourOrFifteenAndPressingNextPaysItAndGoesOn) {
    const struct {
        int race;
        // Race 4 leads back to scene 3 for race 5. Race 15 is the last course, so it leads to
        // scene 1, the menu, though the stored race still moves on to 16.
        int scene;  // where next leads
    } cases[] = {{4, 3}, {15, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        Race r(c.race);
        r.until(kReleased + 0.5);
        r.cross(*r.bus());
        r.for_seconds(4.2);
        ASSERT_TRUE(r.shown(r.gui().level_success));
        r.gui().next_btn_pressed();
        EXPECT_EQ(r.f.store.get_int("coins"), r.gui().LevelReward[std::size_t(c.race)]);
        EXPECT_EQ(r.f.store.get_int("race_level"), c.race + 1);
        // This reference belongs to the present scene, so it is read before the frames below
        // replace that scene.
        const Loading& loading = *r.gui().loading_panel->get_component<Loading>();
        EXPECT_EQ(loading.scen_index, c.scene);
        EXPECT_EQ(loading.is_gamePlay, c.scene == 3);
        EXPECT_EQ(loading.waitTime, 3);
        EXPECT_EQ(r.f.engine().time().time_scale(), 1);
        // 2.8 s and then 3.3 s lie either side of the loading panel's wait of 3 s.
        r.for_seconds(2.8);
        EXPECT_EQ(r.f.engine().active_scene_index(), 3);
        r.for_seconds(0.5);
        EXPECT_EQ(r.f.engine().active_scene_index(), c.scene);
        if (c.scene == 3) {
            // The instance now belongs to the newly loaded scene, so this shows that the stored
            // race number was picked up.
            EXPECT_EQ(RacingMode::instance->level_no, c.race + 1);
        }
    }
}

TEST(RaceSceneTest, ARaceWithoutACourseGoesBackToTheMenuWithOneLine) {
    TempData data;
    std::ifstream in(scenes_testing::repository_data() / scenes::kRacesFile);
    json races = json::parse(in, nullptr, true, true);
    // The list counts from 0, so entry 4 is race 5. Its negative reward fails the check and
    // removes that race alone.
    races["levels"][4]["reward"] = -5;  // race 5 is left out
    data.write(scenes::kRacesFile, races.dump());
    // Three ways to have no course: a number below the first race, one whose data was rejected,
    // and one past the last.
    for (int race : {0, 5, 16}) {
        SCOPED_TRACE(race);
        Race r(race, {}, data.dir);
        r.f.frames(2);
        EXPECT_EQ(r.f.engine().active_scene_index(), 1);
        std::size_t lines = 0;
        for (const auto& record : r.f.t.sink->records()) lines += record.text.find("has no course") != std::string::npos;
        EXPECT_EQ(lines, 1u);
    }
}

// --- every course, the opponent alone -----------------------------------------------------------------

class EveryCourseTest : public testing::TestWithParam<int> {};

// The opponent drives the whole course within its bound: the time at each piece's top speed, with room
// for the starts out of the bends and a recovery or two. The bus that never moves loses 4 s later.
TEST_P(EveryCourseTest, TheOpponentAloneFinishesInTimeAndTheBusThatNeverMovesLoses) {
    const int race = GetParam();
    std::ifstream in(scenes_testing::repository_data() / scenes::kRacesFile);
    const scenes::RaceSet set = check_races(json::parse(in, nullptr, true, true), scenes::kRacesFile);
    // The reference points into set, which therefore has to live as long as data is used.
    const scenes::RaceData& data = *set.find(race);
    const scenes::race::Track track(data.start, data.track);
    // Speeds are in km/h and lengths in metres, hence the division by 3.6: 220 m at 50 km/h is 220
    // / 13.9, or about 15.8 s. The bound adds a quarter and 15 s, so an ideal of 60 s allows 90 s.
    double ideal = 0;
    for (std::size_t i = 0; i < data.track.size(); ++i)
        ideal += track.pieces()[i].length / (track.pieces()[i].speed / 3.6);
    const double bound = 1.25 * ideal + 15;

    Race r(race);
    // The level and its zones exist only from the placement on.
    r.until(kPlaced + kEps);
    // A speed zone with its speed lies before every bend, within braking distance of it.
    const GameObject& zones = *RacingMode::instance->temp_level->find_child("Speed Zones");
    for (std::size_t i = 0; i < data.track.size(); ++i) {
        if (data.track[i].kind != scenes::race::PieceKind::Turn) continue;
        const core::Vector3 entry = track.at(track.piece_start(i)).at;
        const bool zoned = std::any_of(zones.children().begin(), zones.children().end(), [&](const auto& zone) {
            // The template keyword is needed because zone has a dependent type in this generic
            // lambda. The speeds may be compared exactly, as the zone is expected to carry the
            // bend's own value.
            return zone->template get_component<AISpeed>()->Speed == data.track[i].speed &&
                   core::Vector3::distance(zone->transform().position(), entry) < 80;
        });
        EXPECT_TRUE(zoned) << "no zone before the bend of track[" << i << "]";
    }
    const core::Vector3 grid = r.bus()->transform().position();
    // Steps of 0.04 s instead of 1/60 s need fewer than half the frames for a whole race.
    constexpr float kStep = 1.0f / 25.0f;  // two physics steps a frame
    while (!r.finish().isAI && r.time() < kReleased + bound) r.f.t.engine.frame(kStep);
    ASSERT_TRUE(r.finish().isAI) << "the opponent did not finish within " << bound << " s (" << r.driver().recoveries
                                 << " recoveries)";
    const double raced = r.time() - kReleased;
    EXPECT_LE(raced, bound);
    // The opponent must win without shoving the standing bus more than a metre from its place on
    // the grid.
    EXPECT_LE(core::Vector3::distance(grid, r.bus()->transform().position()), 1.0f);
    r.until(r.time() + 4.1, kStep);
    EXPECT_TRUE(r.shown(r.gui().fail_panel));
    EXPECT_EQ(r.events("M2_LevelFailed"), 1u);
    EXPECT_EQ(r.f.engine().time().time_scale(), 1);
    std::printf("race %d: the opponent %.1f s (bound %.1f s, %d recoveries)\n", race, raced, bound, r.driver().recoveries);
}

// Range leaves out its end, so this runs races 1 to 15, named Race1 to Race15. Test names may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Races, EveryCourseTest, testing::Range(1, 16),
                         [](const testing::TestParamInfo<int>& info) { return "Race" + std::to_string(info.param); });

}  // namespace
