/*
 * Fills the adapter registry from a fixed table and later starts single adapters on request.
 * InitializeAdNetworks makes an adapter for each table row through Validator and stores the result
 * under the row's number; initialize looks the same number up and starts what it finds under the
 * contract for the ad kind. The registry must be filled first, since until then each lookup finds
 * nothing and initialize returns false. Which adapters have started is kept in the caller's list,
 * not here.
 */
#include "ads/core/NetworkInitialization.h"

#include <algorithm>

#include "ads/core/Validator.h"
#include "platform/services/log.h"

namespace Korrin {

namespace {

// Initialize is called through Contract, so an entry that does not implement it fails the cast in
// GetAdNetwork and counts as absent.
template <class Contract>
bool initialize_as(int number, Base::Consent consent) {
    auto adapter = NetworkInitialization::GetAdNetwork<Contract>(number);
    if (!adapter) return false;
    adapter->Initialize(KorrinAdsData::getId(number), KorrinAdsData::getAppId(number), consent);
    return true;
}

}  // namespace

bool NetworkInitialization::initialize(int number, std::string_view member, std::vector<int>& initializedAds,
                                       int uIdentifier, Base::Consent consent) {
    if (std::find(initializedAds.begin(), initializedAds.end(), number) != initializedAds.end()) return false;
    bool done = false;
    const char* line = "";
    // `number` picks the adapter and uIdentifier the contract, so the two must agree: number 10
    // goes with rewardedVideoID because its entry was made as a RewardedBase.
    switch (uIdentifier) {
        case interstitialID: done = initialize_as<Base::InterstitialBase>(number, consent), line = " Interstitial Initialized"; break;
        case rewardedVideoID: done = initialize_as<Base::RewardedBase>(number, consent), line = " Rewarded Initialized"; break;
        case bannerID: done = initialize_as<Base::BannerBase>(number, consent), line = " Banner Initialized"; break;
        case nativeID: done = initialize_as<Base::NativeBase>(number, consent), line = " Native Ad Initialized"; break;
        default: return false;
    }
    if (!done) return false;
    Logger::Logs::ShowLog(services::cat(member, line), Logger::LogType::Log);
    // Added only after a start, so a number that found no adapter stays out of the list and a
    // later call may try it again.
    initializedAds.push_back(number);
    return true;
}

}  // namespace Korrin

namespace Korrin {

// onComplete runs before this returns, and only in the call that fills the registry.
void KorrinAdsData::InitializeAdNetworks(const std::function<void()>& onComplete) {
    // Once per process: a second call leaves every adapter (and what it has loaded) in place.
    if (!NetworkInitialization::dictionaryNetworks.empty()) return;
    struct Entry {
        int number;
        std::string_view network, name;
        int kind;
    };
    using D = KorrinAdsData;
    // The numbers are grouped by kind: 0 to 3 interstitial, 10 to 12 rewarded, 20 to 22 banner, 30
    // native. Row order does not affect lookups, which go by number.
    const Entry table[] = {
        {0, D::_namespaceAdaptersAdmob, D::_admobInterstitialClassName, NetworkInitialization::interstitialID},
        {1, D::_namespaceAdaptersTarvoAds, D::_tarvoInterstitialClassName, NetworkInitialization::interstitialID},
        {2, D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkInterstitialClassName, NetworkInitialization::interstitialID},
        {3, D::_namespaceAdaptersKorrinAds, D::_korrinAdsInterstitialClassName, NetworkInitialization::interstitialID},
        {10, D::_namespaceAdaptersAdmob, D::_admobRewardedClassName, NetworkInitialization::rewardedVideoID},
        {12, D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkRewardedClassName, NetworkInitialization::rewardedVideoID},
        {11, D::_namespaceAdaptersTarvoAds, D::_tarvoAdsRewardedClassName, NetworkInitialization::rewardedVideoID},
        {20, D::_namespaceAdaptersAdmob, D::_admobBannerClassName, NetworkInitialization::bannerID},
        {22, D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkBannerClassName, NetworkInitialization::bannerID},
        {21, D::_namespaceAdaptersTarvoAds, D::_tarvoBannerClassName, NetworkInitialization::bannerID},
        {30, D::_namespaceAdaptersAdmob, D::_admobNativeAdClassName, NetworkInitialization::nativeID},
    };
    for (const auto& e : table) {
        const std::string ns = adapterNamespace(e.network);
        std::shared_ptr<Base::Adapter> adapter;
        switch (e.kind) {
            case NetworkInitialization::interstitialID: adapter = Validator::validateScript<Base::InterstitialBase>(ns, e.name); break;
            case NetworkInitialization::rewardedVideoID: adapter = Validator::validateScript<Base::RewardedBase>(ns, e.name); break;
            case NetworkInitialization::bannerID: adapter = Validator::validateScript<Base::BannerBase>(ns, e.name); break;
            default: adapter = Validator::validateScript<Base::NativeBase>(ns, e.name); break;
        }
        // Stored even when null, so the map is non-empty after one pass and the guard at the top
        // holds.
        NetworkInitialization::dictionaryNetworks[e.number] = std::move(adapter);
    }
    Logger::Logs::ShowLog("InitializeAdNetworks Initialized", Logger::LogType::Log);
    if (onComplete) onComplete();
}

}  // namespace Korrin
