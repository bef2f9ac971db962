#pragma once
// A banner straight from AdMob, outside the screens' ad plans: shown while its object is active, in one
// of three sizes (the medium rectangle is 300 x 250). It asks with a plain request and does not look at
// hideAds.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/sdk/admob/admob.h"

class Rectangularbanner : public core::Component {
public:
    enum class adsize { banner = 0, smartbanner = 1, mediumbanner = 2 };
    static constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/6300978111";

    std::shared_ptr<admob::BannerView> adBanner;
    admob::AdPosition bannerposition = admob::AdPosition::Bottom;
    adsize bannerstyle = adsize::mediumbanner;
    admob::AdSize bannerSize = admob::AdSize::Banner();
    std::string bannerid;

    void on_enable() override;
    void on_disable() override { DestroyBannerAd(); }
    void on_destroy() override { DestroyBannerAd(); }

    void setBannerSize();
    void RequestBannerAd();
    void DestroyBannerAd();
    admob::AdRequest AdRequestBuild() const { return admob::AdRequest::Builder().Build(); }

    // The banner view's load, on the main thread.
    void HandleBannerLoaded();
};
