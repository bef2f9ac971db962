#pragma once
// The four contracts through which the kit drives every ad network, and the rewarded callbacks.
//
// Initialize prepares the network and the adapter with the ids of its type and the consent of the moment;
// it requests nothing. LoadAd requests one ad; isAdLoaded says whether one is ready now; ShowAd shows it
// when it is and does nothing otherwise. A banner adapter shows its banner as soon as it has loaded;
// a native adapter fills and reveals the screen elements it was given when its ad arrives.
//
// Each banner adapter also maps the kit's size and position to its network's own values (GetAdSize,
// GetAdPosition), with the network's types, so those are not part of the contract.

#include <memory>
#include <string>

#include "ads/config/NetworkType.h"
#include "ads/core/HandlerList.h"
#include "platform/core/game_object.h"

namespace ui {
class RawImage;
class Text;
}  // namespace ui

namespace Korrin::Base {

using Consent = NetworkType::Consent;

// What the registry holds: any adapter, of whichever contract.
class Adapter {
public:
    virtual ~Adapter() = default;
};

class InterstitialBase : public Adapter {
public:
    virtual void Initialize(std::string id, std::string appId, Consent consent) = 0;
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual bool isAdLoaded() = 0;
};

class RewardedBase : public Adapter {
public:
    using AdLoaded = HandlerList;
    using AdCompleted = HandlerList;
    using OnAdSkip = HandlerList;

    virtual void Initialize(std::string id, std::string appId, Consent consent) = 0;
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual bool isAdLoaded() = 0;

    // Shared by every rewarded adapter: an ad became ready; the user earned the reward; a shown ad ended
    // without reward. The controller is their only subscriber.
    static inline AdLoaded OnAdLoaded;
    static inline AdCompleted OnAdCompleted;
    static inline OnAdSkip OnAdSkipped;
    static void reset_statics() {
        OnAdLoaded.clear();
        OnAdCompleted.clear();
        OnAdSkipped.clear();
    }
};

class BannerBase : public Adapter {
public:
    virtual void Initialize(std::string id, std::string appId, Consent consent) = 0;
    virtual void LoadAd(NetworkType::BannerSize bannerSize, NetworkType::BannerPosition bannerPosition) = 0;
    virtual void HideAd() = 0;
};

class NativeBase : public Adapter {
public:
    virtual void Initialize(std::string id, std::string appId, Consent consent) = 0;
    virtual void LoadAd(core::Ref<core::GameObject> registerObject, core::Ref<ui::RawImage> adIcon,
                        core::Ref<ui::RawImage> adChoices, core::Ref<ui::Text> adHeadline,
                        core::Ref<ui::Text> adCallToAction) = 0;
    virtual void HideAd() = 0;
};

}  // namespace Korrin::Base
