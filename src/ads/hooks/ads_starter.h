#pragma once
// The one door every menu and in-game panel uses for interstitials and the banner; it also starts the
// ad kit. Callers test `ads_starter::instance` first and skip the call when it is empty, so the game runs
// without ads when no starter is alive. Nothing comes back from a call: an interstitial with no ad ready
// simply does not appear.
//
// Scene ids: 0 the main menu, 1 every in-game panel.

#include "platform/core/component.h"

class ads_starter : public core::Component {
public:
    static inline core::Ref<ads_starter> instance;

    // Takes over `instance`, keeps its object across scene loads and starts the kit 0.2 s later.
    void on_enable() override;

    // Consent revoked, then the kit initialised and its ads loaded.
    void inilization();

    // Each does nothing while the stored "adslock" is nonzero or the kit's controller does not exist.
    void show_intersitial(int index);
    void show_banner(int index);
    void hide_banner();

    static void reset_statics() { instance.reset(); }
};
