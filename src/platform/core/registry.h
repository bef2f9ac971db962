#pragma once
// The registry of component types: their names, their by-name methods and their fields. Delayed calls,
// messages, button bindings, template copies and the automation interface all go through it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/value.h"

namespace core {

class Component;
class GameObject;

// Maps the originals of a copied tree to their copies; anything not in it lies outside the copy.
struct RemapTable {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

enum class ArgKind { None, Int, Float, String };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<Value(const Component&)> get;
    // False when the value does not fit the field.
    std::function<bool(Component&, const Value&)> set;
    // Re-points references to the originals of a copy; null for fields that hold no reference.
    std::function<void(Component&, const RemapTable&)> remap;
    // For a static field: read and written without any instance (get and set ignore their component).
    std::function<Value()> static_get;
    std::function<bool(const Value&)> static_set;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<bool(const Component&)> is;  // is the component this type or derived from it
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::function<Component*()> instance;  // the live static `instance`, when the type has one
    std::function<void()> reset_statics;   // puts the type's static state back to its start values
    std::vector<MethodInfo> methods;
    std::vector<FieldInfo> fields;

    // Search this type, then its bases.
    const MethodInfo* find_method(std::string_view method) const;
    const FieldInfo* find_field(std::string_view field) const;
};

namespace detail {

template <class F>
struct FieldTraits;  // to_value / from_value / remap for each field type a component may expose

template <>
struct FieldTraits<bool> {
    static Value to_value(bool v) { return v; }
    static bool from_value(const Value& v, bool& out) {
        if (auto* b = v.get_if<bool>()) return out = *b, true;
        if (auto* i = v.get_if<int>()) return out = *i != 0, true;
        return false;
    }
};
template <>
struct FieldTraits<int> {
    static Value to_value(int v) { return v; }
    static bool from_value(const Value& v, int& out) {
        if (auto* i = v.get_if<int>()) return out = *i, true;
        if (auto* b = v.get_if<bool>()) return out = *b ? 1 : 0, true;
        return false;
    }
};
template <>
struct FieldTraits<float> {
    static Value to_value(float v) { return v; }
    static bool from_value(const Value& v, float& out) {
        if (auto* f = v.get_if<float>()) return out = *f, true;
        if (auto* i = v.get_if<int>()) return out = float(*i), true;
        return false;
    }
};
template <>
struct FieldTraits<std::string> {
    static Value to_value(const std::string& v) { return v; }
    static bool from_value(const Value& v, std::string& out) {
        if (auto* s = v.get_if<std::string>()) return out = *s, true;
        return false;
    }
};
template <>
struct FieldTraits<Vector3> {
    static Value to_value(Vector3 v) { return v; }
    static bool from_value(const Value& v, Vector3& out) {
        if (auto* p = v.get_if<Vector3>()) return out = *p, true;
        return false;
    }
};

// A 2-vector reads as a 3-vector with z = 0, and takes one's x and y.
template <>
struct FieldTraits<Vector2> {
    static Value to_value(Vector2 v) { return Vector3{v.x, v.y, 0}; }
    static bool from_value(const Value& v, Vector2& out) {
        if (auto* p = v.get_if<Vector3>()) return out = {p->x, p->y}, true;
        return false;
    }
};

// Implemented in registry.cpp, where GameObject and Component are complete.
GameObject* remap_object(const GameObject* original, const RemapTable& table);
Component* remap_component(const Component* original, const RemapTable& table);

template <class U>
struct FieldTraits<Ref<U>> {
    static Value to_value(const Ref<U>& r) {
        if constexpr (std::is_same_v<GameObject, U>) return Ref<GameObject>(r.get());
        else return Ref<Component>(r.get());
    }
    static bool from_value(const Value& v, Ref<U>& out) {
        if (v.empty()) return out = nullptr, true;
        if constexpr (std::is_same_v<GameObject, U>) {
            if (auto* o = v.get_if<Ref<GameObject>>()) return out = Ref<U>(o->get()), true;
        } else {
            if (auto* c = v.get_if<Ref<Component>>()) {
                out = c->template as<U>();
                return bool(out) || !*c;
            }
        }
        return false;
    }
    static void remap(Ref<U>& r, const RemapTable& table) {
        U* p = r.get();
        if (!p) return;
        if constexpr (std::is_same_v<GameObject, U>) {
            if (GameObject* copy = remap_object(p, table)) r = static_cast<U*>(copy);
        } else {
            if (Component* copy = remap_component(p, table)) r = Ref<U>(dynamic_cast<U*>(copy));
        }
    }
};

template <class X>
struct FieldTraits<std::vector<X>> {
    static Value to_value(const std::vector<X>& v) {
        ValueList list;
        list.reserve(v.size());
        for (const auto& e : v) list.push_back(FieldTraits<X>::to_value(e));
        return list;
    }
    static bool from_value(const Value& v, std::vector<X>& out) {
        auto* list = v.get_if<ValueList>();
        if (!list) return false;
        std::vector<X> result(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!FieldTraits<X>::from_value((*list)[i], result[i])) return false;
        out = std::move(result);
        return true;
    }
    static void remap(std::vector<X>& v, const RemapTable& table)
        requires requires(X& x) { FieldTraits<X>::remap(x, table); }
    {
        for (auto& e : v) FieldTraits<X>::remap(e, table);
    }
};

template <class F>
concept Remappable = requires(F& f, const RemapTable& t) { FieldTraits<F>::remap(f, t); };

template <class A>
constexpr ArgKind arg_kind() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Int;
    else {
        static_assert(std::is_same_v<D, std::string>, "by-name methods take no argument or one int, float or string");
        return ArgKind::String;
    }
}

// The argument converted for the method: a missing one is the zero value, ints and floats convert.
template <class A>
std::remove_cvref_t<A> convert_arg(const Arg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return {};
    } else {
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
        return D{};
    }
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class R>
    TypeBuilder& method(std::string name, R (T::*fn)()) {
        info_.methods.push_back({std::move(name), ArgKind::None,
                                 [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class R, class A>
    TypeBuilder& method(std::string name, R (T::*fn)(A)) {
        info_.methods.push_back({std::move(name), detail::arg_kind<A>(), [fn](Component& c, const Arg& a) {
                                     (static_cast<T&>(c).*fn)(detail::convert_arg<A>(a));
                                 }});
        return *this;
    }

    // A static (class-wide) method reached by name, as if it were a method of every instance.
    template <class R>
    TypeBuilder& method(std::string name, R (*fn)()) {
        info_.methods.push_back({std::move(name), ArgKind::None, [fn](Component&, const Arg&) { fn(); }});
        return *this;
    }

    // A static field of the type, e.g. a holder's flag.
    template <class F>
    TypeBuilder& static_field(std::string name, F* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.static_get = [variable] { return detail::FieldTraits<F>::to_value(*variable); };
        f.static_set = [variable](const Value& v) { return detail::FieldTraits<F>::from_value(v, *variable); };
        f.get = [get = f.static_get](const Component&) { return get(); };
        f.set = [set = f.static_set](Component&, const Value& v) { return set(v); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](const Component& c) {
            return detail::FieldTraits<F>::to_value(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const Value& v) {
            return detail::FieldTraits<F>::from_value(v, static_cast<T&>(c).*member);
        };
        if constexpr (detail::Remappable<F>) {
            f.remap = [member](Component& c, const RemapTable& t) {
                detail::FieldTraits<F>::remap(static_cast<T&>(c).*member, t);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The type's static `instance` handle, read by the automation interface.
    template <class U>
    TypeBuilder& instance(Ref<U>* handle) {
        info_.instance = [handle]() -> Component* { return handle->get(); };
        return *this;
    }

    TypeBuilder& reset_statics(void (*fn)()) {
        info_.reset_statics = fn;
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

class Registry {
public:
    // Registers T under name. A base type that is itself registered is found by add<T, Base>.
    template <class T, class Base = void>
    TypeBuilder<T> add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (std::is_copy_constructible_v<T>) {
            info->clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        if constexpr (!std::is_void_v<Base>) info->base = find(typeid(Base));
        return TypeBuilder<T>(insert(std::move(info)));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* type_of(const Component& c) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // The one reset hook for the game's static state, called between test cases.
    void reset_statics() const;

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace core
