/*
 * Looks adapter classes up by full name in a fixed table and makes a new object on each request.
 * The yes-or-no test and the templates that return objects end in the same search, so they agree
 * on which names exist.
 */
#include "ads/core/Validator.h"

#include <functional>

#include "ads/adapters/admob/AdmobBanner.h"
#include "ads/adapters/admob/AdmobInterstitial.h"
#include "ads/adapters/admob/AdmobNativeAd.h"
#include "ads/adapters/admob/AdmobRewarded.h"
#include "ads/adapters/tarvo/TarvoBanner.h"
#include "ads/adapters/tarvo/TarvoInterstitial.h"
#include "ads/adapters/tarvo/TarvoRewarded.h"

namespace Korrin {

namespace {

struct Factory {
    std::string_view name;
    std::shared_ptr<Base::Adapter> (*make)();
};

// Gives each adapter class a plain function of one signature, whose address can sit in the
// constexpr table. The object travels as a Base::Adapter until validateScript casts it to the
// wanted contract.
template <class T>
std::shared_ptr<Base::Adapter> make_adapter() {
    return std::make_shared<T>();
}

// Every adapter class the game contains, by full name. Audience Network and the house interstitial have
// none.
constexpr Factory kAdapters[] = {
    {"Korrin.Adpater.Admob.AdmobInterstitial", &make_adapter<Adpater::Admob::AdmobInterstitial>},
    {"Korrin.Adpater.Admob.AdmobRewarded", &make_adapter<Adpater::Admob::AdmobRewarded>},
    {"Korrin.Adpater.Admob.AdmobBanner", &make_adapter<Adpater::Admob::AdmobBanner>},
    {"Korrin.Adpater.Admob.AdmobNativeAd", &make_adapter<Adpater::Admob::AdmobNativeAd>},
    {"Korrin.Adpater.TarvoAds.TarvoInterstitial", &make_adapter<Adpater::TarvoAds::TarvoInterstitial>},
    {"Korrin.Adpater.TarvoAds.TarvoRewarded", &make_adapter<Adpater::TarvoAds::TarvoRewarded>},
    {"Korrin.Adpater.TarvoAds.TarvoBanner", &make_adapter<Adpater::TarvoAds::TarvoBanner>},
};

// The match is exact, so callers must pass the table's own spelling, "Adpater" included. The
// pointer leads into the static table and stays valid.
const Factory* find(std::string_view full_name) {
    for (const auto& f : kAdapters)
        if (f.name == full_name) return &f;
    return nullptr;
}

}  // namespace

std::string Validator::full_name(std::string_view ns, std::string_view cls) {
    std::string name(ns);
    name += '.';
    name += cls;
    return name;
}

bool Validator::validateScript(std::string_view _namespace, std::string_view _classname) {
    return find(full_name(_namespace, _classname)) != nullptr;
}

std::shared_ptr<Base::Adapter> Validator::make(std::string_view name) {
    const Factory* f = find(name);
    return f ? f->make() : nullptr;
}

}  // namespace Korrin
