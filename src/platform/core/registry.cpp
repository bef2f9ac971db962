/*
 * Looks up component types by name or C++ type, finds their methods and fields along the chain of
 * bases, and maps the originals of a copied tree to their copies. One list owns the types; the two
 * indexes filled beside it only point into it. A lookup that finds nothing returns null.
 */
#include "platform/core/registry.h"

#include "platform/core/game_object.h"

namespace core {

const MethodInfo* TypeInfo::find_method(std::string_view method) const {
    // The nearest type wins: a derived type's method hides a base's method of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

const FieldInfo* TypeInfo::find_field(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
    TypeInfo& t = *info;
    // Plain pointers stay good when types_ grows, since each TypeInfo has its own heap block. A
    // name added twice finds the newer entry.
    by_name_[t.name] = &t;
    by_type_[t.type] = &t;
    types_.push_back(std::move(info));
    return t;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

// typeid gives the object's real class and the match is exact, so an unregistered class yields
// null even when its base is registered.
const TypeInfo* Registry::type_of(const Component& c) const { return find(typeid(c)); }

void Registry::reset_statics() const {
    for (const auto& t : types_)
        if (t->reset_statics) t->reset_statics();
}

namespace detail {

GameObject* remap_object(const GameObject* original, const RemapTable& table) {
    auto it = table.objects.find(original);
    return it == table.objects.end() ? nullptr : it->second;
}

Component* remap_component(const Component* original, const RemapTable& table) {
    auto it = table.components.find(original);
    return it == table.components.end() ? nullptr : it->second;
}

}  // namespace detail

}  // namespace core
