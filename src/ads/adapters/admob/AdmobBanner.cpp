/*
 * Keeps at most one AdMob banner view and writes its load, failure, open and close events to the
 * log. Initialize comes first, since LoadAd builds the view from the kit link, unit id and consent
 * stored there. The view's events come back through the kit's dispatcher to the handlers, and a
 * successful load is what puts the banner on screen. HideAd ends the cycle, after which LoadAd can
 * build a new view.
 */
#include "ads/adapters/admob/AdmobBanner.h"

#include "ads/adapters/admob/AdmobCommon.h"
#include "ads/config/Logs.h"
#include "ads/core/MainThread.h"
#include "platform/sdk/ad_networks.h"

namespace Korrin::Adpater::Admob {

using Logger::Logs;
using Logger::LogType;
using NT = Base::NetworkType;

void AdmobBanner::Initialize(std::string id, std::string /*appId*/, Base::Consent consent) {
    kit_ = kit_link();
    admobAdaptersInitilization(kit_);
    Adconsent = consent;
    // In test mode the id passed in is dropped and kTestUnit takes its place in every later
    // LoadAd.
    if (test_mode()) {
        ID = kTestUnit;
        Logs::ShowLog("Admob Banner with TestMode : " + ID, LogType::Log);
    } else {
        ID = std::move(id);
        Logs::ShowLog("Admob Banner with LiveAdsMode : " + ID, LogType::Log);
    }
}

admob::AdSize AdmobBanner::GetAdSize(NT::BannerSize bannerSize) {
    // Any size but SmartBanner becomes the plain Banner.
    return bannerSize == NT::BannerSize::SmartBanner ? admob::AdSize::SmartBanner() : admob::AdSize::Banner();
}

admob::AdPosition AdmobBanner::GetAdPosition(NT::BannerPosition p) {
    switch (p) {
        case NT::BannerPosition::Top_Center: return admob::AdPosition::Top;
        case NT::BannerPosition::Top_Right: return admob::AdPosition::TopRight;
        case NT::BannerPosition::Top_Left: return admob::AdPosition::TopLeft;
        case NT::BannerPosition::Bottom_Center: return admob::AdPosition::Bottom;
        case NT::BannerPosition::Bottom_Right: return admob::AdPosition::BottomRight;
        case NT::BannerPosition::Bottom_Left: return admob::AdPosition::BottomLeft;
    }
    // A value that matches no case is placed like Bottom_Center.
    return admob::AdPosition::Bottom;
}

void AdmobBanner::LoadAd(NT::BannerSize bannerSize, NT::BannerPosition bannerPosition) {
    if (!kit_) return;
    // A view still up would be left on screen for good: one banner at a time.
    if (bannerView) HideAd();
    bannerView = admob::BannerView::Create(kit_.networks->admob(), ID, GetAdSize(bannerSize), GetAdPosition(bannerPosition));
    // This is empty unless a shared_ptr owns the banner; being weak, it adds no owner while a load
    // is pending.
    const std::weak_ptr<AdmobBanner> self = weak_from_this();
    bannerView->OnAdLoaded = on_main(kit_.dispatcher, self, &AdmobBanner::HandleOnAdLoaded);
    bannerView->OnAdFailedToLoad = on_main(kit_.dispatcher, self, &AdmobBanner::HandleOnAdFailedToLoad);
    bannerView->OnAdOpening = on_main(kit_.dispatcher, self, &AdmobBanner::HandleOnAdOpened);
    bannerView->OnAdClosed = on_main(kit_.dispatcher, self, &AdmobBanner::HandleOnAdClosed);
    // Requested last, so that even an immediate result finds its handlers attached.
    bannerView->LoadAd(SetConsent(Adconsent));
}

void AdmobBanner::HideAd() {
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Destroy();
    bannerView->OnAdLoaded = nullptr;
    bannerView->OnAdFailedToLoad = nullptr;
    bannerView->OnAdOpening = nullptr;
    bannerView->OnAdClosed = nullptr;
    bannerView.reset();
}

void AdmobBanner::HandleOnAdLoaded() {
    // HideAd may have released the view before this event arrives.
    if (bannerView) bannerView->Show();
    Logs::ShowLog("Admob Banner Loaded and showing Banner", LogType::Log);
}

void AdmobBanner::HandleOnAdFailedToLoad(const admob::AdError& error) {
    // The failed view stays in bannerView until HideAd or the next LoadAd removes it; nothing here
    // retries.
    Logs::ShowLog("Admob Banner failed to load with error: " + error.GetMessage(), LogType::Log);
}

void AdmobBanner::HandleOnAdOpened() { Logs::ShowLog("Admob Banner Opened", LogType::Log); }
void AdmobBanner::HandleOnAdClosed() { Logs::ShowLog("Admob Banner Closed", LogType::Log); }

}  // namespace Korrin::Adpater::Admob
