// The menu's garage (the showcase's controls, a specification panel and a lock panel for every bus) and
// its level screens (the levels of modes 1, 3 and 4 in pages of buttons).

#include <algorithm>
#include <cmath>

#include "menus/gun.h"
#include "menus/level_next_controller.h"
#include "menus/level_screens.h"
#include "menus/mainManu.h"
#include "menus/show_value.h"
#include "menus/weaponSelection.h"
#include "platform/ui/animator.h"
#include "platform/services/log.h"
#include "platform/ui/particles.h"
#include "scenes/main_menu_parts.h"

namespace scenes::menu {

using namespace kit;
using services::cat;

namespace {

// Places text from the parent's top left corner, with y growing downwards. Returns the label so
// that callers can go on to set a style, such as `bold`.
ui::Text& left_label(GameObject& parent, std::string name, std::string words, Vector2 position, Vector2 size, int font) {
    auto& t = label(parent, std::move(name), std::move(words), kTopLeft, position, size, font);
    t.alignment = ui::TextAlign::MiddleLeft;
    return t;
}

// A rating bar, full for the best of the buses.
void rating(GameObject& card, const char* name, float y, float value, float best) {
    left_label(card, cat(name, " Label"), name, {20, y}, {170, 36}, 24);
    GameObject& track = box(card, cat(name, " Bar"), kTopLeft, {190, y + 8}, {170, 20});
    // The dark track stays visible behind the bar, so the empty part of a rating can be seen.
    image(track, Color::rgb(50, 55, 70));
    auto& bar = image(fill(track, "Fill", 2), kGreen);
    bar.type = ui::ImageType::Filled;
    bar.fill_method = ui::FillMethod::Horizontal;
    // A share of the best value: 3 against a best of 4 fills 0.75 of the track. The test avoids
    // dividing by zero when no bus has a value above 0.
    bar.set_fill_amount(best > 0 ? value / best : 0);
}

// Builds one bus's card and returns it hidden; build_garage files it in `specsPanel` under the bus
// number. The two bests must already be taken over the whole set, or a bar could be asked to fill
// past its end.
GameObject& specification(GameObject& garage, const BusData& bus, float best_pull, float best_brake) {
    GameObject& card = box(garage, cat("Details ", bus.bus), kTopLeft, {40, 130}, {380, 300});
    image(card, kDim);
    card.set_active(false);
    // The name is optional in the data, so a bus without one is shown by its number, as in "Bus
    // 3".
    left_label(card, "Name", bus.name.empty() ? cat("Bus ", bus.bus) : bus.name, {20, 14}, {340, 56}, 36).bold = true;
    left_label(card, "Top Speed Label", "Top speed", {20, 84}, {170, 36}, 24);
    left_label(card, "Top Speed", cat(int(std::lround(bus.tuning.top_speed)), " km/h"), {190, 84}, {170, 36}, 26);
    // Force over mass, so a heavy bus with a strong engine can still rate below a light one: 60000
    // over 12000 gives 5, 40000 over 5000 gives 8.
    rating(card, "Acceleration", 134, bus.tuning.engine_force / bus.tuning.mass, best_pull);
    rating(card, "Brakes", 184, bus.tuning.brake_force / bus.tuning.mass, best_brake);
    left_label(card, "Seats Label", "Seats", {20, 234}, {170, 36}, 24);
    left_label(card, "Seats", std::to_string(bus.seats), {190, 234}, {170, 36}, 26);
    return card;
}

// The bus's lock panel: its price and buy button while it is not the player's, and the way on once it is.
GameObject& lock_panel(GameObject& garage, const BusData& bus, mainManu& menu, weaponSelection& selection) {
    // Clear of the banner along the bottom edge.
    GameObject& panel_object = box(garage, cat("Bus ", bus.bus, " Panel"), kBottom, {0, -64}, {460, 120});
    panel_object.set_active(false);
    // This component gets the bus number and both halves of the panel. The halves cover the same
    // area and neither is hidden here, so which one shows is left to it.
    auto& look = panel_object.add_component<gun>();
    look.gun_no = bus.bus;

    GameObject& locked = fill(panel_object, "Locked");
    image(locked, kDim);
    padlock(locked, {0, 0.5f}, {24, 0}, 64);
    coin(locked, {0, 0.5f}, {90, 0}, 40);
    left_label(locked, "Price", std::to_string(bus.price), {140, 32}, {120, 56}, 36).bold = true;
    // The bus number goes along as the argument of "buy_gun", so one handler serves the buy
    // buttons of all panels.
    caption_of(coloured(button(locked, "Buy Button", "Buy", kTopRight, {-20, 22}, {170, 76}, selection, "buy_gun", bus.bus),
                        kGreen))
        .font_size = 34;
    look.locked_panel = ref(locked);

    GameObject& owned = fill(panel_object, "Owned");
    image(owned, kDim);
    left_label(owned, "Caption", "Yours!", {24, 32}, {200, 56}, 34).bold = true;
    // Unlike Buy, this calls the menu rather than the selection, and passes no bus number.
    caption_of(coloured(button(owned, "Drive Button", "Drive", kTopRight, {-20, 22}, {200, 76}, menu,
                               "weapon_play_btn_pressed"),
                        kGreen))
        .font_size = 34;
    look.unlock_panel = ref(owned);
    return panel_object;
}

}  // namespace

// Builds the garage hidden and hands its parts to two components: `menu`, which gets the panel and
// the 3D objects around it, and the weaponSelection added here, which gets the cards, lock panels
// and prices. Button handlers are given by name, so a method renamed in either class has to be
// renamed in these strings too.
void build_garage(GameObject& canvas, mainManu& menu, const World& world, const BusSet& buses) {
    GameObject& garage = fill(canvas, "Garage Panel");
    garage.set_active(false);
    menu.weapon_panel = ref(garage);
    menu.players = ref(*world.showcase);
    menu.garage = ref(*world.stage);
    menu.Garage = ref(*world.depot_bus);
    auto& selection = garage.add_component<weaponSelection>();
    selection.players = world.models;
    // The same showcase and stage were given to `menu` above; both components hold references to
    // the one object, not copies of it.
    selection.playerParent = ref(*world.showcase);
    selection.envirnmentParent = ref(*world.stage);
    selection.particle = Ref<ui::ParticleEffect>(world.confetti);
    selection.Spark = Ref<ui::ParticleEffect>(world.sparks);

    label(garage, "Title", "Garage", kTop, {0, 30}, {600, 70}, 52).bold = true;
    button(garage, "Back Button", "Back", kTopLeft, {30, 30}, {180, 64}, menu, "back_weapon_selection");
    GameObject& coins = box(garage, "Coins", kTopRight, {-30, 30}, {220, 60});
    image(coins, kDim);
    coin(coins, {0, 0.5f}, {10, 0}, 44);
    auto& count = label(coins, "Count", "0", {1, 0.5f}, {-14, 0}, {150, 50}, 32);
    count.alignment = ui::TextAlign::MiddleRight;
    auto& coin_label = coins.add_component<show_value>();
    // The coin count is reached from two sides: show_value and the selection both refer to this
    // one label.
    coin_label.text_value = ref(count);
    selection.coins_text = ref(count);

    caption_of(button(garage, "Previous Button", "<", kBottom, {-300, -64}, {100, 120}, selection, "pre_click")).font_size = 60;
    caption_of(button(garage, "Next Button", ">", kBottom, {300, -64}, {100, 120}, selection, "next_click")).font_size = 60;

    // A first pass over all buses, since each card's bars need the best values before any card is
    // built. A garage with a single bus shows both its bars full, if its forces are above 0.
    float best_pull = 0, best_brake = 0;
    for (const BusData& bus : buses.buses) {
        best_pull = std::max(best_pull, bus.tuning.engine_force / bus.tuning.mass);
        best_brake = std::max(best_brake, bus.tuning.brake_force / bus.tuning.mass);
    }
    // The lists are indexed by bus number, so they need one slot more than the highest. Buses 1, 2
    // and 4 give five slots, with 0 and 3 left as empty references at price 0; code that walks
    // these lists must expect such gaps. With no buses there is just slot 0.
    const auto slots = std::size_t(buses.highest()) + 1;
    selection.guns.assign(slots, {});
    selection.specsPanel.assign(slots, {});
    selection.prices.assign(slots, 0);
    for (const BusData& bus : buses.buses) {
        const auto k = std::size_t(bus.bus);
        selection.specsPanel[k] = ref(specification(garage, bus, best_pull, best_brake));
        selection.guns[k] = ref(lock_panel(garage, bus, menu, selection));
        selection.prices[k] = bus.price;
    }
}

// --- the level screens ---------------------------------------------------------------------------------

namespace {

constexpr int kColumns = 5;
// Cells repeat every 146 units, so a row of five takes up 730 with the gap after the last one
// counted.
constexpr float kCell = 120, kCellGap = 26;

// `name` becomes the panel's object name and `title` the heading drawn on it.
struct ScreenSpec {
    int mode;
    const char* name;
    const char* title;
    const char* handler;
};

// The screen's button of level k: its glow behind it, the open button with its "active" pulse, and the
// locked look over the same place.
void level_cell(GameObject& page, int k, int slot, level_screen& screen, mainManu& menu, const char* handler) {
    // `slot` is the place on this page from 0, while `k` is the level number. Slot 7 is column 2,
    // row 1: x is (2 - 2) * 146 = 0, the middle of the page, and y is 146. Slot 0 lies at x =
    // -292, y = 0.
    const int column = slot % kColumns, row = slot / kColumns;
    const Vector2 at{(float(column) - (kColumns - 1) / 2.0f) * (kCell + kCellGap), float(row) * (kCell + kCellGap)};
    // Made before the button so that it lies beneath it. It is 16 larger and raised by 8, which
    // leaves a rim of 8 on every side.
    GameObject& glow = box(page, cat("Glow ", k), kTop, {at.x, at.y - 8}, {kCell + 16, kCell + 16});
    image(glow, kGold).sprite = "rounded";
    glow.set_active(false);
    // Written by index without growing the list, so level_screen_panel must have sized it for `k`
    // beforehand; the same goes for the two lists below.
    screen.glowImage[std::size_t(k)] = ref(glow);

    auto& open = coloured(button(page, cat("Level ", k), std::to_string(k), kTop, at, {kCell, kCell}, menu, handler, k),
                          Color::rgb(240, 160, 30));
    open.game_object().get_component<ui::Image>()->sprite = "rounded";
    caption_of(open).font_size = 48;
    // The button rests in "Idle" until something sets "active", then swells to 1.12 of its size
    // and back in a loop of 0.9 seconds. The "active" name has to match in the parameter, the
    // transition and whatever sets it.
    auto& pulse = open.game_object().add_component<ui::Animator>();
    pulse.add_bool("active");
    pulse.add_state("Idle", 1.0f, /*loop=*/true);
    ui::AnimState& beat = pulse.add_state("Pulse", 0.9f, /*loop=*/true);
    beat.scale = {{0, core::Vector3::one()}, {0.5f, {1.12f, 1.12f, 1}}, {1, core::Vector3::one()}};
    pulse.add_transition({"Idle", "Pulse", {{"active", true}}});
    screen.unlocked_level[std::size_t(k)] = ref(open.game_object());

    // Same place and size as the open button and made after it, so it covers the button while both
    // are active. Nothing here hides either one; the screen holds references to both.
    GameObject& locked = box(page, cat("Locked ", k), kTop, at, {kCell, kCell});
    image(locked, kGrey).sprite = "rounded";
    padlock(locked, kCentre, {0, -8}, 56);
    label(locked, "Number", std::to_string(k), kBottom, {0, -4}, {kCell, 30}, 22);
    screen.locked_level[std::size_t(k)] = ref(locked);
}

// The frame shared by the three level screens. `Screen` can't be deduced and must be named by the
// caller; it has to offer glowImage, unlocked_level and locked_level. The two Ref parameters are
// fields of the menu, filled here so that it can reach the panel and its Play button.
template <class Screen>
Screen& level_screen_panel(GameObject& canvas, const ScreenSpec& spec, const LevelScreenData& data, mainManu& menu,
                           Ref<GameObject>& panel_field, Ref<GameObject>& play_field) {
    GameObject& panel_object = fill(canvas, spec.name);
    panel_object.set_active(false);
    image(panel_object, kDim);
    panel_field = ref(panel_object);
    auto& screen = panel_object.add_component<Screen>();
    label(panel_object, "Title", spec.title, kTop, {0, 36}, {900, 70}, 48).bold = true;
    label(panel_object, "Hint", "Win a level to open the next one", kTop, {0, 100}, {900, 40}, 24);
    button(panel_object, "Back Button", "Back", kTopLeft, {30, 30}, {180, 64}, menu, "back_level_selection");
    auto& play = coloured(button(panel_object, "Play Button", "Play", kBottomRight, {-40, -36}, {260, 90}, menu,
                                 "PlayBtn_Pressed"),
                          kGreen);
    caption_of(play).font_size = 44;
    play_field = ref(play.game_object());

    const int levels = data.levels;
    // One slot per level plus an unused slot 0, so a level's number is its index. This must come
    // before any level_cell call for the screen.
    const std::size_t slots = std::size_t(levels) + 1;
    screen.glowImage.assign(slots, {});
    screen.unlocked_level.assign(slots, {});
    screen.locked_level.assign(slots, {});
    return screen;
}

// As wide as five cells with their gaps, and placed below the hint, which ends at 140. The height
// of 420 takes three rows: two steps of 146 and a cell of 120 make 412.
GameObject& page(GameObject& panel_object, int n) {
    GameObject& p = box(panel_object, cat("Page ", n), kTop, {0, 170}, {kColumns * (kCell + kCellGap), 420});
    return p;
}

}  // namespace

// A mode for which `data.screen` gives null is skipped: no panel is built and the menu's
// references for it are left as they were.
void build_level_screens(GameObject& canvas, mainManu& menu, const MenuData& data) {
    // Mode 1: a paged list that opens the page of the highest open level.
    if (const LevelScreenData* d = data.screen(1)) {
        auto& screen = level_screen_panel<parkinglevelselection>(
            canvas, {1, "Passenger Levels", "Passenger levels", "parkinglevel_btn_pressed"}, *d, menu,
            menu.ParkingLevels, menu.ParkPlayBtn);
        GameObject& panel_object = screen.game_object();
        auto& pages = panel_object.add_component<level_next_controller>();
        pages.level_in_panel = d->per_page;
        // Rounds up, so 32 levels at 15 a page make (32 + 14) / 15 = 3 pages. With no levels there
        // is still one empty page. `per_page` must be above 0.
        const int count = std::max(1, (d->levels + d->per_page - 1) / d->per_page);
        // Fills index 0 of `Panels`, so that page n is found at index n.
        GameObject& none = box(panel_object, "Page 0", kTop, {0, 170}, {10, 10});  // the list never shows it
        none.set_active(false);
        pages.Panels.push_back(ref(none));
        for (int n = 1; n <= count; ++n) {
            GameObject& p = page(panel_object, n);
            // At 15 a page, page 2 holds levels 16 to 30, and k - 1 - 15 turns them into slots 0
            // to 14. The last page stops at the last level.
            for (int k = (n - 1) * d->per_page + 1; k <= std::min(d->levels, n * d->per_page); ++k)
                level_cell(p, k, k - 1 - (n - 1) * d->per_page, screen, menu, "parkinglevel_btn_pressed");
            pages.Panels.push_back(ref(p));
        }
        if (count > 1) {
            caption_of(button(panel_object, "Previous Page", "<", {0, 0.5f}, {40, 40}, {90, 120}, pages, "pre_btn"))
                .font_size = 60;
            caption_of(button(panel_object, "Next Page", ">", {1, 0.5f}, {-40, 40}, {90, 120}, pages, "next_btn"))
                .font_size = 60;
        }
    }

    // Modes 4 and 3: a carousel of three pages once the levels need more than one.
    auto carousel = [&](auto& screen, const LevelScreenData& d, const char* handler) {
        GameObject& panel_object = screen.game_object();
        // The page count is 1 or 3, never 2, and the levels are split into thirds rounded up: 20
        // levels give 7 a page, so 1 to 7, 8 to 14 and 15 to 20. Once there are three pages
        // `d.per_page` no longer limits them; 60 levels put 20 on each.
        const int pages = d.levels > d.per_page ? 3 : 1;
        const int per_page = pages == 1 ? d.per_page : (d.levels + 2) / 3;
        for (int n = 0; n < pages; ++n) {
            GameObject& p = page(panel_object, n + 1);
            // Only the first page starts visible, which is also why the left arrow is hidden
            // further down.
            p.set_active(n == 0);
            for (int k = n * per_page + 1; k <= std::min(d.levels, (n + 1) * per_page); ++k)
                level_cell(p, k, k - 1 - n * per_page, screen, menu, handler);
            // Here the pages count from 0, with no filler in front as in the list of mode 1.
            screen.guns.push_back(ref(p));
        }
        if (pages == 3) {
            auto& left = button(panel_object, "Previous Page", "<", {0, 0.5f}, {40, 40}, {90, 120}, screen, "Previous");
            auto& right = button(panel_object, "Next Page", ">", {1, 0.5f}, {-40, 40}, {90, 120}, screen, "Next");
            caption_of(left).font_size = caption_of(right).font_size = 60;
            left.game_object().set_active(false);
            // Set only when there are three pages; on a single page both arrow references stay
            // empty.
            screen.leftBtn = ref(left.game_object());
            screen.rightBtn = ref(right.game_object());
        }
    };
    // The inner call finishes before the carousel starts, so the lists are sized and the menu's
    // fields filled by the time the cells are made. The handler name given to the carousel is the
    // one its level buttons call, with the level number as argument.
    if (const LevelScreenData* d = data.screen(4))
        carousel(level_screen_panel<snowlevel_selection>(canvas, {4, "Parking Levels", "Parking levels",
                                                                   "MediumDrivinglevel_btn_pressed"},
                                                          *d, menu, menu.ParkingLevels2, menu.playBtn),
                 *d, "MediumDrivinglevel_btn_pressed");
    // Same layout as mode 4, but with its own screen type, menu fields and handler, so the two
    // screens share no state of their own.
    if (const LevelScreenData* d = data.screen(3))
        carousel(level_screen_panel<snowlevel_selection2>(canvas, {3, "Snow Levels", "Snow levels", "Hardlevel_btn_pressed"},
                                                           *d, menu, menu.snowlevel_panel, menu.snowplayBtn),
                 *d, "Hardlevel_btn_pressed");
}

}  // namespace scenes::menu
