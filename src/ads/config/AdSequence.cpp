/*
 * Turns the game's ad configuration file into one cached AdSequence and offers a few helpers
 * around it. The first Instance call that has an engine goes through load, which finds the file,
 * parses it as JSON and hands the document to from_json; there a Reader copies the members over
 * the defaults and remembers only the first fault. A document with a fault yields no configuration
 * at all, not a half-filled one. The cached instance and the reported flag are static, so all
 * callers share them until reset_statics.
 */
#include "ads/config/AdSequence.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "ads/core/KorrinAdsMediation.h"
#include "ads/core/Validator.h"
#include "platform/core/engine.h"
#include "platform/core/json_text.h"
#include "platform/services/app/app.h"

namespace Korrin::SO {

namespace {

using nlohmann::json;
using services::cat;
using NT = Base::NetworkType;
using IT = KorrinAdsData::InterstitialAdType;
using RT = KorrinAdsData::RewardedAdType;
using BT = KorrinAdsData::BannerAdType;
using NaT = KorrinAdsData::NativeAdType;

// Copying an initializer_list copies only a reference to its array, so passing these tables by
// value is cheap. The arrays live as long as the namespace-scope constants below.
template <class E>
using Names = std::initializer_list<std::pair<const char*, E>>;

const Names<NT::Consent> kConsent = {{"Granted", NT::Consent::Granted}, {"Revoked", NT::Consent::Revoked},
                                     {"Default", NT::Consent::Default}};
// The keys are compared exactly, case included, so these spellings are the ones a configuration
// file has to use.
const Names<NT::InitializiationType> kInit = {{"Auto", NT::InitializiationType::Auto},
                                              {"OnDemad", NT::InitializiationType::OnDemad}};
const Names<NT::LogLevel> kLogLevel = {{"None", NT::LogLevel::None}, {"Full", NT::LogLevel::Full}};
const Names<NT::Platforms> kPlatforms = {{"Google", NT::Platforms::Google}, {"Apple", NT::Platforms::Apple}};
const Names<NT::SceneName> kSceneNames = {
    {"MainMenu", NT::SceneName::MainMenu}, {"LevelSelection", NT::SceneName::LevelSelection},
    {"PlayerSelection", NT::SceneName::PlayerSelection}, {"Gameplay", NT::SceneName::Gameplay},
    {"Store", NT::SceneName::Store}, {"Paused", NT::SceneName::Paused},
    {"LevelComplete", NT::SceneName::LevelComplete}, {"LevelFail", NT::SceneName::LevelFail},
    {"MidScene1", NT::SceneName::MidScene1}, {"MidScene2", NT::SceneName::MidScene2},
    {"MidScene3", NT::SceneName::MidScene3}};
const Names<NT::BannerPosition> kPositions = {
    {"Top_Center", NT::BannerPosition::Top_Center}, {"Top_Right", NT::BannerPosition::Top_Right},
    {"Top_Left", NT::BannerPosition::Top_Left}, {"Bottom_Center", NT::BannerPosition::Bottom_Center},
    {"Bottom_Right", NT::BannerPosition::Bottom_Right}, {"Bottom_Left", NT::BannerPosition::Bottom_Left}};
const Names<NT::BannerSize> kSizes = {{"Banner", NT::BannerSize::Banner}, {"SmartBanner", NT::BannerSize::SmartBanner}};
const Names<IT> kInterstitials = {{"Admob", IT::Admob}, {"Tarvo", IT::Tarvo},
                                  {"AudienceNetwork", IT::AudienceNetwork}, {"KorrinAds", IT::KorrinAds}};
// KorrinAds appears in the interstitial table alone; a rewarded or banner list that names it is
// reported as a fault.
const Names<RT> kRewardeds = {{"Admob", RT::Admob}, {"Tarvo", RT::Tarvo}, {"AudienceNetwork", RT::AudienceNetwork}};
const Names<BT> kBanners = {{"Admob", BT::Admob}, {"Tarvo", BT::Tarvo}, {"AudienceNetwork", BT::AudienceNetwork}};
const Names<NaT> kNatives = {{"Admob", NaT::Admob}};

std::string shown(const json& v) { return core::quote_json(v); }

// Reads the fields it is asked for; the first fault is kept and everything after it is skipped, so a
// broken file gives one line.
class Reader {
public:
    // Keeps only a view of the name, so the caller's string must outlive the reader.
    explicit Reader(std::string_view file) : file_(file) {}
    bool ok() const { return fault_.empty(); }
    const std::string& fault() const { return fault_; }

    // Returns false whatever happens, so a caller can report and leave in one statement. The
    // message is never empty, which is what lets ok() use the emptiness of fault_ as its test.
    bool fail(const std::string& field, std::string_view expected, const json& got) {
        if (ok()) fault_ = cat(file_, ": field \"", field, "\": expected ", expected, ", got ", shown(got));
        return false;
    }

    // The member, or null when it is absent (then the field keeps its default) or a fault came before.
    const json* find(const json& object, const char* key) const {
        // This check is what skips everything after a fault: the member readers all start here and
        // treat null as nothing to do. A member written as null in the file is not absent; it
        // comes back as a pointer and then fails its type check.
        if (!ok()) return nullptr;
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // A member's name, or its number as the configuration stores it.
    template <class E>
    bool enumeration(const json& v, const std::string& field, Names<E> names, E& out) {
        // Collects the accepted values while searching, so the list is complete exactly when
        // nothing matched. For the rewarded table it reads "Admob (10), Tarvo (11),
        // AudienceNetwork (12)".
        std::string expected;
        for (const auto& [name, value] : names) {
            // The type is tested before get, which throws on a mismatch. Only integers count as
            // numbers: 10 selects the rewarded Admob, while 10.0 is a fault.
            if ((v.is_string() && v.get<std::string>() == name) ||
                (v.is_number_integer() && v.get<long long>() == int(value))) {
                out = value;
                return true;
            }
            expected += expected.empty() ? "" : ", ";
            expected += cat(name, " (", int(value), ")");
        }
        return fail(field, cat("one of ", expected), v);
    }
    template <class E>
    void enum_member(const json& object, const std::string& path, const char* key, Names<E> names, E& out) {
        // The path is empty at the top level and otherwise ends in a dot, so adding the key gives
        // the full field name for the message.
        if (const json* v = find(object, key)) enumeration(*v, path + key, names, out);
    }
    template <class E>
    void enum_list(const json& object, const std::string& path, const char* key, Names<E> names, std::vector<E>& out) {
        const json* v = find(object, key);
        if (!v) return;
        if (!v->is_array()) return void(fail(path + key, "a list", *v));
        // A list in the file replaces the default instead of adding to it, so an empty list leaves
        // the sequence empty, while an absent one keeps the default. Duplicates are kept, in file
        // order.
        out.clear();
        // Stops at the first bad element. Those already stored stay in the output, which does no
        // harm because from_json then drops the whole configuration.
        for (std::size_t i = 0; i < v->size() && ok(); ++i) {
            E e{};
            if (enumeration((*v)[i], cat(path, key, "[", i, "]"), names, e)) out.push_back(e);
        }
    }
    void flag(const json& object, const std::string& path, const char* key, bool& out) {
        const json* v = find(object, key);
        if (!v) return;
        if (!v->is_boolean()) return void(fail(path + key, "true or false", *v));
        out = v->get<bool>();
    }
    void text(const json& object, const std::string& path, const char* key, std::string& out) {
        const json* v = find(object, key);
        if (!v) return;
        if (!v->is_string()) return void(fail(path + key, "a text", *v));
        out = v->get<std::string>();
    }
    // An object member, or null when absent (or a fault).
    const json* object(const json& parent, const std::string& path, const char* key) {
        const json* v = find(parent, key);
        // The comma operator discards the false from fail and yields null, so callers see a wrong
        // type just as they see an absent member.
        if (v && !v->is_object()) return fail(path + key, "an object", *v), nullptr;
        return v;
    }

    // Fills one screen record in place. With p as "sequence[2]", a bad banner fail-over is
    // reported as "sequence[2].banner.failOver". Parts that are absent leave the record's defaults
    // alone.
    void scene(const json& v, const std::string& p, NT::SceneSequence& out) {
        if (!v.is_object()) return void(fail(p, "an object", v));
        enum_member(v, p + ".", "sceneName", kSceneNames, out.sceneName);
        if (const json* i = object(v, p + ".", "interstitial")) {
            enum_list(*i, p + ".interstitial.", "sequence", kInterstitials, out.interstitial.sequence);
            enum_member(*i, p + ".interstitial.", "failOver", kInterstitials, out.interstitial.failOver);
        }
        if (const json* r = object(v, p + ".", "rewarded")) {
            enum_list(*r, p + ".rewarded.", "sequence", kRewardeds, out.rewarded.sequence);
            enum_member(*r, p + ".rewarded.", "failOver", kRewardeds, out.rewarded.failOver);
        }
        if (const json* b = object(v, p + ".", "banner")) {
            const std::string bp = p + ".banner.";
            flag(*b, bp, "Enable", out.banner.Enable);
            enum_member(*b, bp, "BannerSize", kSizes, out.banner.BannerSize);
            enum_member(*b, bp, "bannerPosition", kPositions, out.banner.bannerPosition);
            enum_list(*b, bp, "sequence", kBanners, out.banner.sequence);
            enum_member(*b, bp, "failOver", kBanners, out.banner.failOver);
        }
        if (const json* n = object(v, p + ".", "nativeAd")) {
            flag(*n, p + ".nativeAd.", "_enable", out.nativeAd._enable);
            enum_member(*n, p + ".nativeAd.", "sequence", kNatives, out.nativeAd.sequence);
        }
        if (const json* icon = object(v, p + ".", "iconAd")) {
            flag(*icon, p + ".iconAd.", "_enable", out.iconAd._enable);
            if (const json* size = find(*icon, "_size")) {
                // The order of the tests matters: the array and its length are checked before
                // indexing, and each element's type before get<double>. The upper limit of 1280 is
                // itself allowed.
                const bool good = size->is_array() && size->size() == 2 && (*size)[0].is_number() &&
                                  (*size)[1].is_number() && (*size)[0].get<double>() > 0 &&
                                  (*size)[1].get<double>() > 0 && (*size)[0].get<double>() <= 1280 &&
                                  (*size)[1].get<double>() <= 1280;
                if (!good) return void(fail(p + ".iconAd._size", "[width, height] from 1 to 1280", *size));
                // Written only after both numbers have passed, so the size is never half replaced.
                out.iconAd._size[0] = (*size)[0].get<float>();
                out.iconAd._size[1] = (*size)[1].get<float>();
            }
        }
    }

private:
    std::string_view file_;
    std::string fault_;
};

// The file of the resource, read and checked; nothing and the reason when it cannot be had.
std::optional<AdSequence> load(const core::Resources& resources, std::string& error) {
    const std::string file = cat(AdSequence::databaseName, ".json");
    const auto path = resources.path_of(file);
    // With no path found, an empty path is opened and the stream fails, so the next test covers
    // both a file that is not there and one that cannot be opened. Binary mode keeps the text byte
    // for byte, so the offset in a parse error matches the file.
    std::ifstream in(path ? *path : std::filesystem::path(), std::ios::binary);
    if (!path || !in) {
        error = cat((resources.root() / file).string(), ": the ad configuration is missing or unreadable");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    json document;
    try {
        // Comments are allowed in the configuration file although plain JSON has none. An empty
        // file is a parse error and is reported below like other malformed text.
        document = json::parse(text.str(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        error = cat((resources.root() / file).string(), ": not valid JSON at byte ", e.byte);
        return std::nullopt;
    }
    // The temporary path string lives until the call returns, which is long enough for the view
    // the reader keeps.
    return AdSequence::from_json(document, (resources.root() / file).string(), error);
}

}  // namespace

// Starts from the defaults and overwrites what the document names. On success error is left
// untouched, so callers must judge by the returned optional and not by the text.
std::optional<AdSequence> AdSequence::from_json(const json& document, std::string_view file, std::string& error) {
    AdSequence config;
    Reader read(file);
    if (!document.is_object()) {
        read.fail("(top)", "an object", document);
        error = read.fault();
        return std::nullopt;
    }
    read.enum_member(document, "", "consent", kConsent, config.consent);
    read.flag(document, "", "hideAds", config.hideAds);
    read.flag(document, "", "TestMode", config.TestMode);
    read.enum_member(document, "", "Init", kInit, config.Init);
    read.enum_member(document, "", "logType", kLogLevel, config.logType);
    read.text(document, "", "GameName", config.GameName);
    read.text(document, "", "PackageName", config.PackageName);
    read.enum_member(document, "", "platform", kPlatforms, config.platform);
    if (const json* list = read.find(document, "sequence")) {
        if (!list->is_array()) read.fail("sequence", "a list of screen records", *list);
        for (std::size_t i = 0; read.ok() && i < list->size(); ++i) {
            // The record is added first and then filled through back(); the reference stays valid
            // because the vector does not grow again until scene has returned. Each entry gets its
            // own record, so list positions and scene ids stay in step.
            config.sequence.emplace_back();
            read.scene((*list)[i], cat("sequence[", i, "]"), config.sequence.back());
        }
    } else if (read.ok()) {
        read.fail("sequence", "a list of screen records", json());
    }
    if (const json* ids = read.object(document, "", "adIds")) {
        if (const json* a = read.object(*ids, "adIds.", "admobIds")) {
            auto& o = config.adIds.admobIds;
            // Pairs each key with the address of the field it fills. The first entry spells out
            // std::pair because the list's element type is deduced from it, and the others convert
            // to that type. Ids not in the file keep their built-in defaults.
            for (auto [key, field] : {std::pair{"AppID", &o.AppID}, {"Interstitial", &o.Interstitial},
                                      {"Banner", &o.Banner}, {"RewardedVideo", &o.RewardedVideo},
                                      {"Native", &o.Native}, {"RewardedVideoIntersitial", &o.RewardedVideoIntersitial}})
                read.text(*a, "adIds.admobIds.", key, *field);
        }
        if (const json* a = read.object(*ids, "adIds.", "audienceNetworkIds")) {
            auto& o = config.adIds.audienceNetworkIds;
            for (auto [key, field] : {std::pair{"Interstitial", &o.Interstitial}, {"Banner", &o.Banner},
                                      {"RewardedVideo", &o.RewardedVideo}})
                read.text(*a, "adIds.audienceNetworkIds.", key, *field);
        }
        if (const json* a = read.object(*ids, "adIds.", "tarvoAdsIds")) {
            auto& o = config.adIds.tarvoAdsIds;
            for (auto [key, field] : {std::pair{"AppId", &o.AppId}, {"InterstitialPlacementID", &o.InterstitialPlacementID},
                                      {"BannerPlacementID", &o.BannerPlacementID},
                                      {"RewardedPlacementID", &o.RewardedPlacementID}})
                read.text(*a, "adIds.tarvoAdsIds.", key, *field);
        }
    }
    read.text(document, "", "_icon", config._icon);
    read.text(document, "", "_interstitial", config._interstitial);
    read.text(document, "", "_url", config._url);
    // One test at the end is enough, since the reader stores nothing more once a fault is
    // recorded.
    if (!read.ok()) {
        error = read.fault();
        return std::nullopt;
    }
    return config;
}

// A cached configuration is returned even when no engine is running. Without either the result is
// null, and nothing is logged.
AdSequence* AdSequence::Instance() {
    if (instance) return instance.get();
    core::Engine* engine = kit_engine();
    return engine ? Instance(*engine) : nullptr;
}

AdSequence* AdSequence::Instance(core::Engine& engine) {
    // The cache is not tied to an engine: a configuration loaded through one is also returned for
    // another until reset_statics runs.
    if (instance) return instance.get();
    // Until a configuration has been found every use tries again; only the first fault reaches the log.
    std::string error;
    if (auto config = load(engine.resources(), error)) {
        // The static shared_ptr keeps the object alive; callers get a plain pointer and do not own
        // it.
        instance = std::make_shared<AdSequence>(std::move(*config));
        return instance.get();
    }
    // Goes straight to the engine's log. Logs::ShowLog asks for Instance itself, so with the kit's
    // engine running it would come back here before reported_ is set and recurse.
    if (!reported_) engine.log().error(error + "; the game runs without ads");
    reported_ = true;
    return nullptr;
}

// Pointers obtained earlier from Instance dangle after this unless someone else holds a copy of
// the shared_ptr. The next use loads the file again, and a fault is logged afresh.
void AdSequence::reset_statics() {
    instance.reset();
    reported_ = false;
}

// Does nothing when the kit has no engine or the engine has no App service.
void AdSequence::OpenUrl(const std::string& url) const {
    core::Engine* engine = kit_engine();
    if (!engine) return;
    if (auto* app = engine->find_service<services::App>()) app->open_url(url);
}

void AdSequence::GoToDoc() const { OpenUrl(std::string(docUrl)); }

// Takes the engine from the parent and not from kit_engine, so the copy is made in the engine the
// parent belongs to.
core::GameObject* AdSequence::CreateInterstitial(core::GameObject& parent) const {
    core::Engine& engine = parent.engine();
    core::GameObject* prefab = engine.templates().find_path("Prefabs/Interstitial");
    if (!prefab) {
        engine.log().error("Ad Sequence: the house-interstitial template \"Prefabs/Interstitial\" does not exist");
        return nullptr;
    }
    return &engine.instantiate(*prefab, &parent);
}

// Asks for class "AdmobInterstitial" in "Korrin.Adpater.Admob"; the three checks below differ only
// in these two names.
bool AdSequence::ValidateAdmob() {
    return Validator::validateScript(KorrinAdsData::adapterNamespace(KorrinAdsData::_namespaceAdaptersAdmob),
                                     KorrinAdsData::_admobInterstitialClassName);
}

bool AdSequence::ValidateAudienceNetwork() {
    return Validator::validateScript(
        KorrinAdsData::adapterNamespace(KorrinAdsData::_namespaceAdaptersAudienceNetwork),
        KorrinAdsData::_audienceNetworkInterstitialClassName);
}

bool AdSequence::ValidateTarvoAds() {
    return Validator::validateScript(KorrinAdsData::adapterNamespace(KorrinAdsData::_namespaceAdaptersTarvoAds),
                                     KorrinAdsData::_tarvoInterstitialClassName);
}

bool AdSequence::ValidateKorrin() {
    return Validator::validateScript(KorrinAdsData::adapterNamespace(KorrinAdsData::_namespaceAdaptersKorrinAds),
                                     KorrinAdsData::_korrinAdsInterstitialClassName);
}

// The fail-over counts even when the record's list is empty, and a record that leaves it out of
// the file counts with the field's default.
bool AdSequence::validateSequence(KorrinAdsData::InterstitialAdType type) const {
    for (const auto& record : sequence) {
        if (record.interstitial.failOver == type) return true;
        for (auto t : record.interstitial.sequence)
            if (t == type) return true;
    }
    return false;
}

// The emptiness test must come first, as indexing an empty vector is undefined.
bool AdSequence::validateIconAd() const { return !sequence.empty() && sequence[0].iconAd._enable; }

}  // namespace Korrin::SO
