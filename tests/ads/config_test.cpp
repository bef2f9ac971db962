// The configuration "Ad Sequence": its file, its checks, the ids it hands out and the kit's log gate.

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ad_fixture.h"
#include "ads/config/Logs.h"
#include "ads/hooks/ads_starter.h"
#include "support/temp_folder.h"

namespace {

using namespace testing_support;
using Korrin::Logger::Logs;
using Korrin::Logger::LogType;

// The number of a type tells both ad kind and network: 0 to 3 are interstitials, 10 to 12
// rewarded, 20 to 22 banners and 30 native. For the types listed, AdMob and Audience Network
// answer with a unit id and an empty app id, and Tarvo does the reverse.
TEST(AdIds, EachTypeNumberGetsItsIdAndOnlyTarvoTypesAnAppId) {
    AdFixture ads;
    ads.start(two_screen_config(), /*initialise=*/false);
    auto& ids = ads.config().adIds;
    // This writes through a reference into the running configuration after start, so the lookups
    // below have to read it at call time and not from an earlier copy.
    ids.tarvoAdsIds.AppId = "1234567";
    const KorrinAdsData::AdmobIDs google;
    const struct {
        int type;
        std::string id, app_id;
    } cases[] = {
        {0, google.Interstitial, ""},   {1, "", "1234567"},           {2, ids.audienceNetworkIds.Interstitial, ""},
        {3, "", ""},                    {10, google.RewardedVideo, ""}, {11, "", "1234567"},
        {12, ids.audienceNetworkIds.RewardedVideo, ""},               {20, google.Banner, ""},
        {21, "", "1234567"},            {22, ids.audienceNetworkIds.Banner, ""}, {30, google.Native, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(KorrinAdsData::getId(c.type), c.id);
        EXPECT_EQ(KorrinAdsData::getAppId(c.type), c.app_id);
    }
    // The enumerators go through the same lookup as the plain numbers and must agree with rows 1
    // and 21 above.
    EXPECT_EQ(KorrinAdsData::getId(IT::Tarvo), "");
    EXPECT_EQ(KorrinAdsData::getAppId(BT::Tarvo), "1234567");
}

// The literals are pinned here because the mediation tests rely on two of them: the rewarded
// interstitial unit in adUnitId and the native unit in last_unit.
TEST(AdIds, FreshRecordsCarryGooglesTestUnitsAndDefaultConsent) {
    const KorrinAdsData::AdmobIDs ids;
    EXPECT_EQ(ids.AppID, "ca-app-pub-3940256099942544~3347511713");
    EXPECT_EQ(ids.Interstitial, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(ids.Banner, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(ids.RewardedVideo, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(ids.Native, "ca-app-pub-3940256099942544/2247696110");
    EXPECT_EQ(ids.RewardedVideoIntersitial, "ca-app-pub-3940256099942544/5354046379");
    EXPECT_EQ(AdSequence().consent, NT::Consent::Default);
}

TEST(AdSequenceChecks, SequenceCountsTheFailOverAndTheIconLooksAtRecordZeroOnly) {
    AdSequence c;
    // With no records at all the check has to answer false and not reach for record zero.
    EXPECT_FALSE(c.validateIconAd());
    c.sequence.resize(2);
    // Only record one is enabled at this point, so the answer stays false until record zero is
    // enabled too.
    c.sequence[1].iconAd._enable = true;
    EXPECT_FALSE(c.validateIconAd());
    c.sequence[0].iconAd._enable = true;
    EXPECT_TRUE(c.validateIconAd());

    // KorrinAds appears here only as the fail-over and Admob only in the list, so the two true
    // answers below cover both places a network can stand in a record.
    c.sequence[1].interstitial = {{IT::Admob}, IT::KorrinAds};
    EXPECT_TRUE(c.validateSequence(IT::KorrinAds));
    EXPECT_TRUE(c.validateSequence(IT::Admob));
    EXPECT_FALSE(c.validateSequence(IT::AudienceNetwork));

    // These checks are static and need no configuration. Their answers match the registry, where
    // the Audience Network and KorrinAds entries hold no adapter.
    EXPECT_TRUE(AdSequence::ValidateAdmob());
    EXPECT_TRUE(AdSequence::ValidateTarvoAds());
    EXPECT_FALSE(AdSequence::ValidateAudienceNetwork());
    EXPECT_FALSE(AdSequence::ValidateKorrin());
}

TEST(AdSequenceFile, TheGamesFileReadsWithBothScreens) {
    // The path is relative, so the test depends on the working directory. The assertion stops it
    // before an unopened stream reaches the parser.
    std::ifstream in("data/Ad Sequence.json");
    ASSERT_TRUE(in) << "run from the repository";
    std::string error;
    // The last two arguments let the parser throw on bad syntax and skip comments in the file.
    // Only faults in the fields themselves come back through error.
    const auto config = AdSequence::from_json(nlohmann::json::parse(in, nullptr, true, true), "Ad Sequence.json", error);
    ASSERT_TRUE(config) << error;
    ASSERT_GE(config->sequence.size(), 2u);
    EXPECT_TRUE(config->TestMode);
    EXPECT_EQ(config->Init, NT::InitializiationType::OnDemad);
    // The comparison includes the order, which matters because the interstitial walk asks networks
    // in list order.
    EXPECT_EQ(config->sequence[1].interstitial.sequence, (std::vector{IT::Admob, IT::Tarvo}));
}

// These documents are valid JSON, so parsing succeeds and from_json has to refuse them. The path
// counts from zero: "Nobody" is the second entry in the first record, hence
// sequence[0].interstitial.sequence[1].
TEST(AdSequenceFile, AFaultNamesTheFileAndTheField) {
    const struct {
        const char* document;
        // The quotes are part of the searched text, so "sequence" cannot match by accident inside
        // a longer path such as "sequence[0].iconAd._size".
        const char* field;
    } cases[] = {
        {R"({})", "\"sequence\""},
        {R"({"sequence": 3})", "\"sequence\""},
        {R"({"sequence": [{"interstitial": {"sequence": ["Admob", "Nobody"]}}]})", "\"sequence[0].interstitial.sequence[1]\""},
        {R"({"sequence": [{}, {"banner": {"bannerPosition": 9}}]})", "\"sequence[1].banner.bannerPosition\""},
        {R"({"sequence": [{"iconAd": {"_size": [10]}}]})", "\"sequence[0].iconAd._size\""},
        {R"({"sequence": [], "TestMode": "yes"})", "\"TestMode\""},
        {R"({"sequence": [], "adIds": {"tarvoAdsIds": {"AppId": 4718263}}})", "\"adIds.tarvoAdsIds.AppId\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        std::string error;
        EXPECT_FALSE(AdSequence::from_json(nlohmann::json::parse(c.document), "Ad Sequence.json", error));
        EXPECT_NE(error.find("Ad Sequence.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    // An enumeration may also be given as a number: 11 is read as RT::Tarvo, while the position 9
    // above is refused. The record names one field only, so the others may be left out.
    std::string error;
    const auto numbers = AdSequence::from_json(nlohmann::json::parse(R"({"sequence": [{"rewarded": {"failOver": 11}}]})"),
                                               "f", error);
    ASSERT_TRUE(numbers) << error;
    EXPECT_EQ(numbers->sequence[0].rewarded.failOver, RT::Tarvo);
}

TEST(AdSequenceFile, MissingOrBrokenIsOneErrorAndTheKitDoesNothing) {
    const struct {
        const char* content;  // null: no file
        const char* error;
    } cases[] = {
        {nullptr, "Ad Sequence.json: the ad configuration is missing or unreadable; the game runs without ads"},
        {"{\"sequence\": [", "Ad Sequence.json: not valid JSON at byte"},
        {"{\"sequence\": [{\"banner\": 1}]}", "Ad Sequence.json: field \"sequence[0].banner\": expected an object, got 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        TempFolder dir;
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the engine is created.
        if (c.content) std::ofstream(dir.path() / "Ad Sequence.json") << c.content;
        // The engine is rooted in the fresh folder, so it finds the file written above or none.
        AdFixture ads(quick_networks(), core::EngineConfig{dir.path()});
        ads.start(std::nullopt, /*initialise=*/false,
                  [](core::Scene& s) { s.create("ads_starter").add_component<ads_starter>(); });
        ads.f.t.run_for(0.5f);  // the starter starts the kit
        // These calls go through the starter and the kit without a configuration. None may crash,
        // request an ad or add a second error to the count below.
        ads_starter::instance->show_banner(0);
        ads_starter::instance->show_intersitial(1);
        ads.kit->LoadAds();
        ads.kit->isrewardloaded(1);
        ads.settle();
        EXPECT_EQ(AdSequence::Instance(), nullptr);
        int errors = 0;
        for (const auto& r : ads.f.t.sink->records()) errors += r.level == services::LogLevel::Error;
        EXPECT_EQ(errors, 1);
        // The broken JSON case stops its expected text before the byte position, so that the exact
        // offset is not pinned.
        EXPECT_TRUE(ads.logged(c.error));
        EXPECT_EQ(ads.admob().requests(sdk::AdKind::Interstitial) + ads.admob().requests(sdk::AdKind::Banner), 0);
    }
}

TEST(KitLog, AtLevelNoneOnlyErrorsAreWritten) {
    AdFixture ads;
    auto config = two_screen_config();
    config.logType = NT::LogLevel::None;
    ads.start(config);
    EXPECT_FALSE(ads.logged("Admob Interstitial Ad Loaded"));
    // Two records allow scenes 0 and 1, so 2 is one past the end. That is logged as an error and
    // passes even at level None.
    ads.kit->ShowInterstitialAd(2);
    EXPECT_TRUE(ads.logged("Scene Id is out of range"));
    Logs::ShowLog("a warning", LogType::Warning);
    EXPECT_FALSE(ads.logged("a warning"));
    // The level is changed on the running configuration and applies to the next ShowLog call. Full
    // lets warnings through but still drops asserts.
    ads.config().logType = NT::LogLevel::Full;
    Logs::ShowLog("a warning", LogType::Warning);
    Logs::ShowLog("an assert", LogType::Assert);
    EXPECT_TRUE(ads.logged("a warning"));
    EXPECT_FALSE(ads.logged("an assert"));
}

}  // namespace
