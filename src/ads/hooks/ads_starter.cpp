#include "ads/hooks/ads_starter.h"

#include "ads/core/KorrinAdsMediation.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"

using Korrin::KorrinAdsMediation;

namespace {

// The controller, while "adslock" is 0 (no part of the game writes it); else null.
KorrinAdsMediation* unlocked_kit(const core::Component& c) {
    auto* prefs = c.engine().find_service<store::Store>();
    if (prefs && prefs->get_int("adslock") != 0) return nullptr;
    return KorrinAdsMediation::Instance.get();
}

}  // namespace

void ads_starter::on_enable() {
    instance = core::Ref<ads_starter>(this);
    engine().keep_across_loads(game_object());
    invoke("inilization", 0.2f);
}

void ads_starter::inilization() {
    auto* kit = KorrinAdsMediation::Instance.get();
    if (!kit) return;
    // Consent is revoked before any adapter starts, so every request is non-personalised.
    kit->RevokeConsent();
    kit->Initialize();
    kit->LoadAds();
}

void ads_starter::show_intersitial(int index) {
    if (auto* kit = unlocked_kit(*this)) kit->ShowInterstitialAd(index);
}

void ads_starter::show_banner(int index) {
    if (auto* kit = unlocked_kit(*this)) kit->ShowBanner(index);
}

void ads_starter::hide_banner() {
    if (auto* kit = unlocked_kit(*this)) kit->HideBanner();
}
