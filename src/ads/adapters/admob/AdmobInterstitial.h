#pragma once
// AdMob's interstitial behind the kit's interstitial contract (type 0). It requests its next ad by itself
// once a shown one has closed.

#include <memory>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/sdk/admob/admob.h"

namespace Korrin::Adpater::Admob {

class AdmobInterstitial : public Base::InterstitialBase, public std::enable_shared_from_this<AdmobInterstitial> {
public:
    static constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/1033173712";

    bool _isAdLoaded = false;
    std::shared_ptr<admob::InterstitialAd> interstitial;
    Base::Consent Adconsent = Base::Consent::Default;

    void Initialize(std::string id, std::string appId, Base::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    bool isAdLoaded() override { return _isAdLoaded; }

    // The SDK's events, on the main thread.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const admob::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();

private:
    void create();

    KitLink kit_;
    std::string unit_;
};

}  // namespace Korrin::Adpater::Admob
