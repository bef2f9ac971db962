#pragma once
// AdMob's native ad behind the kit's native contract (type 30): fills the screen's icon, ad-choices,
// headline and call-to-action elements when an ad arrives, then shows their container. It has no test
// switch: it always asks the unit it was given.

#include <memory>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/sdk/admob/admob.h"

namespace Korrin::Adpater::Admob {

class AdmobNativeAd : public Base::NativeBase, public std::enable_shared_from_this<AdmobNativeAd> {
public:
    std::shared_ptr<admob::NativeAd> nativeAd;
    core::Ref<ui::RawImage> adIcon, adChoices;
    core::Ref<ui::Text> adHeadline, adCallToAction;
    std::shared_ptr<admob::AdLoader> adLoader;
    core::Ref<core::GameObject> registerObject;
    Base::Consent Adconsent = Base::Consent::Default;

    void Initialize(std::string id, std::string appId, Base::Consent consent) override;
    void LoadAd(core::Ref<core::GameObject> registerObject, core::Ref<ui::RawImage> adIcon,
                core::Ref<ui::RawImage> adChoices, core::Ref<ui::Text> adHeadline,
                core::Ref<ui::Text> adCallToAction) override;
    void HideAd() override;

    // The loader's events, on the main thread.
    void HandleNativeAdLoaded(std::shared_ptr<admob::NativeAd> ad);
    void HandleNativeAdFailedToLoad(const admob::AdError& error);
    void HandleNativeAdClicked();
    void HandleNativeAdImpression();

private:
    KitLink kit_;
};

}  // namespace Korrin::Adpater::Admob
