/*
 * Builds screen objects in layers: box and fill make a child with a RectTransform, image and text
 * put a graphic on it, and the larger helpers combine these. The functions keep no state between
 * calls. Each returns a reference to what it has just made, so a caller can go on to change its
 * fields or hang children under it. Callbacks and the loading screen's links to its bar and label
 * are held as weak handles, so they don't keep their targets alive.
 */
#include "scenes/ui_kit.h"

#include "platform/ui/layout.h"
#include "scenes/menu_data.h"
#include "state/Loading.h"

namespace scenes::kit {

GameObject& canvas(core::Scene& scene, std::string name, int sort_order) {
    GameObject& o = scene.create(std::move(name));
    o.add_component<ui::Canvas>().sort_order = sort_order;
    return o;
}

GameObject& box(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& o = parent.create_child(std::move(name));
    o.add_component<ui::RectTransform>().set_fixed(anchor, position, size);
    return o;
}

GameObject& fill(GameObject& parent, std::string name, float margin) {
    GameObject& o = parent.create_child(std::move(name));
    o.add_component<ui::RectTransform>().set_stretch(margin);
    return o;
}

ui::Image& image(GameObject& o, Color color) {
    auto& i = o.add_component<ui::Image>();
    i.color = color;
    return i;
}

ui::Text& text(GameObject& o, std::string text, int font_size, Color color) {
    auto& t = o.add_component<ui::Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    t.color = color;
    // A caption fills the button it lies on, so it must not take the press meant for the button's
    // own image.
    t.raycast_target = false;
    return t;
}

ui::Text& label(GameObject& parent, std::string name, std::string words, Vector2 anchor, Vector2 position,
                Vector2 size, int font_size) {
    return text(box(parent, std::move(name), anchor, position, size), std::move(words), font_size);
}

GameObject& panel(GameObject& parent, std::string name, Vector2 size, bool shown, Color color) {
    GameObject& o = box(parent, std::move(name), kCentre, {0, 0}, size);
    image(o, color);
    o.set_active(shown);
    return o;
}

namespace {
// The common face of button and hold_button, which differ only in the component they add to it.
// The background image keeps its raycast target, unlike those made by shape, so the whole box can
// be pressed.
GameObject& captioned(GameObject& parent, std::string name, std::string caption, Vector2 anchor, Vector2 position,
                      Vector2 size) {
    GameObject& o = box(parent, std::move(name), anchor, position, size);
    image(o, kButton);
    text(fill(o, "Text"), std::move(caption), 26);
    return o;
}
}  // namespace

ui::Button& button(GameObject& parent, std::string name, std::string caption, Vector2 anchor, Vector2 position,
                   Vector2 size, core::Component& target, std::string method, core::Arg arg) {
    auto& b = captioned(parent, std::move(name), std::move(caption), anchor, position, size).add_component<ui::Button>();
    // The method is bound by its name as text, so renaming it in the target's class means changing
    // the string at each call too.
    b.bind(core::Ref<core::Component>(target), std::move(method), std::move(arg));
    return b;
}

ui::PointerListener& hold_button(GameObject& parent, std::string name, std::string caption, Vector2 anchor,
                                 Vector2 position, Vector2 size, core::Component& target, std::string down,
                                 std::string up, core::Arg down_arg, core::Arg up_arg) {
    auto& l = captioned(parent, std::move(name), std::move(caption), anchor, position, size)
                  .add_component<ui::PointerListener>();
    // Press and release go into separate lists with their own arguments, so one method can serve
    // both, told apart by its argument.
    l.down_bindings.push_back({core::Ref<core::Component>(target), std::move(down), std::move(down_arg)});
    l.up_bindings.push_back({core::Ref<core::Component>(target), std::move(up), std::move(up_arg)});
    return l;
}

ui::Image& shape(GameObject& parent, std::string name, const char* sprite, Color colour, Vector2 anchor,
                 Vector2 position, Vector2 size) {
    auto& i = image(box(parent, std::move(name), anchor, position, size), colour);
    i.sprite = sprite;
    i.raycast_target = false;
    return i;
}

// Every measure is a fraction of `size`, so the picture scales as a whole. The parts are added
// from back to front, since each has to cover some of those before it. With size 100 and y down,
// the hair spans -35 to 15 from the centre and the face -23 to 19, which leaves 12 of hair above
// the face. The shoulders' top is at 16, so the chin overlaps them by 3.
GameObject& avatar(GameObject& parent, std::string name, const AvatarLook& look, Vector2 anchor, Vector2 position,
                   float size) {
    // Scales the three colour channels and leaves alpha alone, so the shoulders are a darker shade
    // of the background and just as opaque.
    auto darker = [](Color c, float f) { return Color{c.r * f, c.g * f, c.b * f, c.a}; };
    GameObject& o = box(parent, std::move(name), anchor, position, {size, size});
    const float s = size;
    shape(o, "Background", "circle", look.background, kCentre, {0, 0}, {s, s});
    shape(o, "Shoulders", "rounded", darker(look.background, 0.6f), kBottom, {0, -s * 0.04f}, {s * 0.62f, s * 0.3f});
    shape(o, "Hair", "circle", look.hair, kCentre, {0, -s * 0.1f}, {s * 0.5f, s * 0.5f});
    shape(o, "Face", "circle", look.skin, kCentre, {0, -s * 0.02f}, {s * 0.42f, s * 0.42f});
    // The sign mirrors the eye about the middle and picks its name: with size 100 the centres lie
    // at x -8 and 8.
    for (float side : {-1.0f, 1.0f})
        shape(o, side < 0 ? "Left Eye" : "Right Eye", "circle", Color::rgb(30, 30, 40), kCentre,
              {side * s * 0.08f, -s * 0.05f}, {s * 0.06f, s * 0.06f});
    shape(o, "Smile", "rounded", Color::rgb(170, 60, 60), kCentre, {0, s * 0.08f}, {s * 0.14f, s * 0.04f});
    return o;
}

Loading& loading_screen(GameObject& parent, int scene_index, float wait_time, bool is_gameplay) {
    GameObject& panel_object = fill(parent, "Loading Panel");
    // Hidden before Loading is added: its start begins the load, so that has to wait until the
    // panel is shown.
    panel_object.set_active(false);
    image(panel_object, Color::rgb(25, 35, 55));
    label(panel_object, "Caption", "Loading...", kCentre, {0, -60}, {600, 60}, 40);
    GameObject& track = box(panel_object, "Bar", kCentre, {0, 40}, {800, 30});
    image(track, Color::rgb(60, 70, 90));
    // The margin of 3 leaves a rim of the track round the bar, 794 x 24 inside 800 x 30. An amount
    // of 0.5 then shows 397 of its width.
    auto& fill_bar = image(fill(track, "Fill", 3), kButton);
    fill_bar.type = ui::ImageType::Filled;
    fill_bar.fill_method = ui::FillMethod::Horizontal;
    fill_bar.set_fill_amount(0);
    auto& percent = label(panel_object, "Percentage", "0 %", kCentre, {0, 100}, {200, 40}, 28);
    auto& loading = panel_object.add_component<Loading>();
    loading.scen_index = scene_index;
    loading.waitTime = wait_time;
    loading.is_gamePlay = is_gameplay;
    loading.fill_bar = core::Ref<ui::Image>(fill_bar);
    loading.prctage_txt = core::Ref<ui::Text>(percent);
    return loading;
}

}  // namespace scenes::kit
