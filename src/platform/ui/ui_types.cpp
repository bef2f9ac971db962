/*
 * Describes the UI components to the engine's registry, so that code knowing only names and
 * core::Value can read, write and call them. Members that need no conversion go straight to the
 * builder's field() and method(). For the rest, the helpers ahead of register_ui_types append
 * entries of their own, whose lambdas hold a member pointer or function and downcast the component
 * to T before using it. A setter built here answers whether it took the value, and when it
 * refuses, the component stays as it was.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace ui {

namespace {

using core::Value;

// Accepts an int as well as a float, so a whole number written without a fraction still counts. ok
// is only ever cleared, never set, so the caller starts it at true and can share one flag between
// several calls.
float number(const Value& v, bool& ok) {
    if (auto* f = v.get_if<float>()) return *f;
    if (auto* i = v.get_if<int>()) return float(*i);
    ok = false;
    return 0;
}

// A field read and written through functions, for values the registry has no direct form for or that
// keep an invariant on the way in. A null setter makes it read-only.
template <class T, class Get, class Set>
void property(core::TypeBuilder<T>& b, std::string name, Get get, Set set) {
    // The lambdas cast without a check, so the entry must only be used on components that really
    // are a T. No remap is set here, which is why fields holding references to other components do
    // not go through this helper.
    core::FieldInfo f;
    f.name = std::move(name);
    f.get = [get](const core::Component& c) -> Value { return get(static_cast<const T&>(c)); };
    // The branch is taken at compile time because a null pointer cannot be called; the read-only
    // setter refuses whatever it is given.
    if constexpr (std::is_same_v<Set, std::nullptr_t>)
        f.set = [](core::Component&, const Value&) { return false; };
    else
        f.set = [set](core::Component& c, const Value& v) -> bool { return set(static_cast<T&>(c), v); };
    b.info().fields.push_back(std::move(f));
}

// On the way in z is dropped, so (3, 4, 9) stores (3, 4). A value of another kind is refused.
template <class T>
void vector2(core::TypeBuilder<T>& b, std::string name, Vector2 T::*member) {
    property(b, std::move(name), [member](const T& c) { return core::Vector3{(c.*member).x, (c.*member).y, 0}; },
             [member](T& c, const Value& v) {
                 auto* p = v.get_if<core::Vector3>();
                 if (p) c.*member = {p->x, p->y};
                 return p != nullptr;
             });
}

// The four numbers are read into a temporary first, so a list with one bad entry, such as (1, 0,
// "x", 1), changes no channel at all. A list of any other length is refused too.
template <class T>
void color(core::TypeBuilder<T>& b, std::string name, core::Color T::*member) {
    property(b, std::move(name),
             [member](const T& c) {
                 const core::Color k = c.*member;
                 return core::ValueList{k.r, k.g, k.b, k.a};
             },
             [member](T& c, const Value& v) {
                 auto* list = v.get_if<core::ValueList>();
                 if (!list || list->size() != 4) return false;
                 bool ok = true;
                 const core::Color k{number((*list)[0], ok), number((*list)[1], ok), number((*list)[2], ok),
                                     number((*list)[3], ok)};
                 if (ok) c.*member = k;
                 return ok;
             });
}

// count is the number of valid ordinals, passed by hand, so it has to grow with the enum. With a
// count of 5, 4 is stored and 5 is refused, as is a float.
template <class T, class E>
void enumeration(core::TypeBuilder<T>& b, std::string name, E T::*member, int count) {
    property(b, std::move(name), [member](const T& c) { return int(c.*member); },
             [member, count](T& c, const Value& v) {
                 auto* i = v.get_if<int>();
                 if (!i || *i < 0 || *i >= count) return false;
                 c.*member = E(*i);
                 return true;
             });
}

// Bindings read as "Type.method" texts (with the argument), and follow their targets into copies.
template <class T>
void bindings(core::TypeBuilder<T>& b, std::string name, std::vector<Binding> T::*member) {
    // Built by hand instead of through property(), because the entry also needs a remap.
    core::FieldInfo f;
    f.name = std::move(name);
    f.get = [member](const core::Component& c) -> Value {
        core::ValueList out;
        for (const Binding& binding : static_cast<const T&>(c).*member) {
            const core::Component* target = binding.target.get();
            // The type name is looked up on each read from the live target. A target that no
            // longer exists gives "(gone).method", one the registry does not know
            // "(unregistered).method".
            const core::TypeInfo* type = target ? c.engine().registry().type_of(*target) : nullptr;
            std::string text = type ? type->name : std::string(target ? "(unregistered)" : "(gone)");
            text += "." + binding.method;
            // An argument holding the variant's first alternative adds no parentheses.
            if (binding.arg.index() != 0) text += services::cat("(", core::to_text(binding.arg), ")");
            out.emplace_back(std::move(text));
        }
        return out;
    };
    // The texts are for reading only; a list of them cannot be written back as bindings.
    f.set = [](core::Component&, const Value&) { return false; };
    // Each binding's target goes through the table in place, while its method and argument stay
    // the same.
    f.remap = [member](core::Component& c, const core::RemapTable& table) {
        for (Binding& binding : static_cast<T&>(c).*member)
            core::detail::FieldTraits<core::Ref<core::Component>>::remap(binding.target, table);
    };
    b.info().fields.push_back(std::move(f));
}

// A by-name method taking a string, for members that take a string_view.
template <class T>
void string_method(core::TypeBuilder<T>& b, std::string name, void (T::*fn)(std::string_view)) {
    // An argument that is not a string reaches the method as an empty view. The view points into
    // the caller's argument, so a method that keeps the text has to copy it.
    b.info().methods.push_back({std::move(name), core::ArgKind::String, [fn](core::Component& c, const core::Arg& a) {
                                    const auto* s = std::get_if<std::string>(&a);
                                    (static_cast<T&>(c).*fn)(s ? std::string_view(*s) : std::string_view());
                                }});
}

}  // namespace

// The names given here are what callers see and need not match the C++ member: "on_click" reads
// Button::bindings. Each block limits the builder b to one type. The builder has a name there
// because the helpers take it by non-const reference, which a temporary could not bind to.
void register_ui_types(core::Registry& r) {
    r.add<Canvas>("Canvas").field("sort_order", &Canvas::sort_order);

    {
        auto b = r.add<RectTransform>("RectTransform");
        vector2(b, "anchor_min", &RectTransform::anchor_min);
        vector2(b, "anchor_max", &RectTransform::anchor_max);
        vector2(b, "pivot", &RectTransform::pivot);
        vector2(b, "anchored_position", &RectTransform::anchored_position);
        vector2(b, "size_delta", &RectTransform::size_delta);
    }
    {
        auto b = r.add<Graphic>("Graphic");
        b.field("raycast_target", &Graphic::raycast_target);
        color(b, "color", &Graphic::color);
    }
    {
        // Graphic is named as the base, and raycast_target and color are listed there, not again
        // for the types built on it.
        auto b = r.add<Image, Graphic>("Image");
        b.field("sprite", &Image::sprite)
            .field("fill_origin", &Image::fill_origin)
            .field("fill_clockwise", &Image::fill_clockwise)
            .field("preserve_aspect", &Image::preserve_aspect);
        // Ordinals 0 and 1 are accepted here, 0 to 4 for fill_method.
        enumeration(b, "type", &Image::type, 2);
        enumeration(b, "fill_method", &Image::fill_method, 5);
        // Writes go through set_fill_amount() instead of the member, so whatever the setter
        // enforces holds for values written by name as well. An int 1 is taken as 1.0.
        property(b, "fill_amount", [](const Image& i) { return i.fill_amount(); }, [](Image& i, const Value& v) {
            bool ok = true;
            const float f = number(v, ok);
            if (ok) i.set_fill_amount(f);
            return ok;
        });
    }
    r.add<RawImage, Graphic>("RawImage").field("texture", &RawImage::texture);
    {
        auto b = r.add<Text, Graphic>("Text");
        b.field("text", &Text::text).field("font", &Text::font).field("font_size", &Text::font_size).field("bold", &Text::bold);
        enumeration(b, "alignment", &Text::alignment, 9);
    }
    {
        auto b = r.add<Button>("Button");
        b.field("interactable", &Button::interactable).field("target_graphic", &Button::target_graphic);
        color(b, "normal_color", &Button::normal_color);
        color(b, "highlighted_color", &Button::highlighted_color);
        color(b, "pressed_color", &Button::pressed_color);
        color(b, "disabled_color", &Button::disabled_color);
        bindings(b, "on_click", &Button::bindings);
    }
    {
        auto b = r.add<InputField>("InputField");
        b.field("interactable", &InputField::interactable)
            .field("character_limit", &InputField::character_limit)
            .field("text_component", &InputField::text_component)
            .field("placeholder", &InputField::placeholder);
        // Only a string is accepted; a number is refused, not turned into text. Writing goes
        // through set_text(), as it does for callers in code.
        property(b, "text", [](const InputField& f) { return f.text(); }, [](InputField& f, const Value& v) {
            auto* s = v.get_if<std::string>();
            if (s) f.set_text(*s);
            return s != nullptr;
        });
    }
    {
        auto b = r.add<PointerListener>("PointerListener");
        // Presses and releases have separate binding lists, so each gets a field of its own.
        bindings(b, "on_pointer_down", &PointerListener::down_bindings);
        bindings(b, "on_pointer_up", &PointerListener::up_bindings);
    }
    {
        auto b = r.add<Animator>("Animator");
        b.field("unscaled_time", &Animator::unscaled_time)
            .field("keep_state_on_disable", &Animator::keep_state_on_disable)
            .field("speed", &Animator::speed)
            .method("rebind", &Animator::rebind);
        // These take their trigger name as a string_view, so they need the adapter, while rebind
        // registers directly.
        string_method(b, "set_trigger", &Animator::set_trigger);
        string_method(b, "reset_trigger", &Animator::reset_trigger);
        // State and time are results of the animator's own run, so a write by name is refused.
        property(b, "state", [](const Animator& a) { return a.current_state(); }, nullptr);
        property(b, "normalized_time", [](const Animator& a) { return a.normalized_time(); }, nullptr);
    }
    {
        // These fields are written without a check here; emit() and simulate() bound spread,
        // lifetime, rate and counts at the point of use. A new seed takes effect at the next
        // play().
        auto b = r.add<ParticleEffect>("ParticleEffect");
        b.field("play_on_enable", &ParticleEffect::play_on_enable)
            .field("looping", &ParticleEffect::looping)
            .field("unscaled_time", &ParticleEffect::unscaled_time)
            .field("duration", &ParticleEffect::duration)
            .field("emission_rate", &ParticleEffect::emission_rate)
            .field("burst", &ParticleEffect::burst)
            .field("max_particles", &ParticleEffect::max_particles)
            .field("lifetime", &ParticleEffect::lifetime)
            .field("start_speed", &ParticleEffect::start_speed)
            .field("spread", &ParticleEffect::spread)
            .field("direction", &ParticleEffect::direction)
            .field("gravity", &ParticleEffect::gravity)
            .field("start_size", &ParticleEffect::start_size)
            .field("end_size", &ParticleEffect::end_size)
            .field("sprite", &ParticleEffect::sprite)
            .field("seed", &ParticleEffect::seed)
            .method("play", &ParticleEffect::play)
            .method("stop", &ParticleEffect::stop)
            .method("clear", &ParticleEffect::clear);
        color(b, "start_color", &ParticleEffect::start_color);
        color(b, "end_color", &ParticleEffect::end_color);
        // Read-only: the play and stop methods are the way to change it.
        property(b, "playing", [](const ParticleEffect& p) { return p.is_playing(); }, nullptr);
        // The size is cast because Value is given an int here, as for the enumerations.
        property(b, "alive", [](const ParticleEffect& p) { return int(p.particles().size()); }, nullptr);
    }
}

}  // namespace ui
