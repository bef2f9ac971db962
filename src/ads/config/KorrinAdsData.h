#pragma once
// The kit's ad-type numbers, the networks' id records and the adapter class names. Every network of every
// ad kind has a number unique across the kinds: the tens digit is the kind (0 interstitial, 1 rewarded,
// 2 banner, 3 native), the units digit the network (0 AdMob, 1 Tarvo, 2 Audience Network, 3 house ads).
// The numbers are stored in the configuration, so they never change.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Korrin {

class KorrinAdsData {
public:
    enum class InterstitialAdType { Admob = 0, Tarvo = 1, AudienceNetwork = 2, KorrinAds = 3 };
    enum class RewardedAdType { Admob = 10, Tarvo = 11, AudienceNetwork = 12 };
    enum class BannerAdType { Admob = 20, Tarvo = 21, AudienceNetwork = 22 };
    enum class NativeAdType { Admob = 30 };

    class AdmobIDs {
    public:
        // Google's published test ad units; the configuration's values replace them.
        std::string AppID = "ca-app-pub-3940256099942544~3347511713";
        std::string Interstitial = "ca-app-pub-3940256099942544/1033173712";
        std::string Banner = "ca-app-pub-3940256099942544/6300978111";
        std::string RewardedVideo = "ca-app-pub-3940256099942544/5224354917";
        std::string Native = "ca-app-pub-3940256099942544/2247696110";
        std::string RewardedVideoIntersitial = "ca-app-pub-3940256099942544/5354046379";
    };
    class AudienceNetworkIDs {
    public:
        std::string Interstitial = "4821093657712049_5093817264019385";
        std::string Banner = "4821093657712049_5093817264019512";
        std::string RewardedVideo = "4821093657712049_5093817264019647";
    };
    class TarvoAdsIDs {
    public:
        std::string AppId = "4718263";
        std::string InterstitialPlacementID = "video";
        std::string BannerPlacementID = "banner";
        std::string RewardedPlacementID = "rewardedVideo";
    };
    struct AdIds {
        AdmobIDs admobIds;
        AudienceNetworkIDs audienceNetworkIds;
        TarvoAdsIDs tarvoAdsIds;
    };

    // Where the registry finds each adapter: namespace + "." + class.
    static constexpr std::string_view _namespace = "Korrin";
    static constexpr std::string_view _namespaceAdapters = "Adpater";
    static constexpr std::string_view _namespaceAdaptersAdmob = "Admob";
    static constexpr std::string_view _namespaceAdaptersAudienceNetwork = "AudienceNetwork";
    static constexpr std::string_view _namespaceAdaptersTarvoAds = "TarvoAds";
    static constexpr std::string_view _namespaceAdaptersKorrinAds = "KorrinAds";
    static constexpr std::string_view _admobInterstitialClassName = "AdmobInterstitial";
    static constexpr std::string_view _audienceNetworkInterstitialClassName = "AudienceNetworkInterstitial";
    static constexpr std::string_view _tarvoInterstitialClassName = "TarvoInterstitial";
    static constexpr std::string_view _korrinAdsInterstitialClassName = "KorrinInterstitial";
    static constexpr std::string_view _admobRewardedClassName = "AdmobRewarded";
    static constexpr std::string_view _audienceNetworkRewardedClassName = "AudienceNetworkRewarded";
    static constexpr std::string_view _tarvoAdsRewardedClassName = "TarvoRewarded";
    static constexpr std::string_view _admobBannerClassName = "AdmobBanner";
    static constexpr std::string_view _tarvoBannerClassName = "TarvoBanner";
    static constexpr std::string_view _audienceNetworkBannerClassName = "AudienceNetworkBanner";
    static constexpr std::string_view _admobNativeAdClassName = "AdmobNativeAd";
    // "Korrin.Adpater.<network>"
    static std::string adapterNamespace(std::string_view network);

    // The ad unit or placement an adapter of that type is initialised with; empty for 1, 3, 11 and 21
    // (the Tarvo adapters read their placements themselves) and for numbers that name no type.
    static std::string getId(int adType);
    // The Tarvo game id for 1, 11 and 21; empty for every other number.
    static std::string getAppId(int adType);
    template <class E>
        requires std::is_enum_v<E>
    static std::string getId(E adType) {
        return getId(int(adType));
    }
    template <class E>
        requires std::is_enum_v<E>
    static std::string getAppId(E adType) {
        return getAppId(int(adType));
    }

    // Fills the adapter registry once per process, then calls onComplete (see NetworkInitialization).
    static void InitializeAdNetworks(const std::function<void()>& onComplete);
};

// The member's name as the configuration and the log write it: "Admob", "Tarvo", "AudienceNetwork",
// "KorrinAds"; empty for a number that is no member.
std::string_view member_name(KorrinAdsData::InterstitialAdType t);
std::string_view member_name(KorrinAdsData::RewardedAdType t);
std::string_view member_name(KorrinAdsData::BannerAdType t);
std::string_view member_name(KorrinAdsData::NativeAdType t);

}  // namespace Korrin
