/*
 * Takes one rewarded ad object through load, show, reward and close, and uses the same object for
 * every load. Initialize picks the unit and wires the events. The close handler requests the next
 * ad at once but leaves the question of a skip to SkipCheck, which the dispatcher runs later; the
 * reward handler and that check communicate through checkSkipped.
 */
#include "ads/adapters/admob/AdmobRewarded.h"

#include "ads/adapters/admob/AdmobCommon.h"
#include "ads/config/Logs.h"
#include "ads/core/MainThread.h"
#include "platform/sdk/ad_networks.h"

namespace Korrin::Adpater::Admob {

using Logger::Logs;
using Logger::LogType;

void AdmobRewarded::Initialize(std::string id, std::string /*appId*/, Base::Consent consent) {
    kit_ = kit_link();
    admobAdaptersInitilization(kit_);
    std::string unit;
    if (test_mode()) {
        unit = kTestUnit;
        Logs::ShowLog("Admob Rewarded Video with TestMode : " + unit, LogType::Log);
    } else {
        unit = std::move(id);
        Logs::ShowLog("Admob Rewarded Video with LiveAdsMode : " + unit, LogType::Log);
    }
    Adconsent = consent;
    // Without the kit link rewardedAd stays null, so LoadAd and ShowAd have nothing to act on.
    if (!kit_) return;
    rewardedAd = admob::RewardedAd::Create(kit_.networks->admob(), unit);
    const std::weak_ptr<AdmobRewarded> self = weak_from_this();
    rewardedAd->OnAdLoaded = on_main(kit_.dispatcher, self, &AdmobRewarded::HandleRewardedAdLoaded);
    rewardedAd->OnAdFailedToLoad = on_main(kit_.dispatcher, self, &AdmobRewarded::HandleRewardedAdFailedToLoad);
    rewardedAd->OnAdOpening = on_main(kit_.dispatcher, self, &AdmobRewarded::HandleRewardedAdOpening);
    rewardedAd->OnAdFailedToShow = on_main(kit_.dispatcher, self, &AdmobRewarded::HandleRewardedAdFailedToShow);
    rewardedAd->OnUserEarnedReward = on_main(kit_.dispatcher, self, &AdmobRewarded::HandleUserEarnedReward);
    rewardedAd->OnAdClosed = on_main(kit_.dispatcher, self, &AdmobRewarded::HandleRewardedAdClosed);
}

void AdmobRewarded::LoadAd() {
    if (rewardedAd) rewardedAd->LoadAd(SetConsent(Adconsent));
}

void AdmobRewarded::ShowAd() {
    if (isAdLoaded() && rewardedAd) rewardedAd->Show();
}

void AdmobRewarded::HandleRewardedAdLoaded() {
    // The flag goes up before OnAdLoaded, so a callback that asks isAdLoaded gets true.
    _isAdLoaded = true;
    OnAdLoaded();
    Logs::ShowLog("Admob Rewarded Video Loaded", LogType::Log);
}

void AdmobRewarded::HandleRewardedAdFailedToLoad(const admob::AdError&) {
    Logs::ShowLog("Admob Rewarded Video fail to load", LogType::Log);
}

void AdmobRewarded::HandleRewardedAdOpening() { Logs::ShowLog("Admob Rewarded Video opened", LogType::Log); }

void AdmobRewarded::HandleRewardedAdFailedToShow(const admob::AdError&) {
    Logs::ShowLog("Admob Rewarded Video fail to show", LogType::Log);
}

// The reward's contents are ignored: completion is reported without an amount or a type.
void AdmobRewarded::HandleUserEarnedReward(const admob::Reward&) {
    _isAdLoaded = false;
    checkSkipped = true;
    OnAdCompleted();
    Logs::ShowLog("Admob Rewarded Video giving reward", LogType::Log);
}

void AdmobRewarded::HandleRewardedAdClosed() {
    LoadAd();
    // The time base is unscaled, so a paused or slowed game does not stretch the wait. Closed at
    // 12.0, the check is due at 12.2; a reward handled at 12.1 has set checkSkipped by then, and
    // no skip is reported.
    if (kit_.dispatcher)
        kit_.dispatcher->post_after(real_now(kit_), 0.2, [self = weak_from_this()] {
            // The adapter may be gone when the task runs; lock then gives null and the check is
            // dropped.
            if (auto adapter = self.lock()) adapter->SkipCheck();
        });
    Logs::ShowLog("Admob Rewarded Video Closed", LogType::Log);
}

void AdmobRewarded::SkipCheck() {
    // Reading the flag also resets it; otherwise a skip of the next ad would pass for a rewarded
    // one.
    if (checkSkipped) checkSkipped = false;
    else OnAdSkipped();
}

}  // namespace Korrin::Adpater::Admob
