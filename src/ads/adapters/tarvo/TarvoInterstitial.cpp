/*
 * Keeps no readiness flag of its own: LoadAd, isAdLoaded and ShowAd all turn to the shared SDK
 * with one placement id. Events come back through a listener registered in Initialize, which
 * forwards them to the handlers on the main thread, and the finish handler leads back into LoadAd
 * for the next ad.
 */
#include "ads/adapters/tarvo/TarvoInterstitial.h"

#include "ads/adapters/tarvo/TarvoCommon.h"
#include "ads/config/AdSequence.h"
#include "ads/config/Logs.h"
#include "platform/sdk/ad_networks.h"

namespace Korrin::Adpater::TarvoAds {

using Logger::Logs;
using Logger::LogType;

void TarvoInterstitial::Initialize(std::string /*id*/, std::string appId, Base::Consent consent) {
    kit_ = kit_link();
    if (!kit_) return;
    // The listener knows the adapter only weakly, so being registered with the SDK does not keep
    // the adapter alive. The adapter must already be owned by a shared_ptr here, or the weak
    // pointer is empty.
    listener_ = std::make_shared<MainThreadListener<TarvoInterstitial>>(kit_.dispatcher, weak_from_this());
    // Registered before the SDK is started, so that events raised from the start on can reach the
    // adapter.
    kit_.networks->tarvo().AddListener(listener_);
    InitializeSdk(kit_, appId, consent);
    if (const auto* config = SO::AdSequence::Instance()) placementID = config->adIds.tarvoAdsIds.InterstitialPlacementID;
}

void TarvoInterstitial::LoadAd() {
    if (kit_) kit_.networks->tarvo().Load(placementID);
}

bool TarvoInterstitial::isAdLoaded() {
    // A missing kit link counts as not ready, which is why ShowAd can use kit_ without testing it
    // again.
    const bool ready = kit_ && kit_.networks->tarvo().IsReady(placementID);
    Logs::ShowLog(ready ? "Tarvo Ads Interstitial Loaded" : "Tarvo Ads Interstitial not Loaded", LogType::Log);
    return ready;
}

void TarvoInterstitial::ShowAd() {
    if (isAdLoaded()) kit_.networks->tarvo().Show(placementID);
}

void TarvoInterstitial::OnTarvoAdsReady(const std::string& placementId) {
    if (placementId == placementID) Logs::ShowLog("TarvoAds Interstitial Ad Available", LogType::Log);
}

void TarvoInterstitial::OnTarvoAdsDidError(const std::string& message) {
    Logs::ShowLog("TarvoAds Interstitial Ad Error: " + message, LogType::Log);
}

// Empty but required: MainThreadListener refers to all four handlers by name and would not compile
// without this one.
void TarvoInterstitial::OnTarvoAdsDidStart(const std::string&) {}

void TarvoInterstitial::OnTarvoAdsDidFinish(const std::string& placementId, tarvo::ShowResult showResult) {
    switch (showResult) {
        case tarvo::ShowResult::Failed: Logs::ShowLog("TarvoAds Interstitial Ad Failed to Complete", LogType::Log); break;
        case tarvo::ShowResult::Skipped:
            LoadAd();
            Logs::ShowLog("TarvoAds Interstitial Ad Skipped", LogType::Log);
            break;
        case tarvo::ShowResult::Finished:
            // A finish of another placement, for example the rewarded one, ends here without a
            // load.
            if (placementId != placementID) break;
            LoadAd();
            Logs::ShowLog("TarvoAds Interstitial Ad Completed", LogType::Log);
            break;
    }
}

}  // namespace Korrin::Adpater::TarvoAds
