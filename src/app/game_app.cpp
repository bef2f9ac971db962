/*
 * Puts together a whole run of the game: data folder, log, progress store, analytics, engine,
 * services and modules; start then loads the first scene. The constructor builds from the bottom
 * up, because later steps take earlier objects as arguments and report to the log. Options decide
 * where progress is kept and whether the run is headless, which changes how links open and how
 * many records stay in memory. A run ends by destruction, which resets the game's statics first,
 * or by end_process, which skips destructors.
 */
#include "app/game_app.h"

#include <cstdlib>
#include <iostream>

#include "ads/ads_types.h"
#include "autopilot/autopilot_types.h"
#include "platform/audio/mixer.h"
#include "platform/audio/source.h"
#include "gameplay/gameplay_types.h"
#include "menus/menus_types.h"
#include "modes/parking_types.h"
#include "modes/race_types.h"
#include "modes/snow_types.h"
#include "platform/core/core_types.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/world.h"
#include "platform/sdk/ad_networks.h"
#include "platform/services/android/desktop_classes.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/vehicle_types.h"
#include "scenes/build_list.h"
#include "state/state_types.h"
#include "world/volume_levels.h"
#include "world/world_types.h"

namespace app {

void register_types(core::Registry& registry) {
    // One line per module, in dependency order: a type may name a registered base.
    core::register_core_types(registry);
    physics::register_physics_types(registry);
    audio::register_audio_types(registry);
    paths::register_paths_types(registry);
    ui::register_ui_types(registry);
    vehicle::register_vehicle_types(registry);
    register_state_types(registry);
    register_gameplay_types(registry);
    register_world_types(registry);
    register_parking_types(registry);
    register_snow_types(registry);
    register_race_types(registry);
    register_view_and_traffic_types(registry);
    register_ads_types(registry);
    autopilot::register_autopilot_types(registry);
    register_menus_types(registry);
}

// The modules take the engine's time, log and resources, so the engine must be built before this
// is called. GameApp passes the same seed here that it gives the engine.
void add_frame_modules(core::Engine& engine, std::uint32_t seed) {
    engine.add_module<physics::World>();
    engine.add_module<audio::Mixer>(engine.time(), engine.log());
    engine.add_module<ui::EventSystem>(engine);
    engine.add_module<VolumeLevels>(engine);
    engine.add_module<sdk::AdNetworks>(engine, sdk::load_simulation(engine.resources(), engine.log()), seed);
}

namespace {

// The window's game runs for hours: of its log lines, events and sound plays it keeps about the newest
// this many in memory (the files keep everything). A headless run keeps all, for its expectations.
constexpr std::size_t kWindowRecords = 1000;

// Returns the path even when the folder could not be made: the failure is logged and the run goes
// on. Permissions are set only on a folder created here; one that already exists keeps its own.
std::filesystem::path open_data_dir(const Options& options, services::Log& log) {
    std::filesystem::path dir = options.data_dir ? *options.data_dir : store::data_folder();
    // The overloads that take ec report a file system error through it instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        // Progress lives here: only its owner may read it.
        if (std::filesystem::create_directories(dir, ec))
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        if (ec) log.error(services::cat("cannot create data folder ", dir.string(), ": ", ec.message()));
    }
    return dir;
}

}  // namespace

GameApp::GameApp(const Options& options) : GameApp(options, scenes::build_list()) {}

// A limit of 0 is what lets a headless run keep all its log lines.
GameApp::GameApp(const Options& options, std::vector<core::SceneEntry> build_list)
    : options_(options), memory_log_(std::make_shared<services::MemorySink>(options.headless ? 0 : kWindowRecords)) {
    // These two sinks are added before the data folder is opened, so a failure there already
    // reaches them. The file sink has to wait for the folder.
    log_.add_sink(std::make_shared<services::StderrSink>(options.verbose, "busgame"));
    log_.add_sink(memory_log_);
    data_dir_ = open_data_dir(options, log_);
    std::string no_file;
    if (auto file = services::FileSink::open(data_dir_ / "busgame.log", &no_file)) log_.add_sink(std::move(file));
    else log_.error(no_file + "; the log goes to stderr only");

    // With a memory store, analytics gets no file either, though the log file above is still
    // tried. Otherwise store_path moves only the database: analytics.jsonl stays in the data
    // folder.
    if (options.memory_store) {
        store_ = std::make_unique<store::MemoryStore>();
        analytics_ = std::make_unique<services::Analytics>(log_);
    } else {
        store_ = store::open_store(options.store_path ? *options.store_path : data_dir_ / "progress.db", log_);
        analytics_ = std::make_unique<services::Analytics>(log_, data_dir_ / "analytics.jsonl");
    }
    if (!options.headless) analytics_->set_memory_limit(kWindowRecords);

    std::error_code ec;
    if (!std::filesystem::is_directory(options.resources, ec))
        log_.warning(services::cat("resources folder ", options.resources.string(),
                                   " not found; the game's data files cannot load (see --resources)"));

    // The engine comes after the log, store and analytics, which are provided to it at once, and
    // before the services and modules that take it as an argument.
    engine_ = std::make_unique<core::Engine>(log_, core::EngineConfig{options.resources, options.seed});
    engine_->provide<services::Log>(log_);
    engine_->provide<services::MemorySink>(*memory_log_);
    engine_->provide<store::Store>(*store_);
    engine_->provide<services::Analytics>(*analytics_);
    // A headless run never starts a browser; the links it would have opened are kept.
    if (options.headless)
        link_opener_ = std::make_unique<services::RecordingOpener>();
    else
        link_opener_ = std::make_unique<services::XdgOpenOpener>(log_);
    // The order follows what each object needs: App takes the link opener, the share sheets take
    // App, and the desktop classes take both the bridge and the share sheets.
    app_services_ = std::make_unique<services::App>(log_, *engine_, *link_opener_);
    engine_->provide<services::LinkOpener>(*link_opener_);
    engine_->provide<services::App>(*app_services_);
    share_sheets_ = std::make_unique<android::ShareSheets>(log_, *app_services_, clipboard_);
    bridge_ = std::make_unique<android::Bridge>(log_);
    android::install_desktop_classes(*bridge_, *share_sheets_);
    engine_->provide<android::ShareSheets>(*share_sheets_);
    engine_->provide<android::Bridge>(*bridge_);
    input_ = std::make_unique<input::Input>(log_);
    engine_->provide<input::Input>(*input_);
    engine_->provide<vehicle::ControlSettings>(control_settings_);
    // The game's sounds are made by our own code when first needed; scene builders take them by name.
    clips_ = std::make_unique<audio::ClipLibrary>(log_);
    clips_->add_standard_clips();
    engine_->provide<audio::ClipLibrary>(*clips_);
    register_types(engine_->registry());
    add_frame_modules(*engine_, options.seed);
    // The mixer is there only once add_frame_modules has run, so the limit cannot be set earlier.
    if (!options.headless) engine_->find_service<audio::Mixer>()->set_play_limit(kWindowRecords);
    engine_->set_build_list(std::move(build_list));
}

// The game's statics end with the run, while everything they reach is still there.
GameApp::~GameApp() { engine_->registry().reset_statics(); }

// std::_Exit runs no destructors or exit handlers, so what must finish is done by hand first: the
// store is destroyed and standard output is flushed.
void GameApp::end_process(int code) {
    store_.reset();
    std::cout.flush();
    std::_Exit(code);
}

bool GameApp::start() {
    const auto count = engine_->build_list().size();
    // The negative test comes before the cast, which would turn -1 into a huge value. With 5
    // scenes the valid indexes are 0 to 4, so 5 is logged and refused. An empty list refuses every
    // index and has its own message, because count - 1 would wrap around.
    if (options_.start_scene < 0 || std::size_t(options_.start_scene) >= count) {
        log_.error(count == 0 ? std::string("the build list is empty: there is no scene to start")
                              : services::cat("--start-scene ", options_.start_scene,
                                              ": expected a build index from 0 to ", count - 1));
        return false;
    }
    engine_->load_scene(options_.start_scene);
    return true;
}

}  // namespace app
