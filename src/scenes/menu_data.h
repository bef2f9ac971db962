#pragma once
// The menu's data: the outside links (links.json) and the menu's own numbers (menu.json), checked as they
// are read. Each fault is one error line naming the file and the field; what it names is left out (an
// empty link opens nothing, a level screen without a level count shows no levels) and the rest is kept.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace core {
class Engine;
}

namespace scenes {

inline constexpr const char* kLinksFile = "links.json";
inline constexpr const char* kMenuFile = "menu.json";

struct Promotion {
    std::string title;
    std::string link;
    core::Color color = core::Color::rgb(90, 110, 140);
};

// Every link is one the application services will open: http, https or a store ("market://") link.
struct Links {
    std::string store_page;      // this game's page in the store
    std::string developer_page;  // the maker's page in the store
    std::string privacy_page;
    std::string share_download;  // at the end of the share text
    std::vector<Promotion> promotions;  // the cross-promotion strip's games
    std::vector<std::string> errors;
};

Links check_links(const nlohmann::json& document, std::string_view file);

struct LevelScreenData {
    int mode = 0;      // 1, 3 or 4
    int levels = 0;    // buttons 1..levels
    int per_page = 10;
};

struct AvatarLook {
    core::Color background = core::Color::rgb(70, 130, 200);
    core::Color skin = core::Color::rgb(240, 200, 160);
    core::Color hair = core::Color::rgb(60, 40, 25);
};

struct MenuData {
    std::vector<LevelScreenData> level_screens;
    std::vector<AvatarLook> avatars;
    std::vector<std::string> errors;

    const LevelScreenData* screen(int mode) const;
};

// A screen's "levels" is a count, or the name of a level file whose levels it shows: `levels_in` gives the
// highest level of such a file (0 when it has none).
MenuData check_menu(const nlohmann::json& document, std::string_view file,
                    const std::function<int(const std::string&)>& levels_in);

// Both files of the data folder, their errors logged.
Links read_links(core::Engine& engine);
MenuData read_menu(core::Engine& engine);

}  // namespace scenes
