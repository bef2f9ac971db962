#pragma once
// AdMob's banner behind the kit's banner contract (type 20): each load makes a new banner view, which
// shows itself once it has loaded; hiding destroys it.

#include <memory>
#include <string>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/sdk/admob/admob.h"

namespace Korrin::Adpater::Admob {

class AdmobBanner : public Base::BannerBase, public std::enable_shared_from_this<AdmobBanner> {
public:
    static constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/6300978111";

    std::shared_ptr<admob::BannerView> bannerView;
    std::string ID;
    Base::Consent Adconsent = Base::Consent::Default;

    void Initialize(std::string id, std::string appId, Base::Consent consent) override;
    void LoadAd(Base::NetworkType::BannerSize bannerSize, Base::NetworkType::BannerPosition bannerPosition) override;
    void HideAd() override;

    static admob::AdSize GetAdSize(Base::NetworkType::BannerSize bannerSize);
    static admob::AdPosition GetAdPosition(Base::NetworkType::BannerPosition bannerPosition);

    // The banner view's events, on the main thread.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const admob::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();

private:
    KitLink kit_;
};

}  // namespace Korrin::Adpater::Admob
