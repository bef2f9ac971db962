/*
 * Maps the ad-type numbers to ids and names, and builds the namespace part of an adapter's class
 * name. The id lookups go through the cached configuration and give an empty string when there is
 * none.
 */
#include "ads/config/KorrinAdsData.h"

#include "ads/config/AdSequence.h"

namespace Korrin {

std::string KorrinAdsData::adapterNamespace(std::string_view network) {
    std::string ns(_namespace);
    ns += '.';
    ns += _namespaceAdapters;
    ns += '.';
    ns += network;
    return ns;
}

// Returns a copy, so the id stays valid after the configuration is reset.
std::string KorrinAdsData::getId(int adType) {
    const auto* config = SO::AdSequence::Instance();
    if (!config) return {};
    const auto& ids = config->adIds;
    switch (adType) {
        case 0: return ids.admobIds.Interstitial;
        case 2: return ids.audienceNetworkIds.Interstitial;
        case 10: return ids.admobIds.RewardedVideo;
        case 12: return ids.audienceNetworkIds.RewardedVideo;
        case 20: return ids.admobIds.Banner;
        case 22: return ids.audienceNetworkIds.Banner;
        case 30: return ids.admobIds.Native;
        default: return {};
    }
}

std::string KorrinAdsData::getAppId(int adType) {
    const auto* config = SO::AdSequence::Instance();
    if (!config) return {};
    return adType == 1 || adType == 11 || adType == 21 ? config->adIds.tarvoAdsIds.AppId : std::string();
}

namespace {
// By units digit: the network.
std::string_view network_name(int number) {
    // For example 22 % 10 is 2, the Audience Network. The kind is lost here, so callers check the
    // range first.
    switch (number % 10) {
        case 0: return "Admob";
        case 1: return "Tarvo";
        case 2: return "AudienceNetwork";
        case 3: return "KorrinAds";
        default: return {};
    }
}
}  // namespace

// Without the range test, 13 would pass as a rewarded "KorrinAds" because only its units digit is
// looked up.
std::string_view member_name(KorrinAdsData::InterstitialAdType t) { return int(t) >= 0 && int(t) <= 3 ? network_name(int(t)) : ""; }
std::string_view member_name(KorrinAdsData::RewardedAdType t) { return int(t) >= 10 && int(t) <= 12 ? network_name(int(t)) : ""; }
std::string_view member_name(KorrinAdsData::BannerAdType t) { return int(t) >= 20 && int(t) <= 22 ? network_name(int(t)) : ""; }
std::string_view member_name(KorrinAdsData::NativeAdType t) { return int(t) == 30 ? network_name(int(t)) : ""; }

}  // namespace Korrin
