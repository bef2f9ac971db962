/*
 * Answers isAdLoaded from a local flag that SDK events move, while LoadAd and ShowAd only pass
 * requests for one placement to the SDK. The listener registered in Initialize delivers the events
 * on the main thread; the ready and finished cases check the placement before they change the flag
 * and call the inherited callbacks.
 */
#include "ads/adapters/tarvo/TarvoRewarded.h"

#include "ads/adapters/tarvo/TarvoCommon.h"
#include "ads/config/AdSequence.h"
#include "ads/config/Logs.h"
#include "platform/sdk/ad_networks.h"

namespace Korrin::Adpater::TarvoAds {

using Logger::Logs;
using Logger::LogType;

void TarvoRewarded::Initialize(std::string /*id*/, std::string appId, Base::Consent consent) {
    kit_ = kit_link();
    if (!kit_) return;
    listener_ = std::make_shared<MainThreadListener<TarvoRewarded>>(kit_.dispatcher, weak_from_this());
    kit_.networks->tarvo().AddListener(listener_);
    InitializeSdk(kit_, appId, consent);
    if (const auto* config = SO::AdSequence::Instance()) placementID = config->adIds.tarvoAdsIds.RewardedPlacementID;
}

void TarvoRewarded::LoadAd() {
    if (kit_) kit_.networks->tarvo().Load(placementID);
}

void TarvoRewarded::ShowAd() {
    if (isAdLoaded() && kit_) kit_.networks->tarvo().Show(placementID);
}

void TarvoRewarded::OnTarvoAdsReady(const std::string& placementId) {
    if (placementId != placementID) return;
    // Raised before OnAdLoaded, so a callback that asks isAdLoaded already gets true.
    _isAdLoaded = true;
    OnAdLoaded();
    Logs::ShowLog("TarvoAds Rewarded Ad Available", LogType::Log);
}

void TarvoRewarded::OnTarvoAdsDidError(const std::string& message) {
    Logs::ShowLog("TarvoAds Rewarded Ad Error: " + message, LogType::Log);
}

void TarvoRewarded::OnTarvoAdsDidStart(const std::string&) {}

void TarvoRewarded::OnTarvoAdsDidFinish(const std::string& placementId, tarvo::ShowResult showResult) {
    switch (showResult) {
        // A failure counts neither as a completion nor as a skip, so neither callback is called.
        case tarvo::ShowResult::Failed: Logs::ShowLog("TarvoAds Rewarded Ad Failed to Complete", LogType::Log); break;
        case tarvo::ShowResult::Skipped:
            OnAdSkipped();
            Logs::ShowLog("TarvoAds Rewarded Ad Skipped", LogType::Log);
            break;
        case tarvo::ShowResult::Finished:
            if (placementId != placementID) break;
            // Cleared before LoadAd, so that the ready event of the next ad cannot be overwritten,
            // and before OnAdCompleted, so that callbacks do not take the used ad for a ready one.
            _isAdLoaded = false;
            LoadAd();
            OnAdCompleted();
            Logs::ShowLog("TarvoAds Rewarded Ad Completed", LogType::Log);
            break;
    }
}

}  // namespace Korrin::Adpater::TarvoAds
