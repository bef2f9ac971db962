#pragma once
// The second network's banner (type 21): loads the banner placement and shows it once it has loaded, at
// the SDK's one banner position. The banner size is not this SDK's to choose.

#include <memory>
#include <string>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/sdk/tarvo/tarvo.h"

namespace Korrin::Adpater::TarvoAds {

class TarvoBanner : public Base::BannerBase, public std::enable_shared_from_this<TarvoBanner> {
public:
    std::string placementID;
    std::shared_ptr<tarvo::BannerOptions> bannerOptions;
    std::shared_ptr<tarvo::BannerLoadOptions> bannerLoadOptions;
    Base::NetworkType::BannerSize bannerSize = Base::NetworkType::BannerSize::Banner;
    Base::NetworkType::BannerPosition bannerPosition = Base::NetworkType::BannerPosition::Bottom_Center;

    void Initialize(std::string id, std::string appId, Base::Consent consent) override;
    void LoadAd(Base::NetworkType::BannerSize bannerSize, Base::NetworkType::BannerPosition bannerPosition) override;
    // Detaches every callback first, so a banner whose load lands after the hide stays hidden.
    void HideAd() override;

    static tarvo::BannerPosition GetAdPosition(Base::NetworkType::BannerPosition bannerPosition);

    // The SDK's banner callbacks, on the main thread.
    void BannerLoaded();
    void BannerShowCallBack();
    void BannerHideCallBack();
    void BannerClickCallBack();
    void BannerLoadErrorCallBack(const std::string& message);

private:
    KitLink kit_;
};

}  // namespace Korrin::Adpater::TarvoAds
