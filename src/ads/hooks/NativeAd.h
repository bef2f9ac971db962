#pragma once
// The native ad of a screen: the container and its icon, ad-choices, headline and call-to-action
// elements. The container is hidden when the screen shows and revealed by the network once the ad has
// arrived.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ui {
class RawImage;
class Text;
}  // namespace ui

class NativeAd : public core::Component {
public:
    int SequenceID = 0;  // the screen's scene id
    core::Ref<core::GameObject> RegisterObject;
    core::Ref<ui::RawImage> adIcon, adChoices;
    core::Ref<ui::Text> adHeadline, adCallToAction;

    void on_enable() override { ShowNativeAd(); }
    void on_disable() override { HideNativeAd(); }
    void ShowNativeAd();
    void HideNativeAd();
};
