/*
 * Hides the container before handing it and its elements to the kit, so an earlier ad is not on
 * show during the new request.
 */
#include "ads/hooks/NativeAd.h"

#include "ads/core/KorrinAdsMediation.h"

using Korrin::KorrinAdsMediation;

void NativeAd::ShowNativeAd() {
    auto* kit = KorrinAdsMediation::Instance.get();
    if (!kit) return;
    if (RegisterObject) RegisterObject->set_active(false);
    kit->ShowNativeAd(SequenceID, RegisterObject, adIcon, adChoices, adHeadline, adCallToAction);
}

void NativeAd::HideNativeAd() {
    if (auto* kit = KorrinAdsMediation::Instance.get()) kit->HideNativeAd();
}
