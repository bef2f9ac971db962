#pragma once
// The kit's configuration: for every screen that shows ads (its position in `sequence` is the screen's
// scene id), which networks are tried for an interstitial and a rewarded ad and in which order, which
// network shows the banner and where, and whether a native and an icon ad show there; plus the networks'
// ids, the consent state, test mode, the initialisation mode and the log level.
//
// It lives among the game's resources as "Ad Sequence" (data/Ad Sequence.json). A missing or broken file
// is one error line naming the file and the field; the kit then has no configuration and does nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/config/KorrinAdsData.h"
#include "ads/config/NetworkType.h"

namespace core {
class Engine;
class GameObject;
}  // namespace core

namespace Korrin::SO {

class AdSequence {
public:
    using NetworkType = Base::NetworkType;

    static constexpr std::string_view databaseName = "Ad Sequence";
    static constexpr std::string_view docUrl = "https://docs.korrin.example/ads/configuration";

    NetworkType::Consent consent = NetworkType::Consent::Default;
    bool hideAds = false;
    bool TestMode = false;
    NetworkType::InitializiationType Init = NetworkType::InitializiationType::Auto;
    NetworkType::LogLevel logType = NetworkType::LogLevel::None;
    std::string GameName, PackageName;
    NetworkType::Platforms platform = NetworkType::Platforms::Google;
    std::vector<NetworkType::SceneSequence> sequence;
    KorrinAdsData::AdIds adIds;
    std::string _icon;          // the icon ad's picture (a sprite name)
    std::string _interstitial;  // the house interstitial's picture; nothing reads it
    std::string _url;           // opened when the icon ad is pressed

    // The cached configuration, or null. The first use (and every use after one that found nothing)
    // loads it through the running kit's engine.
    static AdSequence* Instance();
    // The same, loaded from this engine's resources.
    static AdSequence* Instance(core::Engine& engine);
    static inline std::shared_ptr<AdSequence> instance;
    static void reset_statics();

    // The configuration in `document`, or nothing with `error` naming the file and the field.
    static std::optional<AdSequence> from_json(const nlohmann::json& document, std::string_view file,
                                               std::string& error);

    void OpenUrl(const std::string& url) const;
    void GoToDoc() const;
    // A copy of the house-interstitial template "Prefabs/Interstitial" under `parent`, or null.
    core::GameObject* CreateInterstitial(core::GameObject& parent) const;

    // Whether the interstitial adapter class of that network exists.
    static bool ValidateAdmob();
    static bool ValidateAudienceNetwork();
    static bool ValidateTarvoAds();
    static bool ValidateKorrin();
    // Whether any record lists `type` for its interstitial or names it as the fail-over.
    bool validateSequence(KorrinAdsData::InterstitialAdType type) const;
    // Whether record 0 exists and shows the icon ad.
    bool validateIconAd() const;

private:
    static inline bool reported_ = false;  // the load's fault has been logged
};

}  // namespace Korrin::SO
