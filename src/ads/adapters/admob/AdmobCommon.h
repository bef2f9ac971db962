#pragma once
// What the four AdMob adapters share: the SDK's start-up, the consent rule of every request, the test
// switch of the configuration.

#include <string>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/sdk/admob/admob.h"

namespace Korrin::Adpater::Admob {

// Starts the AdMob SDK with a completion that does nothing.
void admobAdaptersInitilization(const KitLink& kit);
// A plain request for Granted and Default; with "npa" = "1" (non-personalised ads) for Revoked.
admob::AdRequest SetConsent(Base::Consent consent);
// The configuration's TestMode.
bool test_mode();
// Seconds of real time now, for the skip checks.
double real_now(const KitLink& kit);

}  // namespace Korrin::Adpater::Admob
