/*
 * Writes registry values and call arguments as text. A visitor picks one overload per variant
 * alternative, and all of them write to one shared stream, so nested lists land in the same
 * string. Floats use the stream's default six significant digits: 2.0f prints as 2, and 1234567.0f
 * as 1.23457e+06.
 */
#include "platform/core/value.h"

#include <sstream>

#include "platform/core/engine.h"

namespace core {

namespace {
struct TextOf {
    std::ostringstream& out;
    void operator()(std::monostate) const { out << "null"; }
    void operator()(bool b) const { out << (b ? "true" : "false"); }
    void operator()(int i) const { out << i; }
    void operator()(float f) const { out << f; }
    void operator()(const std::string& s) const { out << s; }
    void operator()(Vector3 v) const { out << v; }
    void operator()(const Ref<GameObject>& o) const { out << (o ? o->path() : "null"); }
    void operator()(const Ref<Component>& c) const {
        if (!c) {
            out << "null";
            return;
        }
        const TypeInfo* type = c->type_info();
        out << c->game_object().path() << " (" << (type ? type->name : "component") << ')';
    }
    // Visits each element with this same visitor, so lists inside lists work. Ints 1, 2, 3 give `3
    // [1, 2, 3]`; an empty list gives `0 []`.
    void operator()(const ValueList& list) const {
        out << list.size() << " [";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out << ", ";
            std::visit(*this, list[i].data);
        }
        out << ']';
    }
};
}  // namespace

std::string to_text(const Value& v) {
    std::ostringstream out;
    std::visit(TextOf{out}, v.data);
    return out.str();
}

std::string to_text(const Arg& a) {
    std::ostringstream out;
    std::visit([&](const auto& x) {
        // std::monostate has no stream operator, so this branch must be chosen at compile time.
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) out << "(none)";
        else out << x;
    }, a);
    return out.str();
}

}  // namespace core
