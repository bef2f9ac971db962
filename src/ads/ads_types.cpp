#include "ads/ads_types.h"

#include "ads/hooks/ads_starter.h"
#include "platform/core/registry.h"

void register_ads_types(core::Registry& r) {
    r.add<ads_starter>("ads_starter")
        .instance(&ads_starter::instance)
        .reset_statics(&ads_starter::reset_statics)
        .method("inilization", &ads_starter::inilization)
        .method("show_intersitial", &ads_starter::show_intersitial)
        .method("show_banner", &ads_starter::show_banner)
        .method("hide_banner", &ads_starter::hide_banner);
}
