/*
 * Starts the network's shared SDK for whichever adapter comes first, and passes a decided consent
 * on to it as metadata.
 */
#include "ads/adapters/tarvo/TarvoCommon.h"

#include "ads/config/AdSequence.h"
#include "ads/config/Logs.h"
#include "platform/sdk/ad_networks.h"

namespace Korrin::Adpater::TarvoAds {

using Logger::Logs;
using Logger::LogType;

void InitializeSdk(const KitLink& kit, const std::string& appId, Base::Consent consent) {
    if (!kit) return;
    auto& sdk = kit.networks->tarvo();
    // The app id, test mode and consent of the first start stand; what later callers pass has no
    // effect here.
    if (sdk.isInitialized()) return;
    const auto* config = SO::AdSequence::Instance();
    // A missing configuration counts as live mode, the same choice test_mode makes for AdMob.
    if (config && config->TestMode) {
        sdk.Initialize(appId, true, true);
        Logs::ShowLog("Tarvo Inilization with TestMode : " + appId, LogType::Log);
    } else {
        sdk.Initialize(appId, false, false);
        Logs::ShowLog("Tarvo Inilization with LiveAdsMode : " + appId, LogType::Log);
    }
    SetConsent(kit, consent);
}

void SetConsent(const KitLink& kit, Base::Consent consent) {
    if (!kit || consent == Base::Consent::Default) return;
    tarvo::MetaData gdpr("gdpr");
    gdpr.Set("consent", consent == Base::Consent::Granted ? "true" : "false");
    kit.networks->tarvo().SetMetaData(gdpr);
}

}  // namespace Korrin::Adpater::TarvoAds
