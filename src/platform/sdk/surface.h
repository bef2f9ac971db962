#pragma once
// The device's screen as the ad networks use it: at most one full-screen ad over the game, and any number
// of banners at the screen's edges. The front-end draws it and sends it the player's presses; the
// runner's `ad close` and `ad skip` press the same buttons. Main thread only.
//
// A full-screen ad runs for its length. An interstitial's close button comes after its close count; a
// rewarded ad counts down its length, then grants the reward and shows its close button, and until then
// it can only be skipped (closed without the reward).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/simulation.h"

namespace sdk {

enum class ScreenPlace { TopCenter, TopRight, TopLeft, BottomCenter, BottomRight, BottomLeft, Center };

struct BannerLook {
    std::string network;  // as shown: "AdMob", "Tarvo"
    std::string unit;
    bool test = false;
    ScreenPlace place = ScreenPlace::BottomCenter;
    float width = 320, height = 50;  // reference pixels (1280 x 720 screen); width 0 is the screen's width
};

struct FullScreenAd {
    std::string network;  // as shown: "AdMob", "Tarvo"
    AdKind kind = AdKind::Interstitial;  // Interstitial or Rewarded
    std::string unit;
    bool test = false;
    ShowTiming timing;
    std::function<void()> on_reward;             // a rewarded ad reached its end
    std::function<void(bool watched)> on_close;  // closed; watched: it ran its whole length
};

class AdSurface {
public:
    using BannerId = std::uint64_t;
    struct Banner {
        BannerId id = 0;
        BannerLook look;
        bool shown = false;
    };

    explicit AdSurface(std::function<double()> clock) : clock_(std::move(clock)) {}

    // --- full-screen ads ---------------------------------------------------------------------------
    // Shows the ad over the game; false (and nothing changes) while another one is up.
    bool present(FullScreenAd ad);
    const FullScreenAd* shown() const { return shown_ ? &*shown_ : nullptr; }
    double shown_for() const { return shown_ ? now() - shown_at_ : 0.0; }
    bool reward_granted() const { return granted_; }
    // The close button is up (an interstitial after its count, a rewarded ad once it has rewarded).
    bool close_shown() const;
    // Seconds until the close button (or a rewarded ad's reward); 0 once it is there.
    double count_left() const;
    // Press the close button: empty when the ad closed, else why it could not.
    std::string close();
    // Close a rewarded ad before its reward: empty when it closed, else why it could not.
    std::string skip();
    // Grants a rewarded ad's reward once its length has passed. Once a frame.
    void tick();
    // Hears every change of whether a full-screen ad covers the game.
    void set_on_cover(std::function<void(bool covered)> on_cover) { on_cover_ = std::move(on_cover); }

    // --- banners -----------------------------------------------------------------------------------
    BannerId add_banner(BannerLook look);  // hidden until shown
    void show_banner(BannerId id, bool shown);
    void place_banner(BannerId id, ScreenPlace place);
    void remove_banner(BannerId id);
    const std::vector<Banner>& banners() const { return banners_; }
    // The first shown banner of that network (or of any, when empty), or null.
    const Banner* shown_banner(std::string_view network = {}) const;

private:
    double now() const { return clock_ ? clock_() : 0.0; }
    void end_show(bool watched);
    Banner* find(BannerId id);

    std::function<double()> clock_;
    std::optional<FullScreenAd> shown_;
    double shown_at_ = 0;
    bool granted_ = false;
    std::function<void(bool)> on_cover_;
    std::vector<Banner> banners_;
    BannerId last_banner_ = 0;
};

}  // namespace sdk
