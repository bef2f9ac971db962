/*
 * Loads a banner placement and shows it from the load callback, so loading and showing are two SDK
 * steps joined by BannerLoaded. The two option objects hold the callbacks and also serve as state:
 * HideAd clears the functions inside them, and BannerLoaded takes a cleared load callback as the
 * sign of a hide. Each LoadAd that has the kit link makes new load options, which arms the banner
 * again after a hide.
 */
#include "ads/adapters/tarvo/TarvoBanner.h"

#include "ads/adapters/tarvo/TarvoCommon.h"
#include "ads/config/AdSequence.h"
#include "ads/config/Logs.h"
#include "platform/sdk/ad_networks.h"

namespace Korrin::Adpater::TarvoAds {

using Logger::Logs;
using Logger::LogType;
using NT = Base::NetworkType;

void TarvoBanner::Initialize(std::string /*id*/, std::string appId, Base::Consent consent) {
    kit_ = kit_link();
    InitializeSdk(kit_, appId, consent);
    // The placement comes from the configuration and not from the id argument; without a
    // configuration placementID is left as it was.
    if (const auto* config = SO::AdSequence::Instance()) placementID = config->adIds.tarvoAdsIds.BannerPlacementID;
}

tarvo::BannerPosition TarvoBanner::GetAdPosition(NT::BannerPosition p) {
    switch (p) {
        case NT::BannerPosition::Top_Center: return tarvo::BannerPosition::TOP_CENTER;
        case NT::BannerPosition::Top_Right: return tarvo::BannerPosition::TOP_RIGHT;
        case NT::BannerPosition::Top_Left: return tarvo::BannerPosition::TOP_LEFT;
        case NT::BannerPosition::Bottom_Center: return tarvo::BannerPosition::BOTTOM_CENTER;
        case NT::BannerPosition::Bottom_Right: return tarvo::BannerPosition::BOTTOM_RIGHT;
        case NT::BannerPosition::Bottom_Left: return tarvo::BannerPosition::BOTTOM_LEFT;
    }
    // Reached only by a value that the switch does not name, such as one cast from an integer; it
    // then gets the same position as the member's default.
    return tarvo::BannerPosition::BOTTOM_CENTER;
}

void TarvoBanner::LoadAd(NT::BannerSize size, NT::BannerPosition position) {
    // Both values are stored even when the kit link is missing. Only the position goes on to the
    // SDK.
    bannerSize = size;
    bannerPosition = position;
    if (!kit_) return;
    // The callbacks end up in objects that this adapter holds, so a weak pointer avoids an
    // ownership cycle.
    const std::weak_ptr<TarvoBanner> self = weak_from_this();
    bannerLoadOptions = std::make_shared<tarvo::BannerLoadOptions>();
    bannerLoadOptions->errorCallback = on_main(kit_.dispatcher, self, &TarvoBanner::BannerLoadErrorCallBack);
    bannerLoadOptions->loadCallback = on_main(kit_.dispatcher, self, &TarvoBanner::BannerLoaded);
    auto& banner = kit_.networks->tarvo().Banner;
    // The position is a setting of the network's shared banner object and not an argument of Load
    // or Show, so it is set before the load that leads to the showing.
    banner.SetPosition(GetAdPosition(position));
    banner.Load(placementID, bannerLoadOptions);
}

void TarvoBanner::BannerLoaded() {
    // A hide may have come between the load and this call: then the banner stays away.
    if (!bannerLoadOptions || !bannerLoadOptions->loadCallback) return;
    Logs::ShowLog("Tarvo Ads Banner load successful", LogType::Log);
    const std::weak_ptr<TarvoBanner> self = weak_from_this();
    // New options for each showing, since HideAd empties the functions in the old ones.
    bannerOptions = std::make_shared<tarvo::BannerOptions>();
    bannerOptions->showCallback = on_main(kit_.dispatcher, self, &TarvoBanner::BannerShowCallBack);
    bannerOptions->hideCallback = on_main(kit_.dispatcher, self, &TarvoBanner::BannerHideCallBack);
    bannerOptions->clickCallback = on_main(kit_.dispatcher, self, &TarvoBanner::BannerClickCallBack);
    if (kit_) kit_.networks->tarvo().Banner.Show(placementID, bannerOptions);
}

void TarvoBanner::HideAd() {
    // The functions are cleared inside the objects instead of dropping the pointers, because the
    // SDK was handed these same objects. BannerLoaded also tests the null loadCallback. Both
    // checks are needed, as a hide may come before the first load or before the first showing.
    if (bannerLoadOptions) {
        bannerLoadOptions->errorCallback = nullptr;
        bannerLoadOptions->loadCallback = nullptr;
    }
    if (bannerOptions) {
        bannerOptions->showCallback = nullptr;
        bannerOptions->hideCallback = nullptr;
        bannerOptions->clickCallback = nullptr;
    }
    if (kit_) kit_.networks->tarvo().Banner.Hide(true);
}

void TarvoBanner::BannerShowCallBack() { Logs::ShowLog("Showing Tarvo Ads Banner", LogType::Log); }
void TarvoBanner::BannerHideCallBack() { Logs::ShowLog("Hiding Tarvo Ads Banner", LogType::Log); }
void TarvoBanner::BannerClickCallBack() { Logs::ShowLog("Tarvo Ads Banner Clicked", LogType::Log); }

void TarvoBanner::BannerLoadErrorCallBack(const std::string& message) {
    Logs::ShowLog("Tarvo Ads Banner Failed to load with error:" + message, LogType::Log);
}

}  // namespace Korrin::Adpater::TarvoAds
