#pragma once
// Reading one entry of a data file (a level, a bus) field by field. The first fault is kept and the
// reads after it do nothing, so a broken entry gives one line naming its field; nothing here throws.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/math.h"
#include "platform/services/log.h"
#include "scenes/level_data.h"  // Place

namespace scenes {

// A value as the message shows it: short enough for one line.
inline std::string shown(const nlohmann::json& v) { return core::quote_json(v, 40); }

// A field's name that is put together only when a message needs it: most reads find nothing to report.
template <class Make>
struct LazyName {
    Make make;
    operator std::string() const { return make(); }
};
template <class Make>
LazyName(Make) -> LazyName<Make>;

// Reads the fields of one entry.
class Reader {
public:
    bool ok() const { return fault_.empty(); }
    const std::string& fault() const { return fault_; }

    bool fail(const std::string& field, const std::string& problem) {
        if (fault_.empty()) fault_ = services::cat("field \"", field, '"', problem);
        return false;
    }
    bool fail_value(const std::string& field, std::string_view expected, const nlohmann::json& got) {
        return fail(field, services::cat(": expected ", expected, ", got ", shown(got)));
    }

    // The member, or null (and the fault) when it is absent.
    const nlohmann::json* member(const nlohmann::json& object, const std::string& path, const char* key) {
        if (!ok()) return nullptr;
        const auto it = object.find(key);
        if (it == object.end()) {
            fail(path + key, " is missing");
            return nullptr;
        }
        return &*it;
    }
    const nlohmann::json* optional_member(const nlohmann::json& object, const char* key) const {
        if (!ok()) return nullptr;
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    bool whole(const nlohmann::json* v, const std::string& field, int min, int max, std::string_view expected, int& out) {
        if (!v) return false;
        if (!v->is_number_integer()) return fail_value(field, expected, *v);
        const auto n = v->get<long long>();
        if (n < min || n > max) return fail_value(field, expected, *v);
        out = int(n);
        return true;
    }
    // `Name` here and below: a std::string, or a LazyName.
    template <class Name>
    bool number(const nlohmann::json* v, const Name& field, float& out) {
        if (!v) return false;
        if (!plain_number(*v)) return fail_value(field, "a number", *v);
        out = float(v->get<double>());
        return true;
    }
    // [x, z]
    template <class Name>
    bool ground_point(const nlohmann::json* v, const Name& field, core::Vector2& out) {
        if (!v) return false;
        if (!v->is_array() || v->size() != 2) return fail_value(field, "[x, z] in metres", *v);
        const nlohmann::json &x = (*v)[0], &z = (*v)[1];
        if (plain_number(x) && plain_number(z)) {
            out = {float(x.get<double>()), float(z.get<double>())};
            return true;
        }
        const std::string name = field;
        return number(&x, name + "[0]", out.x) && number(&z, name + "[1]", out.y);
    }
    // [r, g, b], 0 to 255 each
    template <class Name>
    bool colour(const nlohmann::json* v, const Name& field, core::Color& out) {
        if (!v) return false;
        if (!v->is_array() || v->size() != 3) return fail_value(field, "[r, g, b] from 0 to 255", *v);
        const auto byte = [](const nlohmann::json& c) {
            return c.is_number_integer() && c.get<long long>() >= 0 && c.get<long long>() <= 255;
        };
        const nlohmann::json &r = (*v)[0], &g = (*v)[1], &b = (*v)[2];
        if (byte(r) && byte(g) && byte(b)) {
            out = core::Color::rgb(int(r.get<long long>()), int(g.get<long long>()), int(b.get<long long>()));
            return true;
        }
        const std::string name = field;
        int c[3] = {};
        for (std::size_t i = 0; i < 3; ++i)
            if (!whole(&(*v)[i], services::cat(name, '[', i, ']'), 0, 255, "a whole number from 0 to 255", c[i])) return false;
        out = core::Color::rgb(c[0], c[1], c[2]);
        return true;
    }
    bool object(const nlohmann::json* v, const std::string& field) {
        if (!v) return false;
        if (v->is_null()) return fail(field, " is empty");
        if (!v->is_object()) return fail_value(field, "an object", *v);
        return true;
    }
    bool array(const nlohmann::json* v, const std::string& field) {
        if (!v) return false;
        if (!v->is_array()) return fail_value(field, "an array", *v);
        return true;
    }

    bool place(const nlohmann::json& object, const std::string& path, Place& out) {
        if (!ground_point(member(object, path, "at"), LazyName{[&] { return path + "at"; }}, out.at)) return false;
        if (const nlohmann::json* h = optional_member(object, "heading"))
            return number(h, LazyName{[&] { return path + "heading"; }}, out.heading);
        return ok();
    }

private:
    static bool plain_number(const nlohmann::json& v) {
        return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= 1e6;
    }

    std::string fault_;
};

// The list "levels" of a level file, entry by entry. An entry that is empty, not an object, without a level
// number from 1 to `last_level`, or with a number given before, is one line in `errors`; each other entry goes
// to `read(Reader&, const json& entry, int level)`, and a fault it leaves in the reader is one line naming
// the level. Returns the highest level number the file names.
template <class Read>
int read_level_entries(const nlohmann::json& document, std::string_view file, std::vector<std::string>& errors,
                       Read read, int last_level = kMaxLevel) {
    using services::cat;
    const auto list = document.is_object() ? document.find("levels") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        errors.push_back(cat(file, ": field \"levels\": expected an array of levels, got ",
                             document.is_object() && list != document.end() ? shown(*list) : shown(document)));
        return 0;
    }
    if (list->size() > std::size_t(last_level)) {
        errors.push_back(cat(file, ": field \"levels\": expected at most ", last_level, " levels, got ", list->size()));
        return 0;
    }
    int highest = 0;
    std::vector<std::pair<int, std::size_t>> seen;  // level number, entry index
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = cat(file, ": levels[", i, ']');
        if (entry.is_null()) {
            errors.push_back(where + " is empty");
            continue;
        }
        if (!entry.is_object()) {
            errors.push_back(cat(where, ": expected a level object, got ", shown(entry)));
            continue;
        }
        Reader r;
        int level = 0;
        if (!r.whole(r.member(entry, "", "level"), "level", 1, last_level, cat("a level number from 1 to ", last_level),
                     level)) {
            errors.push_back(cat(where, ": ", r.fault()));
            continue;
        }
        highest = std::max(highest, level);
        const std::string named = cat(file, ": level ", level);
        const auto before = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == level; });
        if (before != seen.end()) {
            errors.push_back(cat(named, ": field \"level\": level ", level, " is already given by levels[", before->second, ']'));
            continue;
        }
        seen.emplace_back(level, i);
        if (!read(r, entry, level)) errors.push_back(cat(named, ": ", r.fault()));
    }
    return highest;
}

}  // namespace scenes
