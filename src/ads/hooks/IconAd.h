#pragma once
// The icon ad on the object it sits on (which carries an image): shown with the configured picture and
// link while the object is active, when the screen's record wants it.

#include "platform/core/component.h"

class IconAd : public core::Component {
public:
    int SequenceIndex = 0;  // the screen's scene id

    void on_enable() override { ShowIconAd(); }
    void on_disable() override { HideIconAd(); }
    void ShowIconAd();
    void HideIconAd();
};
