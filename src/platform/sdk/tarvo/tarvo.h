#pragma once
// The second ad network's SDK, simulated over sdk::Network: one service for the whole device, started
// once with the game's id and a test-mode flag; ads are addressed by placement; one listener interface
// hears the ready, started, finished and error events of every placement; consent goes as metadata;
// banners have one position for the whole SDK.
//
// Threads: calls are made on the main thread; listener events and banner callbacks are raised on the
// SDK's own thread. Listeners are held weakly.
//
// Placements are those of the simulation file, each of one kind; in test mode every placement fills.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/network.h"
#include "platform/sdk/surface.h"

namespace tarvo {

enum class ShowResult { Failed, Skipped, Finished };

class IListener {
public:
    virtual ~IListener() = default;
    virtual void OnTarvoAdsReady(const std::string& placementId) = 0;
    virtual void OnTarvoAdsDidError(const std::string& message) = 0;
    virtual void OnTarvoAdsDidStart(const std::string& placementId) = 0;
    virtual void OnTarvoAdsDidFinish(const std::string& placementId, ShowResult showResult) = 0;
};

class MetaData {
public:
    explicit MetaData(std::string category) : category_(std::move(category)) {}
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    const std::string& category() const { return category_; }
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::string category_;
    std::map<std::string, std::string> values_;
};

enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct BannerOptions {
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
    std::function<void()> clickCallback;
};

class Advertisement {
public:
    static constexpr std::string_view kNetworkName = "Tarvo";

    Advertisement(sdk::Network& network, sdk::AdSurface& surface, const sdk::SimulationData& data)
        : network_(network), surface_(surface), data_(data) {}

    bool isInitialized() const { return initialized_; }
    bool testMode() const { return test_mode_; }
    void Initialize(std::string gameId, bool testMode, bool enablePerPlacementLoad);
    int initialize_calls() const { return initialize_calls_; }
    const std::string& gameId() const { return game_id_; }

    void AddListener(std::shared_ptr<IListener> listener);
    void RemoveListener(const std::shared_ptr<IListener>& listener);
    // Metadata of one category; every later request carries it ("gdpr.consent" = "false").
    void SetMetaData(const MetaData& metaData);

    void Load(const std::string& placementId);
    bool IsReady(const std::string& placementId) const;
    void Show(const std::string& placementId);

    class BannerApi {
    public:
        explicit BannerApi(Advertisement& sdk) : sdk_(sdk) {}
        void SetPosition(BannerPosition position);
        // Options are shared so that detaching a callback later reaches the request in flight.
        void Load(const std::string& placementId, std::shared_ptr<BannerLoadOptions> options);
        void Show(const std::string& placementId, std::shared_ptr<BannerOptions> options);
        void Hide(bool destroy = false);
        bool shown() const;

    private:
        friend class Advertisement;
        Advertisement& sdk_;
        BannerPosition position_ = BannerPosition::BOTTOM_CENTER;
        sdk::AdSurface::BannerId banner_ = 0;
        std::shared_ptr<BannerOptions> shown_options_;
    };
    BannerApi Banner{*this};

private:
    // Events for every live listener, raised on the SDK's thread at the next pump.
    void to_listeners(std::function<void(IListener&)> event);
    sdk::AdKind kind_of(const std::string& placementId) const;
    bool known(const std::string& placementId) const;
    sdk::Extras metadata_extras() const;
    bool take_ready(const std::string& placementId);

    sdk::Network& network_;
    sdk::AdSurface& surface_;
    const sdk::SimulationData& data_;
    bool initialized_ = false;
    bool test_mode_ = false;
    int initialize_calls_ = 0;
    std::string game_id_;
    std::vector<std::weak_ptr<IListener>> listeners_;
    std::map<std::string, std::map<std::string, std::string>> metadata_;
    // Placements whose ad (or banner) has arrived: written on the SDK's thread, read on the main thread.
    std::set<std::string> ready_;
    mutable std::mutex ready_mutex_;
};

}  // namespace tarvo
