/*
 * Small helpers through which the AdMob adapters start the SDK, put the consent into a request,
 * and read the test flag and the clock; a missing network set, configuration or engine yields no
 * start, false or 0.0.
 */
#include "ads/adapters/admob/AdmobCommon.h"

#include "ads/config/AdSequence.h"
#include "platform/core/engine.h"
#include "platform/sdk/ad_networks.h"

namespace Korrin::Adpater::Admob {

void admobAdaptersInitilization(const KitLink& kit) {
    if (kit.networks) kit.networks->admob().Initialize(nullptr);
}

admob::AdRequest SetConsent(Base::Consent consent) {
    admob::AdRequest::Builder builder;
    if (consent == Base::Consent::Revoked) builder.AddExtra("npa", "1");
    return builder.Build();
}

bool test_mode() {
    const auto* config = SO::AdSequence::Instance();
    return config && config->TestMode;
}

double real_now(const KitLink& kit) { return kit.engine ? kit.engine->time().unscaled_time() : 0.0; }

}  // namespace Korrin::Adpater::Admob
