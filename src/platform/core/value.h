#pragma once
// Type-erased values for the registry: by-name method arguments and readable fields.

#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace core {

class GameObject;
class Component;

// The argument of a method called by name: none, or one int, float or string.
using Arg = std::variant<std::monostate, int, float, std::string>;

struct Value;
using ValueList = std::vector<Value>;

// A field's value as the automation interface and template copies see it.
struct Value {
    using Data = std::variant<std::monostate, bool, int, float, std::string, Vector3, Ref<GameObject>,
                              Ref<Component>, ValueList>;
    Data data;

    Value() = default;
    template <class T>
        requires std::constructible_from<Data, T>
    Value(T v) : data(std::move(v)) {}

    template <class T>
    const T* get_if() const { return std::get_if<T>(&data); }
    bool empty() const { return std::holds_alternative<std::monostate>(data); }
};

// Text form used by the runner's print and dump: numbers as numbers, an object by its path,
// a list as `N [a, b, c]`.
std::string to_text(const Value& v);
std::string to_text(const Arg& a);

}  // namespace core
