/*
 * Passes a screen's button presses to the ad kit and shows a short message when a rewarded ad
 * completes. Enabling the component schedules inilization, which starts the kit and loads ads;
 * update then keeps the reward button current. A reward request first registers
 * OnRewardedCompleted with the kit, and that handler unregisters itself when it runs.
 */
#include "ads/hooks/KorrinAds.h"

#include <string>

#include "ads/core/KorrinAdsMediation.h"
#include "platform/core/engine.h"
#include "platform/services/app/app.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

using Korrin::KorrinAdsMediation;

namespace {
KorrinAdsMediation* kit() { return KorrinAdsMediation::Instance.get(); }
}  // namespace

void KorrinAds::on_enable() { invoke("inilization", 0.2f); }

void KorrinAds::inilization() {
    if (auto* k = kit()) {
        k->Initialize();
        k->LoadAds();
    }
    if (indextxt) indextxt->text = std::to_string(index);
    // Stays off until update turns it on, which needs the kit to report isInitialized.
    if (rewrdbtn) rewrdbtn->interactable = false;
}

void KorrinAds::update() {
    auto* k = kit();
    if (!k || !k->isInitialized || !rewrdbtn) return;
    const bool ready = k->isrewardloaded(index);
    auto* app = engine().find_service<services::App>();
    const bool online = app && app->reachability() != services::Reachability::NotReachable;
    rewrdbtn->interactable = ready || online;
}

void KorrinAds::ShowBanner(int) {
    if (auto* k = kit()) k->ShowBanner(index);
}

void KorrinAds::HideBanner() {
    if (auto* k = kit()) k->HideBanner();
}

void KorrinAds::ShowInterstitial(int) {
    if (auto* k = kit()) k->ShowInterstitialAd(index);
}

namespace {
void subscribe(KorrinAds& ads, KorrinAdsMediation& k) {
    // The handler holds a Ref and tests it, so a completion that arrives after this component has
    // gone does nothing.
    const core::Ref<KorrinAds> self(ads);
    k.OnRewardedAdCompleted.add(&ads, "OnRewardedCompleted", [self] {
        if (self) self->OnRewardedCompleted();
    });
}
}  // namespace

void KorrinAds::ShowRewarded(int) {
    auto* k = kit();
    if (!k) return;
    subscribe(*this, *k);
    k->ShowRewardedAd(index);
}

void KorrinAds::show_reward_inters() {
    auto* k = kit();
    if (!k) return;
    subscribe(*this, *k);
    k->ShowRewardedInterstitialAd();
}

void KorrinAds::OnRewardedCompleted() {
    if (rewardedText) rewardedText->text = kCompletedText;
    invoke("DisableRewardedText", 2.0f);
    // Must name the same owner and handler name that subscribe passed to add.
    if (auto* k = kit()) k->OnRewardedAdCompleted.remove(this, "OnRewardedCompleted");
}

void KorrinAds::DisableRewardedText() {
    if (rewardedText) rewardedText->text.clear();
}

void KorrinAds::change_index() {
    // The index becomes 1 or 0 whatever it was before: from the initial state the first press
    // gives 1 and the second gives 0.
    is_pressed = !is_pressed;
    index = is_pressed ? 1 : 0;
    if (indextxt) indextxt->text = std::to_string(index);
}

void KorrinAds::ShowNativeAd() {
    if (nativeAd) nativeAd->set_active(true);
}

void KorrinAds::HideNativeAd() {
    if (nativeAd) nativeAd->set_active(false);
}
