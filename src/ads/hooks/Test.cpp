/*
 * Turns the test screen's buttons into direct calls on the ad kit, which do nothing when no kit
 * exists. While the screen is enabled it also listens for completed rewarded ads and logs a line
 * for them. The chosen scene id goes with the interstitial, rewarded, banner, icon and native
 * requests, but not with the rewarded interstitial.
 */
#include "ads/hooks/Test.h"

#include "ads/core/KorrinAdsMediation.h"
#include "platform/core/engine.h"

using Korrin::KorrinAdsMediation;

namespace {
KorrinAdsMediation* mediation() { return KorrinAdsMediation::Instance.get(); }
}  // namespace

void Test::on_enable() {
    if (auto* k = mediation()) {
        const core::Ref<Test> self(this);
        // The owner and the name together identify the handler, so on_disable must pass the same
        // pair to take it off.
        k->OnRewardedAdCompleted.add(this, "RewardedCompleted", [self] {
            if (self) self->RewardedCompleted();
        });
    }
}

void Test::on_disable() {
    if (auto* k = mediation()) k->OnRewardedAdCompleted.remove(this, "RewardedCompleted");
}

void Test::RewardedCompleted() { engine().log().info(kRewardLine); }

void Test::GrantConsent() {
    if (auto* k = mediation()) k->GrantConsent();
}
void Test::RevokeConsent() {
    if (auto* k = mediation()) k->RevokeConsent();
}
void Test::DefaultConsent() {
    if (auto* k = mediation()) k->DefaultConsent();
}
void Test::Initialize() {
    if (auto* k = mediation()) {
        // Consent is left as it stands: unlike ads_starter, this start does not revoke it first.
        k->Initialize();
        k->LoadAds();
    }
}
void Test::ShowInterstitial() {
    if (auto* k = mediation()) k->ShowInterstitialAd(sceneId);
}
void Test::ShowRewarded() {
    if (auto* k = mediation()) k->ShowRewardedAd(sceneId);
}
void Test::ShowRewardedInterstitial() {
    if (auto* k = mediation()) k->ShowRewardedInterstitialAd();
}
void Test::ShowBanner() {
    if (auto* k = mediation()) k->ShowBanner(sceneId);
}
void Test::HideBanner() {
    if (auto* k = mediation()) k->HideBanner();
}
void Test::ShowIcon() {
    // The icon is dereferenced for the call, so it is tested along with the kit.
    if (auto* k = mediation(); k && icon) k->ShowIconAd(*icon, sceneId);
}
void Test::HideIcon() {
    if (auto* k = mediation(); k && icon) k->HideIconAd(*icon);
}
void Test::ShowNative() {
    if (auto* k = mediation()) k->ShowNativeAd(sceneId, nativeContainer, nativeIcon, nativeChoices, nativeHeadline, nativeCallToAction);
}
void Test::HideNative() {
    if (auto* k = mediation()) k->HideNativeAd();
}
