#pragma once
// The second network's rewarded ad (type 11): ready from the SDK's ready event of its placement until a
// finish of its placement, which completes the reward and requests the next ad. A skip of any placement
// of this network calls the shared skip callbacks.

#include <memory>
#include <string>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/sdk/tarvo/tarvo.h"

namespace Korrin::Adpater::TarvoAds {

class TarvoRewarded : public Base::RewardedBase, public std::enable_shared_from_this<TarvoRewarded> {
public:
    bool _isAdLoaded = false;
    std::string placementID;

    void Initialize(std::string id, std::string appId, Base::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    bool isAdLoaded() override { return _isAdLoaded; }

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
