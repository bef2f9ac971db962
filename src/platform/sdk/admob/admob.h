#pragma once
// The AdMob SDK's surface, simulated over sdk::Network: start-up, requests with extras, interstitial,
// rewarded, banner, native and rewarded-interstitial ads with their events.
//
// Threads: calls are made on the main thread. Every event (and every load callback) is raised on the
// SDK's own thread; whoever listens brings it to the main thread before touching the game. Ad objects
// are made with Create and shared: an event still on its way to an ad that is gone is dropped.
//
// Units: Google's published test units (ca-app-pub-3940256099942544/...) always fill and show "Test Ad".

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/network.h"
#include "platform/sdk/surface.h"

namespace core {
class GameObject;
}

namespace admob {

class AdRequest {
public:
    class Builder {
    public:
        Builder& AddExtra(std::string key, std::string value);
        AdRequest Build() const;

    private:
        sdk::Extras extras_;
    };
    const sdk::Extras& extras() const { return extras_; }

private:
    sdk::Extras extras_;
};

struct AdError {
    std::string message;
    const std::string& GetMessage() const { return message; }
};

struct Reward {
    std::string Type = "reward";
    double Amount = 1;
};

struct AdValue {
    long long Value = 0;  // micros
    std::string CurrencyCode = "USD";
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 320, height = 50;  // 0 wide: the screen's width
    static AdSize Banner() { return {320, 50}; }
    static AdSize SmartBanner() { return {0, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

bool is_test_unit(std::string_view unit);

// The SDK itself: one per device, made by the platform.
class MobileAds {
public:
    static constexpr std::string_view kNetworkName = "AdMob";

    MobileAds(sdk::Network& network, sdk::AdSurface& surface, const sdk::SimulationData& data)
        : network_(network), surface_(surface), data_(data) {}

    // Starts the SDK; `on_complete` runs on the SDK's thread once it has started.
    void Initialize(std::function<void()> on_complete);
    int initialize_calls() const { return initialize_calls_; }
    bool initialized() const { return initialized_; }

    sdk::Network& network() { return network_; }
    sdk::AdSurface& surface() { return surface_; }
    const sdk::SimulationData& data() const { return data_; }

private:
    sdk::Network& network_;
    sdk::AdSurface& surface_;
    const sdk::SimulationData& data_;
    int initialize_calls_ = 0;
    std::atomic<bool> initialized_ = false;
};

namespace detail {

// What the interstitial, the rewarded ad and the banner view share: a unit, its load state and the two
// load events.
class Loadable {
public:
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;

    const std::string& unit() const { return unit_; }

protected:
    Loadable(MobileAds& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}
    // Asks for an ad of the unit; the answer, on the SDK's thread, marks it loaded and raises one of the
    // two events, unless the ad has gone or been destroyed meanwhile.
    void request(sdk::AdKind kind, const AdRequest& request, std::weak_ptr<Loadable> self);
    void destroy() {
        destroyed_ = true;
        loaded_ = false;
    }

    MobileAds& sdk_;
    std::string unit_;
    std::atomic<bool> loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace detail

class InterstitialAd : public detail::Loadable, public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> Create(MobileAds& sdk, std::string unit);
    InterstitialAd(MobileAds& sdk, std::string unit) : Loadable(sdk, std::move(unit)) {}

    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request) { this->request(sdk::AdKind::Interstitial, request, weak_from_this()); }
    bool IsLoaded() const { return loaded_; }
    void Show();
    void Destroy() { destroy(); }
};

class RewardedAd : public detail::Loadable, public std::enable_shared_from_this<RewardedAd> {
public:
    static std::shared_ptr<RewardedAd> Create(MobileAds& sdk, std::string unit);
    RewardedAd(MobileAds& sdk, std::string unit) : Loadable(sdk, std::move(unit)) {}

    std::function<void()> OnAdOpening;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void(const Reward&)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request) { this->request(sdk::AdKind::Rewarded, request, weak_from_this()); }
    bool IsLoaded() const { return loaded_; }
    // Showing an ad that is not loaded (or was shown already) raises OnAdFailedToShow.
    void Show();
    void Destroy() { destroy(); }
};

// A banner at a screen position. It appears when Show() is called after it has loaded.
class BannerView : public detail::Loadable, public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(MobileAds& sdk, std::string unit, AdSize size, AdPosition position);
    BannerView(MobileAds& sdk, std::string unit, AdSize size, AdPosition position)
        : Loadable(sdk, std::move(unit)), size_(size), position_(position) {}
    ~BannerView();

    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request) { this->request(sdk::AdKind::Banner, request, weak_from_this()); }
    void Show();
    void Hide();
    void Destroy();
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const;

private:
    AdSize size_;
    AdPosition position_;
    sdk::AdSurface::BannerId banner_ = 0;
};

// A loaded native ad: the pictures and texts a screen shows, and the screen objects that stand for them.
class NativeAd {
public:
    std::string GetIconTexture() const { return icon_; }
    std::string GetAdChoicesLogoTexture() const { return choices_; }
    std::string GetHeadlineText() const { return headline_; }
    std::string GetCallToActionText() const { return call_to_action_; }
    // The screen object that shows each part, so that a press on it counts as a click; true when taken.
    bool RegisterIconImageGameObject(const core::GameObject* object) { return object != nullptr; }
    bool RegisterAdChoicesLogoGameObject(const core::GameObject* object) { return object != nullptr; }
    bool RegisterHeadlineTextGameObject(const core::GameObject* object) { return object != nullptr; }
    bool RegisterCallToActionGameObject(const core::GameObject* object) { return object != nullptr; }

private:
    friend class AdLoader;
    std::string icon_, choices_, headline_, call_to_action_;
};

// Loads native ads of one unit (the unified native format).
class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    static std::shared_ptr<AdLoader> Create(MobileAds& sdk, std::string unit);
    AdLoader(MobileAds& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}

    std::function<void(std::shared_ptr<NativeAd>)> OnNativeAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnNativeAdClicked;
    std::function<void()> OnNativeAdImpression;

    void LoadAd(const AdRequest& request);

private:
    MobileAds& sdk_;
    std::string unit_;
};

class RewardedInterstitialAd : public std::enable_shared_from_this<RewardedInterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    // `callback` runs on the SDK's thread with the ad, or with the error.
    static void LoadAd(MobileAds& sdk, std::string unit, const AdRequest& request, LoadCallback callback);
    RewardedInterstitialAd(MobileAds& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}

    std::function<void(const AdError&)> OnAdFailedToPresentFullScreenContent;
    std::function<void()> OnAdDidPresentFullScreenContent;
    std::function<void()> OnAdDidDismissFullScreenContent;
    std::function<void(const AdValue&)> OnPaidEvent;

    // An ad shows once; a second Show raises OnAdFailedToPresentFullScreenContent.
    void Show(std::function<void(const Reward&)> userEarnedRewardCallback);

private:
    MobileAds& sdk_;
    std::string unit_;
    bool shown_ = false;
};

}  // namespace admob
