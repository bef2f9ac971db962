#pragma once
// The game's engine with the simulated ad networks, the application services (links, reachability) and
// a configuration made in code; the kit's controller in a scene of its own.

#include <memory>
#include <string>
#include <vector>

#include "ads/config/AdSequence.h"
#include "ads/core/KorrinAdsMediation.h"
#include "ads/core/NetworkInitialization.h"
#include "platform/input/input.h"
#include "platform/sdk/ad_networks.h"
#include "platform/services/app/app.h"
#include "platform/services/app/link_opener.h"
#include "support/game_fixture.h"

namespace testing_support {

using Korrin::KorrinAdsMediation;
using Korrin::KorrinAdsData;
using Korrin::SO::AdSequence;
using NT = Korrin::Base::NetworkType;
using IT = KorrinAdsData::InterstitialAdType;
using RT = KorrinAdsData::RewardedAdType;
using BT = KorrinAdsData::BannerAdType;

// Two records as the game has them: 0 the menu, 1 the in-game panels. AdMob first, Tarvo as fail-over.
inline AdSequence two_screen_config() {
    AdSequence c;
    c.TestMode = true;
    c.Init = NT::InitializiationType::OnDemad;
    c.logType = NT::LogLevel::Full;
    NT::SceneSequence s;
    s.interstitial = {{IT::Admob, IT::Tarvo}, IT::Tarvo};
    s.rewarded = {{RT::Admob}, RT::Tarvo};
    s.banner.sequence = {BT::Admob};
    s.banner.failOver = BT::Tarvo;
    s.nativeAd._enable = true;
    s.iconAd._enable = true;
    s.iconAd._size[0] = 120;
    s.iconAd._size[1] = 90;
    c.sequence = {s, s};
    c.sequence[1].sceneName = NT::SceneName::Gameplay;
    c._icon = "ad_icon";
    c._url = "https://example.com/harbour";
    return c;
}

// Answers in 0.1 s; every unit fills; short shows.
inline sdk::SimulationData quick_networks() {
    sdk::SimulationData d;
    d.admob.defaults.latency = 0.1;
    d.tarvo.defaults.latency = 0.1;
    for (auto [name, kind] : {std::pair{"video", sdk::AdKind::Interstitial}, {"rewardedVideo", sdk::AdKind::Rewarded},
                              {"banner", sdk::AdKind::Banner}}) {
        sdk::UnitRule r = d.tarvo.defaults;
        r.kind = kind;
        d.tarvo.units[name] = r;
    }
    d.interstitial = {1, 2};
    d.rewarded = {0, 2};
    return d;
}

struct AdFixture {
    GameFixture f;
    services::RecordingOpener opener;
    services::App app{f.t.log, f.engine(), opener};
    input::Input input{f.t.log};
    sdk::AdNetworks* networks = nullptr;
    KorrinAdsMediation* kit = nullptr;

    explicit AdFixture(sdk::SimulationData data = quick_networks(), core::EngineConfig engine = {}) : f(std::move(engine)) {
        f.engine().provide<services::App>(app);
        f.engine().provide<input::Input>(input);
        networks = &f.engine().service<sdk::AdNetworks>();
        networks->configure(std::move(data));
    }
    // The kit's adapters go while the services they reach are still here.
    ~AdFixture() { f.engine().registry().reset_statics(); }

    // A scene with the controller (and whatever `more` adds), the configuration given; with `initialise`
    // the kit starts as ads_starter starts it, and its first ads have arrived.
    void start(std::optional<AdSequence> config = two_screen_config(), bool initialise = true,
               std::function<void(core::Scene&)> more = {}) {
        if (config) AdSequence::instance = std::make_shared<AdSequence>(std::move(*config));
        f.t.load({{"Ads", [more](core::Scene& s) {
                       s.create("KorrinAdsMediation").add_component<KorrinAdsMediation>();
                       if (more) more(s);
                   }},
                  {"Other", [](core::Scene& s) { s.create("Nothing"); }}});
        kit = KorrinAdsMediation::Instance.get();
        if (initialise && kit) {
            kit->RevokeConsent();
            kit->Initialize();
            kit->LoadAds();
            settle();
        }
    }

    AdSequence& config() { return *AdSequence::instance; }
    sdk::AdSurface& surface() { return networks->surface(); }
    sdk::Network& admob() { return *networks->network("admob"); }
    sdk::Network& tarvo() { return *networks->network("tarvo"); }
    // Frames until every answer in flight has arrived and been handled.
    void settle(float seconds = 0.3f) { f.t.run_for(seconds); }
    void frames(int n) { f.t.frames(n); }
    bool logged(std::string_view text) const { return f.t.logged(text); }
    int count_logged(std::string_view text) const {
        int n = 0;
        for (const auto& r : f.t.sink->records()) n += r.text.find(text) != std::string::npos;
        return n;
    }
    const sdk::FullScreenAd* shown() { return surface().shown(); }
    // Waits out the show and presses close (a rewarded ad has then rewarded).
    void watch_and_close() {
        f.t.run_for(2.1f);
        EXPECT_EQ(surface().close(), "");
        settle();
    }
};

}  // namespace testing_support
