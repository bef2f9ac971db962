/*
 * Fetches native ads and copies their content into screen elements that the caller hands over.
 * Initialize builds one loader and wires its events; LoadAd stores the element references and
 * sends the request; the loaded handler fills the elements, registers them with the ad and
 * activates the container. The references are members shared by request and arrival, so an ad goes
 * to the elements of the latest LoadAd call.
 */
#include "ads/adapters/admob/AdmobNativeAd.h"

#include "ads/adapters/admob/AdmobCommon.h"
#include "ads/config/Logs.h"
#include "ads/core/MainThread.h"
#include "platform/sdk/ad_networks.h"
#include "platform/ui/graphics.h"

namespace Korrin::Adpater::Admob {

using Logger::Logs;
using Logger::LogType;

void AdmobNativeAd::Initialize(std::string id, std::string /*appId*/, Base::Consent consent) {
    kit_ = kit_link();
    admobAdaptersInitilization(kit_);
    Adconsent = consent;
    // Without the kit link adLoader stays null; LoadAd then still stores the elements and logs,
    // but sends no request.
    if (!kit_) return;
    adLoader = admob::AdLoader::Create(kit_.networks->admob(), std::move(id));
    const std::weak_ptr<AdmobNativeAd> self = weak_from_this();
    adLoader->OnNativeAdLoaded = on_main(kit_.dispatcher, self, &AdmobNativeAd::HandleNativeAdLoaded);
    adLoader->OnAdFailedToLoad = on_main(kit_.dispatcher, self, &AdmobNativeAd::HandleNativeAdFailedToLoad);
    adLoader->OnNativeAdClicked = on_main(kit_.dispatcher, self, &AdmobNativeAd::HandleNativeAdClicked);
    adLoader->OnNativeAdImpression = on_main(kit_.dispatcher, self, &AdmobNativeAd::HandleNativeAdImpression);
}

void AdmobNativeAd::LoadAd(core::Ref<core::GameObject> registerObject_, core::Ref<ui::RawImage> adIcon_,
                           core::Ref<ui::RawImage> adChoices_, core::Ref<ui::Text> adHeadline_,
                           core::Ref<ui::Text> adCallToAction_) {
    // Kept here until the ad arrives, because the request carries only the consent and not the
    // elements to fill.
    registerObject = registerObject_;
    adIcon = adIcon_;
    adChoices = adChoices_;
    adHeadline = adHeadline_;
    adCallToAction = adCallToAction_;
    if (adLoader) adLoader->LoadAd(SetConsent(Adconsent));
    Logs::ShowLog("Loading Admob Native Ad", LogType::Log);
}

void AdmobNativeAd::HandleNativeAdLoaded(std::shared_ptr<admob::NativeAd> ad) {
    Logs::ShowLog("Admob Native Ad Loaded", LogType::Log);
    // The member keeps the ad alive after this handler returns and replaces the previous one. An
    // empty ad ends the handler with the container left as it was.
    nativeAd = std::move(ad);
    if (!nativeAd) return;
    // The screen may have gone meanwhile: a missing element is passed over.
    if (adIcon) {
        adIcon->texture = nativeAd->GetIconTexture();
        // Setting the texture only draws the icon; registering its object tells the SDK which
        // element displays the asset, so that it can handle clicks on it. The blocks below follow
        // the same pattern.
        nativeAd->RegisterIconImageGameObject(&adIcon->game_object());
    }
    if (adChoices) {
        adChoices->texture = nativeAd->GetAdChoicesLogoTexture();
        nativeAd->RegisterAdChoicesLogoGameObject(&adChoices->game_object());
    }
    if (adHeadline) {
        adHeadline->text = nativeAd->GetHeadlineText();
        nativeAd->RegisterHeadlineTextGameObject(&adHeadline->game_object());
    }
    if (adCallToAction) {
        adCallToAction->text = nativeAd->GetCallToActionText();
        nativeAd->RegisterCallToActionGameObject(&adCallToAction->game_object());
    }
    // Activated last, so that a hidden container appears with its new content already in place.
    if (registerObject) registerObject->set_active(true);
    Logs::ShowLog("Showing Admob Native Ad", LogType::Log);
}

void AdmobNativeAd::HandleNativeAdFailedToLoad(const admob::AdError&) {
    Logs::ShowLog("Admob Native Ad Failed to Load", LogType::Log);
}

void AdmobNativeAd::HandleNativeAdClicked() { Logs::ShowLog("Admob Native Ad clicked", LogType::Log); }
void AdmobNativeAd::HandleNativeAdImpression() { Logs::ShowLog("Admob Native Ad Impression", LogType::Log); }

void AdmobNativeAd::HideAd() {
    // The container is only deactivated; the ad, the loader and the element references stay.
    if (registerObject) registerObject->set_active(false);
    Logs::ShowLog("Hiding Admob Native Ad", LogType::Log);
}

}  // namespace Korrin::Adpater::Admob
