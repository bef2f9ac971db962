#pragma once
// What the Tarvo adapters share: the SDK's one-time start-up with the consent metadata, and a listener
// that brings the SDK's events (raised on its thread) to the adapter on the main thread.

#include <memory>
#include <string>

#include "ads/core/AdapterBase.h"
#include "ads/core/KorrinAdsMediation.h"
#include "ads/core/MainThread.h"
#include "platform/sdk/tarvo/tarvo.h"

namespace Korrin::Adpater::TarvoAds {

// Starts the SDK unless it runs already: with the configuration's test mode (and loading per placement)
// or live, then sends the consent. Only the first Tarvo adapter to be initialised does this.
void InitializeSdk(const KitLink& kit, const std::string& appId, Base::Consent consent);
// Granted: metadata "gdpr" "consent" = "true"; Revoked: "false"; Default: nothing at all.
void SetConsent(const KitLink& kit, Base::Consent consent);

// The SDK's listener for an adapter with the four handlers of the same names, which run on the main
// thread.
template <class Adapter>
class MainThreadListener final : public tarvo::IListener {
public:
    MainThreadListener(std::shared_ptr<Dispatcher> dispatcher, std::weak_ptr<Adapter> adapter)
        : dispatcher_(std::move(dispatcher)), adapter_(std::move(adapter)) {}

    void OnTarvoAdsReady(const std::string& placementId) override {
        on_main(dispatcher_, adapter_, &Adapter::OnTarvoAdsReady)(placementId);
    }
    void OnTarvoAdsDidError(const std::string& message) override {
        on_main(dispatcher_, adapter_, &Adapter::OnTarvoAdsDidError)(message);
    }
    void OnTarvoAdsDidStart(const std::string& placementId) override {
        on_main(dispatcher_, adapter_, &Adapter::OnTarvoAdsDidStart)(placementId);
    }
    void OnTarvoAdsDidFinish(const std::string& placementId, tarvo::ShowResult showResult) override {
        on_main(dispatcher_, adapter_, &Adapter::OnTarvoAdsDidFinish)(placementId, showResult);
    }

private:
    std::shared_ptr<Dispatcher> dispatcher_;
    std::weak_ptr<Adapter> adapter_;
};

}  // namespace Korrin::Adpater::TarvoAds
