#pragma once
// The second network's interstitial (type 1). Its readiness is the SDK's state of the placement; it
// hears every placement's events, and after a skip of any placement, or a finish of its own, it
// requests its next ad.

#include <memory>
#include <string>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/sdk/tarvo/tarvo.h"

namespace Korrin::Adpater::TarvoAds {

class TarvoInterstitial : public Base::InterstitialBase, public std::enable_shared_from_this<TarvoInterstitial> {
public:
    std::string placementID;

    void Initialize(std::string id, std::string appId, Base::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    // Asks the SDK, and says in the log what it answered.
    bool isAdLoaded() override;

    // The SDK's listener events, on the main thread.
    void OnTarvoAdsReady(const std::string& placementId);
    void OnTarvoAdsDidError(const std::string& message);
    void OnTarvoAdsDidStart(const std::string& placementId);
    void OnTarvoAdsDidFinish(const std::string& placementId, tarvo::ShowResult showResult);

private:
    KitLink kit_;
    std::shared_ptr<tarvo::IListener> listener_;
};

}  // namespace Korrin::Adpater::TarvoAds
