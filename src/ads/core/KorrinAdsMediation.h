#pragma once
// The kit's single entry point, on an object that outlives scene loads. It initialises the networks
// named by the configuration through the registry, preloads interstitial and rewarded ads after every
// scene load, serves the screens' requests by scene id (walking the record's networks with fail-over),
// owns the consent switches and the AdMob rewarded interstitial, and routes rewarded callbacks to the
// game's handler lists. Its update brings the networks' events to the main thread (Dispatcher).
//
// Show requests pass three checks first, in this order: ads hidden (nothing), not initialised (an error
// line, whatever the log level), scene id out of range (an error through Logs). Without a configuration
// every operation does nothing: loading it has already said why, once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/config/AdSequence.h"
#include "ads/core/AdapterBase.h"
#include "ads/core/Dispatcher.h"
#include "ads/core/HandlerList.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace admob {
class RewardedInterstitialAd;
struct AdError;
struct Reward;
}  // namespace admob
namespace core {
class Scene;
}
namespace sdk {
class AdNetworks;
}

namespace Korrin {

// What the kit reaches outside itself, through the live controller: its engine, the device's ad
// networks and the dispatcher. Empty parts when no controller is alive (or the device has no networks).
struct KitLink {
    core::Engine* engine = nullptr;
    sdk::AdNetworks* networks = nullptr;
    std::shared_ptr<Dispatcher> dispatcher;
    explicit operator bool() const { return engine && networks && dispatcher; }
};
KitLink kit_link();
core::Engine* kit_engine();

class KorrinAdsMediation : public core::Component {
public:
    using NetworkType = Base::NetworkType;

    std::vector<int> initializedInterstitialAds, initializedRewardedAds, initializedBannerAds, initializedNativeAds;
    std::string adUnitId;  // the rewarded interstitial's AdMob unit
    std::shared_ptr<admob::RewardedInterstitialAd> rewardedInterstitialAd;
    bool is_check_reward_giving = false;

    // The game's handlers: a rewarded ad became ready; the user earned a reward; an ad ended without one.
    HandlerList OnRewardedAdLoaded, OnRewardedAdCompleted, OnAdSkipped;

    static inline core::Ref<KorrinAdsMediation> Instance;
    int sceneId = 0;  // of the last show request that passed its checks
    int SceneId() const { return sceneId; }
    bool isInitialized = false;
    bool is_reward_loaded = false;  // a ready rewarded ad has been seen; never set back
    std::shared_ptr<Base::BannerBase> bannerAdNetwork;
    std::shared_ptr<Base::NativeBase> nativeAdNetwork;

    // Creation: the first controller becomes Instance and outlives scene loads; a later one removes
    // its own object. With Init = Auto it initialises at once.
    void awake() override;
    void update() override;

    void DefaultConsent();
    void GrantConsent();
    void RevokeConsent();

    // Once per process: the registry, every adapter the records name, the rewarded interstitial. A
    // later call only starts the AdMob SDK again.
    void Initialize();
    void admobAdaptersInitilization();
    void InitKorrin();
    void InitializeAds(const std::function<void()>& onComplete);
    void inilizationapplovin() {}
    void inilizationTapJoy() {}

    void OnAdLoaded();
    void OnAdCompleted();
    void OnrewardedAdSkipped();

    void OnSceneLoaded(core::Scene& scene);
    // Every initialised interstitial, then rewarded adapter requests one ad.
    void LoadAds();

    void ShowInterstitialAd(int sceneId);
    void ShowRewardedAd(int sceneId);
    bool isrewardloaded(int sceneId);
    void ShowBanner(int sceneId);
    void HideBanner();
    // `icon` is a screen object with an image; the record decides whether it shows.
    void ShowIconAd(core::GameObject& icon, int sceneId);
    void HideIconAd(core::GameObject& icon);
    void ShowNativeAd(int sceneId, core::Ref<core::GameObject> registerObject, core::Ref<ui::RawImage> adIcon,
                      core::Ref<ui::RawImage> adChoices, core::Ref<ui::Text> adHeadline,
                      core::Ref<ui::Text> adCallToAction);
    void HideNativeAd();

    // The AdMob rewarded interstitial, outside the screen records.
    void loadrewardedintersitial();
    void adLoadCallback(std::shared_ptr<admob::RewardedInterstitialAd> ad, const std::optional<admob::AdError>& error);
    void ShowRewardedInterstitialAd();
    void userEarnedRewardCallback(const admob::Reward& reward);
    void HandleAdDidDismiss();
    // 0.2 s of real time after a dismissal: the skip handlers, unless a reward came.
    void waitingforcompleting();
    void HandleAdFailedToPresent(const admob::AdError& error);
    void HandleAdDidPresent();
    void HandlePaidEvent();

    Dispatcher& dispatcher() { return *dispatcher_; }
    const std::shared_ptr<Dispatcher>& shared_dispatcher() const { return dispatcher_; }

    // The whole kit's static state: the controller, the configuration, the registry, the callbacks.
    static void reset_statics();

private:
    friend KitLink kit_link();

    const NetworkType::SceneSequence* checked_record(int sceneId);
    double now() const;

    std::shared_ptr<Dispatcher> dispatcher_ = std::make_shared<Dispatcher>();
    sdk::AdNetworks* networks_ = nullptr;
    bool subscribed_ = false;  // to the scene-loaded notification
};

}  // namespace Korrin
