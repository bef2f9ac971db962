/*
 * Turns the two JSON documents into plain structs for the menu, gathering faults as text instead
 * of stopping at the first one. The check functions work on a parsed document alone and need no
 * engine; the read functions load the file, run the check and log what it found. A field that
 * fails keeps its struct's default, while a faulty level screen is dropped whole. Promotions and
 * avatars keep their place in the list even when an entry is faulty.
 */
#include "scenes/menu_data.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/json_text.h"
#include "platform/services/app/app.h"
#include "platform/services/log.h"
#include "scenes/academy_parking_data.h"
#include "scenes/level_data.h"

namespace scenes {

namespace {

using nlohmann::json;
using services::cat;

// A value as the message shows it: a short prefix, never the whole value serialised.
std::string quoted(const json& v) { return core::quote_json(v, 40); }

// [r, g, b] from 0 to 255; empty when it is fine.
std::string read_colour(const json& v, core::Color& out) {
    // Returns the reason for a refusal and writes the colour only once the three parts have
    // passed, so after [255, 300, 0] the caller's default is untouched.
    if (!v.is_array() || v.size() != 3) return "expected [r, g, b] from 0 to 255, got " + quoted(v);
    int c[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        // The range is tested as a 64-bit number before narrowing to int; otherwise 4294967297
        // could wrap to 1 and pass.
        if (!v[i].is_number_integer() || v[i].get<long long>() < 0 || v[i].get<long long>() > 255)
            return "expected [r, g, b] from 0 to 255, got " + quoted(v);
        c[i] = v[i].get<int>();
    }
    out = core::Color::rgb(c[0], c[1], c[2]);
    return {};
}

}  // namespace

Links check_links(const json& document, std::string_view file) {
    Links links;
    if (!document.is_object()) {
        links.errors.push_back(cat(file, ": expected an object of links, got ", quoted(document)));
        return links;
    }
    // The field is the full path for the message and the key is what is looked up, as with
    // "promotions[2].link" and "link". The output is assigned only at the end, so a refused link
    // stays empty.
    auto link = [&](const json& object, const std::string& field, const char* key, std::string& out) {
        const auto it = object.find(key);
        if (it == object.end()) return links.errors.push_back(cat(file, ": field \"", field, "\" is missing"));
        if (!it->is_string()) return links.errors.push_back(cat(file, ": field \"", field, "\": expected a link, got ", quoted(*it)));
        const std::string value = it->get<std::string>();
        if (auto refused = services::link_refusal(value))
            return links.errors.push_back(cat(file, ": field \"", field, "\": \"", services::printable(value), "\" ", *refused));
        out = value;
    };
    link(document, "store_page", "store_page", links.store_page);
    link(document, "developer_page", "developer_page", links.developer_page);
    link(document, "privacy_page", "privacy_page", links.privacy_page);
    link(document, "share_download", "share_download", links.share_download);
    const auto list = document.find("promotions");
    // The four page links read above are kept when the promotions are missing or not an array.
    if (list == document.end() || !list->is_array()) {
        links.errors.push_back(cat(file, ": field \"promotions\": expected an array of games, got ",
                                   list == document.end() ? std::string("nothing") : quoted(*list)));
        return links;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string field = cat("promotions[", i, ']');
        Promotion p;
        if (!entry.is_object()) {
            links.errors.push_back(cat(file, ": field \"", field, "\": expected a game, got ", quoted(entry)));
        } else {
            // A missing title, or one that isn't a string, is no error; the title just stays
            // empty.
            if (const auto t = entry.find("title"); t != entry.end() && t->is_string()) p.title = t->get<std::string>();
            link(entry, field + ".link", "link", p.link);
            if (const auto c = entry.find("color"); c != entry.end())
                if (std::string why = read_colour(*c, p.color); !why.empty())
                    links.errors.push_back(cat(file, ": field \"", field, ".color\": ", why));
        }
        // Pushed even after an error, so that index i here is still entry i of the file.
        links.promotions.push_back(std::move(p));
    }
    return links;
}

// The pointer leads into level_screens, so it is valid only until that vector changes; null means
// the mode has no screen.
const LevelScreenData* MenuData::screen(int mode) const {
    for (const auto& s : level_screens)
        if (s.mode == mode) return &s;
    return nullptr;
}

MenuData check_menu(const json& document, std::string_view file,
                    const std::function<int(const std::string&)>& levels_in) {
    MenuData menu;
    // find is meant for objects, so any other document gets the end iterator and is caught by the
    // test below.
    const auto screens = document.is_object() ? document.find("level_screens") : document.end();
    // This returns before the avatars are looked at, so the avatar list is empty too.
    if (!document.is_object() || screens == document.end() || !screens->is_array()) {
        menu.errors.push_back(cat(file, ": field \"level_screens\": expected an array of level screens"));
        return menu;
    }
    for (std::size_t i = 0; i < screens->size(); ++i) {
        const json& entry = (*screens)[i];
        const std::string field = cat("level_screens[", i, ']');
        auto fail = [&](const std::string& what) { menu.errors.push_back(cat(file, ": field \"", field, what)); };
        if (!entry.is_object()) {
            fail(cat("\": expected a level screen, got ", quoted(entry)));
            continue;
        }
        LevelScreenData s;
        const auto mode = entry.find("mode");
        if (mode == entry.end() || !mode->is_number_integer() || (*mode != 1 && *mode != 3 && *mode != 4)) {
            fail(cat(".mode\": expected 1, 3 or 4, got ", mode == entry.end() ? std::string("nothing") : quoted(*mode)));
            continue;
        }
        s.mode = mode->get<int>();
        // The first good screen for a mode wins. Screens are pushed only when complete, so one
        // dropped for a bad level count doesn't block a later one with the same mode.
        if (menu.screen(s.mode)) {
            fail(cat(".mode\": mode ", s.mode, " has a screen already"));
            continue;
        }
        const auto levels = entry.find("levels");
        // A file name needs the callback; with an empty function a string falls through to the
        // error. The callback's result is taken as it is, without the range check a plain count
        // gets.
        if (levels != entry.end() && levels->is_string() && levels_in) {
            s.levels = levels_in(levels->get<std::string>());
        } else if (levels != entry.end() && levels->is_number_integer() && *levels >= 0 && *levels <= kMaxLevel) {
            s.levels = levels->get<int>();
        } else {
            fail(cat(".levels\": expected a level file or a count from 0 to ", kMaxLevel, ", got ",
                     levels == entry.end() ? std::string("nothing") : quoted(*levels)));
            continue;
        }
        // Leaving per_page out keeps the default of 10, but a bad value, such as 0 or 26, drops
        // the whole screen.
        if (const auto per = entry.find("per_page"); per != entry.end()) {
            if (!per->is_number_integer() || *per < 1 || *per > 25) {
                fail(cat(".per_page\": expected 1 to 25 levels a page, got ", quoted(*per)));
                continue;
            }
            s.per_page = per->get<int>();
        }
        menu.level_screens.push_back(s);
    }
    // The document is known to be an object here, since anything else has returned above.
    if (const auto avatars = document.find("avatars"); avatars != document.end() && avatars->is_array()) {
        for (std::size_t i = 0; i < avatars->size(); ++i) {
            const json& entry = (*avatars)[i];
            AvatarLook look;
            // The key is checked before entry[key], because indexing a const JSON object with a
            // missing key is undefined. A missing colour, or an entry that isn't an object, keeps
            // the defaults without an error.
            for (auto [key, colour] : {std::pair{"background", &look.background}, std::pair{"skin", &look.skin},
                                       std::pair{"hair", &look.hair}})
                if (entry.is_object() && entry.contains(key))
                    if (std::string why = read_colour(entry[key], *colour); !why.empty())
                        menu.errors.push_back(cat(file, ": field \"avatars[", i, "].", key, "\": ", why));
            menu.avatars.push_back(look);
        }
    } else {
        menu.errors.push_back(cat(file, ": field \"avatars\": expected an array of avatars"));
    }
    return menu;
}

Links read_links(core::Engine& engine) {
    auto document = engine.resources().load_json(kLinksFile);
    // Without a document the result is empty, with no links and no entries in its error list.
    if (!document) return {};
    Links links = check_links(*document, kLinksFile);
    for (const auto& e : links.errors) engine.log().error(e);
    return links;
}

MenuData read_menu(core::Engine& engine) {
    auto document = engine.resources().load_json(kMenuFile);
    if (!document) return {};
    // Runs only during the check_menu call, so capturing the engine by reference is sound. A level
    // file that can't be loaded counts as 0 levels, which keeps the screen but gives it no
    // buttons.
    MenuData menu = check_menu(*document, kMenuFile, [&engine](const std::string& name) {
        auto levels = engine.resources().load_json(name);  // a missing file is logged here
        if (!levels) return 0;
        // The academy's parking levels have a form of their own; its scene holds a slot up to the last one named.
        return name == kParkingFile ? check_parking_levels(*levels, name).last : check_levels(*levels, name).highest();
    });
    for (const auto& e : menu.errors) engine.log().error(e);
    return menu;
}

}  // namespace scenes
