/*
 * Runs the ad kit from one surviving controller. awake claims Instance and, for automatic start,
 * sets the consent and calls Initialize, which fills the registry, prepares the adapters the
 * records name and finally sets isInitialized. Until then checked_record refuses every screen
 * request. After that, scene loads trigger LoadAds, and a show request picks its record by id and
 * hands over to an adapter from the registry. Network events wait in the dispatcher until update
 * drains it, and rewarded results leave through the three handler lists. The rewarded interstitial
 * runs beside this, with its own load, show and dismissal cycle.
 */
#include "ads/core/KorrinAdsMediation.h"

#include "ads/config/Logs.h"
#include "ads/core/MainThread.h"
#include "ads/core/NetworkInitialization.h"
#include "platform/core/engine.h"
#include "platform/sdk/ad_networks.h"
#include "platform/services/app/app.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"

namespace Korrin {

using Logger::Logs;
using Logger::LogType;
using NetworkType = Base::NetworkType;

namespace {

constexpr const char* kNotInitialized = "Korrin is not Initialize. Call Initialize Method first";
constexpr const char* kRewardedInterstitialTestUnit = "ca-app-pub-3940256099942544/5354046379";

// The first adapter of the list that has an ad ready, else the fail-over's if it has one; null when none
// has. A listed type without an adapter is passed over.
template <class Contract, class E>
std::shared_ptr<Contract> first_ready(const std::vector<E>& sequence, E failOver) {
    // List order is priority: with two networks listed and only the second ready, the second is
    // returned and the fail-over is not asked. Readiness is only queried, so a miss requests no
    // ad.
    for (E type : sequence)
        if (auto adapter = NetworkInitialization::GetAdNetwork<Contract>(type); adapter && adapter->isAdLoaded())
            return adapter;
    if (auto adapter = NetworkInitialization::GetAdNetwork<Contract>(failOver); adapter && adapter->isAdLoaded())
        return adapter;
    return nullptr;
}

}  // namespace

// The link shares ownership of the dispatcher, so whoever keeps the link can still post after the
// controller is gone. The engine and networks are plain pointers without that guarantee.
KitLink kit_link() {
    KitLink link;
    if (KorrinAdsMediation* kit = KorrinAdsMediation::Instance.get()) {
        link.engine = &kit->engine();
        link.networks = kit->networks_;
        link.dispatcher = kit->dispatcher_;
    }
    return link;
}

core::Engine* kit_engine() {
    KorrinAdsMediation* kit = KorrinAdsMediation::Instance.get();
    return kit ? &kit->engine() : nullptr;
}

void KorrinAdsMediation::reset_statics() {
    Instance.reset();
    SO::AdSequence::reset_statics();
    NetworkInitialization::reset_statics();
    Base::RewardedBase::reset_statics();
}

// Unscaled time keeps the delayed reward check running while the game's time scale is zero, as in
// a paused screen.
double KorrinAdsMediation::now() const { return engine().time().unscaled_time(); }

// --- creation -------------------------------------------------------------------------------------

void KorrinAdsMediation::awake() {
    // A duplicate returns before it looks up the networks or the configuration, so it cannot
    // initialise anything a second time.
    if (Instance) {
        engine().destroy(game_object());
        return;
    }
    Instance = core::Ref<KorrinAdsMediation>(this);
    engine().keep_across_loads(game_object());
    networks_ = engine().find_service<sdk::AdNetworks>();
    auto* config = SO::AdSequence::Instance(engine());
    if (!config) return;
    if (!networks_) engine().log().error("KorrinAdsMediation: this device has no ad networks; the game runs without ads");
    if (config->Init == NetworkType::InitializiationType::Auto) {
        // Consent has to be set before Initialize, because InitializeAds copies the
        // configuration's value into each adapter. Swapping the two calls would hand over whatever
        // value was stored there before.
        DefaultConsent();
        Initialize();
    }
}

// Every controller owns its own dispatcher, and only the one registered as Instance drains.
// Without this call no posted network event and no delayed check would ever run.
void KorrinAdsMediation::update() {
    if (Instance.get() == this) dispatcher_->drain(now());
}

// --- consent --------------------------------------------------------------------------------------

void KorrinAdsMediation::DefaultConsent() {
    if (auto* config = SO::AdSequence::Instance()) config->consent = NetworkType::Consent::Default;
    Logs::ShowLog("Consent Default", LogType::Log);
}

// This only writes the configuration. For the choice to reach the adapters it must come before
// Initialize, which needs on-demand start; with automatic start awake has already initialised them
// with Default.
void KorrinAdsMediation::GrantConsent() {
    if (auto* config = SO::AdSequence::Instance()) config->consent = NetworkType::Consent::Granted;
    Logs::ShowLog("Consent Granted", LogType::Log);
}

void KorrinAdsMediation::RevokeConsent() {
    if (auto* config = SO::AdSequence::Instance()) config->consent = NetworkType::Consent::Revoked;
    Logs::ShowLog("Consent Revoked", LogType::Log);
}

// --- initialisation -------------------------------------------------------------------------------

void KorrinAdsMediation::Initialize() {
    auto* config = SO::AdSequence::Instance();
    if (!config || !networks_) return;
    // Leaving here keeps isInitialized false and the registry untouched, so a later call made once
    // hideAds is cleared still does the full setup.
    if (config->hideAds) {
        Logs::ShowLog("Hide Ads are true. So, not initialization Korrin.", LogType::Log);
        return;
    }
    admobAdaptersInitilization();
    // A filled registry marks the setup as done. The AdMob start stands above this test, so it is
    // repeated on every call while the adapters and handlers are set up once.
    if (!NetworkInitialization::dictionaryNetworks.empty()) return;
    InitKorrin();
    if (!subscribed_) {
        subscribed_ = true;
        engine().on_scene_loaded(*this, [this](core::Scene& scene) { OnSceneLoaded(scene); });
    }
}

void KorrinAdsMediation::admobAdaptersInitilization() {
    if (networks_) networks_->admob().Initialize(nullptr);
}

// The steps are nested so that each starts from the completion of the one before: registry, then
// adapters, then the rewarded handlers. isInitialized is set last but one, so no show request can
// reach an adapter that has not yet been given its ids.
void KorrinAdsMediation::InitKorrin() {
    KorrinAdsData::InitializeAdNetworks([this] {
        InitializeAds([this] {
            // The lists filled below are static and can outlive this controller, so each handler
            // tests its reference before calling into it.
            const core::Ref<KorrinAdsMediation> self(this);
            Base::RewardedBase::OnAdLoaded.add(this, "OnAdLoaded", [self] {
                if (self) self->OnAdLoaded();
            });
            // set_only replaces whatever the list held, so one earned reward is passed on to the
            // game once, even if this setup runs again.
            Base::RewardedBase::OnAdCompleted.set_only(this, "OnAdCompleted", [self] {
                if (self) self->OnAdCompleted();
            });
            Base::RewardedBase::OnAdSkipped.set_only(this, "OnrewardedAdSkipped", [self] {
                if (self) self->OnrewardedAdSkipped();
            });
            isInitialized = true;
            // LoadAds covers only the adapters from the records, so the first rewarded
            // interstitial has to be requested here.
            loadrewardedintersitial();
        });
    });
    Logs::ShowLog("Korrin Initialized", LogType::Log);
}

// Without a configuration onComplete is not called, and isInitialized therefore stays false.
void KorrinAdsMediation::InitializeAds(const std::function<void()>& onComplete) {
    auto* config = SO::AdSequence::Instance();
    if (!config) return;
    for (const auto& record : config->sequence) {
        // The consent of this moment: a later change never reaches an initialised adapter.
        const auto consent = config->consent;
        for (auto type : record.interstitial.sequence)
            NetworkInitialization::InitializeAd(type, initializedInterstitialAds, NetworkInitialization::interstitialID, consent);
        // The fail-over is initialised as well, because first_ready turns to it even when the list
        // does not name it.
        NetworkInitialization::InitializeAd(record.interstitial.failOver, initializedInterstitialAds,
                                            NetworkInitialization::interstitialID, consent);
        for (auto type : record.rewarded.sequence)
            NetworkInitialization::InitializeAd(type, initializedRewardedAds, NetworkInitialization::rewardedVideoID, consent);
        NetworkInitialization::InitializeAd(record.rewarded.failOver, initializedRewardedAds,
                                            NetworkInitialization::rewardedVideoID, consent);
        for (auto type : record.banner.sequence)
            NetworkInitialization::InitializeAd(type, initializedBannerAds, NetworkInitialization::bannerID, consent);
        NetworkInitialization::InitializeAd(record.banner.failOver, initializedBannerAds, NetworkInitialization::bannerID,
                                            consent);
        // Uses the same switch that ShowNativeAd tests, so a record that can show a native ad has
        // had its network initialised.
        if (record.nativeAd._enable)
            NetworkInitialization::InitializeAd(record.nativeAd.sequence, initializedNativeAds,
                                                NetworkInitialization::nativeID, consent);
    }
    Logs::ShowLog("InitializeAds Initialized", LogType::Log);
    if (onComplete) onComplete();
}

// These three carry an event from the static lists shared by the rewarded adapters to this
// controller's own lists, where the game subscribes.
void KorrinAdsMediation::OnAdLoaded() { OnRewardedAdLoaded(); }
void KorrinAdsMediation::OnAdCompleted() { OnRewardedAdCompleted(); }
void KorrinAdsMediation::OnrewardedAdSkipped() { OnAdSkipped(); }

// --- checks and preloading ------------------------------------------------------------------------

const NetworkType::SceneSequence* KorrinAdsMediation::checked_record(int id) {
    // The returned pointer leads into the configuration's own vector, so callers use it at once
    // and do not keep it. Null means the request ends without effect.
    auto* config = SO::AdSequence::Instance();
    if (!config || config->hideAds) return nullptr;
    if (!isInitialized) {
        engine().log().error(kNotInitialized);
        return nullptr;
    }
    // With three records, ids 0 to 2 pass, while -1 and 3 are logged and refused.
    if (id < 0 || std::size_t(id) >= config->sequence.size()) {
        Logs::ShowLog("Scene Id is out of range", LogType::Error);
        return nullptr;
    }
    return &config->sequence[std::size_t(id)];
}

void KorrinAdsMediation::OnSceneLoaded(core::Scene&) { LoadAds(); }

void KorrinAdsMediation::LoadAds() {
    auto* config = SO::AdSequence::Instance();
    if (!config || config->hideAds) return;
    if (!isInitialized) {
        engine().log().error(kNotInitialized);
        return;
    }
    // Only interstitial and rewarded ads are preloaded. A banner adapter shows its ad as soon as
    // it has loaded, and a native one needs its screen elements, so loading either here would be
    // wrong.
    for (int type : initializedInterstitialAds)
        if (auto adapter = NetworkInitialization::GetAdNetwork<Base::InterstitialBase>(type)) adapter->LoadAd();
    for (int type : initializedRewardedAds)
        if (auto adapter = NetworkInitialization::GetAdNetwork<Base::RewardedBase>(type)) adapter->LoadAd();
}

// --- interstitial and rewarded --------------------------------------------------------------------

void KorrinAdsMediation::ShowInterstitialAd(int id) {
    const auto* record = checked_record(id);
    if (!record) return;
    // Set before the search, so it changes even when no network has an ad ready and nothing is
    // shown.
    sceneId = id;
    if (auto adapter = first_ready<Base::InterstitialBase>(record->interstitial.sequence, record->interstitial.failOver))
        adapter->ShowAd();
}

// Returns without waiting for the ad. Its outcome arrives later through OnAdCompleted or
// OnrewardedAdSkipped, which the adapters reach through the static lists.
void KorrinAdsMediation::ShowRewardedAd(int id) {
    const auto* record = checked_record(id);
    if (!record) return;
    sceneId = id;
    if (auto adapter = first_ready<Base::RewardedBase>(record->rewarded.sequence, record->rewarded.failOver))
        adapter->ShowAd();
}

bool KorrinAdsMediation::isrewardloaded(int id) {
    const auto* record = checked_record(id);
    // A refused request answers false even if an earlier call has already set is_reward_loaded.
    if (!record) return false;
    sceneId = id;
    if (first_ready<Base::RewardedBase>(record->rewarded.sequence, record->rewarded.failOver)) is_reward_loaded = true;
    return is_reward_loaded;
}

// --- banner ---------------------------------------------------------------------------------------

void KorrinAdsMediation::ShowBanner(int id) {
    const auto* record = checked_record(id);
    if (!record) return;
    sceneId = id;
    const auto& banner = record->banner;
    // Only one network is asked; its adapter shows the banner itself once it has loaded.
    const auto type = banner.sequence.empty() ? banner.failOver : banner.sequence.front();
    // Kept so that HideBanner, which takes no id, knows which adapter to address. It becomes null
    // when the type has no adapter, and hiding then does nothing.
    bannerAdNetwork = NetworkInitialization::GetAdNetwork<Base::BannerBase>(type);
    if (bannerAdNetwork) bannerAdNetwork->LoadAd(banner.BannerSize, banner.bannerPosition);
}

void KorrinAdsMediation::HideBanner() {
    auto* config = SO::AdSequence::Instance();
    if (!config || config->hideAds) return;
    if (bannerAdNetwork) bannerAdNetwork->HideAd();
}

// --- icon and native ------------------------------------------------------------------------------

void KorrinAdsMediation::ShowIconAd(core::GameObject& icon, int id) {
    const auto* record = checked_record(id);
    if (!record) return;
    sceneId = id;
    auto* config = SO::AdSequence::Instance();
    // A switched-off record or a missing picture hides the object, whereas a request refused by
    // checked_record leaves it as it was.
    if (!record->iconAd._enable || config->_icon.empty()) {
        icon.set_active(false);
        return;
    }
    icon.set_active(true);
    if (auto* image = icon.get_component<ui::Image>()) image->sprite = config->_icon;
    if (auto* rect = icon.get_component<ui::RectTransform>())
        rect->size_delta = {record->iconAd._size[0], record->iconAd._size[1]};
    auto* button = icon.get_component<ui::Button>();
    if (!button) button = &icon.add_component<ui::Button>();
    // One action, however often the icon is shown: open the configured link.
    button->remove_listeners();
    // The link is read at the moment of the click, so a change to _url after the icon was shown
    // still takes effect.
    button->on_click(
        [] {
            if (auto* c = SO::AdSequence::Instance()) c->OpenUrl(c->_url);
        },
        core::Ref<core::Component>(this));
}

void KorrinAdsMediation::HideIconAd(core::GameObject& icon) {
    auto* config = SO::AdSequence::Instance();
    if (!config || config->hideAds) return;
    icon.set_active(false);
}

void KorrinAdsMediation::ShowNativeAd(int id, core::Ref<core::GameObject> registerObject, core::Ref<ui::RawImage> adIcon,
                                      core::Ref<ui::RawImage> adChoices, core::Ref<ui::Text> adHeadline,
                                      core::Ref<ui::Text> adCallToAction) {
    const auto* record = checked_record(id);
    // A record with native ads off ends here, before sceneId is touched. The icon request differs:
    // it records the id first.
    if (!record || !record->nativeAd._enable) return;
    sceneId = id;
    // The record names a single native network, so there is no list to walk and no fail-over.
    nativeAdNetwork = NetworkInitialization::GetAdNetwork<Base::NativeBase>(record->nativeAd.sequence);
    if (nativeAdNetwork) nativeAdNetwork->LoadAd(registerObject, adIcon, adChoices, adHeadline, adCallToAction);
}

void KorrinAdsMediation::HideNativeAd() {
    auto* config = SO::AdSequence::Instance();
    if (!config || config->hideAds) return;
    if (nativeAdNetwork) nativeAdNetwork->HideAd();
}

// --- rewarded interstitial ------------------------------------------------------------------------

void KorrinAdsMediation::loadrewardedintersitial() {
    // Called after setup, after a dismissal and after a failed presentation, which keeps a fresh
    // ad on request once the previous one is used up.
    auto* config = SO::AdSequence::Instance();
    if (!networks_ || !config) return;
    adUnitId = config->TestMode ? kRewardedInterstitialTestUnit : config->adIds.admobIds.RewardedVideoIntersitial;
    // A plain request: this format never carries the consent extra.
    const auto request = admob::AdRequest::Builder().Build();
    admob::RewardedInterstitialAd::LoadAd(networks_->admob(), adUnitId, request,
                                          on_main(dispatcher_, core::Ref<KorrinAdsMediation>(this),
                                                  &KorrinAdsMediation::adLoadCallback));
}

// A failed request leaves rewardedInterstitialAd as it was. A successful one replaces it, and
// since the event handlers belong to the ad object, they have to be attached anew to each ad.
void KorrinAdsMediation::adLoadCallback(std::shared_ptr<admob::RewardedInterstitialAd> ad,
                                        const std::optional<admob::AdError>& error) {
    if (error || !ad) return;
    rewardedInterstitialAd = std::move(ad);
    const core::Ref<KorrinAdsMediation> self(this);
    rewardedInterstitialAd->OnAdFailedToPresentFullScreenContent =
        on_main(dispatcher_, self, &KorrinAdsMediation::HandleAdFailedToPresent);
    rewardedInterstitialAd->OnAdDidPresentFullScreenContent = on_main(dispatcher_, self, &KorrinAdsMediation::HandleAdDidPresent);
    rewardedInterstitialAd->OnAdDidDismissFullScreenContent = on_main(dispatcher_, self, &KorrinAdsMediation::HandleAdDidDismiss);
    auto paid = on_main(dispatcher_, self, &KorrinAdsMediation::HandlePaidEvent);
    // HandlePaidEvent takes no argument, so this wrapper drops the paid value before passing the
    // event on.
    rewardedInterstitialAd->OnPaidEvent = [paid](const admob::AdValue&) { paid(); };
}

// Does nothing until a first ad has arrived. The reward callback goes through the dispatcher, so
// userEarnedRewardCallback runs in a drain on the main thread.
void KorrinAdsMediation::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    rewardedInterstitialAd->Show(on_main(dispatcher_, core::Ref<KorrinAdsMediation>(this),
                                         &KorrinAdsMediation::userEarnedRewardCallback));
}

// The flag tells the check scheduled by HandleAdDidDismiss that this ad paid out, so the skip
// handlers stay silent.
void KorrinAdsMediation::userEarnedRewardCallback(const admob::Reward&) {
    is_check_reward_giving = true;
    engine().log().info("GIVING REWARDED");
    OnRewardedAdCompleted();
}

void KorrinAdsMediation::HandleAdDidDismiss() {
    loadrewardedintersitial();
    const core::Ref<KorrinAdsMediation> self(this);
    // The reward event may be handled after the dismissal, so the verdict waits. A dismissal
    // handled at 10.0 is judged at the first drain at or after 10.2.
    dispatcher_->post_after(now(), 0.2, [self] {
        if (self) self->waitingforcompleting();
    });
    Logs::ShowLog("Rewarded interstitial ad has dismissed presentation", LogType::Log);
}

// Clearing the flag here makes each reward count for one dismissal: the next ad closed without a
// reward finds it false and runs the skip handlers.
void KorrinAdsMediation::waitingforcompleting() {
    if (is_check_reward_giving) is_check_reward_giving = false;
    else OnAdSkipped();
}

// Requests a replacement but schedules no reward check, so a failed presentation runs neither the
// completed nor the skipped handlers.
void KorrinAdsMediation::HandleAdFailedToPresent(const admob::AdError& error) {
    loadrewardedintersitial();
    Logs::ShowLog("Rewarded interstitial ad has failed to present.." + error.GetMessage(), LogType::Error);
}

void KorrinAdsMediation::HandleAdDidPresent() { Logs::ShowLog("Rewarded interstitial ad has presented", LogType::Log); }

void KorrinAdsMediation::HandlePaidEvent() {
    Logs::ShowLog("Rewarded interstitial ad has received a paid event", LogType::Log);
}

}  // namespace Korrin
