#pragma once
// The kit's enumerations and the records of one screen's ad plan (`SceneSequence`).

#include <string>
#include <vector>

#include "ads/config/KorrinAdsData.h"

namespace Korrin::Base {

class NetworkType {
public:
    // A screen record's label; records are addressed by their position, never by this.
    enum class SceneName {
        MainMenu = 0, LevelSelection = 1, PlayerSelection = 2, Gameplay = 3, Store = 4, Paused = 5,
        LevelComplete = 6, LevelFail = 7, MidScene1 = 8, MidScene2 = 9, MidScene3 = 10
    };
    enum class Consent { Granted = 0, Revoked = 1, Default = 2 };
    enum class BannerPosition { Top_Center = 0, Top_Right = 1, Top_Left = 2, Bottom_Center = 3, Bottom_Right = 4, Bottom_Left = 5 };
    // The 320 x 50 standard banner, or the screen-wide adaptive one.
    enum class BannerSize { Banner = 0, SmartBanner = 1 };
    enum class Platforms { Google = 0, Apple = 1 };
    enum class LogLevel { None = 0, Full = 1 };
    enum class InitializiationType { Auto = 0, OnDemad = 1 };

    struct Interstitial {
        std::vector<KorrinAdsData::InterstitialAdType> sequence;  // tried in order
        KorrinAdsData::InterstitialAdType failOver = KorrinAdsData::InterstitialAdType::Admob;  // when none is ready
    };
    struct Rewarded {
        std::vector<KorrinAdsData::RewardedAdType> sequence;
        KorrinAdsData::RewardedAdType failOver = KorrinAdsData::RewardedAdType::Admob;
    };
    struct Banner {
        bool Enable = false;  // no operation reads it
        NetworkType::BannerSize BannerSize = NetworkType::BannerSize::Banner;
        BannerPosition bannerPosition = BannerPosition::Bottom_Center;
        std::vector<KorrinAdsData::BannerAdType> sequence;  // only the first is asked
        KorrinAdsData::BannerAdType failOver = KorrinAdsData::BannerAdType::Admob;  // when the list is empty
    };
    struct NativeAd {
        bool _enable = false;
        KorrinAdsData::NativeAdType sequence = KorrinAdsData::NativeAdType::Admob;
    };
    struct IconAd {
        bool _enable = false;
        float _size[2] = {100, 100};  // width, height in UI units
    };
    // The house interstitial; declared, never shown (it has no adapter).
    struct Korrin {
        std::string Interstitial;
        bool isLoaded = false;
    };
    struct SceneSequence {
        SceneName sceneName = SceneName::MainMenu;
        NetworkType::Interstitial interstitial;
        NetworkType::Rewarded rewarded;
        NetworkType::Banner banner;
        NetworkType::NativeAd nativeAd;
        NetworkType::IconAd iconAd;
    };
};

}  // namespace Korrin::Base
