#pragma once
// AdMob's rewarded ad behind the kit's rewarded contract (type 10). An earned reward calls the shared
// completion callbacks; a close without one calls the skip callbacks 0.2 s (real time) later, so a
// reward reported just after the close still counts. It stops reporting ready when the reward is
// earned, so a rewarded ad closed without reward stays ready until the next one arrives.

#include <memory>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/sdk/admob/admob.h"

namespace Korrin::Adpater::Admob {

class AdmobRewarded : public Base::RewardedBase, public std::enable_shared_from_this<AdmobRewarded> {
public:
    static constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/5224354917";

    bool _isAdLoaded = false;
    std::shared_ptr<admob::RewardedAd> rewardedAd;
    Base::Consent Adconsent = Base::Consent::Default;
    bool checkSkipped = false;  // a reward was earned during the current showing

    void Initialize(std::string id, std::string appId, Base::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    bool isAdLoaded() override { return _isAdLoaded; }

    // The SDK's events, on the main thread.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const admob::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const admob::AdError& error);
    void HandleUserEarnedReward(const admob::Reward& reward);
    void HandleRewardedAdClosed();
    // 0.2 s after a close.
    void SkipCheck();

private:
    KitLink kit_;
};

}  // namespace Korrin::Adpater::Admob
