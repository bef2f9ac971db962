/*
 * Asks the ad kit to show or hide an icon ad on this object, and switches the object off when the
 * kit or its AdSequence configuration is absent.
 */
#include "ads/hooks/IconAd.h"

#include "ads/core/KorrinAdsMediation.h"

using Korrin::KorrinAdsMediation;

void IconAd::ShowIconAd() {
    if (auto* kit = KorrinAdsMediation::Instance.get(); kit && Korrin::SO::AdSequence::Instance())
        kit->ShowIconAd(game_object(), SequenceIndex);
    else
        game_object().set_active(false);  // no kit: no empty icon on the screen
}

void IconAd::HideIconAd() {
    if (auto* kit = KorrinAdsMediation::Instance.get()) kit->HideIconAd(game_object());
}
