#pragma once
// The registry of adapters, one per ad-type number, filled once per process by
// KorrinAdsData::InitializeAdNetworks. A type whose class does not exist (Audience Network, house ads)
// has an empty entry: it is never initialised and GetAdNetwork gives nothing for it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/config/KorrinAdsData.h"
#include "ads/config/Logs.h"
#include "ads/core/AdapterBase.h"

namespace Korrin {

class NetworkInitialization {
public:
    static constexpr int interstitialID = 0;
    static constexpr int rewardedVideoID = 1;
    static constexpr int bannerID = 2;
    static constexpr int nativeID = 3;

    static inline std::map<int, std::shared_ptr<Base::Adapter>> dictionaryNetworks;

    // The adapter of that type under the contract wanted, or null (no entry, or an empty one).
    template <class Contract, class E>
    static std::shared_ptr<Contract> GetAdNetwork(E networkName) {
        const auto it = dictionaryNetworks.find(int(networkName));
        return it == dictionaryNetworks.end() ? nullptr : std::dynamic_pointer_cast<Contract>(it->second);
    }

    // Initialises the adapter of `adType` once: false when it is already in `initializedAds`, when its
    // entry is empty, or for a kind other than 0 interstitial, 1 rewarded, 2 banner, 3 native.
    template <class E>
    static bool InitializeAd(E adType, std::vector<int>& initializedAds, int uIdentifier, Base::Consent consent);

    static void reset_statics() { dictionaryNetworks.clear(); }

private:
    static bool initialize(int number, std::string_view member, std::vector<int>& initializedAds, int uIdentifier,
                           Base::Consent consent);
};

template <class E>
bool NetworkInitialization::InitializeAd(E adType, std::vector<int>& initializedAds, int uIdentifier,
                                         Base::Consent consent) {
    return initialize(int(adType), member_name(adType), initializedAds, uIdentifier, consent);
}

}  // namespace Korrin
