// The simulated ad networks: answers after their latency on the network's thread, the same answers for
// the same seed, the full-screen ad's buttons, and the game covered while one shows.

#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/mixer.h"
#include "platform/input/input.h"
#include "platform/sdk/ad_networks.h"
#include "platform/services/app/app.h"
#include "platform/services/app/link_opener.h"
#include "support/test_engine.h"

namespace {

using sdk::AdKind;

// A clock the tests move by hand. The device's first function reads `now` through `this` at each
// call, so assigning to `now` moves the network's time at once, and the Clock must outlive the
// network that got its device.
struct Clock {
    double now = 0;
    sdk::Device device(std::uint32_t seed = 1) {
        return {[this] { return now; }, [] { return true; }, seed};
    }
};

TEST(AdNetworkSimulation, AnswersComeOnTheNetworksThreadOnceTheLatencyHasPassed) {
    Clock clock;
    sdk::NetworkRules rules;
    rules.defaults.latency = 0.5;
    sdk::Network net("admob", rules, clock.device());
    std::thread::id answered_on;
    int answers = 0;
    net.request(AdKind::Interstitial, "unit", true, {{"npa", "1"}}, [&](const sdk::LoadAnswer& a) {
        answered_on = std::this_thread::get_id();
        // `filled` adds 1 or 0, so this counts filled answers only; a refusal would leave it at 0.
        answers += a.filled;
    });
    // A request is counted as soon as it is made, before its answer is due.
    EXPECT_EQ(net.requests(AdKind::Interstitial), 1);
    EXPECT_EQ(net.last_extras().at("npa"), "1");
    // At 0.4 the answer is still 0.1 short of its latency, so pump() gives nothing. At exactly 0.5
    // it is due: the limit itself counts as passed.
    clock.now = 0.4;
    net.pump();
    EXPECT_EQ(answers, 0);
    clock.now = 0.5;
    // The callback writes plain variables on another thread and the test reads them right after
    // this call, so it relies on pump() not returning before the due answers have been given.
    net.pump();
    EXPECT_EQ(answers, 1);
    EXPECT_NE(answered_on, std::this_thread::get_id());
}

TEST(AdNetworkSimulation, TheSameSeedGivesTheSameFillAndForcingOverridesTestUnits) {
    // Each run has its own clock and network, so the seed is the only thing that differs between
    // two runs.
    auto run = [](std::uint32_t seed) {
        Clock clock;
        sdk::NetworkRules rules;
        rules.defaults.fill = 0.5;
        // With no latency everything is due at once, and a single pump() delivers all 40 answers.
        rules.defaults.latency = 0;
        sdk::Network net("tarvo", rules, clock.device(seed));
        std::string answers;
        for (int i = 0; i < 40; ++i)
            net.request(AdKind::Rewarded, "p", false, {}, [&](const sdk::LoadAnswer& a) { answers += a.filled ? '1' : '0'; });
        net.pump();
        return answers;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
    // Shows that a fill of 0.5 does refuse some requests; equal strings alone would not prove
    // that.
    EXPECT_NE(run(3).find('0'), std::string::npos);

    Clock clock;
    sdk::NetworkRules never;
    never.defaults.fill = 0;
    never.defaults.latency = 0;
    sdk::Network net("admob", never, clock.device());
    std::string answers;
    auto note = [&](const sdk::LoadAnswer& a) { answers += a.filled ? '1' : '0'; };
    net.request(AdKind::Interstitial, "u", /*test=*/true, {}, note);
    net.set_fill(AdKind::Interstitial, false);
    net.request(AdKind::Interstitial, "u", true, {}, note);
    net.request(AdKind::Banner, "u", false, {}, note);
    net.set_fill(std::nullopt, true);
    net.request(AdKind::Banner, "u", false, {}, note);
    net.pump();
    // In order: a test unit is filled although fill is 0; forcing interstitials off refuses even a
    // test unit; a banner is not touched by that and fails on fill 0; forcing without a kind
    // covers banners too. The answers are read only after the last set_fill(), so the second 0
    // shows that a request is settled by the rule in force when it was made.
    EXPECT_EQ(answers, "1001");
}

TEST(AdSurface, CloseAndSkipFollowTheAdsCount) {
    double now = 0;
    sdk::AdSurface surface([&] { return now; });
    std::vector<std::string> heard;
    // The pair {3, 5} holds seconds from the moment the ad is shown: the first is the wait before
    // an interstitial may be closed, the second the wait for a rewarded ad's reward.
    sdk::FullScreenAd interstitial{"AdMob", AdKind::Interstitial, "u", true, {3, 5}, {},
                                   [&](bool watched) { heard.push_back(watched ? "watched" : "closed early"); }};
    ASSERT_TRUE(surface.present(interstitial));
    EXPECT_FALSE(surface.present(interstitial)) << "one at a time";
    // A refused press returns its reason as text and leaves the ad up.
    EXPECT_NE(surface.close(), "");
    EXPECT_NE(surface.skip(), "") << "an interstitial is no rewarded ad";
    now = 3;
    EXPECT_TRUE(surface.close_shown());
    EXPECT_EQ(surface.close(), "");
    // An interstitial has no reward to earn, so closing it reports false even after its wait is
    // over.
    EXPECT_EQ(heard, (std::vector<std::string>{"closed early"}));

    int rewards = 0;
    sdk::FullScreenAd rewarded{"Tarvo", AdKind::Rewarded, "p", false, {0, 5}, [&] { ++rewards; },
                               [&](bool watched) { heard.push_back(watched ? "watched" : "skipped"); }};
    // Shown while `now` is 3, so the reward is due at 3 + 5 = 8. At 7 only four of the five
    // seconds have run.
    surface.present(rewarded);
    now = 7;
    surface.tick();
    EXPECT_EQ(rewards, 0);
    EXPECT_NE(surface.close(), "") << "no close before the reward";
    now = 8;
    surface.tick();
    // A second tick at the same time must not pay the reward again.
    surface.tick();
    EXPECT_EQ(rewards, 1);
    // Once the reward is earned there is nothing left to skip; closing is the way out, and it
    // reports the ad as watched.
    EXPECT_NE(surface.skip(), "");
    EXPECT_EQ(surface.close(), "");
    EXPECT_EQ(heard.back(), "watched");
    EXPECT_EQ(surface.close(), "no full-screen ad is shown");
}

TEST(AdSurface, AFullScreenAdCoversTheGameUntilItCloses) {
    testing_support::TestEngine t;
    audio::Mixer& mixer = t.engine.add_module<audio::Mixer>(t.engine.time(), t.log);
    input::Input input(t.log);
    services::RecordingOpener opener;
    services::App app(t.log, t.engine, opener);
    t.engine.provide<input::Input>(input);
    t.engine.provide<services::App>(app);
    // The networks get only the engine, so they reach the mixer, the input and the app through it.
    // All three are registered before this line.
    auto& networks = t.engine.add_module<sdk::AdNetworks>(t.engine, sdk::SimulationData{});
    t.load([](core::Scene& s) { s.create("Nothing"); });

    // The key and the finger are both down before the ad appears, so the test sees what happens to
    // input that is already held.
    input.set_key(input::Key::Up, true);
    input.touch_down(1, {10, 10});
    // With both waits at 0 the ad can be closed at once, without moving the engine's time.
    ASSERT_TRUE(networks.surface().present({"AdMob", AdKind::Interstitial, "u", true, {0, 0}, {}, {}}));
    EXPECT_TRUE(mixer.muted());
    EXPECT_FALSE(app.has_focus());
    EXPECT_FALSE(input.key(input::Key::Up)) << "a held key is let go";
    EXPECT_TRUE(input.key_released(input::Key::Up));
    EXPECT_EQ(input.touch(0)->phase, input::TouchPhase::Canceled);
    input.set_key(input::Key::Space, true);
    EXPECT_FALSE(input.key(input::Key::Space)) << "what is pressed meanwhile is not the game's";

    EXPECT_EQ(networks.surface().close(), "");
    EXPECT_FALSE(mixer.muted());
    EXPECT_TRUE(app.has_focus());
    // The new frame drops the cancelled touch, so the finger's late lift has no touch to end and
    // must not create one.
    input.begin_frame();
    input.touch_up(1, {10, 10});  // the finger cut off by the ad lifts: no news
    EXPECT_EQ(input.touch_count(), 0u);
    // Space was pressed under the ad and never released. This press must still count as new, so
    // the covered one may not be remembered as held.
    input.set_key(input::Key::Space, true);
    EXPECT_TRUE(input.key(input::Key::Space));
}

TEST(AdSimulationFile, TheGamesFileReadsAndFaultsNameTheirField) {
    std::ifstream in("data/ad_simulation.json");
    ASSERT_TRUE(in) << "run from the repository";
    std::vector<std::string> errors;
    const auto data = sdk::check_simulation(nlohmann::json::parse(in), "ad_simulation.json", errors);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(data.tarvo.rule("rewardedVideo").kind, AdKind::Rewarded);

    // The checks above do not stop the test, so leftovers from the game's file could otherwise
    // spoil the count below.
    errors.clear();
    // Two faults in one file: a fill of 2, more than every request, and a kind that does not
    // exist. Both must be reported, so the check may not stop at the first.
    sdk::check_simulation(nlohmann::json::parse(R"({"admob": {"default": {"fill": 2}}, "tarvo": {"placements": {"v": {"kind": "video"}}}})"),
                          "ad_simulation.json", errors);
    // Stops the test here on a wrong count, as the next lines index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ad_simulation.json: field \"admob.default.fill\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"tarvo.placements.v.kind\""), std::string::npos) << errors[1];
}

}  // namespace
