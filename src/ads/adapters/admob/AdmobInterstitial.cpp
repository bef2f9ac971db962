/*
 * Runs an interstitial as a cycle: Initialize picks the unit and builds the ad object, LoadAd
 * sends a request, ShowAd shows the ad when the ready flag is up, and the close handler drops the
 * object and loads through a new one. The loaded event raises the flag and the opening event
 * lowers it, so readiness follows the SDK's events and not the calls made here.
 */
#include "ads/adapters/admob/AdmobInterstitial.h"

#include "ads/adapters/admob/AdmobCommon.h"
#include "ads/config/Logs.h"
#include "ads/core/MainThread.h"
#include "platform/sdk/ad_networks.h"

namespace Korrin::Adpater::Admob {

using Logger::Logs;
using Logger::LogType;

void AdmobInterstitial::Initialize(std::string id, std::string /*appId*/, Base::Consent consent) {
    kit_ = kit_link();
    admobAdaptersInitilization(kit_);
    if (test_mode()) {
        unit_ = kTestUnit;
        Logs::ShowLog(std::string("Admob Interstitial Video with TestMode : ") + unit_, LogType::Log);
    } else {
        unit_ = std::move(id);
        Logs::ShowLog(std::string("Admob Interstitial Video with LiveAdsMode : ") + unit_, LogType::Log);
    }
    Adconsent = consent;
    create();
}

void AdmobInterstitial::create() {
    // Without the kit link interstitial stays null, and LoadAd and ShowAd then do nothing.
    if (!kit_) return;
    interstitial = admob::InterstitialAd::Create(kit_.networks->admob(), unit_);
    // The handlers get a weak pointer because the adapter owns the ad object, and a shared one
    // stored in it would form a cycle.
    const std::weak_ptr<AdmobInterstitial> self = weak_from_this();
    interstitial->OnAdLoaded = on_main(kit_.dispatcher, self, &AdmobInterstitial::HandleOnAdLoaded);
    interstitial->OnAdFailedToLoad = on_main(kit_.dispatcher, self, &AdmobInterstitial::HandleOnAdFailedToLoad);
    interstitial->OnAdOpening = on_main(kit_.dispatcher, self, &AdmobInterstitial::HandleOnAdOpened);
    interstitial->OnAdClosed = on_main(kit_.dispatcher, self, &AdmobInterstitial::HandleOnAdClosed);
}

void AdmobInterstitial::LoadAd() {
    // A closed ad is destroyed; the next load gets a fresh one for the same unit.
    if (!interstitial) create();
    if (interstitial) interstitial->LoadAd(SetConsent(Adconsent));
}

void AdmobInterstitial::ShowAd() {
    if (isAdLoaded() && interstitial) interstitial->Show();
}

void AdmobInterstitial::HandleOnAdLoaded() {
    _isAdLoaded = true;
    Logs::ShowLog("Admob Interstitial Ad Loaded", LogType::Log);
}

void AdmobInterstitial::HandleOnAdFailedToLoad(const admob::AdError&) {
    Logs::ShowLog("Admob Interstitial Ad fail to load", LogType::Log);
}

void AdmobInterstitial::HandleOnAdOpened() {
    _isAdLoaded = false;
    Logs::ShowLog("Admob Interstitial Ad Shown", LogType::Log);
}

void AdmobInterstitial::HandleOnAdClosed() {
    // The pointer must be cleared before LoadAd, which builds a new object only when it finds
    // none.
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    LoadAd();
    Logs::ShowLog("Admob Interstitial Ad Closed", LogType::Log);
}

}  // namespace Korrin::Adpater::Admob
