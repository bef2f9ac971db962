/*
 * Owns one AdMob banner view and takes only the configuration, network access and dispatcher from
 * the kit. Enabling sets the size before the request, because the view is created with bannerSize;
 * the load event then comes back through on_main to HandleBannerLoaded, which shows the view.
 */
#include "ads/hooks/Rectangularbanner.h"

#include "ads/config/AdSequence.h"
#include "ads/core/KorrinAdsMediation.h"
#include "ads/core/MainThread.h"
#include "platform/core/engine.h"
#include "platform/sdk/ad_networks.h"

void Rectangularbanner::on_enable() {
    setBannerSize();
    RequestBannerAd();
}

void Rectangularbanner::setBannerSize() {
    switch (bannerstyle) {
        case adsize::banner: bannerSize = admob::AdSize::Banner(); break;
        case adsize::smartbanner: bannerSize = admob::AdSize::SmartBanner(); break;
        case adsize::mediumbanner: bannerSize = admob::AdSize::MediumRectangle(); break;
    }
}

void Rectangularbanner::RequestBannerAd() {
    const auto* config = Korrin::SO::AdSequence::Instance();
    const Korrin::KitLink kit = Korrin::kit_link();
    if (!config || !kit) return;
    bannerid = config->TestMode ? kTestUnit : config->adIds.admobIds.Banner;
    // The old view goes first, so this component holds at most one. The early return above leaves
    // an existing view in place.
    DestroyBannerAd();
    adBanner = admob::BannerView::Create(kit.networks->admob(), bannerid, bannerSize, bannerposition);
    adBanner->OnAdLoaded =
        Korrin::on_main(kit.dispatcher, core::Ref<Rectangularbanner>(this), &Rectangularbanner::HandleBannerLoaded);
    adBanner->LoadAd(AdRequestBuild());
}

void Rectangularbanner::HandleBannerLoaded() {
    // The call was queued, so the view may have been destroyed between the load event and this
    // point.
    if (!adBanner) return;
    adBanner->Show();
    engine().log().info("Rectangular banner load and show");
}

void Rectangularbanner::DestroyBannerAd() {
    if (!adBanner) return;
    adBanner->Destroy();
    adBanner.reset();
}
