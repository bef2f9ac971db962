// The menu's screens around the path: the main panel with its links, sharing and the cross-promotion
// strip, the settings with the two bars, the controls screen, the exit dialog, the mode panel, the race
// object and the user-name panel; and the small drawings (avatars, padlocks, coins) they are made of.

#include "menus/Cross_Promotion.h"
#include "menus/ModesSelection.h"
#include "menus/Profile.h"
#include "menus/mainManu.h"
#include "menus/nec_selection.h"
#include "menus/race_loader.h"
#include "menus/sharesocial.h"
#include "menus/show_value.h"
#include "platform/ui/animator.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/services/log.h"
#include "platform/ui/particles.h"
#include "scenes/main_menu_parts.h"
#include "scenes/ad_slots.h"

namespace scenes::menu {

using namespace kit;
using services::cat;

// --- drawings ------------------------------------------------------------------------------------------

GameObject& padlock(GameObject& parent, Vector2 anchor, Vector2 position, float size) {
    // Built back to front: later children cover earlier ones, and y grows downwards. At size 80
    // the box is 64 wide, the shackle a 48 disc, and the hole a 32 disc set 8 down, which leaves a
    // ring 8 thick. The body is 48 high and stands on the bottom edge, so it hides the lowest 16
    // of the shackle. The hole is a painted grey disc, not a cut-out, so it doesn't show what lies
    // behind the padlock.
    GameObject& o = box(parent, "Padlock", anchor, position, {size * 0.8f, size});
    shape(o, "Shackle", "circle", Color::rgb(200, 200, 205), kTop, {0, 0}, {size * 0.6f, size * 0.6f});
    shape(o, "Hole", "circle", Color::rgb(60, 62, 70), kTop, {0, size * 0.1f}, {size * 0.4f, size * 0.4f});
    shape(o, "Body", "rounded", Color::rgb(240, 190, 40), kBottom, {0, 0}, {size * 0.8f, size * 0.6f});
    shape(o, "Keyhole", "circle", Color::rgb(90, 60, 10), kBottom, {0, -size * 0.22f}, {size * 0.14f, size * 0.14f});
    return o;
}

// The face is drawn over a darker disc, and the part left uncovered is the rim: 11% of the size on
// each side, or about 4.8 for the main panel's coin of 44.
GameObject& coin(GameObject& parent, Vector2 anchor, Vector2 position, float size) {
    GameObject& o = box(parent, "Coin", anchor, position, {size, size});
    shape(o, "Rim", "circle", Color::rgb(210, 150, 20), kCentre, {0, 0}, {size, size});
    shape(o, "Face", "circle", kGold, kCentre, {0, 0}, {size * 0.78f, size * 0.78f});
    return o;
}

// Finds the caption by the child name "Text" and dereferences the result unchecked, so it must be
// given a button that has such a child with a ui::Text on it.
ui::Text& caption_of(ui::Button& button) {
    return *button.game_object().find_child("Text")->get_component<ui::Text>();
}

// Tints the Image on the button's own object, which must be there. It returns the same button so
// that calls can be nested, as in caption_of(coloured(button(...), kGreen)).
ui::Button& coloured(ui::Button& button, Color colour) {
    button.game_object().get_component<ui::Image>()->color = colour;
    return button;
}

// Where the two anchors differ, the box stretches with its parent and `size` is added to the
// stretched span: 0 keeps the parent's full width, and -320 makes the box 320 narrower. Where they
// coincide, `size` is the plain width or height. An anchor or pivot y of 1 is the bottom edge.
GameObject& anchored(GameObject& parent, std::string name, Vector2 min, Vector2 max, Vector2 pivot, Vector2 position,
                     Vector2 size) {
    GameObject& o = parent.create_child(std::move(name));
    auto& r = o.add_component<ui::RectTransform>();
    r.anchor_min = min;
    r.anchor_max = max;
    r.pivot = pivot;
    r.anchored_position = position;
    r.size_delta = size;
    return o;
}

void closing_animation(GameObject& panel, float seconds) {
    auto& anim = panel.add_component<ui::Animator>();
    anim.add_bool("back");
    // A state without curves, so the panel rests unchanged here until "back" becomes true.
    anim.add_state("Open", 1.0f, /*loop=*/true);
    ui::AnimState& close = anim.add_state("Close", seconds);
    // The keys run from 0 to 1 across the state's length: opaque and in place at the start,
    // transparent and 120 lower at the end. There is no transition from Close back to Open, and
    // nothing here deactivates the panel once it has faded.
    close.alpha = {{0, 1}, {1, 0}};
    close.offset = {{0, core::Vector3::zero()}, {1, {0, 120, 0}}};
    anim.add_transition({"Open", "Close", {{"back", true}}});
}

// --- the main panel ------------------------------------------------------------------------------------

namespace {

// The strip of the maker's other games along the bottom: the games slide through a window at the right
// end; the band's cover hides them everywhere else.
void promotion_strip(GameObject& main, const Links& links) {
    constexpr float kTile = 300, kGap = 20, kHeight = 110;
    GameObject& band = anchored(main, "Promotion Strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeight});
    auto& strip = band.add_component<Cross_Promotion>();
    // The component has three link fields for each of its two sets, so further promotions are left
    // out. With fewer, the remaining links and stops are simply not set; with none, the strip is
    // just its cover.
    const std::size_t games = std::min<std::size_t>(3, links.promotions.size());
    const Vector2 right_middle{1, 0.5f}, left_middle{0, 0.5f};
    // Where the content's left edge rests, measured from the band's right edge. At -310 a tile 300
    // wide fills -310 to -10 and leaves a margin of 10.
    const float home = -(kTile + 10);
    GameObject& content = anchored(band, "Content", right_middle, right_middle, left_middle, {home, 0},
                                   {float(games) * (kTile + kGap), kHeight - 14});
    strip.content = ref(content);
    // Arrays of pointers to the numbered fields let the loop fill them by index. Both sets get the
    // same link for a game.
    std::string* targets[] = {&strip.Cp_MM_Button_1_Link, &strip.Cp_MM_Button_2_Link, &strip.Cp_MM_Button_3_Link};
    std::string* gameplay[] = {&strip.Cp_Gp_Button_1_Link, &strip.Cp_Gp_Button_2_Link, &strip.Cp_Gp_Button_3_Link};
    for (std::size_t i = 0; i < games; ++i) {
        const Promotion& game = links.promotions[i];
        *targets[i] = *gameplay[i] = game.link;
        // The handler is found by its name, built from a number that starts at 1: the first tile
        // calls Main_Menu_Game_1_Button_Pressed. The names must match what Cross_Promotion offers.
        auto& b = button(content, cat("Game ", i + 1), game.title, kTopLeft, {float(i) * (kTile + kGap), 0},
                         {kTile, kHeight - 14}, strip, cat("Main_Menu_Game_", i + 1, "_Button_Pressed"));
        coloured(b, game.color);
        label(b.game_object(), "Tag", "Play free", kBottomRight, {-10, -6}, {120, 26}, 18);
        // An empty marker for the content position that brings tile i into the window. Tile 1
        // starts 320 into the content, so its stop is -310 - 320 = -630. The markers belong to the
        // band, not to the content, or they would move along with the tiles.
        strip.Button_positions.push_back(
            ref(anchored(band, cat("Stop ", i), right_middle, right_middle, left_middle,
                         {home - float(i) * (kTile + kGap), 0}, {1, 1})));
    }
    // Added after the content so that it is drawn over the tiles. Stretched over the band, with
    // its left edge fixed by the pivot and its width cut by 320, it leaves a window 320 wide at
    // the right end: one tile and a margin of 10 on either side.
    GameObject& cover = anchored(band, "Cover", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-(kTile + 20), 0});
    image(cover, Color::rgb(20, 30, 45, 255));
    label(cover, "Caption", "More games from our studio  >", {0, 0.5f}, {40, 0}, {420, 40}, 24).alignment =
        ui::TextAlign::MiddleLeft;
}

}  // namespace

// Stores the panel in the menu, which build_main_menu relies on straight afterwards when it
// attaches the circling camera to menu.main_panel. The returned Profile sits on the badge and is
// only partly filled: build_name_panel adds the name field and the pictures to choose from.
Profile& build_main_panel(GameObject& canvas, mainManu& menu, const Links& links, const std::vector<AvatarLook>& avatars) {
    GameObject& main = fill(canvas, "Main Panel");
    menu.main_panel = ref(main);
    menu.rate_link = links.store_page;
    menu.more_games_link = links.developer_page;
    menu.privacy_link = links.privacy_page;

    auto& title = label(main, "Title", "CITY BUS", kTopLeft, {60, 40}, {640, 90}, 72);
    title.bold = true;
    title.alignment = ui::TextAlign::MiddleLeft;
    label(main, "Tagline", "Passengers, parking, snow and races", kTopLeft, {62, 125}, {640, 40}, 26).alignment =
        ui::TextAlign::MiddleLeft;

    caption_of(coloured(button(main, "Play Button", "PLAY", kTopLeft, {60, 200}, {340, 110}, menu, "play_btn_pressed"),
                        kGreen))
        .font_size = 48;
    coloured(button(main, "Settings Button", "Settings", kTopLeft, {60, 330}, {340, 72}, menu, "setting_btn_pressed"),
             kBlue);
    coloured(button(main, "Exit Button", "Exit", kTopLeft, {60, 420}, {340, 72}, menu, "exit_btn_pressed"), kRed);

    const struct {
        const char* name;
        const char* caption;
        const char* method;
    } links_row[] = {{"Rate Button", "Rate us", "RateUs"},
                     {"More Games Button", "More games", "MoreGames"},
                     {"Privacy Button", "Privacy", "Privacy"}};
    // The row runs 60, 235, 410, and leaves x at 585 for the share button. Its offset of -130
    // keeps the row 20 above the promotion strip, which is 110 high.
    float x = 60;
    for (const auto& l : links_row) {
        caption_of(coloured(button(main, l.name, l.caption, kBottomLeft, {x, -130}, {160, 56}, menu, l.method), kGrey))
            .font_size = 22;
        x += 175;
    }
    auto& share_button = coloured(button(main, "Share Button", "Share", kBottomLeft, {x, -130}, {160, 56}, menu, ""), kGrey);
    share_button.bindings.clear();  // the share component adds itself when it starts
    caption_of(share_button).font_size = 22;
    auto& share = share_button.game_object().add_component<sharesocial>();
    share.shareButton = ref(share_button);
    share.download_link = links.share_download;

    // The player's picture and name, kept by the profile; the coins below them.
    GameObject& badge = box(main, "Player Badge", kTopRight, {-30, 24}, {340, 100});
    image(badge, kDim);
    auto& profile = badge.add_component<Profile>();
    // The pictures are stacked on one spot and start hidden. Their order matters: build_name_panel
    // walks the same avatar list and passes the index to the profile, so entry i must be the same
    // picture in both places.
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        GameObject& picture = avatar(badge, cat("Avatar ", i), avatars[i], {0, 0.5f}, {10, 0}, 84);
        picture.set_active(false);
        profile.DisplayAvatarImage.push_back(ref(picture));
    }
    auto& name = label(badge, "Name", "", {0, 0.5f}, {110, 0}, {220, 60}, 30);
    name.alignment = ui::TextAlign::MiddleLeft;
    profile.DisplayText = ref(name);

    GameObject& coins = box(main, "Coins", kTopRight, {-30, 134}, {220, 60});
    image(coins, kDim);
    coin(coins, {0, 0.5f}, {10, 0}, 44);
    auto& count = label(coins, "Count", "0", {1, 0.5f}, {-14, 0}, {150, 50}, 32);
    count.alignment = ui::TextAlign::MiddleRight;
    auto& coin_label = coins.add_component<show_value>();
    coin_label.em_value = show_value::Coins;
    coin_label.text_value = ref(count);
    // The menu's icon ad under the coins, when the ad plan of scene id 0 shows one.
    icon_ad(main, 0, kTopRight, {-30, 214});

    // Built last, so the strip lies over the rest of the main panel.
    promotion_strip(main, links);
    return profile;
}

// --- settings, controls and exit -------------------------------------------------------------------------

namespace {

// A bar's row: its name, the lower and raise buttons round the filled bar.
ui::Image& bar_row(GameObject& panel, const char* name, float y, mainManu& menu, const char* method) {
    // The row is laid out for the 640 wide dialog: label 40 to 180, minus 190 to 254, bar 270 to
    // 520, plus 536 to 600. The bar is 32 high against the buttons' 56, hence its offset of 12 to
    // centre it.
    label(panel, cat(name, " Label"), name, kTopLeft, {40, y}, {140, 56}, 30).alignment = ui::TextAlign::MiddleLeft;
    // Both buttons call the same method of the menu and differ in the argument: 0 here to lower, 1
    // on the "+" button to raise.
    coloured(button(panel, cat(name, " Down Button"), "-", kTopLeft, {190, y}, {64, 56}, menu, method, 0), kBlue);
    GameObject& track = box(panel, cat(name, " Bar"), kTopLeft, {270, y + 12}, {250, 32});
    image(track, Color::rgb(50, 55, 70));
    auto& fill_image = image(fill(track, "Fill", 3), kGold);
    // Filled and horizontal, the image can be shown in part from its fill amount. The caller hands
    // it to the menu as the sound or music bar.
    fill_image.type = ui::ImageType::Filled;
    fill_image.fill_method = ui::FillMethod::Horizontal;
    coloured(button(panel, cat(name, " Up Button"), "+", kTopLeft, {536, y}, {64, 56}, menu, method, 1), kBlue);
    return fill_image;
}

}  // namespace

void build_settings(GameObject& canvas, mainManu& menu) {
    // Over a dimmed menu, which takes no presses while the settings are open.
    GameObject& backdrop = fill(canvas, "Settings Panel");
    backdrop.set_active(false);
    image(backdrop, kDim);
    // Set on the backdrop rather than on the dialog, so the dimming and the dialog inside it fade
    // together.
    closing_animation(backdrop, 1.4f);
    menu.setting_panel = ref(backdrop);
    // Shown from the start, since the backdrop around it decides whether it can be seen. Left
    // hidden, it would stay out of sight when the backdrop is activated.
    GameObject& settings = panel(backdrop, "Dialog", {640, 440}, /*shown=*/true);
    label(settings, "Title", "Settings", kTop, {0, 24}, {600, 60}, 40).bold = true;
    menu.soundfillbar = ref(bar_row(settings, "Sound", 110, menu, "sound_btn_pressed"));
    menu.musicfillbar = ref(bar_row(settings, "Music", 200, menu, "music_btn_pressed"));
    auto& controls_button = coloured(
        button(settings, "Controls Button", "Controls", kBottom, {-150, -36}, {250, 70}, menu, "control_btn"), kBlue);
    button(settings, "Back Button", "Back", kBottom, {150, -36}, {250, 70}, menu, "back_setting_pressed");

    // The controls screen comes in as the settings leave, and goes with its own closing animation.
    GameObject& controls = panel(canvas, "Controls Panel", {760, 500});
    closing_animation(controls, 1.4f);
    auto& back = controls.add_component<nec_selection>();
    label(controls, "Title", "Controls", kTop, {0, 24}, {700, 60}, 40).bold = true;
    const char* lines[] = {
        "Drive with the arrow keys or W A S D; Space is the handbrake.",
        "A game controller steers with its stick and drives with its triggers.",
        "On screen: the pedals and buttons, a steering wheel or tilt,",
        "chosen in the pause panel of every level (Esc pauses).",
        "F11 full screen, F12 a screenshot, F3 frame times.",
    };
    // The count must match the array above. The lines start 54 apart from 110, so the fifth ends
    // at 376, clear of the Back button, which begins at 400 in this 500 high panel.
    for (int i = 0; i < 5; ++i) label(controls, cat("Line ", i), lines[i], kTop, {0, 110 + 54.0f * float(i)}, {700, 50}, 24);
    auto& done = button(controls, "Back Button", "Back", kBottom, {0, -30}, {260, 70}, menu, "back_control_btn_pressed");
    // A second binding on the same button: the menu's handler deals with its side, and the panel's
    // own nec_selection is told as well.
    done.bind(ref<core::Component>(back), "back_style_pressed");
    // Added to the menu's control_btn binding, not in place of it. The panel is captured as a Ref
    // and tested before use, so an empty reference makes the press do nothing here.
    controls_button.on_click(
        [shown = ref(controls)] {
            if (shown) shown->set_active(true);
        },
        ref<core::Component>(back));
}

void build_exit(GameObject& canvas, mainManu& menu) {
    GameObject& exit = panel(canvas, "Exit Panel", {560, 300});
    menu.exit_panel = ref(exit);
    label(exit, "Title", "Leave the game?", kTop, {0, 40}, {500, 70}, 40).bold = true;
    coloured(button(exit, "Yes Button", "Yes", kBottom, {-130, -40}, {220, 72}, menu, "yes_btn_pressed"), kRed);
    coloured(button(exit, "No Button", "No", kBottom, {130, -40}, {220, 72}, menu, "no_btn_pressed"), kGreen);
}

// --- the mode panel ------------------------------------------------------------------------------------

void build_modes(GameObject& canvas, mainManu& menu) {
    GameObject& modes_panel = fill(canvas, "Mode Panel");
    modes_panel.set_active(false);
    image(modes_panel, kDim);
    menu.mode_Panel = ref(modes_panel);
    auto& modes = modes_panel.add_component<ModesSelection>();
    label(modes_panel, "Title", "Choose a mode", kTop, {0, 40}, {800, 70}, 48).bold = true;
    button(modes_panel, "Back Button", "Back", kTopLeft, {30, 30}, {180, 64}, menu, "Mode_Back_btn_Pressed");

    // Left to right on screen; the position is the tile's place in the two image arrays.
    const struct {
        // `mode` is the number passed to Mode_Btn_Pressed, with 0 for a tile that can't be chosen.
        // It is not the same as `position`: Parking is mode 4 at position 5, while position 4
        // belongs to "Soon".
        int position, mode;
        const char* name;
        const char* text;
        Color colour;
    } tiles[] = {
        {1, 1, "Passengers", "Pick up and drop off before the clock runs out", Color::rgb(240, 160, 30)},
        {5, 4, "Parking", "Park the bus in its bay without a scratch", Color::rgb(60, 140, 210)},
        {3, 3, "Snow", "Passenger runs through the snowed-in city", Color::rgb(120, 180, 220)},
        {2, 2, "Race", "Race a computer driver to the line", Color::rgb(210, 70, 60)},
        {4, 0, "Soon", "More modes are on their way", Color::rgb(90, 95, 105)},
    };
    // Six entries so that positions 1 to 5 can be used as indexes directly; entry 0 stays empty.
    modes.unselectedImages.assign(6, {});
    modes.selectedImages.assign(6, {});
    constexpr float kWidth = 210, kGap = 24;
    // Centres five tiles: with a step of 234 they stand at -468, -234, 0, 234 and 468. Another
    // tile needs a new starting value.
    float x = -2 * (kWidth + kGap);
    for (const auto& t : tiles) {
        GameObject& tile = box(modes_panel, t.name, kCentre, {x, 20}, {kWidth, 300});
        x += kWidth + kGap;
        GameObject* plain = nullptr;
        if (t.mode > 0) {
            auto& b = coloured(button(tile, "Button", t.name, kCentre, {0, 0}, {kWidth, 300}, menu, "Mode_Btn_Pressed", t.mode),
                               t.colour);
            caption_of(b).font_size = 34;
            label(b.game_object(), "About", t.text, kBottom, {0, -20}, {kWidth - 20, 110}, 20);
            plain = &b.game_object();
        } else {
            plain = &box(tile, "Plain", kCentre, {0, 0}, {kWidth, 300});
            image(*plain, t.colour);
            label(*plain, "Caption", t.name, kCentre, {0, -40}, {kWidth, 60}, 34);
            label(*plain, "About", t.text, kBottom, {0, -20}, {kWidth - 20, 110}, 20);
        }
        // Added after the plain tile, so it covers it while shown. It is 8 larger on every side,
        // and the inner fill is inset by 8, which leaves a white frame around a coloured area of
        // the tile's own 210 by 300.
        GameObject& lit = box(tile, "Highlight", kCentre, {0, 0}, {kWidth + 16, 316});
        image(lit, Color::rgb(255, 255, 255));
        auto& inner = image(fill(lit, "Inner", 8), t.colour);
        inner.raycast_target = false;
        label(lit, "Caption", t.name, kCentre, {0, 0}, {kWidth, 60}, 38).bold = true;
        // Stored by position, not by the order of the loop: Parking, second from the left, goes
        // into entry 5 of both arrays.
        modes.unselectedImages[std::size_t(t.position)] = ref(*plain);
        modes.selectedImages[std::size_t(t.position)] = ref(lit);
        if (t.mode == 3) {
            // Locked until enough races are won; the mode panel opens it.
            plain->get_component<ui::Button>()->interactable = false;
            // The last child of the tile, so it covers both the plain and the highlighted look.
            // The 15 in its hint is plain text; no number of wins is compared here, so a change to
            // the rule must be made in the hint too.
            GameObject& lock = box(tile, "Lock", kCentre, {0, 0}, {kWidth, 300});
            image(lock, Color::rgb(20, 25, 35));
            label(lock, "Caption", t.name, kTop, {0, 40}, {kWidth, 50}, 34);
            padlock(lock, kCentre, {0, 0}, 80);
            label(lock, "Hint", "Win 15 races to open", kBottom, {0, -30}, {kWidth - 10, 60}, 22);
            modes.LockImage = ref(lock);
        }
    }
}

race_loader& build_race_entry(GameObject& canvas, mainManu& menu) {
    // Made without `shown`, so it starts hidden. That matters because the loader acts on being
    // shown, and build_main_menu sets its loading_panel only after this function has returned.
    GameObject& race = panel(canvas, "Race Panel", {560, 200});
    menu.lMode = ref(race);
    label(race, "Title", "Race", kTop, {0, 30}, {500, 60}, 44).bold = true;
    label(race, "Message", "Off to the race track...", kBottom, {0, -40}, {500, 50}, 28);
    return race.add_component<race_loader>();
}

// --- the user-name panel -------------------------------------------------------------------------------

void build_name_panel(GameObject& canvas, mainManu& menu, Profile& profile, const std::vector<AvatarLook>& avatars) {
    // Over everything: the menu underneath takes no presses until a name is chosen.
    GameObject& names = fill(canvas, "User Name Panel");
    image(names, kDim);
    // Unlike the settings backdrop, this one isn't deactivated here, so it is open as built.
    menu.UserNamePanel = ref(names);
    auto& close = names.add_component<nec_selection>();
    GameObject& dialog = panel(names, "Dialog", {760, 540}, /*shown=*/true);
    label(dialog, "Title", "Who's driving today?", kTop, {0, 26}, {700, 60}, 40).bold = true;

    GameObject& field_box = box(dialog, "Name Field", kTop, {0, 110}, {460, 70});
    image(field_box, Color::rgb(240, 240, 245));
    auto& field = field_box.add_component<ui::InputField>();
    field.character_limit = 16;
    auto& typed = text(fill(field_box, "Text", 12), "", 32, Color::rgb(20, 25, 35));
    typed.alignment = ui::TextAlign::MiddleLeft;
    // The typed text and the placeholder fill the same inset area of the box, and the field needs
    // a reference to each to tell them apart.
    field.text_component = ref(typed);
    auto& hint = text(fill(field_box, "Placeholder", 12), "Type your name", 30, Color::rgb(130, 135, 150));
    hint.alignment = ui::TextAlign::MiddleLeft;
    field.placeholder = ref<ui::Graphic>(hint);
    // The profile gets the box, not the InputField, so the field component must stay on this same
    // object.
    profile.userName = ref(field_box);

    label(dialog, "Avatar Label", "Pick your picture", kTop, {0, 200}, {700, 40}, 26);
    const float slot = 112, size = 96;
    // Centres the row: six avatars start at -(6 - 1) * 112 / 2 = -280 and end at 280. The count is
    // made a float before the subtraction, as an unsigned 0 - 1 would wrap round.
    float x = -(float(avatars.size()) - 1) * slot / 2;
    for (std::size_t i = 0; i < avatars.size(); ++i, x += slot) {
        // Added before the button, so it lies behind it. At 110 across against 96, and starting 7
        // higher, it shows as an even gold ring 7 wide. It holds its own copy of the picture, so
        // there is still a face if the button is hidden.
        GameObject& glow = box(dialog, cat("Chosen ", i), kTop, {x, 250}, {size + 14, size + 14});
        image(glow, kGold).sprite = "circle";
        avatar(glow, "Avatar", avatars[i], kCentre, {0, 0}, size);
        auto& pick = button(dialog, cat("Avatar Button ", i), "", kTop, {x, 257}, {size, size}, profile, "SelectAvater",
                            int(i));
        pick.game_object().get_component<ui::Image>()->sprite = "circle";
        avatar(pick.game_object(), "Avatar", avatars[i], kCentre, {0, 0}, size);
        // Both lists grow together, so index i names the same avatar in each, in the argument of
        // SelectAvater and in the badge's DisplayAvatarImage.
        profile.SelectAvatarImage.push_back(ref(pick.game_object()));
        profile.SelectedGlowAvatarImage.push_back(ref(glow));
    }
    auto& choose = coloured(button(dialog, "Choose Button", "Let's drive!", kBottom, {0, -36}, {300, 76}, profile,
                                   "ChooseBtn_pressed"),
                            kGreen);
    // The button carries two bindings: the profile's ChooseBtn_pressed, added first, and this one,
    // which tells the panel's own nec_selection.
    choose.bind(ref<core::Component>(close), "nec_back_pressed");
}

}  // namespace scenes::menu
