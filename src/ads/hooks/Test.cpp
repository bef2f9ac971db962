#include "ads/hooks/Test.h"

#include "ads/core/KorrinAdsMediation.h"
#include "platform/core/engine.h"

using Korrin::KorrinAdsMediation;

namespace {
KorrinAdsMediation* kit() { return KorrinAdsMediation::Instance.get(); }
}  // namespace

void Test::on_enable() {
    if (auto* k = kit()) {
        const core::Ref<Test> self(this);
        k->OnRewardedAdCompleted.add(this, "RewardedCompleted", [self] {
            if (self) self->RewardedCompleted();
        });
    }
}

void Test::on_disable() {
    if (auto* k = kit()) k->OnRewardedAdCompleted.remove(this, "RewardedCompleted");
}

void Test::RewardedCompleted() { engine().log().info(kRewardLine); }

void Test::GrantConsent() {
    if (auto* k = kit()) k->GrantConsent();
}
void Test::RevokeConsent() {
    if (auto* k = kit()) k->RevokeConsent();
}
void Test::DefaultConsent() {
    if (auto* k = kit()) k->DefaultConsent();
}
void Test::Initialize() {
    if (auto* k = kit()) {
        k->Initialize();
        k->LoadAds();
    }
}
void Test::ShowInterstitial() {
    if (auto* k = kit()) k->ShowInterstitialAd(sceneId);
}
void Test::ShowRewarded() {
    if (auto* k = kit()) k->ShowRewardedAd(sceneId);
}
void Test::ShowRewardedInterstitial() {
    if (auto* k = kit()) k->ShowRewardedInterstitialAd();
}
void Test::ShowBanner() {
    if (auto* k = kit()) k->ShowBanner(sceneId);
}
void Test::HideBanner() {
    if (auto* k = kit()) k->HideBanner();
}
void Test::ShowIcon() {
    if (auto* k = kit(); k && icon) k->ShowIconAd(*icon, sceneId);
}
void Test::HideIcon() {
    if (auto* k = kit(); k && icon) k->HideIconAd(*icon);
}
void Test::ShowNative() {
    if (auto* k = kit()) k->ShowNativeAd(sceneId, nativeContainer, nativeIcon, nativeChoices, nativeHeadline, nativeCallToAction);
}
void Test::HideNative() {
    if (auto* k = kit()) k->HideNativeAd();
}
